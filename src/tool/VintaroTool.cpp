/*
 * Runs one command of the tool against the program's cellar store, lists and CSV exchange. run
 * picks one method per command name. The cellar commands open their file through openCellar. The
 * list commands build a WineEntry filter with buildFilter, let the lists fill a local TextGrid and
 * print it with printGrid. Option errors are written to standard error here, while store and CSV
 * failures are left to the program's error service. close must follow run so that an open cellar
 * is saved and released.
 */
#include "VintaroTool.h"

#include "TextGrid.h"
#include "ToolText.h"

#include "base/Clock.h"
#include "base/Confirm.h"
#include "base/Cp1252.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "program/Program.h"
#include "store/CsvColumnMap.h"
#include "store/ImportPreview.h"
#include "store/ZozazeImage.h"

#include <algorithm>
#include <vector>

namespace {

// List column names in column order, so a name's position is its column number for sort: "winery"
// is at 4.
const char* const kColumnNames[ZozazeLists::ZozazeColumns] = {
    "vintage", "peak", "merit", "$", "winery", "label", "variety", "region", "gold", "silver", "bronze", "stock"};

// A --type value as a type flag, 0 when it names no type.
uint8_t typeFlag(const std::string& text) {
    // Lowercased first, so "Red" and "RED" both give WineRed; the 0 for anything else is what
    // buildFilter rejects.
    const std::string t = LowerCase(text);
    if (t == "red") return WineRed;
    if (t == "white") return WineWhite;
    if (t == "sparkling") return WineSparkling;
    if (t == "fortified") return WineFortified;
    return 0;
}

// A whole-number option; false when it is not one.
bool wholeNumber(const std::string& text, int low, int high, int& out) {
    // Only unsigned digits pass, so "-5" fails, and the six-digit cap keeps std::stoi within int
    // range. out is written before the range test, so callers read it only on true: "1900" against
    // 1901..2126 returns false with out set to 1900.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return false;
    out = std::stoi(text);
    return out >= low && out <= high;
}

} // namespace

// Holds references to the store, lists and CSV exchange that the program owns, so the program must
// outlive the tool.
VintaroTool::VintaroTool(Program& program, std::FILE* out)
    : m_program(program), m_out(out), m_store(*program.store), m_lists(*program.lists), m_csv(*program.csv) {}

void VintaroTool::print(const std::string& utf8Line) {
    std::fputs(utf8Line.c_str(), m_out);
    std::fputc('\n', m_out);
}

// The file arguments are indexed without checks, so each command relies on the parser having given
// it its one or two paths; an unknown command returns false.
bool VintaroTool::run(const ToolOptions& o) {
    const std::string& c = o.command;
    if (c == "check") return check(o.files[0]);
    if (c == "add") return add(o.files[0], o);
    if (c == "export") return exportCsv(o.files[0], o.files[1]);
    if (c == "import") return importCsv(o.files[0], o.files[1], o);
    if (c == "list") return list(o.files[0], o);
    if (c == "ref-list") return referenceList(o);
    if (c == "sort") return sort(o.files[0], o.files[1]);
    if (c == "report") return report(o.files[0], o);
    return false;
}

bool VintaroTool::close() {
    if (!m_store.isOpen()) return true;
    // A cellar opened only to be read is unchanged, so closing it writes nothing (and the store
    // refuses to write a cellar it holds without its lock).
    return m_store.CloseZozaze();
}

// An existing file is opened, never replaced, even with create set. Success needs the store to
// report a cellar open at exactly this path, so an open store holding a different path does not
// count.
bool VintaroTool::openCellar(const std::string& path, bool create) {
    if (create && !FileExists(path))
        m_store.CreateEmptyZozaze(path);
    else
        m_store.OpenZozaze(path);
    return m_store.isOpen() && m_store.path() == path;
}

bool VintaroTool::check(const std::string& path) {
    ErrorService& errors = m_program.errors;
    // A missing file is reported through the error service, so the caller's error count shows it.
    if (!FileExists(path)) {
        errors.ReportError(ErrCannotOpen, "Cannot open Zozaze file " + path);
        return false;
    }
    ZozazeHeader header;
    // The file is read into a fresh table without going through m_store, so checking does not open
    // the cellar in the store.
    const ZozazeTablePtr slots = NewZozazeTable();
    if (!ReadZozazeFile(path, header, *slots, errors, " " + path)) return false;
    std::string format = "current format";
    // An older file lists its five record section sizes, for example "older format (record
    // sections 40 12 0 0 3)".
    if (!header.currentFormat()) {
        format = "older format (record sections";
        for (int s = 0; s < 5; ++s) {
            format += ' ';
            format += std::to_string(header.sectionSize(s));
        }
        format += ")";
    }
    print(ToTerminal(path) + ": " + std::to_string(header.recordCount()) + " records, " + format);
    return true;
}

