/*
 * Turns the settings' print blocks and the store's records into the text, positions and states of
 * a report's bands. SetUpReport picks the cellar or reference mode and the titles.
 * PageheaderBeforePrint lays out the columns. QReportNeedData walks the matching wines one at a
 * time and fills each row's captions and notes. In the cellar report, data rows also add to the
 * bottle, value and price totals that QRSummaryBeforePrint prints. Every option is read through
 * flag, so the mode set by SetUpReport decides which print block each step uses.
 */
#include "ReportContents.h"

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/Usefull.h"
#include "records/SettingsRecord.h"
#include "reference/ReferenceDatabase.h"
#include "reference/WineryDetails.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"

#include <algorithm>

namespace {

// The report a column belongs to; All columns appear in both the cellar and the reference reports.
enum class Printed { All, Reference, Zozaze };

// option is the column's index in a print block; characters times PixelsPerCharacter gives its
// width in pixels.
struct Column {
    int option;
    const char* heading;
    int characters;
    ReportAlign alignment;
    Printed reports;
};

// The printable columns, left to right. "Value" has two places: after the names in the reference
// reports, among the stock columns in the cellar inventory.
constexpr Column kColumns[] = {
    {FlagVintage, "Vintage", 7, ReportAlign::Left, Printed::All},
    {FlagBestAt, "Peak", 4, ReportAlign::Left, Printed::All},
    {FlagVR, "Merit", 5, ReportAlign::Centre, Printed::All},
    {FlagWinery, "Winery", 20, ReportAlign::Left, Printed::All},
    {FlagLabel, "Label", 20, ReportAlign::Left, Printed::All},
    {FlagVariety, "Variety", 20, ReportAlign::Left, Printed::All},
    {FlagValue, "Value", 8, ReportAlign::Right, Printed::Reference},
    {FlagQty, "Qty", 4, ReportAlign::Right, Printed::Zozaze},
    {FlagSize, "Size", 8, ReportAlign::Left, Printed::Zozaze},
    {FlagPurchased, "Purchased", 12, ReportAlign::Left, Printed::Zozaze},
    {FlagValue, "Value", 8, ReportAlign::Right, Printed::Zozaze},
    {FlagPrice, "Price", 8, ReportAlign::Right, Printed::Zozaze},
    {FlagLocation, "Location", 8, ReportAlign::Left, Printed::Zozaze},
};

} // namespace

ReportContents::ReportContents(ZozazeStore& store, ZozazeLists& lists, const ReferenceDatabase& ref,
                               WineryDetailsReader& details, const SettingsRecord& settings, const Clock& clock)
    : m_store(store), m_lists(lists), m_ref(ref), m_details(details), m_settings(settings), m_clock(clock) {}

// Every option check goes through this, so the same index reads the reference block in reference
// mode and the cellar block otherwise.
uint8_t ReportContents::flag(int index) const {
    return ReportRefMode ? m_settings.referenceReportFlag(index) : m_settings.zozazeReportFlag(index);
}

// A kind other than the three known ones leaves cellar mode with empty titles.
void ReportContents::SetUpReport(int kind) {
    m_kind = kind;
    switch (kind) {
    case ReportZozaze:
        ReportRefMode = false;
        ReportTitleText = "The Vintaro Zozaze";
        // The file name is the file system's UTF-8; report texts are Windows-1252.
        ReportHeaderText = "        Zozaze: " + Utf8ToCp1252(m_store.ShowZozazeCaption());
        break;
    case ReportWineReference:
        ReportRefMode = true;
        ReportTitleText = "The Vintaro Wine Reference";
        ReportHeaderText.clear();
        break;
    case ReportRegionReference:
        ReportRefMode = true;
        ReportTitleText = "The Vintaro Wine Region Reference";
        ReportHeaderText.clear();
        break;
    default:
        ReportRefMode = false;
        ReportTitleText.clear();
        ReportHeaderText.clear();
        break;
    }
    jobTitle = ReportTitleText;
    // Cleared so that the first reference row prints its winery's details.
    ReportLastWinery.clear();
}

