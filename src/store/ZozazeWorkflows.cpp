/*
 * Carries out the cellar's editing steps over the store, its lists, the CSV importer and the error
 * service. Adding first looks for a record already holding the wine. A new wine is built from the
 * reference library or from what was typed; a held one leads to a yes/no/cancel question whose
 * answer picks a separate record, more stock on the held record, or nothing. Every step except
 * sorting ends by saving the cellar, whatever happened before.
 */
#include "ZozazeWorkflows.h"

#include "ZozazeLists.h"
#include "base/Confirm.h"
#include "base/ErrorService.h"
#include "base/Usefull.h"
#include "reference/ReferenceDatabase.h"

#include <algorithm>

namespace {

// Names match when equal after trimming and upper-casing, so " Penfolds " and "PENFOLDS" are the
// same name.
bool sameName(const std::string& a, const std::string& b) {
    return UpperCase(Trim(a)) == UpperCase(Trim(b));
}

// The vintage details (vintage, peak, merit, medals, trophies, alcohol) of `from` into `to`.
void copyVintageDetails(WineEntry& to, const WineEntry& from) {
    to.setRefVintage(from.refVintage());
}

// Reported when AddToStock finds no record for the identity taken before the question;
// AddWineToZozaze then returns AddResult::Gone.
const char* const kGone = "The wine changed while the question was open; nothing was added";

} // namespace

// Every collaborator is held by reference and must outlive this object; the current year is read
// through its reference each time an unknown wine is built.
ZozazeWorkflows::ZozazeWorkflows(ZozazeStore& store, ZozazeLists& lists, ZozazeCsv& csv, ErrorService& errors,
                                 const ReferenceDatabase& ref, const YearByte& currentYearByte)
    : m_store(store), m_lists(lists), m_csv(csv), m_errors(errors), m_ref(ref), m_currentYearByte(currentYearByte) {}

// Scans slots 1 to count() in order and returns the first match, so of two matching records the
// lower slot wins. A type of 0 on either side matches any type; otherwise the two sets of flags
// must share a bit.
int ZozazeWorkflows::FindHeldWine(const WineEntry& typed) const {
    const uint8_t mask = typed.typeFlags();
    for (int s = 1; s <= m_store.count(); ++s) {
        const ZozazeRecord& r = m_store.slot(s);
        if (r.quantity() == 0) continue;
        if (r.vintage() != typed.vintage()) continue;
        if (r.typeFlags() != 0 && mask != 0 && (r.typeFlags() & mask) == 0) continue;
        if (sameName(r.winery(), typed.winery()) && sameName(r.label(), typed.label()) &&
            sameName(r.variety(), typed.variety()) && sameName(r.region(), typed.region()))
            return s;
    }
    return 0;
}

std::string ZozazeWorkflows::HeldWineQuestion(int slot) const {
    const std::string location = m_store.slot(slot).location();
    // Without a stored location the question names none; with one, only its first 95 characters
    // are shown.
    if (location.empty()) return "This wine is already in your cellar. Add to existing stock record?";
    return "This wine is already in your cellar at location " + location.substr(0, 95) +
           ". Add to existing stock record at that location?";
}

WineEntry ZozazeWorkflows::newWineFrom(const WineToAdd& add) {
    // The look-up works on a copy whose value is set to 0, leaving the caller's typed wine as
    // given.
    WineEntry search = add.typed;
    search.setValue(0.0f);
    WineEntry wine;
    if (m_lists.FindReferenceWine(search, WalkReference, 0)) {
        // Read straight after the look-up, with no question in between.
        wine = m_store.CurrentWine; // the reference's wine and vintage
        if (!add.detailsShown && search.vintage() == NoYear) {
            // A look-up without a vintage stops at the wine's first one; the wine is added without.
            RefVintage none;
            none.setVintage(NoYear);
            none.setPeak(NoYear);
            wine.setRefVintage(none);
            wine.setValue(static_cast<float>(m_ref.EstimateValue(wine.refWine(), none)));
        }
    } else {
        // A wine the reference does not know: the names, label and vintage details given. Its
        // value is today's, so its reference year is this year; left at 0 it would read as 2000
        // and the estimate would grow over every year since.
        wine.clear();
        CopyNamesAndWine(add.typed, wine);
        wine.setLabelId(add.labelId);
        copyVintageDetails(wine, add.detailsShown ? add.shown : add.typed);
        wine.setReferenceYear(m_currentYearByte);
    }
    // Applied last in both branches, so details shown on the page always decide the new record's
    // value and vintage details.
    if (add.detailsShown) {
        wine.setValue(add.shown.value());
        copyVintageDetails(wine, add.shown);
    }
    return wine;
}

// Returns the new record's slot, or 0 when the store adds nothing, which callers treat as a full
// cellar.
int ZozazeWorkflows::addRecord(const WineEntry& entry, const WineToAdd& add) {
    return m_store.AddWine(entry, add.quantity, add.bottlesPerCase, add.location, add.bottleSize, add.purchased,
                           add.price, add.notes);
}

// The name lists are refilled before the save; the result is whether the save succeeded.
bool ZozazeWorkflows::finish() {
    m_store.FillZozazeNameLists();
    return m_store.SaveZozaze();
}

