#include "ZozazeCsv.h"

#include "base/Cp1252.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "ZozazeLists.h"
#include "ZozazeStore.h"
#include "base/Confirm.h"
#include "base/ErrorService.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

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
    tooMany = false;
    std::vector<std::string> fields;
    size_t pos = 0;
    const size_t n = line.size();
    while (pos < n) {
        while (pos < n && line[pos] == ' ')
            ++pos;
        if (pos >= n) break;
        if (fields.size() >= maxFields) {
            tooMany = true;
            break;
        }
        std::string_view field;
        bool separated = false;
        if (line[pos] == '"') {
            const size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) {
                // An unterminated quote takes the rest of the line.
                field = line.substr(pos + 1);
                pos = n;
            } else {
                field = line.substr(pos + 1, close - pos - 1);
                // The field ends at its separator: blanks or stray characters between the closing
                // quote and the comma would otherwise read as a field of their own and shift every
                // later column.
                const size_t comma = line.find(',', close + 1);
                separated = comma != std::string_view::npos;
                pos = separated ? comma + 1 : n;
            }
        } else {
            const size_t comma = line.find(',', pos);
            separated = comma != std::string_view::npos;
            if (!separated) {
                field = line.substr(pos);
                pos = n;
            } else {
                field = line.substr(pos, comma - pos);
                pos = comma + 1;
            }
        }
        fields.push_back(Trim(field));
        // A separator at the very end (blanks aside) leaves one more field, an empty one.
        if (separated && line.find_first_not_of(' ', pos) == std::string_view::npos) {
            if (fields.size() >= maxFields)
                tooMany = true;
            else
                fields.emplace_back();
            break;
        }
    }
    return fields;
}

namespace {

// A number as the import reads it: empty and "n/a" are 0; otherwise the whole text must be one.
bool readNumber(const std::string& field, bool money, double& value) {
    std::string t = Trim(field);
    value = 0;
    if (t.empty() || t == "n/a") return true;
    if (money && !t.empty() && t[0] == '$') t.erase(0, 1);
    if (!t.empty() && t.back() == '*') t.pop_back();
    return !t.empty() && ScanDecimal(t, value) == t.size() && std::isfinite(value);
}

} // namespace