void ReportContents::QReportBeforePrint() {
    // Both start at 0, so the first page header's layout builds no notes, and MatchWalk starts
    // from the beginning.
    ReportCurrent = ReportPrevious = 0;
    TotalBottles = 0;
    TotalValue = TotalPrice = 0;
    ReportDone = false;
    QRSummaryEnabled = false;
    // The summary labels stay off unless a later layout places a Value, Price or Qty column.
    for (ReportLabel* l : {&QRSummary1, &QRSummary2, &QRSummary3}) {
        l->enabled = false;
        l->caption.clear();
    }
    QRSummaryLeft = 0;
    QRLabelTitle.caption = ReportTitleText;
    QRLabelTitle.alignment = ReportAlign::Centre;
    QRLabelHeader.caption = ReportHeaderText;
    QRLabelHeader.alignment = ReportAlign::Centre;
    QRShape1Width = m_reportWidth;
    QRDate = ShortDateText(m_clock.now());
}

void ReportContents::PageheaderBeforePrint() {
    // All 15 heads and columns are hidden first, so columns switched off since the previous layout
    // do not linger; the layout turns the printed ones back on.
    for (auto* labels : {&QRHead, &QRCol})
        for (ReportLabel& l : *labels) {
            l.enabled = false;
            l.visible = false;
        }
    QRMemo.enabled = false;
    buildRow(RowMode::Layout);
}

bool ReportContents::QReportNeedData() {
    if (ReportDone) return false;
    ReportPrevious = ReportCurrent;

    // The selection of the wine page shown last: its names and type mask over the match-all filter.
    // The settings file is not trusted, so a page index outside the filter slots reads slot 0.
    int page = m_settings.reportPage();
    if (page < 0 || page >= ZozazeLists::PageFilterCount) page = 0;
    const WineEntry& pageFilter = m_lists.PageFilters[static_cast<size_t>(page)];
    // Starts from the store's match-all filter, so only the names and the type mask come from the
    // page.
    WineEntry filter = m_store.ZozazeFilter;
    CopyNames(pageFilter, filter);
    filter.setTypeFlags(pageFilter.typeFlags());

    // Reference reports take the vintage count from the reference print block; the cellar report
    // takes it from the general settings.
    const int vintages = ReportRefMode ? m_settings.referenceReportFlag(FlagCount) : m_settings.vintagesPerWine();
    const int index = m_lists.MatchWalk(nullptr, filter, ReportCurrent, ReportRefMode ? WalkReference : WalkZozaze,
                                        vintages, m_settings.listLimit());
    // MatchWalk continues after ReportCurrent; 0 means no further match, and ReportDone makes
    // later calls answer false without walking again.
    if (index == 0) {
        ReportDone = true;
        return false;
    }
    ReportCurrent = index;
    buildRow(RowMode::Data);
    return true;
}

void ReportContents::QRSummaryBeforePrint() {
    // The totals were summed by buildRow over the cellar report's data rows.
    QRSummary1.caption = MoneyTextPadded(TotalValue);
    QRSummary1.alignment = ReportAlign::Right;
    QRSummary2.caption = MoneyTextPadded(TotalPrice);
    QRSummary2.alignment = ReportAlign::Right;
    QRSummary3.caption = IntText(TotalBottles);
}

std::string ReportContents::buildNotes() {
    std::string text;
    // Notes are built only when a new row has been fetched since the last build.
    if (ReportCurrent != ReportPrevious) {
        const ZozazeRecord& r = m_store.CurrentRecord;
        if (ReportRefMode) {
            const std::string winery = r.winery();
            // Winery details print once for each run of rows with the same winery: rows of
            // wineries A, A, B give details before the first A and before B.
            if (winery != ReportLastWinery && flag(FlagWineryDetails) == 1) {
                m_details.ForgetWineryDetails();
                text = LineEnd() + m_details.WineryDetailsText(m_ref.winery(r.wineryIndex()).detailsOffset());
            }
            if (flag(FlagWineNotes) == 1) {
                if (!text.empty()) text += LineEnd();
                text += m_details.ReadWineNotes(r.notesOffset(), false, m_settings.wineNotesOption());
            }
            ReportLastWinery = winery;
        } else if (flag(FlagWineNotes) == 1) {
            // In the cellar report the notes come from the notes file named by the record's notes
            // number.
            text = LineEnd() + m_details.ReadNotes(0, m_store.NotesFilePath(r.notesNumber()), false, 0);
        }
    }
    // A non-empty memo ends with a line break; empty text stays empty, so the memo band is
    // disabled.
    if (!text.empty()) text += LineEnd();
    return text;
}

