/*
 * Implements the model behind the import question, over the program's CSV reader, store and
 * reference. start() reads the remembered mapping path from its one-line file, applies it through
 * setMapping, and only then reads the preview of the CSV file with the mapping in use. setMapping
 * reruns the preview only when the current preview's plan already has a path, so the call made
 * inside start() does not read the CSV file twice. rememberMapping writes the path in use to the
 * remembered file, or deletes that file when no mapping is in use.
 */
#include "ImportSession.h"

#include "FileDialogs.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "program/Program.h"
#include "startup/Environment.h"

ImportSession::ImportSession(Program& program, FileDialogs& files, std::string heading, std::string csvPath)
    : m_program(program), m_files(files), m_heading(std::move(heading)), m_csvPath(std::move(csvPath)) {}

std::string ImportSession::rememberedMappingFile(const Program& program) {
    // An empty data folder falls back to the program folder, and a slash is added only when
    // missing, so both "dir" and "dir/" give "dir/Vintaro.map".
    std::string dir = program.env.paths.DataDir.empty() ? program.env.paths.ProgramDir : program.env.paths.DataDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "Vintaro.map";
}

bool ImportSession::start() {
    std::string remembered;
    {
        IoStatus io;
        std::vector<uint8_t> bytes;
        if (ReadWholeFile(rememberedMappingFile(m_program), bytes, io, 4096))
            remembered = Trim(std::string(bytes.begin(), bytes.end()));
    }
    // rememberMapping with the now empty path deletes the remembered file, so the next import does
    // not try, and report, the same unreadable mapping again.
    if (!remembered.empty() && !setMapping(remembered)) {
        // Reported; the import goes on by the column names alone, and that is remembered.
        m_mappingPath.clear();
        m_mapping = CsvColumnMap();
        rememberMapping();
    }
    return readPreview();
}

bool ImportSession::readPreview() {
    m_preview = PreviewImport(*m_program.csv, *m_program.store, *m_program.reference, m_program.env.CurrentYearByte,
                              m_csvPath, &m_mapping);
    return m_preview.readable();
}

bool ImportSession::setMapping(const std::string& path) {
    CsvColumnMap mapping;
    // An empty path skips reading and installs a default CsvColumnMap, which means no mapping; a
    // read failure returns before anything is assigned, so the mapping and its path stay as they
    // were.
    if (!path.empty() && !ReadCsvMappingFile(path, mapping, m_program.errors)) return false;
    m_mapping = std::move(mapping);
    m_mappingPath = path;
    // Only a file read before is read again here; a failure now leaves an empty preview.
    if (!m_preview.plan.path.empty()) readPreview();
    return true;
}

std::string ImportSession::chooseMappingFile() {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Open;
    request.title = "Column Mapping";
    request.defaultExtension = "txt";
    request.filter = "Mapping Files (*.txt)|*.txt|All Files (*.*)|*.*";
    // The dialog opens in the folder of the mapping in use, or in the CSV file's folder when there
    // is none.
    request.initialDir = m_mappingPath.empty() ? DirectoryOf(m_csvPath) : DirectoryOf(m_mappingPath);
    return m_files.chooseFile(request);
}

void ImportSession::rememberMapping() const {
    const std::string file = rememberedMappingFile(m_program);
    if (m_mappingPath.empty()) {
        DeleteFile(file);
        return;
    }
    // Remembering is a convenience: a folder that cannot be written only forgets the mapping.
    IoStatus io;
    // The newline ends the single line that start() reads back and trims.
    const std::string line = m_mappingPath + "\n";
    WriteWholeFile(file, line.data(), line.size(), io);
}
