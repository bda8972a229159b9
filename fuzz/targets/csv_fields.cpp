// One CSV line of the import: split into fields, each field checked and applied to a record as the
// column the first byte names, the notes field decoded, the line written back out.

#include "../FuzzSupport.h"
#include "store/ZozazeCsv.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int first = data[0] % CsvColumnCount;
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    bool tooMany = false;
    const std::vector<std::string> fields = ReadCsvFields(line, CsvColumnCount, tooMany);
    FUZZ_CHECK(fields.size() <= static_cast<size_t>(CsvColumnCount));
    ZozazeRecord record;
    std::string notes;
    for (size_t i = 0; i < fields.size(); ++i) {
        const int column = static_cast<int>((first + i) % CsvColumnCount);
        (void)CsvFieldProblem(column, fields[i]);
        ApplyCsvField(record, column, fields[i]);
        notes = NotesFromCsv(fields[i]);
        (void)CsvTextToCp1252(fields[i]);
    }
    // The notes column cannot carry every text (a double quote becomes a single one, a "/n" typed
    // in the notes comes back as a line break), but what came back once comes back unchanged.
    const std::string once = NotesFromCsv(NotesToCsv(notes));
    FUZZ_CHECK(NotesFromCsv(NotesToCsv(once)) == once);
    (void)CsvRecordLine(record, notes);
    return 0;
}