std::string ReportContents::columnValue(int option) const {
    const ZozazeRecord& r = m_store.CurrentRecord;
    switch (option) {
    case FlagVintage:
        return YearByteText(r.vintage());
    case FlagBestAt:
        // The peak stays blank when the wine has no vintage year.
        return r.vintage() == NoYear ? std::string() : YearByteText(r.peak());
    case FlagVR:
        return IntTextNA(r.merit());
    case FlagWinery:
        return r.winery();
    case FlagLabel:
        return r.label();
    case FlagVariety:
        return r.variety();
    case FlagValue:
        return MoneyText(r.value());
    case FlagQty:
        return IntText(r.quantity());
    case FlagSize:
        return r.bottleSize();
    case FlagPurchased:
        return r.purchased();
    case FlagPrice:
        return MoneyText(r.price());
    case FlagLocation:
        return r.location();
    default:
        return {};
    }
}

void ReportContents::buildRow(RowMode mode) {
    int counter = 0;
    int left = FirstLeft;

    const std::string notes = buildNotes();
    QRMemo.enabled = !notes.empty();
    QRMemo.width = m_reportWidth - 2 * QRMemo.left;
    QRMemo.text = notes;
    // -1 lets the memo grow with its text; 0 collapses it when there are no notes.
    QRMemo.height = QRMemo.enabled ? -1 : 0;

    QRRowEnabled = true;
    const Printed mine = ReportRefMode ? Printed::Reference : Printed::Zozaze;
    // kColumns order gives the left-to-right order; filtering by report picks just one of the two
    // Value entries.
    for (const Column& c : kColumns) {
        if (c.reports != Printed::All && c.reports != mine) continue;
        if (flag(c.option) != 1) continue;
        // Columns beyond the 15 label slots are dropped.
        if (counter >= LabelCount) break;
        ReportLabel& col = QRCol[static_cast<size_t>(counter)];
        ReportLabel& head = QRHead[static_cast<size_t>(counter)];
        ++counter;
        if (mode == RowMode::Layout) {
            // For example, Vintage is 7 characters, 49 pixels wide at left 4, and the next column
            // starts at 4 + 49 + 7 = 60.
            const int width = c.characters * PixelsPerCharacter;
            col.enabled = col.visible = true;
            col.alignment = c.alignment;
            col.left = left;
            col.width = width;
            head.left = left;
            head.width = width;
            head.caption = c.heading;
            head.alignment = c.alignment;
            head.enabled = head.visible = true;
            if (!ReportRefMode) {
                // In the cellar report, the Value, Price and Qty totals print under their own
                // columns.
                ReportLabel* summary = c.option == FlagValue   ? &QRSummary1
                                       : c.option == FlagPrice ? &QRSummary2
                                       : c.option == FlagQty   ? &QRSummary3
                                                               : nullptr;
                if (summary) {
                    summary->left = left;
                    summary->width = width;
                    summary->enabled = true;
                    QRSummaryEnabled = true;
                    if (QRSummaryLeft == 0) QRSummaryLeft = FirstLeft;
                }
            }
            left += width + PixelsPerCharacter;
        } else {
            col.caption = columnValue(c.option);
        }
    }

    // The label picture stands after the last column.
    if (mode == RowMode::Layout) {
        QRImageLabel.enabled = flag(FlagLabelImage) == 1;
        QRImageLabel.left = left;
        QRImageLabel.width = ThumbnailWidth;
        // With the thumbnail on, the right edge is left + 48 + 4; the renderer may use it to widen
        // the report.
        m_layoutRight = QRImageLabel.enabled ? left + ThumbnailWidth + FirstLeft : left;
    } else {
        // Data rows carry only the picture's label id; its place comes from the layout.
        QRImageLabel.labelId = m_store.CurrentRecord.labelId();
    }

    if (mode == RowMode::Data && !ReportRefMode) {
        const ZozazeRecord& r = m_store.CurrentRecord;
        const float quantity = r.quantity();
        TotalBottles += r.quantity();
        TotalValue += quantity * r.value();
        // Price falls back to value when it is 0 or less: 2 bottles valued 30 with no price add 60
        // to both totals.
        TotalPrice += quantity * (r.price() > 0 ? r.price() : r.value());
    }
}

// Copies the shared wine and record buffers when the scope opens; the destructor writes them back.
ReportBufferScope::ReportBufferScope(ZozazeStore& store)
    : m_store(store), m_wine(store.CurrentWine), m_record(store.CurrentRecord) {}

ReportBufferScope::~ReportBufferScope() {
    m_store.CurrentWine = m_wine;
    m_store.CurrentRecord = m_record;
}
