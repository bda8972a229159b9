// The library mapped read-only (as vintaro-tool loads it) gives exactly the tables that reading it
// gives, whatever shape the files are in.

#include "RefFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Every count, every slot from 0 to one past the count, and the newest vintage year.
void expectSameTables(const ReferenceDatabase& read, const ReferenceDatabase& mapped) {
    EXPECT_EQ(mapped.labelCount(), read.labelCount());
    EXPECT_EQ(mapped.varietyCount(), read.varietyCount());
    EXPECT_EQ(mapped.wineryCount(), read.wineryCount());
    EXPECT_EQ(mapped.regionCount(), read.regionCount());
    EXPECT_EQ(mapped.vintageCount(), read.vintageCount());
    EXPECT_EQ(mapped.wineCount(), read.wineCount());
    EXPECT_EQ(mapped.LatestVintageYear(), read.LatestVintageYear());
    for (int s = 0; s <= read.labelCount() + 1; ++s)
        EXPECT_EQ(mapped.label(s).bytes, read.label(s).bytes) << "label " << s;
    for (int s = 0; s <= read.varietyCount() + 1; ++s)
        EXPECT_EQ(mapped.variety(s).bytes, read.variety(s).bytes) << "variety " << s;
    for (int s = 0; s <= read.wineryCount() + 1; ++s)
        EXPECT_EQ(mapped.winery(s).bytes, read.winery(s).bytes) << "winery " << s;
    for (int s = 0; s <= read.regionCount() + 1; ++s)
        EXPECT_EQ(mapped.region(s).bytes, read.region(s).bytes) << "region " << s;
    // Vintages start at slot 0, so this checks one slot below the table and up to its count.
    for (int s = -1; s <= read.vintageCount(); ++s)
        EXPECT_EQ(mapped.vintage(s).bytes, read.vintage(s).bytes) << "vintage " << s;
    for (int s = 0; s <= read.wineCount() + 1; ++s) {
        EXPECT_EQ(mapped.wine(s).bytes, read.wine(s).bytes) << "wine " << s;
        // Each wine slot is paired with the same vintage slot only so that both databases estimate
        // from equal inputs.
        EXPECT_EQ(mapped.EstimateValue(mapped.wine(s), mapped.vintage(s)),
                  read.EstimateValue(read.wine(s), read.vintage(s)));
    }
}

TEST(RefFileMap, MappedTablesEqualReadTables) {
    struct Case {
        const char* name;
        std::function<void(const Paths&)> change;
    };
    const std::vector<Case> cases = {
        {"the small library", [](const Paths&) {}},
        {"a short last label and vintage",
         [](const Paths& p) {
             // 20 extra bytes make a partial last label record; the vintage file keeps two whole
             // records plus 3 bytes.
             WriteFileBytes(p.LabelFile, ReadFileText(p.LabelFile) + std::string(20, 'x'));
             WriteFileBytes(p.VintageFile, ReadFileText(p.VintageFile).substr(0, 2 * 8 + 3));
         }},
        {"empty region and winery files",
         [](const Paths& p) {
             WriteFileBytes(p.RegionFile, "");
             WriteFileBytes(p.WineryFile, "");
         }},
        {"a file shorter than one record", [](const Paths& p) { WriteFileBytes(p.WineFile, "abc"); }},
        {"a missing variety file", [](const Paths& p) { std::remove(p.VarietyFile.c_str()); }},
        {"more regions than the table holds",
         [](const Paths& p) {
             std::string many;
             // Seven names more than the region table holds, each padded to a full record.
             for (int i = 0; i < RefRegionMax + 7; ++i)
                 many += std::string(reinterpret_cast<const char*>(MakeRefName("R" + std::to_string(i)).bytes.data()),
                                     RefNameSize);
             WriteFileBytes(p.RegionFile, many);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefFixture f;
        f.writeSmallLibrary();
        c.change(f.env.paths);
        auto read = f.load();
        // The first load's error count is kept so that the mapped load can be required to add
        // exactly as many.
        const size_t readErrors = f.dialog.shown.size();
        auto mapped = std::make_unique<ReferenceDatabase>(f.env.paths, f.env.estimate(), f.errors);
        // Mapping is chosen before the load, and this database reads the same paths as the first
        // one.
        mapped->mapFiles = true;
        mapped->LoadReferenceDatabase();
        EXPECT_EQ(f.dialog.shown.size(), 2 * readErrors) << "the same errors, reported the same way";
        expectSameTables(*read, *mapped);
        // Loading again replaces the mappings.
        mapped->LoadReferenceDatabase();
        expectSameTables(*read, *mapped);
    }
}

} // namespace
