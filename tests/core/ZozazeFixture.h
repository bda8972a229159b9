#pragma once
// A started program in a temporary directory with a cellar store and an undo store wired to
// recording fakes of the window. The clock reads 07 Mar 2026; the reference library is empty, so
// value estimates come from the wine and vintage records the tests put into CurrentWine.

#include "TestSupport.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "program/Program.h"
#include "services/Undo.h"
#include "store/ZozazeImage.h"
#include "store/ZozazeStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class RecordingZozazeView : public ZozazeView {
public:
    std::vector<std::string> captions;
    int viewClears = 0;
    std::vector<ZozazeNameListSet> nameLists;
    std::vector<bool> addWineSave;
    int reloads = 0;

    void setZozazeCaption(const std::string& caption) override { captions.push_back(caption); }
    void clearZozazeView() override { ++viewClears; }
    void setZozazeNameLists(const ZozazeNameListSet& lists) override { nameLists.push_back(lists); }
    void setAddWineSaveEnabled(bool enabled) override { addWineSave.push_back(enabled); }
    void zozazeReloaded() override { ++reloads; }
};

class RecordingUndoView : public UndoView {
public:
    bool buttonEnabled = true;
    std::string buttonHint = "(never set)";
    std::vector<std::string> logs;
    int recordIndex = 0;
    int fieldClears = 0;
    int listRefreshes = 0;

    void setUndoButton(bool enabled, const std::string& hint) override {
        buttonEnabled = enabled;
        buttonHint = hint;
    }
    void setZozazeLog(const std::string& text) override { logs.push_back(text); }
    int zozazeRecordIndex() const override { return recordIndex; }
    void clearZozazeFields() override { ++fieldClears; }
    void refreshZozazeList() override { ++listRefreshes; }
};

// Reads a text file the way the details reader does: each CR becomes CR LF, each LF is dropped.
class CrLfTextReader : public TextFileReader {
public:
    int reads = 0;
    std::string readTextFile(const std::string& path) override {
        ++reads;
        if (!FileExists(path)) return {};
        std::string out;
        for (char c : ReadFileText(path)) {
            if (c == '\r')
                out += "\r\n";
            else if (c != '\n')
                out += c;
        }
        return out;
    }
};

struct ZozazeFixture : ::testing::Test {
    TempDir dir;
    FixedClock clock{{2026, 3, 7, 10, 0, 0, 0}};
    RecordingErrorDialog dialog;
    Program program{clock};
    std::unique_ptr<ZozazeStore> store;
    std::unique_ptr<UndoStore> undo;
    RecordingZozazeView view;
    RecordingUndoView undoView;
    CrLfTextReader reader;

    void SetUp() override {
        program.errors.setDialog(&dialog);
        program.startUp(dir.path() + "vintaro");
        program.env.settings.setCurrentCellar("");
        store = makeStore(program);
        store->setView(&view);
        undo = std::make_unique<UndoStore>(*store);
        undo->setTextReader(&reader);
        undo->setView(&undoView);
        store->setUndoHook(undo.get());
        dialog.shown.clear(); // the empty reference library reports its missing files
    }

    std::unique_ptr<ZozazeStore> makeStore(Program& p) {
        return std::make_unique<ZozazeStore>(p.env.paths, p.env.cellarPath(), p.errors, *p.reference, clock);
    }

    const Paths& paths() const { return program.env.paths; }
    std::string cellarPath(const std::string& name) const { return program.env.paths.ZozazesDir + name; }

    // The dialogs shown so far as (code, text) pairs, then forgotten.
    std::vector<std::pair<int, std::string>> takeErrors() {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& s : dialog.shown)
            out.emplace_back(s.helpContext, s.text);
        dialog.shown.clear();
        return out;
    }
    static std::pair<int, std::string> failure(int code, const std::string& text) {
        return {code, "F" + std::to_string(code) + ": " + text};
    }

    // A wine as the Wine Reference page puts it into CurrentWine.
    static WineEntry MakeWine(const std::string& winery, const std::string& label, const std::string& variety,
                              int vintage = 2020, int peak = 2030, float value = 20.0f) {
        WineEntry w;
        w.setWinery(winery);
        w.setLabel(label);
        w.setVariety(variety);
        w.setRegion("AUS SA Barossa Valley");
        w.setWineryIndex(3);
        w.setTypeFlags(1);
        w.setRating(80);
        w.setValue(value);
        w.setReferenceYear(26);
        w.setVintageAsValued(YearToByte(vintage));
        w.setVintage(YearToByte(vintage));
        w.setPeak(YearToByte(peak));
        w.setMerit(85);
        w.setGold(1);
        w.setAlcohol(140);
        return w;
    }

    // Adds a wine through AddWine as the Wine Reference page does.
    int addWine(const std::string& winery, uint16_t quantity, const std::string& notes = "",
                const std::string& label = "Gravel", float price = 30.0f) {
        store->CurrentWine = MakeWine(winery, label, "Shiraz");
        return store->AddWine(quantity, 12, "Rack A", "750 ml", "01 Jan 2026", price, notes);
    }

    // A new cellar named `name` in the Zozazes directory, open and empty.
    std::string createCellar(const std::string& name = "Home.clr") {
        const std::string p = cellarPath(name);
        store->CreateEmptyZozaze(p);
        EXPECT_EQ(store->path(), p);
        return p;
    }

    // A record for cellar files written directly by a test.
    static ZozazeRecord MakeRecord(int number, const std::string& winery, uint16_t quantity) {
        ZozazeRecord r;
        r.setRecordNumber(static_cast<uint16_t>(number));
        r.setNotesNumber(static_cast<uint32_t>(number));
        r.setWinery(winery);
        r.setLabel("Label " + std::to_string(number));
        r.setVariety("Shiraz");
        r.setVintage(YearToByte(2010 + number % 20));
        r.setQuantity(quantity);
        r.setPrice(10.0f + static_cast<float>(number));
        return r;
    }

    // The bytes of a current-format cellar file holding `records`.
    static std::string CellarBytes(const std::vector<ZozazeRecord>& records) {
        ZozazeHeader h;
        h.InitZozazeHeader();
        h.setCurrentFormat();
        h.setRecordCount(static_cast<uint16_t>(records.size()));
        std::string out(h.bytes.begin(), h.bytes.end());
        for (const ZozazeRecord& r : records)
            out.append(r.bytes.begin(), r.bytes.end());
        return out;
    }

    // Puts `records` straight into the open cellar's slots 1..n.
    void putRecords(const std::vector<ZozazeRecord>& records) {
        for (size_t i = 0; i < records.size(); ++i)
            store->slot(static_cast<int>(i) + 1) = records[i];
        store->header.setRecordCount(static_cast<uint16_t>(records.size()));
    }

    std::string slotBytes(int s) const {
        const ZozazeRecord& r = store->slot(s);
        return std::string(r.bytes.begin(), r.bytes.end());
    }
};
