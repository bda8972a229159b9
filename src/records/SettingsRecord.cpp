/*
 * Reads and writes the settings fields straight in the 982-byte array at fixed offsets, so every
 * change goes into the bytes that are saved and no other copy is kept. Indexed fields (rates,
 * column widths, report flags) are bounds-checked: a read out of range gives 0 and a write out of
 * range does nothing. The two default methods use the same setters, so they change only the fields
 * they name.
 */
#include "SettingsRecord.h"

#include "base/Bytes.h"
#include "base/Real48.h"

namespace {
// The blocks follow one another with no gap: 776 + 21 widths × 4 = 860, 860 + 33 flags = 893, 893
// + 33 = 926, and each label field is 13 bytes apart. The last field, 978 + 4 = 982, ends at
// SettingsRecordSize. kRates must stay equal to SettingsRatesOffset, and moving any offset changes
// where existing settings files are read.
constexpr size_t kSignature = 0, kHeaderSize = 11, kCount = 13, kRecordSize = 15, kNotice = 45, kCellar = 126,
                 kRates = 730, kLastPage = 760, kReportPage = 764, kVintagesPerWine = 768, kListLimit = 772,
                 kColumnWidths = 776, kZozazeFlags = 860, kReferenceFlags = 893, kLabel1Name = 926, kLabel2Name = 939,
                 kLabel1Default = 952, kLabel2Default = 965, kNotesOption = 978;

// Half-open range: valid indices are 0 to n − 1, and negatives are rejected before any size_t
// conversion.
bool validIndex(int i, int n) {
    return i >= 0 && i < n;
}
} // namespace

// The first fields sit at the same offsets as in the cellar header (signature 0, header size 11,
// count 13, record size 15, notice 45) and have no setters here.
std::string SettingsRecord::signature() const {
    return bytes::str(bytes.data(), kSignature, 10);
}
uint16_t SettingsRecord::headerSize() const {
    return bytes::u16(bytes.data(), kHeaderSize);
}
uint16_t SettingsRecord::count() const {
    return bytes::u16(bytes.data(), kCount);
}
uint16_t SettingsRecord::recordSize() const {
    return bytes::u16(bytes.data(), kRecordSize);
}
std::string SettingsRecord::notice() const {
    return bytes::str(bytes.data(), kNotice, 80);
}

// The cellar path field runs from 126 with a capacity of 255, and its slot ends at 382, where the
// reserved bytes begin.
std::string SettingsRecord::currentCellar() const {
    return bytes::str(bytes.data(), kCellar, 255);
}
void SettingsRecord::setCurrentCellar(const std::string& path) {
    bytes::setStr(bytes.data(), kCellar, 255, path);
}

// Rates are numbered from 1 and each is a 6-byte real; rate 3 is read at 730 + 6 × 2 = 742.
// Numbers outside 1..5 give 0.0, the same as a stored zero.
double SettingsRecord::rate(int n) const {
    if (n < 1 || n > 5) return 0.0;
    return Real48ToDouble(bytes.data() + kRates + 6 * static_cast<size_t>(n - 1));
}

// Converts the value to the 6-byte form and copies those raw bytes in place; an out-of-range n is
// ignored.
void SettingsRecord::setRate(int n, double value) {
    if (n < 1 || n > 5) return;
    const Real48 r = DoubleToReal48(value);
    std::copy(r.begin(), r.end(), bytes.begin() + static_cast<long>(kRates + 6 * static_cast<size_t>(n - 1)));
}

int32_t SettingsRecord::lastPage() const {
    return bytes::i32(bytes.data(), kLastPage);
}
void SettingsRecord::setLastPage(int32_t page) {
    bytes::setI32(bytes.data(), kLastPage, page);
}
int32_t SettingsRecord::reportPage() const {
    return bytes::i32(bytes.data(), kReportPage);
}
void SettingsRecord::setReportPage(int32_t page) {
    bytes::setI32(bytes.data(), kReportPage, page);
}
int32_t SettingsRecord::vintagesPerWine() const {
    return bytes::i32(bytes.data(), kVintagesPerWine);
}
void SettingsRecord::setVintagesPerWine(int32_t n) {
    bytes::setI32(bytes.data(), kVintagesPerWine, n);
}
int32_t SettingsRecord::listLimit() const {
    return bytes::i32(bytes.data(), kListLimit);
}
void SettingsRecord::setListLimit(int32_t n) {
    bytes::setI32(bytes.data(), kListLimit, n);
}