bool VintaroTool::add(const std::string& path, const ToolOptions& o) {
    int year = 0, quantity = 1;
    if (o.has("vintage") && !wholeNumber(o.value("vintage"), 1901, 2126, year)) {
        std::fprintf(stderr, "vintaro-tool: --vintage needs a year from 1901 to 2126\n");
        return false;
    }
    if (o.has("qty") && !wholeNumber(o.value("qty"), 0, 65535, quantity)) {
        std::fprintf(stderr, "vintaro-tool: --qty needs a whole number of bottles\n");
        return false;
    }
    WineEntry search;
    // The filter options are checked before openCellar, which creates a missing cellar.
    if (!buildFilter(o, search)) return false;
    if (!openCellar(path, true)) return false;

    // The wine as the Wine Reference page adds it, through the same workflow.
    const std::string held = o.has("held") ? LowerCase(o.value("held")) : std::string("separate");
    if (held != "separate" && held != "add" && held != "cancel") {
        std::fprintf(stderr, "vintaro-tool: --held is separate, add or cancel\n");
        return false;
    }
    const SettingsRecord& settings = m_program.env.settings;
    WineToAdd wine;
    search.setVintageAsValued(search.vintage());
    wine.typed = search;
    wine.detailsShown = false;
    wine.quantity = static_cast<uint16_t>(quantity);
    // Fields without an option come from fixed values, the settings' defaults and today's date
    // from the program clock.
    wine.bottlesPerCase = 12;
    wine.location = o.has("location") ? FromTerminal(o.value("location")) : settings.userLabel1Default();
    wine.bottleSize = settings.userLabel2Default();
    wine.purchased = ShortDateText(m_program.clock.now());
    wine.price = TextToMoney(o.value("price"));
    wine.typedValue = 0.0f;
    wine.notes = FromTerminal(o.value("notes"));

    // Answers the question the add workflow asks when the cellar already holds the wine, always
    // with what --held chose: add is Yes, cancel is Cancel, separate is No.
    class Answer final : public YesNoCancelDialog {
    public:
        explicit Answer(YesNoCancelAnswer a) : m_answer(a) {}
        YesNoCancelAnswer Ask(const std::string&) override { return m_answer; }

    private:
        YesNoCancelAnswer m_answer;
    } answer(held == "add"      ? YesNoCancelAnswer::Yes
             : held == "cancel" ? YesNoCancelAnswer::Cancel
                                : YesNoCancelAnswer::No);
    const AddOutcome out = m_program.workflows->AddWineToZozaze(wine, answer);
    // Nothing saved or nothing changed fails the command; only the Cancelled case gets its own
    // message here.
    if (!out.saved || !out.changed()) {
        if (out.result == AddResult::Cancelled)
            std::fprintf(stderr, "vintaro-tool: the cellar already holds this wine; nothing added (--held cancel)\n");
        return false;
    }
    print(Cp1252ToUtf8(out.status));
    return true;
}

bool VintaroTool::exportCsv(const std::string& path, const std::string& csvPath) {
    if (!openCellar(path, false)) return false;
    // Any result but Written fails with no message of its own here.
    if (m_csv.ExportCsv(csvPath) != ZozazeCsv::ExportResult::Written) return false;
    print(ToTerminal(csvPath) + " exported");
    return true;
}

bool VintaroTool::importCsv(const std::string& path, const std::string& csvPath, const ToolOptions& o) {
    CsvColumnMap mapping;
    // Without --map the mapping stays empty and is still passed to both the preview and the
    // import.
    if (o.has("map") && !ReadCsvMappingFile(o.value("map"), mapping, m_program.errors)) return false;
    // Prints each refused line to standard error with the CSV path and its line number.
    const auto refused = [&](const std::vector<ZozazeCsv::RefusedLine>& lines) {
        for (const ZozazeCsv::RefusedLine& line : lines)
            std::fprintf(stderr, "vintaro-tool: %s line %d refused: %s\n", ToTerminal(csvPath).c_str(), line.line,
                         Cp1252ToUtf8(line.reason).c_str());
    };
    if (o.has("dry-run")) {
        // Nothing is created or written: a cellar that does not exist yet counts as empty.
        if (FileExists(path) && !openCellar(path, false)) return false;
        const ImportPreview preview =
            PreviewImport(m_csv, m_store, *m_program.reference, m_program.env.CurrentYearByte, csvPath, &mapping);
        if (!preview.readable()) return false;
        print(Cp1252ToUtf8(ImportSummaryText(preview)));
        refused(preview.refused);
        // A dry run succeeds only when no line would be refused.
        return preview.refused.empty();
    }
    if (!openCellar(path, true)) return false;
    bool saved = false;
    const ZozazeCsv::ImportResult result = m_program.workflows->ImportZozaze(csvPath, saved, &mapping);
    // What was kept is said only once it is on disk.
    if (saved && !result.failed)
        print(std::to_string(result.added) + " wines added (" + std::to_string(result.bottles) + " bottles)");
    refused(result.refusedLines);
    // Success needs the save, no failure, no refused line and the notes written, so a run that
    // added wines can still return false.
    return saved && !result.failed && result.refusedLines.empty() && result.notesWritten;
}