AddOutcome ZozazeWorkflows::AddWineToZozaze(const WineToAdd& add, YesNoCancelDialog& ask) {
    AddOutcome out;
    const int held = FindHeldWine(add.typed);
    if (held == 0) {
        const WineEntry wine = newWineFrom(add);
        out.slot = addRecord(wine, add);
        if (out.slot == 0) {
            out.result = AddResult::Full;
            m_errors.ReportError(ErrZozazeFull, "This cellar is FULL. Please create a new one.");
        } else {
            out.result = AddResult::Added;
            out.status = m_store.slot(out.slot).displayLine() + " added";
        }
    } else {
        // Everything the answers need is taken before the question: while it is open the window's
        // timer and event loop run, and nothing shared may be trusted afterwards.
        const ZozazeRecord heldRecord = m_store.slot(held);
        // The identity comes from the copy and the slot it was in; AddToStock looks the record up
        // by it after the answer.
        const WineIdentity heldWine = WineIdentity::Of(heldRecord, held);
        WineEntry separate;
        // The separate record starts as a copy of the held one, then takes the typed value and the
        // given label instead of the held record's.
        CopyRecordToWineEntry(heldRecord, separate);
        switch (ask.Ask(HeldWineQuestion(held))) {
        case YesNoCancelAnswer::No:
            separate.setValue(add.typedValue);
            separate.setLabelId(add.labelId);
            out.slot = addRecord(separate, add);
            if (out.slot == 0) {
                out.result = AddResult::Full;
                m_errors.ReportError(ErrZozazeFull, "Zozaze is FULL");
            } else {
                out.result = AddResult::AddedSeparately;
                out.status = m_store.slot(out.slot).displayLine() + " added as new record";
            }
            break;
        case YesNoCancelAnswer::Yes: {
            // The held record's location is kept; the location given is used only when the held
            // record has none.
            const std::string location = heldRecord.location();
            out.slot = m_store.AddToStock(heldWine, add.quantity, add.purchased,
                                          location.empty() ? add.location : location, add.price);
            if (out.slot == 0) {
                out.result = AddResult::Gone;
                m_errors.ReportError(ErrNone, kGone);
            } else {
                out.result = AddResult::AddedToHeld;
                out.status = m_store.slot(out.slot).displayLine() + " added to location " + location;
            }
            break;
        }
        // Cancel leaves slot at 0, yet the lists are still refilled and the cellar saved below.
        case YesNoCancelAnswer::Cancel:
            out.result = AddResult::Cancelled;
            break;
        }
    }
    // Read from the slot after the write, so the identity describes the record as it now is.
    if (out.slot) out.wine = WineIdentity::Of(m_store.slot(out.slot), out.slot);
    out.saved = finish();
    return out;
}

WorkflowOutcome ZozazeWorkflows::UncorkWine(const WineIdentity& wine) {
    WorkflowOutcome out;
    // The wine is looked up again by identity; a record with no stock changes nothing and reports
    // nothing.
    const int s = m_store.FindWine(wine);
    if (s == 0) {
        m_errors.ReportError(ErrNone, "The wine shown is no longer in the cellar; nothing was changed");
    } else if (m_store.slot(s).quantity() > 0) {
        out.slot = m_store.UncorkBottle(wine);
        if (out.slot) {
            out.wine = WineIdentity::Of(m_store.slot(out.slot), out.slot);
            out.status = "One bottle uncorked of " + m_store.slot(out.slot).displayLine();
        }
    }
    // Saved whatever happened above, so out.saved reflects a write even when no bottle was
    // uncorked.
    out.saved = m_store.SaveZozaze();
    return out;
}

WorkflowOutcome ZozazeWorkflows::SaveDetails(const WineIdentity& wine, const WineDetails& details) {
    WorkflowOutcome out;
    out.slot = m_store.SaveWineDetails(wine, details);
    if (out.slot) {
        out.wine = WineIdentity::Of(m_store.slot(out.slot), out.slot);
        out.status = "Changes to " + m_store.slot(out.slot).displayLine() + " saved ";
    } else {
        m_errors.ReportError(ErrNone, "The wine shown is no longer in the cellar; nothing was changed");
    }
    out.saved = m_store.SaveZozaze();
    return out;
}

bool ZozazeWorkflows::SortZozazeBy(int column) {
    return m_lists.SortZozaze(column);
}

ZozazeCsv::ImportResult ZozazeWorkflows::ImportZozaze(const std::string& path, bool& saved,
                                                      const CsvColumnMap* mapping) {
    // The whole import is one step to undo (the store hands the cellar as it was to undo).
    ZozazeCsv::ImportResult result = m_csv.ImportCsv(path, mapping);
    // Saved whatever the import result, including when every line was refused.
    saved = m_store.SaveZozaze();
    return result;
}

ZozazeCsv::ImportResult ZozazeWorkflows::ImportPlanned(const ZozazeCsv::ImportPlan& plan, bool& saved) {
    ZozazeCsv::ImportResult result = m_csv.ApplyImport(plan);
    saved = m_store.SaveZozaze();
    return result;
}
