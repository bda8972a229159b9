// Seeded random sequences of the daily work (add with each answer, uncork, save details, undo,
// sort, import, close and reopen) against a plain model of the cellar kept here. After every step
// no wine other than the one acted on has changed, quantities, names, places and notes agree with
// the model, and every so often the saved file reloads equal to what is in memory.

#include "TestSupport.h"
#include "base/Clock.h"
#include "base/Confirm.h"
#include "base/FileIo.h"
#include "program/Program.h"
#include "store/ZozazeCsv.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"
#include "store/ZozazeWorkflows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Returns whatever answer the sequence placed in next and counts the questions, so a step can
// check whether the add asked at all.
class ScriptedAnswer final : public YesNoCancelDialog {
public:
    YesNoCancelAnswer next = YesNoCancelAnswer::Cancel;
    int asked = 0;
    YesNoCancelAnswer Ask(const std::string&) override {
        ++asked;
        return next;
    }
};

// What the test knows of one wine, keyed by its notes number.
struct ModelWine {
    std::string winery, label, variety, region;
    int vintage = 2020;
    int quantity = 0;
    std::string location;
    std::string notes;
};

using Model = std::map<uint16_t, ModelWine>;

const char* const kWineries[] = {"Ash Creek", "Birch Hill", "Cedar Flat", "Dune Road"};
const char* const kLabels[] = {"Reserve", "Gravel", "Estate"};
// The empty location lets a Yes answer hand the added location to a held wine that had none.
const char* const kLocations[] = {"", "Rack 1", "Rack 2", "Cellar B"};

class WorkflowSequence {
public:
    // Errors go to the recording dialog, which is cleared after setup so that only messages raised
    // by steps count; a step fails if the dialog shows anything.
    explicit WorkflowSequence(unsigned seed) : m_rng(seed) {
        program.errors.setDialog(&dialog);
        program.startUp(dir.path() + "vintaro");
        program.env.settings.setCurrentCellar("");
        store().syncSaves = false;
        store().syncNotes = false;
        m_cellar = program.env.paths.ZozazesDir + "Sequence.clr";
        store().CreateEmptyZozaze(m_cellar);
        dialog.shown.clear();
    }

    ZozazeStore& store() { return *program.store; }
    ZozazeWorkflows& work() { return *program.workflows; }

    // Runs `steps` random steps; returns the first problem found, or an empty text.
    std::string run(int steps) {
        for (int i = 0; i < steps; ++i) {
            const std::string problem = step(i);
            m_history += m_lastOp + "; ";
            // Only the last 400 characters of step names are kept, so a failure message shows the
            // recent path without growing over 2000 steps.
            if (m_history.size() > 400) m_history.erase(0, m_history.size() - 400);
            if (!problem.empty())
                return "step " + std::to_string(i) + " (" + m_lastOp + "): " + problem + "\n  after: " + m_history;
        }
        return {};
    }

private:
    // Gives 0 to n-1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // Each record's bytes by notes number, to see which wines a step touched.
    std::map<uint16_t, std::string> snapshot() {
        std::map<uint16_t, std::string> out;
        for (int s = 1; s <= store().count(); ++s) {
            const ZozazeRecord& r = store().slot(s);
            out[r.notesNumber()] = std::string(r.bytes.begin(), r.bytes.end());
        }
        return out;
    }

    // Slots run from 1 to count. An empty cellar gives an empty identity, which the steps take as
    // nothing to do.
    WineIdentity randomWine() {
        if (store().count() == 0) return {};
        const int s = 1 + pick(store().count());
        return WineIdentity::Of(store().slot(s), s);
    }

    WineToAdd randomWineToAdd() {
        WineToAdd add;
        WineEntry w = ZozazeLists::MatchAllFilter();
        w.setWinery(kWineries[pick(4)]);
        w.setLabel(kLabels[pick(3)]);
        w.setVariety("Shiraz");
        w.setRegion("Made Up Valley");
        w.setTypeFlags(WineRed);
        const int vintage = 2018 + pick(3);
        w.setVintage(YearToByte(vintage));
        w.setVintageAsValued(YearToByte(vintage));
        // typed is copied before peak, merit and value are set, so typed and shown differ only in
        // those three.
        add.typed = w;
        w.setPeak(YearToByte(vintage + 8));
        w.setMerit(80);
        w.setValue(25.0f);
        add.shown = w;
        add.typedValue = 25.0f;
        add.quantity = static_cast<uint16_t>(1 + pick(4));
        add.bottlesPerCase = 12;
        add.location = kLocations[pick(4)];
        add.bottleSize = "750 ml";
        add.purchased = "07 Mar 2026";
        add.price = static_cast<float>(10 + pick(40));
        add.notes = pick(2) ? "" : "Notes " + std::to_string(pick(1000));
        return add;
    }

