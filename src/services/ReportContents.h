#pragma once
// What the three printed reports hold: the cellar inventory, the wine reference and the wine region
// reference. This module decides every text, position and band state of a report; a banded
// renderer (services/qt/ReportRenderer) drives it through the callbacks below and paints what
// they leave in the band descriptions. Tests read the same descriptions.
//
// One report at a time: SetUpReport, then QReportBeforePrint, PageheaderBeforePrint before each
// page header, QReportNeedData until it answers false, QRSummaryBeforePrint before the summary.
// Positions and widths are screen pixels at 96 per inch, relative to the report's left margin.
//
// Texts are Windows-1252 bytes; line breaks in the memo are CR LF.

#include "records/WineEntry.h"
#include "records/ZozazeRecord.h"

#include <array>
#include <cstdint>
#include <string>

class Clock;
class ReferenceDatabase;
class WineryDetailsReader;
class ZozazeLists;
class ZozazeStore;
struct SettingsRecord;

// The label-picture option of both print blocks: a byte the settings record leaves unused (zero in
// older files), so the thumbnails are off unless the user asks for them.
inline constexpr int FlagLabelImage = 21;

enum ReportKind : int {
    ReportZozaze = 0,
    ReportWineReference = 1,
    ReportRegionReference = 2,
};

enum class ReportAlign { Left, Right, Centre };

// A label whose caption, place and state the report sets at run time.
struct ReportLabel {
    std::string caption;
    int left = 0;
    int width = 0;
    ReportAlign alignment = ReportAlign::Left;
    bool enabled = false;
    bool visible = true;
};

// The detail band's notes memo.
struct ReportMemo {
    bool enabled = false; // the band QRMemoBand
    std::string text;     // QRMemo's text
    int left = 4;
    int width = 0;
    int height = -1; // -1: as tall as its text; 0 when the band is disabled
};

// The label picture printed beside a row (when the option is on).
struct ReportThumbnail {
    bool enabled = false;
    int left = 0;
    int width = 0;
    int32_t labelId = 0;
};

class ReportContents {
public:
    static constexpr int LabelCount = 15;
    static constexpr int PixelsPerCharacter = 7;
    static constexpr int FirstLeft = 4;
    static constexpr int ThumbnailWidth = 48;
    // The width of a report on A4 with 10 mm margins: 190 mm at 96 pixels per inch.
    static constexpr int A4ReportWidth = 718;

    ReportContents(ZozazeStore& store, ZozazeLists& lists, const ReferenceDatabase& ref, WineryDetailsReader& details,
                   const SettingsRecord& settings, const Clock& clock);

    // Prepares the report state for a kind (titles, mode) and clears the last winery. The page's
    // fields must already be in that page's slot of PageFilters (the window collects them).
    void SetUpReport(int kind);
    void QReportBeforePrint();
    void PageheaderBeforePrint();
    // Fetches the next wine; false when there is none left.
    bool QReportNeedData();
    void QRSummaryBeforePrint();

    // The filter slot the report started from the Preferences page uses: the slot after the three
    // list pages.
    static constexpr int PreferencesFilterSlot = 3;
    // The report's width, which the renderer may widen when the printed columns need more room.
    void setReportWidth(int width) { m_reportWidth = width; }
    int reportWidth() const { return m_reportWidth; }
    // The right edge of the printed columns (and thumbnail) of the last layout.
    int layoutRight() const { return m_layoutRight; }

    // --- report state ---
    int kind() const { return m_kind; }
    ZozazeStore& store() const { return m_store; }
    bool ReportRefMode = false;
    std::string ReportTitleText;
    std::string ReportHeaderText;
    int ReportCurrent = 0;
    int ReportPrevious = 0;
    bool ReportDone = false;
    std::string ReportLastWinery;
    int32_t TotalBottles = 0;
    float TotalValue = 0;
    float TotalPrice = 0;
    // The title handed to the engine as the job title.
    std::string jobTitle;

    // --- bands ---
    ReportLabel QRLabelTitle;
    ReportLabel QRLabelHeader;
    std::string QRDate;
    int QRShape1Width = 0;
    std::array<ReportLabel, LabelCount> QRHead{};
    std::array<ReportLabel, LabelCount> QRCol{};
    bool QRRowEnabled = false;
    ReportMemo QRMemo;
    ReportThumbnail QRImageLabel;
    bool QRSummaryEnabled = false;
    int QRSummaryLeft = 0;
    ReportLabel QRSummary1, QRSummary2, QRSummary3;

    static constexpr const char* DisclaimerText =
        "Disclaimer: Vintaro Software makes no claim to the accuracy or suitability of the information supplied "
        "with The Vintaro Zozaze.";
    static constexpr const char* NothingToPrint = "Sorry, There is nothing to print on this page";

private:
    enum class RowMode { Layout, Data };
    void buildRow(RowMode mode);
    std::string buildNotes();
    uint8_t flag(int index) const;
    std::string columnValue(int option) const;

    ZozazeStore& m_store;
    ZozazeLists& m_lists;
    const ReferenceDatabase& m_ref;
    WineryDetailsReader& m_details;
    const SettingsRecord& m_settings;
    const Clock& m_clock;
    int m_kind = ReportZozaze;
    int m_reportWidth = A4ReportWidth;
    int m_layoutRight = 0;
};

// A report walks the cellar or the reference through the store's shared record buffers, which the
// pages use for the wine they show: they are put back when the report has been run.
class ReportBufferScope {
public:
    explicit ReportBufferScope(ZozazeStore& store);
    ~ReportBufferScope();
    ReportBufferScope(const ReportBufferScope&) = delete;
    ReportBufferScope& operator=(const ReportBufferScope&) = delete;

private:
    ZozazeStore& m_store;
    WineEntry m_wine;
    ZozazeRecord m_record;
};