bool VintaroTool::buildFilter(const ToolOptions& o, WineEntry& filter) {
    // Starts from the match-all filter; absent text options give empty text, which is set as it
    // is.
    filter = ZozazeLists::MatchAllFilter();
    filter.setWinery(FromTerminal(o.value("winery")));
    filter.setLabel(FromTerminal(o.value("label")));
    filter.setVariety(FromTerminal(o.value("variety")));
    filter.setRegion(FromTerminal(o.value("region")));
    filter.setLocation(FromTerminal(o.value("location")));
    if (o.has("vintage")) {
        int year = 0;
        if (!wholeNumber(o.value("vintage"), 1901, 2126, year)) {
            std::fprintf(stderr, "vintaro-tool: --vintage needs a year from 1901 to 2126\n");
            return false;
        }
        // The year is stored as a YearByte, not as the year itself.
        filter.setVintage(YearToByte(year));
    }
    if (o.has("type")) {
        // Every --type value is ORed into one mask, so --type red --type white selects both; one
        // unknown value fails the whole filter.
        uint8_t mask = 0;
        for (const std::string& t : o.values.at("type")) {
            if (!typeFlag(t)) {
                std::fprintf(stderr, "vintaro-tool: --type is red, white, sparkling or fortified\n");
                return false;
            }
            mask |= typeFlag(t);
        }
        filter.setTypeFlags(mask);
    }
    // Stock from 0 to 65535; --min-stock 0 is raised to 1.
    if (o.has("min-stock")) {
        int stock = 0;
        if (!wholeNumber(o.value("min-stock"), 0, 65535, stock)) {
            std::fprintf(stderr, "vintaro-tool: --min-stock needs a whole number\n");
            return false;
        }
        // The cellar page lists only wines with stock.
        filter.setStock(static_cast<uint16_t>(std::max(stock, 1)));
    }
    return true;
}

void VintaroTool::printGrid(const TextGrid& grid, const std::string& status) {
    // The whole list goes out in one write; plain ASCII texts (most of them) are copied as they
    // are, only a text with another character goes through the conversion.
    std::string out;
    // A size estimate of twelve bytes a cell plus the status and its newline; a longer text only
    // makes the string grow.
    out.reserve(static_cast<size_t>(grid.rowCount()) * grid.columnCount() * 12 + status.size() + 1);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (size_t c = 0; c < grid.columnCount(); ++c) {
            if (c) out += '\t';
            const std::string_view text = grid.cell(r, c);
            // Bytes below 0x80 read the same in both encodings, so a cell made only of them skips
            // the conversion.
            if (std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
                out += text;
            else
                out += Cp1252ToUtf8(text);
        }
        out += '\n';
    }
    out += status;
    out += '\n';
    // A failed write is not checked here; it is left in the stream's error state for the caller to
    // see.
    std::fwrite(out.data(), 1, out.size(), m_out);
}

bool VintaroTool::list(const std::string& path, const ToolOptions& o) {
    WineEntry filter;
    if (!buildFilter(o, filter) || !openCellar(path, false)) return false;
    TextGrid grid;
    // The grid is attached only for this refresh and detached before it goes out of scope, so the
    // lists keep no pointer to a local.
    m_lists.setZozazeGrid(&grid);
    const std::string status = m_lists.RefreshZozazeList(filter);
    m_lists.setZozazeGrid(nullptr);
    printGrid(grid, status);
    return true;
}

bool VintaroTool::referenceList(const ToolOptions& o) {
    WineEntry filter;
    if (!buildFilter(o, filter)) return false;
    TextGrid grid;
    m_lists.setReferenceGrid(&grid);
    // No cellar is opened; the reference page is made current before its list is refreshed.
    m_lists.setCurrentPage(ZozazeLists::ReferencePage);
    const std::string status = m_lists.RefreshReferenceList(filter);
    m_lists.setReferenceGrid(nullptr);
    printGrid(grid, status);
    return true;
}

bool VintaroTool::sort(const std::string& path, const std::string& column) {
    int index = -1;
    // A column is given by number from 0 to ZozazeColumns - 1 or by name in any case: "3" gives 3,
    // "Winery" gives 4, and "value" searches for "$", giving 3.
    if (!wholeNumber(column, 0, ZozazeLists::ZozazeColumns - 1, index)) {
        const std::string name = LowerCase(column) == "value" ? "$" : LowerCase(column);
        const auto* found = std::find(std::begin(kColumnNames), std::end(kColumnNames), name);
        if (found == std::end(kColumnNames)) {
            std::fprintf(stderr, "vintaro-tool: unknown column %s\n", column.c_str());
            return false;
        }
        index = static_cast<int>(found - std::begin(kColumnNames));
    }
    if (!openCellar(path, false)) return false;
    // Sorting alone does not mark the cellar modified; the tool sorts in order to save.
    if (m_program.workflows->SortZozazeBy(index)) m_store.ZozazeModified = true;
    // A failed save fails the command with no line printed.
    if (!m_store.SaveZozaze()) return false;
    print(ToTerminal(path) + " sorted by column " + std::to_string(index));
    return true;
}