    // Compaction: an add drops the wines without stock when the cellar holds more than one.
    // `added` counts wines already in the cellar but not yet in the model (the earlier lines of an
    // import): they count towards the "more than one" as well.
    void modelCompact(size_t added = 0) {
        // Worked: one modelled wine plus one import line already added makes two, which is more
        // than one, so the wines at zero are dropped.
        if (m_model.size() + added <= 1) return;
        for (auto it = m_model.begin(); it != m_model.end();)
            it = it->second.quantity == 0 ? m_model.erase(it) : std::next(it);
    }

    // Takes a byte snapshot first, then picks an operation from 100 buckets: add 18, uncork 32,
    // save details 12, undo 10, sort 10, import 8, close and reopen 10. It then updates the model
    // and puts into target the one wine allowed to change.
    std::string step(int i) {
        const auto before = snapshot();
        std::optional<uint16_t> target; // the notes number of the wine the step may change
        const int op = pick(100);
        if (op < 18) {
            m_lastOp = "add";
            WineToAdd add = randomWineToAdd();
            // The slot of a matching wine already held, or 0 when there is none; this decides
            // whether the dialog must be asked.
            const int held = work().FindHeldWine(add.typed);
            const int answer = pick(3);
            m_answer.next = answer == 0   ? YesNoCancelAnswer::Yes
                            : answer == 1 ? YesNoCancelAnswer::No
                                          : YesNoCancelAnswer::Cancel;
            const Model modelBefore = m_model;
            // The notes number is read before the add, because the add may compact the cellar and
            // move slots.
            const uint16_t heldNotes = held ? store().slot(held).notesNumber() : 0;
            const AddOutcome out = work().AddWineToZozaze(add, m_answer);
            m_lastOp += out.result == AddResult::AddedToHeld       ? " yes"
                        : out.result == AddResult::AddedSeparately ? " no"
                        : out.result == AddResult::Added           ? " new"
                                                                   : " cancel";
            // Yes adds the bottles to the held wine. Its location is kept unless it was empty, and
            // this wine is the only one that changes.
            if (held && out.result == AddResult::AddedToHeld) {
                ModelWine& w = m_model[heldNotes];
                w.quantity += add.quantity;
                if (w.location.empty()) w.location = add.location;
                target = heldNotes;
                m_undo = {heldNotes, modelBefore.at(heldNotes), false};
                m_importUndo.reset();
            } else if (out.result == AddResult::Added || out.result == AddResult::AddedSeparately) {
                // The model compacts first, as the add did. The new wine may reuse the notes
                // number of a dropped wine, but never one still in use.
                modelCompact();
                const ZozazeRecord& r = store().slot(out.slot);
                ModelWine w;
                w.winery = r.winery();
                w.label = r.label();
                w.variety = r.variety();
                w.region = r.region();
                w.quantity = add.quantity;
                w.location = add.location;
                w.notes = add.notes;
                // No keeps a separate record, which must still have the held wine's winery and
                // label.
                if (out.result == AddResult::AddedSeparately) {
                    const ModelWine& h = modelBefore.at(heldNotes);
                    if (w.winery != h.winery || w.label != h.label) return "a separate record of another wine";
                }
                if (m_model.count(r.notesNumber())) return "a new wine took a notes number in use";
                m_model[r.notesNumber()] = w;
                target = r.notesNumber();
                m_undo = {r.notesNumber(), w, true};
                m_importUndo.reset();
            } else if (out.result != AddResult::Cancelled) {
                return "unexpected add result";
            }
            // The dialog must be asked exactly when a matching wine was held, and not otherwise.
            if ((held != 0) != (m_answer.asked > 0)) return "asked when nothing was held, or not asked";
            m_answer.asked = 0;
        } else if (op < 50) {
            m_lastOp = "uncork";
            // Half the time the wine named a step ago: an add may have compacted, a sort or a
            // reopen moved the records since.
            const bool stale = pick(2) == 0 && !m_stale.empty();
            const WineIdentity wine = stale ? m_stale : randomWine();
            if (wine.empty()) return {};
            const WorkflowOutcome out = work().UncorkWine(wine);
            if (!m_model.count(wine.notesNumber)) {
                // The wine was dropped by a compaction: nothing changes, and the user is told.
                if (out.changed() || dialog.shown.size() != 1) return "a dropped wine was uncorked";
                dialog.shown.clear();
                // This returns before the general dialog check below, because this step expects
                // one message and has just cleared it.
                return compare(before, std::nullopt);
            }
            ModelWine& w = m_model[wine.notesNumber];
            if (w.quantity > 0) {
                if (!out.changed()) return "uncork refused a wine with bottles";
                // The undo entry holds the model wine as it was before the bottle comes off.
                m_undo = {wine.notesNumber, w, false};
                m_importUndo.reset();
                --w.quantity;
            } else if (out.changed()) {
                return "uncorked a wine without bottles";
            }
            // Set even when nothing changed, which only loosens the check for this wine.
            target = wine.notesNumber;
        } else if (op < 62) {
            m_lastOp = "save details";
            const WineIdentity wine = randomWine();
            if (wine.empty()) return {};
            const ZozazeRecord r = store().slot(wine.slot);
            WineDetails d;
            d.winery = r.winery();
            d.label = r.label();
            d.variety = r.variety();
            d.region = r.region();
            d.vintage = r.vintage();
            d.peak = r.peak();
            d.merit = r.merit();
            d.typeFlags = r.typeFlags();
            d.value = r.value();
            // Quantities run from 0 to 4, so a save can leave a wine without stock, which a later
            // add or import may compact away.
            d.quantity = static_cast<uint16_t>(pick(5));
            d.bottlesPerCase = 12;
            d.location = kLocations[pick(4)];
            d.bottleSize = r.bottleSize();
            d.purchased = r.purchased();
            d.price = r.price();
            d.notes = pick(2) ? "" : "Edited " + std::to_string(i);
            const ZozazeRecord was = r;
            const WorkflowOutcome out = work().SaveDetails(wine, d);
            if (!out.changed()) return "details save refused";
            ModelWine& w = m_model[wine.notesNumber];
            m_undo = {wine.notesNumber, w, false};
            m_importUndo.reset();
            w.quantity = d.quantity;
            w.location = d.location;
            w.notes = d.notes;
            const ZozazeRecord& now = store().slot(out.slot);
            // Trophies and alcohol are not part of WineDetails, so the save must carry them over
            // from the old record.
            if (now.trophies() != was.trophies() || now.alcohol() != was.alcohol())
                return "a details save lost bytes the page does not show";
            target = wine.notesNumber;
        } else if (op < 72) {
            m_lastOp = "undo";
            // The model expects a single level of undo. After an undo both undo entries are empty,
            // so a second undo in a row must change nothing.
            program.undo->UndoLast();
            if (m_importUndo) {
                // The cellar as it was before the import, record for record.
                m_lastOp = "undo import";
                m_model = m_importUndo->model;
                if (snapshot() != m_importUndo->records) return "undo of an import did not restore the records";
                m_importUndo.reset();
            } else if (m_undo) {
                ModelWine& w = m_model[m_undo->notes];
                // Undoing an added wine leaves its record in the cellar with no bottles rather
                // than removing it.
                if (m_undo->added)
                    w.quantity = 0;
                else
                    w = m_undo->before;
                target = m_undo->notes;
                m_undo.reset();
            }
        } else if (op < 82) {
            m_lastOp = "sort";
            // One of twelve sort orders, chosen at random.
            work().SortZozazeBy(pick(12));
            // A later undo must still find its wine; nothing else to model.
        } else if (op < 90) {
            m_lastOp = "import";
            std::string csv = CsvHeaderLine() + "\r\n";
            const int rows = 1 + pick(2);
            std::vector<std::pair<int, std::string>> wanted; // quantity, location
            for (int k = 0; k < rows; ++k) {
                const int quantity = pick(4); // 0 is refused
                const std::string location = kLocations[pick(4)];
                ZozazeRecord r;
                r.setWinery(kWineries[pick(4)]);
                r.setLabel("Imported");
                r.setVariety("Merlot");
                r.setTypeFlags(WineRed);
                r.setVintageAsValued(YearToByte(2019));
                r.setVintage(YearToByte(2019));
                r.setQuantity(static_cast<uint16_t>(quantity));
                r.setLocation(location);
                r.setPrice(12.0f);
                r.setReferenceYear(YearToByte(2026));
                // A quantity of 0 is written as an empty field, as a spreadsheet leaves it.
                csv += CsvRecordLine(r, "") + "\r\n";
                // Only lines with bottles are expected to be added; a line of 0 must be refused
                // and listed.
                if (quantity > 0) wanted.emplace_back(quantity, location);
            }
            const std::string path = dir.path() + "import.csv";
            WriteFileBytes(path, csv);
            bool saved = false;
            const Model modelBefore = m_model;
            const ZozazeCsv::ImportResult result = work().ImportZozaze(path, saved);
            // The whole import is the step to undo; an import that added nothing leaves the last one.
            if (result.added > 0) {
                m_undo.reset();
                // The snapshot from before this step is what undoing the import must restore byte
                // for byte.
                m_importUndo = ImportUndoModel{modelBefore, before};
            }
            if (result.added != static_cast<int>(wanted.size())) return "import added a wrong number of wines";
            if (static_cast<int>(result.refusedLines.size()) != rows - static_cast<int>(wanted.size()))
                return "import did not list its refused lines";
            // Each added line compacts first, once the cellar holds more than one wine.
            for (size_t k = 0; k < wanted.size(); ++k)
                modelCompact(k);
            // The new wines are the records beyond those already modelled.
            int k = 0;
            // New records are matched to the wanted lines in slot order, so the check relies on
            // the import placing them in file order after the wines already modelled.
            for (int s = 1; s <= store().count(); ++s) {
                const ZozazeRecord& r = store().slot(s);
                if (m_model.count(r.notesNumber())) continue;
                if (k >= static_cast<int>(wanted.size())) return "import added a wine it should not have";
                ModelWine w{r.winery(), r.label(),       r.variety(),      r.region(),
                            2019,       wanted[k].first, wanted[k].second, ""};
                if (r.quantity() != wanted[k].first) return "imported quantity differs";
                m_model[r.notesNumber()] = w;
                ++k;
            }
        } else {
            m_lastOp = "close and reopen";
            if (!store().CloseZozaze()) return "close failed";
            store().OpenZozaze(m_cellar);
            if (store().path() != m_cellar) return "reopen failed";
            // Reopening starts with no undo history, so the model drops its undo entries too.
            m_undo.reset();
            m_importUndo.reset();
        }

        // Any message shown during the step fails the run.
        if (!dialog.shown.empty()) return "an error was reported: " + dialog.shown.front().text;
        // The wine named now may be moved or dropped by the next step; uncork uses it half the
        // time to try an identity that has gone stale.
        m_stale = randomWine();
        return compare(before, target);
    }