std::string CsvFieldProblem(int column, const std::string& field) {
    const std::string name = CsvColumnNames[static_cast<size_t>(std::clamp(column, 0, CsvColumnCount - 1))];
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
            return name + " \"" + field + "\" is not an amount of dollars";
        return {};
    case ColVintage:
    case ColBest:
    case ColRefYear:
        if (Trim(field).empty()) return {};
        if (!readNumber(field, false, v) || v != std::trunc(v) || v < 1901 || v > 2126)
            return name + " \"" + field + "\" is not a year from 1901 to 2126";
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

std::string CsvTextToCp1252(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool beyondAscii = false;
    if (validUtf8(text, beyondAscii) && beyondAscii) return Utf8ToCp1252(text);
    return std::string(text);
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

ZozazeCsv::ImportResult ZozazeCsv::ImportCsv(const std::string& path) {
    BusyScope busy(m_busy);
    ImportResult result;
    if (!FileExists(path)) {
        m_errors.ReportError(ErrNone, "Could not find " + path);
        result.failed = true;
        return result;
    }

    const std::string failText = "Cannot read " + path;
    IoStatus io;
    std::string text;
    {
        std::vector<uint8_t> bytes;
        if (ReadWholeFile(path, bytes, io, maxImportBytes))
            text = CsvTextToCp1252(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        else
            result.failed = true;
        io.clear();
    }

    // Lines end with CR LF, LF or CR.
    size_t pos = 0;
    auto nextLine = [&text, &pos](std::string_view& line) {
        if (pos >= text.size()) return false;
        size_t stop = text.find_first_of("\r\n", pos);
        if (stop == std::string::npos) stop = text.size();
        line = std::string_view(text).substr(pos, stop - pos);
        pos = stop;
        if (pos < text.size()) pos += text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
        return true;
    };

    // The column of each field position of the file; -1 for a field no column has.
    std::array<int, CsvColumnCount> map{};
    map.fill(-1);
    std::string_view line;
    bool tooMany = false;
    if (!result.failed) {
        bool known = false;
        if (nextLine(line)) {
            const std::vector<std::string> names = ReadCsvFields(line, CsvColumnCount, tooMany);
            for (size_t i = 0; i < names.size(); ++i) {
                const std::string name = UpperCase(names[i]);
                for (int c = 0; c < CsvColumnCount; ++c)
                    if (name == UpperCase(CsvColumnNames[static_cast<size_t>(c)])) {
                        map[i] = c;
                        known = true;
                    }
            }
        }
        // A file whose first line names none of the columns is not a cellar export.
        result.failed = tooMany || !known;
    }

    // Notes files of the imported wines are flushed to disk once, after the last line, and a
    // failure to write them is reported once for the whole import.
    struct BatchNotes {
        ZozazeStore& store;
        bool& written;
        BatchNotes(ZozazeStore& s, bool& w) : store(s), written(w) {
            store.syncNotes = false;
            store.BeginNotesBatch();
        }
        ~BatchNotes() {
            store.syncNotes = true;
            SyncFileSystemOf(DirectoryOf(store.NotesFilePath(0)));
            written = store.EndNotesBatch();
        }
    };
    {
        BatchNotes batch(m_store, result.notesWritten);
        int lineNumber = 1;
        while (!result.failed && nextLine(line)) {
            ++lineNumber;
            const std::vector<std::string> fields = ReadCsvFields(line, CsvColumnCount, tooMany);
            if (tooMany) {
                result.failed = true;
                break;
            }
            bool blank = true;
            for (const std::string& f : fields)
                blank = blank && f.empty();
            if (blank) continue; // an empty line, or a spreadsheet row with no values

            // Each column the file has, in the file's order; a column the file does not have reads
            // as an empty field: no years, type unknown. A missing quantity is no bottles.
            std::array<std::string, CsvColumnCount> byColumn{};
            std::array<bool, CsvColumnCount> present{};
            for (size_t i = 0; i < fields.size(); ++i)
                if (map[i] >= 0) {
                    byColumn[static_cast<size_t>(map[i])] = fields[i];
                    present[static_cast<size_t>(map[i])] = true;
                }
            std::string problem;
            for (int c = 0; c < CsvColumnCount && problem.empty(); ++c)
                if (present[static_cast<size_t>(c)] || c == ColQty)
                    problem = CsvFieldProblem(c, byColumn[static_cast<size_t>(c)]);
            if (!problem.empty()) {
                result.refusedLines.push_back({lineNumber, problem});
                continue;
            }

            ZozazeRecord record;
            for (int c = 0; c < CsvColumnCount; ++c)
                ApplyCsvField(record, c, std::string());
            std::string notes;
            for (size_t i = 0; i < fields.size(); ++i) {
                if (map[i] == ColNotes)
                    notes = NotesFromCsv(fields[i]);
                else if (map[i] >= 0)
                    ApplyCsvField(record, map[i], fields[i]);
            }
            WineEntry wine;
            CopyRecordToWineEntry(record, wine);
            const int slot = m_store.AddWine(wine, record.quantity(), record.bottlesPerCase(), record.location(),
                                             record.bottleSize(), record.purchased(), record.price(), notes);
            if (slot == 0) {
                // Said once: every later line would be refused for the same reason.
                if (result.refused++ == 0) m_errors.ReportError(ErrZozazeFull, "Zozaze is FULL");
                result.refusedLines.push_back({lineNumber, "the cellar is full"});
            } else {
                ++result.added;
                result.bottles += record.quantity();
            }
        }
    }

    m_lists.RefreshZozazeList(m_store.ZozazeFilter);
    m_store.FillZozazeNameLists();
    if (result.failed) m_errors.ReportError(ErrRead, failText);
    return result;
}