// Each width is 4 bytes, so column 20 lies at 776 + 80 = 856.
int32_t SettingsRecord::columnWidth(int column) const {
    return validIndex(column, ColumnWidthCount) ? bytes::i32(bytes.data(), kColumnWidths + 4 * size_t(column)) : 0;
}
void SettingsRecord::setColumnWidth(int column, int32_t width) {
    if (validIndex(column, ColumnWidthCount)) bytes::setI32(bytes.data(), kColumnWidths + 4 * size_t(column), width);
}

uint8_t SettingsRecord::zozazeReportFlag(int index) const {
    return validIndex(index, ReportFlagCount) ? bytes[kZozazeFlags + size_t(index)] : 0;
}
void SettingsRecord::setZozazeReportFlag(int index, uint8_t value) {
    if (validIndex(index, ReportFlagCount)) bytes[kZozazeFlags + size_t(index)] = value;
}
uint8_t SettingsRecord::referenceReportFlag(int index) const {
    return validIndex(index, ReportFlagCount) ? bytes[kReferenceFlags + size_t(index)] : 0;
}
void SettingsRecord::setReferenceReportFlag(int index, uint8_t value) {
    if (validIndex(index, ReportFlagCount)) bytes[kReferenceFlags + size_t(index)] = value;
}

std::string SettingsRecord::userLabel1Name() const {
    return bytes::str(bytes.data(), kLabel1Name, 12);
}
void SettingsRecord::setUserLabel1Name(const std::string& s) {
    bytes::setStr(bytes.data(), kLabel1Name, 12, s);
}
std::string SettingsRecord::userLabel2Name() const {
    return bytes::str(bytes.data(), kLabel2Name, 12);
}
void SettingsRecord::setUserLabel2Name(const std::string& s) {
    bytes::setStr(bytes.data(), kLabel2Name, 12, s);
}
std::string SettingsRecord::userLabel1Default() const {
    return bytes::str(bytes.data(), kLabel1Default, 12);
}
void SettingsRecord::setUserLabel1Default(const std::string& s) {
    bytes::setStr(bytes.data(), kLabel1Default, 12, s);
}
std::string SettingsRecord::userLabel2Default() const {
    return bytes::str(bytes.data(), kLabel2Default, 12);
}
void SettingsRecord::setUserLabel2Default(const std::string& s) {
    bytes::setStr(bytes.data(), kLabel2Default, 12, s);
}
int32_t SettingsRecord::wineNotesOption() const {
    return bytes::i32(bytes.data(), kNotesOption);
}
void SettingsRecord::setWineNotesOption(int32_t option) {
    bytes::setI32(bytes.data(), kNotesOption, option);
}

// Both 33-byte blocks are zeroed first, so every flag not named below ends up 0. The fill must run
// before the setters, or it would wipe them.
void SettingsRecord::defaultPrintFlags() {
    std::fill_n(bytes.begin() + kZozazeFlags, ReportFlagCount, 0);
    std::fill_n(bytes.begin() + kReferenceFlags, ReportFlagCount, 0);
    for (int i : {FlagVintage, FlagBestAt, FlagVR, FlagValue, FlagWinery, FlagLabel, FlagVariety, FlagQty})
        setZozazeReportFlag(i, 1);
    // FlagCount is not a yes/no flag; it holds a count, here 3.
    setZozazeReportFlag(FlagCount, 3);
    for (int i : {FlagVintage, FlagBestAt, FlagVR, FlagValue, FlagWinery, FlagLabel, FlagVariety, FlagWineNotes,
                  FlagWineryDetails, FlagRegionDetails})
        setReferenceReportFlag(i, 1);
    setReferenceReportFlag(FlagCount, 3);
}

// Only the six fields set here change; rates, pages, widths and print flags are left as they are.
void SettingsRecord::defaultDisplayPreferences() {
    setUserLabel1Name("Location");
    setUserLabel2Name("Bottle Size");
    setUserLabel1Default("");
    setUserLabel2Default("750 ml");
    setVintagesPerWine(1);
    setWineNotesOption(OptionBriefNotes);
}