    // Checks the record count first. Then for each record it checks quantity, names and location
    // against the model, the notes of the target wine, and that no record other than the target
    // changed byte for byte.
    std::string compare(const std::map<uint16_t, std::string>& before, std::optional<uint16_t> target) {
        if (store().count() != static_cast<int>(m_model.size()))
            return "the cellar holds " + std::to_string(store().count()) + " wines, the model " +
                   std::to_string(m_model.size());
        const auto after = snapshot();
        // Counts compares, so the 50th, 100th and every later multiple of 50 check every wine's
        // notes and also save and reload.
        const bool everything = ++m_checks % 50 == 0;
        std::map<uint16_t, int> slots;
        for (int k = 1; k <= store().count(); ++k)
            slots[store().slot(k).notesNumber()] = k;
        for (const auto& [notes, bytes] : after) {
            const auto m = m_model.find(notes);
            if (m == m_model.end()) return "a wine the model does not know";
            // slots was filled from the same store just above, so every notes number in after has
            // its slot.
            const ZozazeRecord& r = store().slot(slots[notes]);
            const ModelWine& w = m->second;
            if (r.quantity() != w.quantity)
                return r.winery() + " has " + std::to_string(r.quantity()) + " bottles, the model " +
                       std::to_string(w.quantity);
            if (r.winery() != w.winery || r.label() != w.label) return "names changed";
            if (r.location() != w.location) return "location of " + r.winery() + " differs";
            // The notes of the wine acted on every time, of every wine now and then.
            if (everything || (target && *target == notes)) {
                const std::string path = store().NotesFilePath(notes);
                const std::string text = FileExists(path) ? ReadFileText(path) : std::string();
                if (text != w.notes) return "notes of " + r.winery() + " differ";
            }
            const auto b = before.find(notes);
            // A wine without stock dropped by a compaction may leave its notes number to a new wine.
            const bool reused = b != before.end() && static_cast<uint8_t>(b->second[234]) == 0 &&
                                static_cast<uint8_t>(b->second[235]) == 0 &&
                                (m_lastOp == "import" || m_lastOp.rfind("add", 0) == 0);
            // Undoing an import puts back every record; they were compared with the records before it.
            if (m_lastOp == "undo import") continue;
            if (b != before.end() && !reused && (!target || *target != notes) && b->second != bytes) {
                size_t at = 0;
                // Finds the first byte that differs, so the message points at the field that
                // changed.
                while (at < bytes.size() && bytes[at] == b->second[at])
                    ++at;
                return "a wine other than the target changed (" + r.winery() + ", byte " + std::to_string(at) + ")";
            }
        }
        if (everything) return reloadEqual();
        return {};
    }

