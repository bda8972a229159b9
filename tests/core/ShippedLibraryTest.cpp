// The reference library the build compiles into bin/Ref, loaded the way the program loads it.

#include "RefFixture.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "program/Program.h"
#include "reference/ReferenceDatabase.h"
#include "reference/WineryDetails.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

// Copies every file from the build's reference folder into Ref in a fresh temporary folder, then
// starts a Program there. The library is thus read through the same start-up path the program
// itself uses.
struct ShippedLibrary : ::testing::Test {
    TempDir dir;
    FixedClock clock{{2026, 12, 12, 10, 0, 0, 0}};
    RecordingErrorDialog dialog;
    std::unique_ptr<Program> program;

    void SetUp() override {
        std::filesystem::create_directory(dir.path() + "Ref");
        for (const auto& f : std::filesystem::directory_iterator(VINTARO_SHIPPED_REF))
            std::filesystem::copy_file(f.path(), dir.path() + "Ref/" + f.path().filename().string());
        program = std::make_unique<Program>(clock);
        program->errors.setDialog(&dialog);
        program->startUp(dir.path() + "vintaro", {.debugLog = false});
    }
};

} // namespace

TEST_F(ShippedLibrary, LoadsWithoutErrorsAndEveryIndexResolves) {
    // The streamed message is built only when the assertion fails, so shown[0] is read only when
    // at least one report exists.
    ASSERT_TRUE(dialog.shown.empty()) << dialog.shown[0].text;
    const ReferenceDatabase& ref = *program->reference;
    EXPECT_GE(ref.wineryCount(), 150);
    EXPECT_GE(ref.regionCount(), 40);
    EXPECT_GE(ref.wineCount(), 600);
    EXPECT_GE(ref.vintageCount(), 4000);
    EXPECT_EQ(ref.LatestVintageYear(), 2025);

    std::set<int> types, regionsUsed;
    int withoutVintages = 0;
    // Wine, winery, label and variety indexes are 1-based, so each is checked against 1 and its
    // table's count.
    for (int w = 1; w <= ref.wineCount(); ++w) {
        const RefWine wine = ref.wine(w);
        ASSERT_GE(wine.wineryIndex(), 1) << w;
        ASSERT_LE(wine.wineryIndex(), ref.wineryCount()) << w;
        ASSERT_GE(wine.labelIndex(), 1) << w;
        ASSERT_LE(wine.labelIndex(), ref.labelCount()) << w;
        ASSERT_GE(wine.varietyIndex(), 1) << w;
        ASSERT_LE(wine.varietyIndex(), ref.varietyCount()) << w;
        ASSERT_FALSE(ref.wineryRegionName(wine.wineryIndex()).empty()) << w;
        regionsUsed.insert(ref.winery(wine.wineryIndex()).regionIndex());
        types.insert(wine.typeFlags());
        const VintageRange range = ref.vintageRange(wine);
        // The range runs from first up to, but not including, end. Its size must equal the count
        // stored on the wine.
        ASSERT_EQ(range.size(), wine.vintageCount()) << w;
        if (wine.vintageCount() == 0) {
            ++withoutVintages;
        } else {
            ASSERT_GE(wine.firstVintage(), 1) << "slot 0 carries the newest year only";
            // Within one wine's range the years must rise strictly from one slot to the next.
            for (int v = range.first + 1; v < range.end; ++v)
                ASSERT_LT(ref.vintage(v - 1).vintage(), ref.vintage(v).vintage()) << "oldest first, wine " << w;
        }
        ASSERT_GT(wine.value(), 0.0f) << w;
        // Estimates from the newest vintage, the last in the range, or from an empty RefVintage
        // when the wine has none; either way the result must be positive.
        ASSERT_GT(ref.EstimateValue(wine, range.size() ? ref.vintage(range.end - 1) : RefVintage{}), 0.0) << w;
    }
    EXPECT_EQ(types, (std::set<int>{WineRed, WineWhite, WineSparkling, WineFortified}));
    EXPECT_GE(regionsUsed.size(), 40u);
    // The library must hold at least one wine without vintages, so that case is exercised.
    EXPECT_GT(withoutVintages, 0);
}

TEST_F(ShippedLibrary, EveryWineryHasDetailsAndEveryWineHasNotes) {
    const ReferenceDatabase& ref = *program->reference;
    WineryDetailsReader& details = program->details;
    for (int w = 1; w <= ref.wineryCount(); ++w) {
        // Cleared before each winery, so no earlier read carries over into this one.
        details.ForgetWineryDetails();
        const std::string text = details.WineryDetailsText(ref.winery(w).detailsOffset());
        ASSERT_NE(text.find("Phone: "), std::string::npos) << ref.wineryName(w);
        ASSERT_NE(text.find("Winemaker: "), std::string::npos) << ref.wineryName(w);
    }
    for (int w = 1; w <= ref.wineCount(); ++w) {
        const uint32_t notes = ref.wine(w).notesOffset();
        // Both the brief notes and the winemaker's comments must be non-empty for every wine.
        ASSERT_FALSE(details.ReadWineNotes(notes, false, OptionBriefNotes).empty()) << w;
        ASSERT_FALSE(details.ReadWineNotes(notes, false, OptionWinemakerComments).empty()) << w;
    }
}
