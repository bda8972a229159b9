#include "ZozazeCsv.h"

#include "CsvColumnMap.h"
#include "CsvReader.h"
#include "ZozazeLists.h"
#include "ZozazeStore.h"
#include "base/Confirm.h"
#include "base/Cp1252.h"
#include "base/ErrorService.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "reference/ReferenceDatabase.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <unordered_map>

const std::array<const char*, CsvColumnCount> CsvColumnNames = {
    "LabelID", "Ref Yr",   "Vintage",  "Winery",   "Label",     "Variety", "Region",   "Rating",   "Type",
    "Merit",   "Value",    "Best",     "Gold",     "Silver",    "Bronze",  "Trophies", "%Alcohol", "Bottle Size",
    "Qty",     "Qty/Case", "Reserved", "Location", "Purchased", "Price",   "Notes"};

namespace {

enum Column : int {
    ColLabelId = 0,
    ColRefYear,
    ColVintage,
    ColWinery,
    ColLabel,
    ColVariety,
    ColRegion,
    ColRating,
    ColType,
    ColMerit,
    ColValue,
    ColBest,
    ColGold,
    ColSilver,
    ColBronze,
    ColTrophies,
    ColAlcohol,
    ColBottleSize,
    ColQty,
    ColQtyPerCase,
    ColReserved,
    ColLocation,
    ColPurchased,
    ColPrice,
    ColNotes,
};

// Notes files larger than this are not put into a CSV line.
constexpr size_t kMaxNotesBytes = size_t{4} << 20;

// A field as export writes it: quoted, trimmed, with nothing in it that could end the field or the
// line early (a double quote becomes a single quote, a line break a blank).
void appendField(std::string& line, std::string_view text) {
    if (!line.empty()) line += ',';
    line += '"';
    std::string clean(text);
    for (char& c : clean) {
        if (c == '"')
            c = '\'';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    line += Trim(clean);
    line += '"';
}

std::string typeText(uint8_t flags) {
    switch (flags) {
    case 1:
        return "Red";
    case 2:
        return "White";
    case 4:
        return "Sparkling";
    case 8:
        return "Fortified";
    default:
        return "?";
    }
}

uint8_t typeFromText(const std::string& field) {
    const std::string t = UpperCase(field);
    if (t == "RED" || t == "R") return 1;
    if (t == "WHITE" || t == "W") return 2;
    if (t == "SPARKLING" || t == "S") return 4;
    if (t == "FORTIFIED" || t == "F") return 8;
    return 15;
}

// Whole numbers are kept in the field's width, as the low bits.
uint16_t word(const std::string& field) {
    return static_cast<uint16_t>(TextToInt(field));
}
uint8_t byte(const std::string& field) {
    return static_cast<uint8_t>(TextToInt(field));
}

bool validUtf8(std::string_view s, bool& beyondAscii) {
    beyondAscii = false;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        size_t extra;
        char32_t min;
        if (b >= 0xC2 && b <= 0xDF)
            extra = 1, min = 0x80;
        else if (b >= 0xE0 && b <= 0xEF)
            extra = 2, min = 0x800;
        else if (b >= 0xF0 && b <= 0xF4)
            extra = 3, min = 0x10000;
        else
            return false;
        if (i + extra >= s.size()) return false;
        char32_t c = b & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) return false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

std::string CsvHeaderLine() {
    std::string line;
    for (const char* name : CsvColumnNames)
        appendField(line, name);
    return line;
}

std::string NotesToCsv(std::string_view notes) {
    std::string out;
    out.reserve(notes.size() + notes.size() / 16);
    for (size_t i = 0; i < notes.size(); ++i) {
        const char c = notes[i];
        if (c == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') {
            out += "/n";
            ++i;
        } else if (c == '\n') {
            // A bare line feed would end the CSV line; it is a line break like CR LF.
            out += "/n";
        } else if (c == '\r') {
            out += '~';
        } else if (c == '"') {
            out += '\'';
        } else {
            out += c;
        }
    }
    return out;
}

std::string NotesFromCsv(std::string_view field) {
    std::string out;
    out.reserve(field.size() + field.size() / 16);
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '/' && i + 1 < field.size() && field[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else if (field[i] == '~') {
            out += '\r';
        } else {
            out += field[i];
        }
    }
    return out;
}

std::string CsvRecordLine(const ZozazeRecord& r, const std::string& notes) {
    std::string line;
    line.reserve(256 + notes.size());
    appendField(line, IntTextBlank(r.labelId()));
    appendField(line, YearByteText(r.referenceYear()));
    appendField(line, YearByteText(r.vintageAsAdded()));
    appendField(line, r.winery());
    appendField(line, r.label());
    appendField(line, r.variety());
    appendField(line, r.region());
    appendField(line, IntTextBlank(r.rating()));
    appendField(line, typeText(r.typeFlags()));
    appendField(line, IntTextBlank(r.wineMerit()));
    appendField(line, MoneyCellText(r.value()));
    appendField(line, YearByteText(r.peak()));
    appendField(line, IntTextBlank(r.gold()));
    appendField(line, IntTextBlank(r.silver()));
    appendField(line, IntTextBlank(r.bronze()));
    appendField(line, IntTextBlank(r.trophies()));
    appendField(line, DecimalText(1, static_cast<float>(r.alcohol()) / 10.0f));
    appendField(line, r.bottleSize());
    appendField(line, IntTextBlank(r.quantity()));
    appendField(line, IntTextBlank(r.bottlesPerCase()));
    appendField(line, "Reserved");
    appendField(line, r.location());
    appendField(line, r.purchased());
    appendField(line, MoneyCellText(r.price()));
    appendField(line, NotesToCsv(notes));
    return line;
}

std::vector<std::string> ReadCsvFields(std::string_view line, size_t maxFields, bool& tooMany) {
    std::vector<std::string> fields;
    int lineNumber = 0;
    CsvReader reader(line, ',');
    if (!reader.next(fields, lineNumber, maxFields, tooMany)) tooMany = false;
    return fields;
}

namespace {

// A number as the import reads it: empty and "n/a" are 0; otherwise the whole text must be one.
bool readNumber(std::string_view field, bool money, double& value) {
    std::string_view t = TrimView(field);
    value = 0;
    if (t.empty() || t == "n/a") return true;
    if (money && t[0] == '$') t.remove_prefix(1);
    if (!t.empty() && t.back() == '*') t.remove_suffix(1);
    return !t.empty() && ScanDecimal(t, value) == t.size() && std::isfinite(value);
}

} // namespace

std::string CsvFieldProblem(int column, const std::string& field) {
    const auto name = [column]() {
        return std::string(CsvColumnNames[static_cast<size_t>(std::clamp(column, 0, CsvColumnCount - 1))]);
    };
    double v = 0;
    switch (column) {
    case ColQty:
        if (!readNumber(field, false, v) || v != std::trunc(v) || v < 1 || v > 65535)
            return "quantity \"" + field + "\" is not a number of bottles from 1 to 65535";
        return {};
    case ColQtyPerCase:
        if (!readNumber(field, false, v) || v != std::trunc(v) || v < 0 || v > 65535)
            return "Qty/Case \"" + field + "\" is not a whole number from 0 to 65535";
        return {};
    case ColPrice:
    case ColValue:
        if (!readNumber(field, true, v) || v < 0 || v > 1.0e9)
            return name() + " \"" + field + "\" is not an amount of dollars";
        return {};
    case ColVintage:
    case ColBest:
    case ColRefYear:
        if (TrimView(field).empty()) return {};
        if (!readNumber(field, false, v) || v != std::trunc(v) || v < 1901 || v > 2126)
            return name() + " \"" + field + "\" is not a year from 1901 to 2126";
        return {};
    default:
        return {};
    }
}

void ApplyCsvField(ZozazeRecord& r, int column, const std::string& f) {
    switch (column) {
    case ColLabelId:
        r.setLabelId(word(f));
        break;
    case ColRefYear:
        r.setReferenceYear(TextToYearByte(f));
        break;
    case ColVintage:
        r.setVintageAsValued(TextToYearByte(f));
        r.setVintage(TextToYearByte(f));
        break;
    case ColWinery:
        r.setWinery(f);
        break;
    case ColLabel:
        r.setLabel(f);
        break;
    case ColVariety:
        r.setVariety(f);
        break;
    case ColRegion:
        r.setRegion(f);
        break;
    case ColRating:
        r.setRating(byte(f));
        break;
    case ColType:
        r.setTypeFlags(typeFromText(f));
        break;
    case ColMerit:
        r.setWineMerit(byte(f));
        r.setMerit(byte(f));
        break;
    case ColValue:
        r.setValue(TextToMoney(f));
        break;
    case ColBest:
        r.setPeak(TextToYearByte(f));
        break;
    case ColGold:
        r.setGold(byte(f));
        break;
    case ColSilver:
        r.setSilver(byte(f));
        break;
    case ColBronze:
        r.setBronze(byte(f));
        break;
    case ColTrophies:
        r.setTrophies(byte(f));
        break;
    case ColAlcohol: {
        // Kept as the low byte of the whole number, as other numbers are; one too large for any
        // whole-number type reads as 0.
        const double tenths = std::nearbyint(static_cast<double>(TextToMoney(f)) * 10.0);
        const bool usable = std::isfinite(tenths) && std::fabs(tenths) < 9.0e18;
        r.setAlcohol(static_cast<uint8_t>(static_cast<long long>(usable ? tenths : 0.0)));
        break;
    }
    case ColBottleSize:
        r.setBottleSize(f);
        break;
    case ColQty:
        r.setQuantity(word(f));
        break;
    case ColQtyPerCase:
        r.setBottlesPerCase(word(f));
        break;
    case ColLocation:
        r.setLocation(f);
        break;
    case ColPurchased:
        r.setPurchased(f);
        break;
    case ColPrice:
        r.setPrice(TextToMoney(f));
        break;
    default:
        break; // Reserved, Notes
    }
}

void ToCsvCp1252(std::string& text) {
    bool beyondAscii = false;
    const std::string_view body =
        std::string_view(text).substr(text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    if (validUtf8(body, beyondAscii) && beyondAscii)
        text = Utf8ToCp1252(body);
    else if (body.size() != text.size())
        text.erase(0, 3);
}

std::string CsvTextToCp1252(std::string_view text) {
    std::string out(text);
    ToCsvCp1252(out);
    return out;
}

ZozazeCsv::ZozazeCsv(ZozazeStore& store, ZozazeLists& lists, ErrorService& errors, BusyCursor& busy)
    : m_store(store), m_lists(lists), m_errors(errors), m_busy(busy) {}

ZozazeCsv::ExportResult ZozazeCsv::ExportCsv(const std::string& path) {
    BusyScope busy(m_busy);
    if (FileExists(path) && m_confirm && !m_confirm->Confirm(path + " already Exists.."))
        return ExportResult::Cancelled;

    IoStatus io;
    std::string out = CsvHeaderLine() + LineEnd();
    const WineEntry filter = m_store.ZozazeFilter;
    std::vector<uint8_t> notesBytes;
    // Unreadable notes files are reported once for the export, naming the first of them.
    int unreadable = 0;
    std::string firstUnreadable;
    for (int s = m_lists.NextMatchingRecord(0, filter); s != 0; s = m_lists.NextMatchingRecord(s, filter)) {
        const std::string notesPath = m_store.NotesFilePath(m_store.CurrentRecord.notesNumber());
        std::string notes;
        if (ReadWholeFile(notesPath, notesBytes, io, kMaxNotesBytes)) {
            notes.assign(notesBytes.begin(), notesBytes.end());
        } else if (io.pending() == ENOENT) {
            io.clear(); // a record without notes
        } else {
            // The wine is exported without its notes, and the user is told which file failed.
            if (unreadable++ == 0) firstUnreadable = notesPath;
            io.clear();
        }
        out += CsvRecordLine(m_store.CurrentRecord, notes);
        out += LineEnd();
    }
    if (unreadable > 0)
        m_errors.ReportError(ErrRead, "Cannot read " + firstUnreadable +
                                          (unreadable > 1 ? " (and " + std::to_string(unreadable - 1) +
                                                                " more notes files; those wines are exported "
                                                                "without notes)"
                                                          : " (the wine is exported without notes)"));

    SaveFile file(path, writeFaults);
    if (file.open(io) && file.write(out, io) && file.commit(io, syncOnCommit)) return ExportResult::Written;
    m_errors.ReportIOError(io, ErrCannotCreate, "Cannot Create " + path);
    return ExportResult::Failed;
}

namespace {

// Header lines of other apps' exports run to some 60 columns; more than this is not a CSV file of
// wines.
constexpr size_t kMaxColumns = 512;

std::string nameKey(const std::string& winery, const std::string& label) {
    return UpperCase(Trim(winery)) + '\n' + UpperCase(Trim(label));
}

// The first wine slot of each winery and label in the library, so that a look-up starts at the
// wine instead of walking the whole library for every line (and unknown wines walk nothing).
class ReferenceIndex {
public:
    explicit ReferenceIndex(const ReferenceDatabase& ref) {
        for (int s = ref.wineCount(); s >= 1; --s) {
            const RefWine wine = ref.wine(s);
            m_first[nameKey(ref.wineryName(wine.wineryIndex()), ref.labelName(wine.labelIndex()))] = s;
        }
    }
    int first(const std::string& winery, const std::string& label) const {
        const auto it = m_first.find(nameKey(winery, label));
        return it == m_first.end() ? 0 : it->second;
    }

private:
    std::unordered_map<std::string, int> m_first;
};

// The reference library's wine of these names, when the library holds it: the winery and the label
// must be the ones given (letter case aside), the variety, type and vintage too when given.
bool referenceWine(ZozazeLists& lists, ZozazeStore& store, const ReferenceIndex& index, const ZozazeRecord& typed,
                   bool vintageGiven, WineEntry& out) {
    const int first = index.first(typed.winery(), typed.label());
    if (first == 0) return false;
    WineEntry filter = ZozazeLists::MatchAllFilter();
    filter.setWinery(Trim(typed.winery()));
    filter.setLabel(Trim(typed.label()));
    filter.setVariety(Trim(typed.variety()));
    if (vintageGiven) filter.setVintage(typed.vintage());
    if (typed.typeFlags() != WineTypeUnknown) filter.setTypeFlags(typed.typeFlags());
    const auto same = [](const std::string& a, const std::string& b) {
        return UpperCase(Trim(a)) == UpperCase(Trim(b));
    };
    // The walk matches names as typed prefixes: a longer name found first is passed over.
    for (int at = lists.FindReferenceWine(filter, WalkReference, first - 1); at != 0;
         at = lists.FindReferenceWine(filter, WalkReference, at)) {
        out = store.CurrentWine;
        if (!same(out.winery(), typed.winery()) || !same(out.label(), typed.label())) continue;
        if (!Trim(typed.variety()).empty() && !same(out.variety(), typed.variety())) continue;
        if (!vintageGiven) {
            // A look-up without a vintage stops at the wine's first one; the wine comes without.
            RefVintage none;
            none.setVintage(NoYear);
            none.setPeak(NoYear);
            out.setRefVintage(none);
        }
        return true;
    }
    return false;
}

} // namespace

ZozazeCsv::ImportPlan ZozazeCsv::ReadImport(const std::string& path, const CsvColumnMap* mapping) {
    BusyScope busy(m_busy);
    ImportPlan plan;
    plan.path = path;
    plan.cellarPath = m_store.path();
    plan.failText = "Cannot read " + path;
    if (!FileExists(path)) {
        m_errors.ReportError(ErrNone, "Could not find " + path);
        plan.failed = plan.missing = true;
        return plan;
    }

    IoStatus io;
    std::string text;
    if (!ReadWholeFile(path, text, io, maxImportBytes)) {
        plan.failed = true;
        return plan;
    }
    ToCsvCp1252(text);

    const char separator = CsvReader::DetectSeparator(text);
    CsvReader reader(text, separator);
    std::vector<std::string> fields;
    int lineNumber = 0;
    bool tooMany = false;

    // The field each position of a line fills; -1 for none.
    std::vector<int> targets;
    {
        const CsvColumnMap none;
        if (reader.next(fields, lineNumber, kMaxColumns, tooMany))
            targets = (mapping ? *mapping : none).targetsOf(fields);
        // A file whose first line names none of the columns is not a cellar export.
        const bool known =
            std::any_of(targets.begin(), targets.end(), [](int t) { return t >= 0 && t != CsvTargetIgnore; });
        if (tooMany || !known) {
            plan.failed = true;
            return plan;
        }
    }
    const size_t maxFields = std::max<size_t>(CsvColumnCount, targets.size());
    // A file in the program's own columns is taken as it stands; another app's file leaves gaps
    // that the reference library fills for the wines it knows.
    bool ownColumns = true;
    for (int c = 0; c < CsvColumnCount; ++c)
        ownColumns = ownColumns && std::find(targets.begin(), targets.end(), c) != targets.end();

    std::array<std::string, CsvColumnCount> byColumn;
    std::array<bool, CsvColumnCount> present;
    std::unique_ptr<ReferenceIndex> index;
    while (reader.next(fields, lineNumber, maxFields, tooMany)) {
        if (tooMany) {
            plan.failed = true;
            break;
        }
        bool blank = true;
        for (const std::string& f : fields)
            blank = blank && f.empty();
        if (blank) continue; // an empty line, or a spreadsheet row with no values

        // Each column the file has; a column the file does not have reads as an empty field: no
        // years, type unknown. A missing quantity is no bottles.
        std::string problem = CsvColumnMap::resolve(targets, fields, separator == ';', byColumn, present);
        for (int c = 0; c < CsvColumnCount && problem.empty(); ++c)
            if (present[static_cast<size_t>(c)] || c == ColQty)
                problem = CsvFieldProblem(c, byColumn[static_cast<size_t>(c)]);
        if (!problem.empty()) {
            plan.refusedLines.push_back({lineNumber, problem});
            continue;
        }

        ZozazeRecord record;
        for (int c = 0; c < CsvColumnCount; ++c)
            ApplyCsvField(record, c, present[static_cast<size_t>(c)] ? byColumn[static_cast<size_t>(c)] : "");
        WineEntry known;
        if (!ownColumns && !index) index = std::make_unique<ReferenceIndex>(m_lists.reference());
        if (!ownColumns &&
            referenceWine(m_lists, m_store, *index, record, !TrimView(byColumn[ColVintage]).empty(), known)) {
            // The library's wine, with what the line says put over it.
            record.clear();
            CopyWineEntryToRecord(known, record);
            for (int c = 0; c < CsvColumnCount; ++c)
                if (present[static_cast<size_t>(c)] && !byColumn[static_cast<size_t>(c)].empty())
                    ApplyCsvField(record, c, byColumn[static_cast<size_t>(c)]);
        }
        ImportRow row;
        row.line = lineNumber;
        CopyRecordToWineEntry(record, row.wine);
        row.quantity = record.quantity();
        row.bottlesPerCase = record.bottlesPerCase();
        row.location = record.location();
        row.bottleSize = record.bottleSize();
        row.purchased = record.purchased();
        row.price = record.price();
        row.notes = NotesFromCsv(byColumn[ColNotes]);
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

ZozazeCsv::ImportResult ZozazeCsv::ApplyImport(const ImportPlan& plan) {
    BusyScope busy(m_busy);
    ImportResult result;
    result.failed = plan.failed;
    result.refusedLines = plan.refusedLines;
    if (plan.missing) return result;
    if (!m_store.isOpen() || m_store.path() != plan.cellarPath) {
        const std::string which =
            plan.cellarPath.empty() ? "No cellar was open" : "The cellar " + plan.cellarPath + " is no longer open";
        m_errors.ReportError(ErrNone, which + ": nothing in " + FileNameOf(plan.path) + " was added");
        result.failed = true;
        return result;
    }

    // Notes files of the imported wines are written new and flushed to disk together, after the
    // last line, and a failure to write them is reported once for the whole import. The cellar is
    // compacted once, before the first wine, and the notes numbers are counted on rather than
    // searched for again.
    struct Batch {
        ZozazeStore& store;
        bool& written;
        Batch(ZozazeStore& s, bool& w, const std::string& description) : store(s), written(w) {
            store.BeginNotesBatch();
            store.BeginAddBatch(description);
        }
        ~Batch() {
            store.EndAddBatch();
            written = store.EndNotesBatch();
        }
    };
    {
        // Undo names the file by its name; the path may be long.
        Batch batch(m_store, result.notesWritten, "Import " + FileNameOf(plan.path));
        for (const ImportRow& row : plan.rows) {
            const int slot = m_store.AddWine(row.wine, row.quantity, row.bottlesPerCase, row.location, row.bottleSize,
                                             row.purchased, row.price, row.notes);
            if (slot == 0) {
                // Said once: every later line would be refused for the same reason.
                if (result.refused++ == 0) m_errors.ReportError(ErrZozazeFull, "Zozaze is FULL");
                result.refusedLines.push_back({row.line, "the cellar is full"});
            } else {
                ++result.added;
                result.bottles += row.quantity;
            }
        }
    }
    std::stable_sort(result.refusedLines.begin(), result.refusedLines.end(),
                     [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });

    m_lists.RefreshZozazeList(m_store.ZozazeFilter);
    m_store.FillZozazeNameLists();
    if (result.failed) reportFailure(plan);
    return result;
}

void ZozazeCsv::reportFailure(const ImportPlan& plan) {
    m_errors.ReportError(ErrRead, plan.failText);
}

ZozazeCsv::ImportResult ZozazeCsv::ImportCsv(const std::string& path, const CsvColumnMap* mapping) {
    return ApplyImport(ReadImport(path, mapping));
}
