#pragma once
// Exchange of the cellar with spreadsheets: a comma-separated file of 25 quoted columns under a
// fixed header line. Export writes every wine with stock; import adds one wine per data line,
// mapping the columns by the names in the file's header line, in any order and letter case.
//
// Files are Windows-1252 text with CR LF line ends, as the records hold their texts. Import also
// takes what spreadsheets and other cellar apps save: UTF-8 with or without a byte-order mark
// (converted, characters without a Windows-1252 form becoming "?"), LF or CR line ends, quoted
// fields with doubled quotes and line breaks inside, semicolons as separators, and other names for
// the columns (CsvColumnMap).

#include "records/WineEntry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BusyCursor;
class CsvColumnMap;
class ConfirmDialog;
class ErrorService;
class ZozazeLists;
class ZozazeStore;
struct WriteFaults;
struct ZozazeRecord;

inline constexpr int CsvColumnCount = 25;
// The column names, in the order export writes them.
extern const std::array<const char*, CsvColumnCount> CsvColumnNames;

// The header line, without its line end.
std::string CsvHeaderLine();
// The data line of a record (without its line end): the record's fields and its notes text.
std::string CsvRecordLine(const ZozazeRecord& record, const std::string& notes);
// The notes text as one field: CR LF and lone LF become "/n", a lone CR "~", a double quote '.
std::string NotesToCsv(std::string_view notes);
// The reverse: "/n" becomes CR LF and "~" CR.
std::string NotesFromCsv(std::string_view field);

// Reads the fields of one line (without its line end), trimmed, as CsvReader reads a record with
// commas: blanks before a field are skipped; a field that starts with a double quote runs to its
// closing quote (a doubled quote is one quote; an unclosed one runs to the end of the line) and
// anything after the closing quote up to the next comma is skipped; any other field runs to the
// next comma.
// Stops with tooMany set when a field beyond maxFields is reached.
std::vector<std::string> ReadCsvFields(std::string_view line, size_t maxFields, bool& tooMany);

// Applies one field to a record by its column (0..24). The Reserved column and the notes
// (column 24, which the caller takes) leave the record unchanged.
void ApplyCsvField(ZozazeRecord& record, int column, const std::string& field);

// Why a field cannot be imported into its column, or empty when it can: a quantity that is not a
// whole number from 1 to 65535, a negative or unreadable price, value or bottles per case, a year
// that is not empty and not from 1901 to 2126.
std::string CsvFieldProblem(int column, const std::string& field);

// Spreadsheet output made readable: a UTF-8 byte-order mark is dropped, and valid UTF-8 text with
// characters beyond ASCII is converted to Windows-1252. Other text is returned unchanged.
std::string CsvTextToCp1252(std::string_view text);
// The same in place, for a whole file: a text that needs no conversion is not copied.
void ToCsvCp1252(std::string& text);

class ZozazeCsv {
public:
    ZozazeCsv(ZozazeStore& store, ZozazeLists& lists, ErrorService& errors, BusyCursor& busy);

    // Asked before an existing file is overwritten; without one the file is replaced.
    void setConfirm(ConfirmDialog* confirm) { m_confirm = confirm; }
    // Fault injection for tests.
    const WriteFaults* writeFaults = nullptr;
    // Benchmarks leave out the final flush to disk.
    bool syncOnCommit = true;
    // Larger files are refused as unreadable.
    size_t maxImportBytes = size_t{64} << 20;

    enum class ExportResult { Written, Cancelled, Failed };
    // Writes the header and one line per wine with stock, in slot order. An existing file is
    // replaced only after the Confirm dialog said OK, and only by a complete new file. A failure
    // is reported (316 "Cannot Create " + the upper-cased path) and leaves any old file intact.
    ExportResult ExportCsv(const std::string& path);

    // A data line that added no wine, with its line number in the file (the header is line 1).
    struct RefusedLine {
        int line = 0;
        std::string reason;
    };
    struct ImportResult {
        int added = 0;       // wines added
        int refused = 0;     // lines refused because the cellar was full
        bool failed = false; // the file could not be read whole (reported)
        long long bottles = 0;
        std::vector<RefusedLine> refusedLines; // every line that added nothing, full cellar included
        bool notesWritten = true;              // false when a notes file could not be written (reported once)
    };
    // One wine to add, as read from a data line.
    struct ImportRow {
        int line = 0;
        WineEntry wine; // names, reference data and vintage details
        uint16_t quantity = 0, bottlesPerCase = 0;
        std::string location, bottleSize, purchased;
        float price = 0.0f;
        std::string notes;
    };
    // What a file holds, read whole before anything is added.
    struct ImportPlan {
        std::string path;
        std::vector<ImportRow> rows;
        std::vector<RefusedLine> refusedLines; // lines no wine can be made of
        bool failed = false;                   // the file cannot be read past `rows` (reported)
        std::string failText;                  // the report of that failure
        bool missing = false;                  // the file does not exist (reported)
        std::string cellarPath;                // the cellar open when the file was read
    };

    // Reads the file as ImportCsv does, adding nothing. A missing file is reported at once; the
    // failure of an unreadable file is reported by ApplyImport, or by the caller (see failText),
    // so that it is said once. Columns are taken by `mapping` first, then by their known names.
    // When the file does not give every column of the program's own, a wine whose winery and label
    // (and vintage, when given) name a wine of the reference library starts from the library's data,
    // and the file's non-empty fields are put over it.
    ImportPlan ReadImport(const std::string& path, const CsvColumnMap* mapping = nullptr);
    // Adds the wines of a plan through AddWine, in order; a full cellar refuses the rest (322
    // "Zozaze is FULL", said once). Nothing is added, and that is reported, when the cellar open
    // now is not the one the plan was read for (another was opened while the user was asked). A
    // failed plan is reported (311) after its readable lines were added. Ends by rebuilding the
    // cellar list and name lists.
    ImportResult ApplyImport(const ImportPlan& plan);
    // Reports the failure of a plan that could not be read whole (311 "Cannot read " + path).
    void reportFailure(const ImportPlan& plan);

    // Adds one wine per data line through AddWine; blank lines are skipped. A missing file is
    // reported with "Could not find " + the upper-cased path (code 0); an unreadable file, a
    // header that names no known column or a line of more fields than the header (and more than
    // 25) with 311 "Cannot read " + the upper-cased path, after the lines before it were added; a
    // full cellar with 322 "Zozaze is FULL" for each refused line. A line whose quantity, price,
    // value or years are not usable (see CsvFieldProblem) adds nothing and is listed with its
    // reason, as are lines refused for a full cellar; nothing is compacted away behind the user's
    // back, since only wines with stock are added.
    ImportResult ImportCsv(const std::string& path, const CsvColumnMap* mapping = nullptr);

private:
    ZozazeStore& m_store;
    ZozazeLists& m_lists;
    ErrorService& m_errors;
    BusyCursor& m_busy;
    ConfirmDialog* m_confirm = nullptr;
};
