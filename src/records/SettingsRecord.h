#pragma once
// The settings record: 982 bytes kept in memory for the whole run and stored byte for byte in the
// settings file. Fields are read and written at their offsets; the reserved bytes are never
// interpreted, only kept.

#include <array>
#include <cstdint>
#include <string>

inline constexpr size_t SettingsRecordSize = 982;
inline constexpr size_t SettingsReservedOffset = 382;
inline constexpr size_t SettingsReservedSize = 348;
// Where the five 6-byte rates lie: a reader that keeps them converted compares these bytes.
inline constexpr size_t SettingsRatesOffset = 730;
inline constexpr size_t SettingsRateSize = 6;
inline constexpr int ColumnWidthCount = 21;
inline constexpr int ReportFlagCount = 33;
inline constexpr const char* SampleZozazeName = "Sample Zozaze.clr";

// Indices of the print options inside each 33-byte report-flag block.
enum ReportFlag : int {
    FlagVintage = 0,
    FlagBestAt = 1,
    FlagVR = 2,
    FlagValue = 3,
    FlagWinery = 4,
    FlagLabel = 5,
    FlagVariety = 6,
    FlagRegion = 7,
    FlagQty = 11,
    FlagSize = 12,
    FlagRWSF = 13,
    FlagWineNotes = 14,
    FlagLocation = 15,
    FlagPurchased = 16,
    FlagPrice = 17,
    FlagWineryDetails = 18,
    FlagRegionDetails = 19,
    FlagCount = 20, // cellar report: count byte; reference report: vintages printed per wine
};

// Wine notes option values.
inline constexpr int OptionBriefNotes = 1;
inline constexpr int OptionWinemakerComments = 3;

struct SettingsRecord {
    std::array<uint8_t, SettingsRecordSize> bytes{};

    std::string signature() const;
    uint16_t headerSize() const;
    uint16_t count() const;
    uint16_t recordSize() const;
    std::string notice() const;

    std::string currentCellar() const;
    void setCurrentCellar(const std::string& path); // cut to 255 characters

    // Rates 1..5: merit rate, value growth rate, yearly growth, yearly decline, value tolerance.
    double rate(int n) const;
    void setRate(int n, double value);

    int32_t lastPage() const;
    void setLastPage(int32_t page);
    int32_t reportPage() const;
    void setReportPage(int32_t page);
    int32_t vintagesPerWine() const;
    void setVintagesPerWine(int32_t n);
    int32_t listLimit() const;
    void setListLimit(int32_t n);
    int32_t columnWidth(int column) const; // column 0..20
    void setColumnWidth(int column, int32_t width);

    uint8_t zozazeReportFlag(int index) const;
    void setZozazeReportFlag(int index, uint8_t value);
    uint8_t referenceReportFlag(int index) const;
    void setReferenceReportFlag(int index, uint8_t value);

    std::string userLabel1Name() const;
    void setUserLabel1Name(const std::string& s);
    std::string userLabel2Name() const;
    void setUserLabel2Name(const std::string& s);
    std::string userLabel1Default() const;
    void setUserLabel1Default(const std::string& s);
    std::string userLabel2Default() const;
    void setUserLabel2Default(const std::string& s);
    int32_t wineNotesOption() const;
    void setWineNotesOption(int32_t option);

    // The print options of both reports reset to their defaults.
    void defaultPrintFlags();
    // Label names and defaults, vintages per wine and the wine notes option reset to their defaults.
    void defaultDisplayPreferences();
};