    std::string reloadEqual() {
        // Sets the modified flag before saving, so the file on disk matches memory at this point.
        store().ZozazeModified = true;
        if (!store().SaveZozaze()) return "save failed";
        ZozazeHeader header;
        auto table = std::make_unique<ZozazeTable>();
        if (!ReadZozazeFile(m_cellar, header, *table, program.errors, "")) return "the saved file does not load";
        if (header.recordCount() != store().count()) return "the saved file has another count";
        for (int s = 1; s <= store().count(); ++s)
            if ((*table)[static_cast<size_t>(s)].bytes != store().slot(s).bytes) return "the saved file differs";
        return {};
    }

    // The one change an undo is expected to reverse: the notes number, the model wine before the
    // change, and whether the step added that wine.
    struct UndoModel {
        uint16_t notes;
        ModelWine before;
        bool added;
    };

    // clock and dialog are declared before program, so both exist when Program is built with
    // clock; members are built in declaration order whatever their access.
    TempDir dir;
    FixedClock clock{{2026, 3, 7, 10, 0, 0, 0}};
    RecordingErrorDialog dialog;

public:
    Program program{clock};

private:
    std::mt19937 m_rng;
    ScriptedAnswer m_answer;
    Model m_model;
    std::optional<UndoModel> m_undo;
    // The model and every record's bytes as they were before the last import that added wines.
    struct ImportUndoModel {
        Model model;
        std::map<uint16_t, std::string> records;
    };
    std::optional<ImportUndoModel> m_importUndo;
    WineIdentity m_stale;
    std::string m_cellar;
    std::string m_lastOp;
    std::string m_history;
    // Counts calls to compare, which sets the rhythm of the full checks.
    int m_checks = 0;
};

} // namespace

TEST(WorkflowSequenceTest, RandomDailyWorkChangesOnlyTheWineActedOn) {
    // Seeds differ from run to run unless VINTARO_SEED fixes one; a failure prints the seed.
    const char* fixed = std::getenv("VINTARO_SEED");
    const unsigned first = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    constexpr int kRuns = 5;
    constexpr int kSteps = 2000;
    for (int run = 0; run < kRuns; ++run) {
        // Seeds run up from the first one, so setting VINTARO_SEED to a printed seed replays that
        // run as the first.
        const unsigned seed = first + static_cast<unsigned>(run);
        WorkflowSequence sequence(seed);
        const std::string problem = sequence.run(kSteps);
        // ASSERT stops at the first failing run and prints its seed with the problem.
        ASSERT_TRUE(problem.empty()) << "seed " << seed << ", " << problem;
    }
}
