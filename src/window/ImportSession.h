#pragma once
// One use of the Import command between the file chosen and the answer of the import dialog: the
// file read with the column mapping in use, what it would add, and the mapping file that the
// dialog may change. The last mapping file used is remembered for the next import, also across
// runs (one line, the file's path, in "Vintaro.map" in the user's data folder).

#include "ImportQuestion.h"

#include "store/CsvColumnMap.h"

#include <string>

class FileDialogs;
class Program;

class ImportSession final : public ImportQuestionModel {
public:
    ImportSession(Program& program, FileDialogs& files, std::string heading, std::string csvPath);

    // Reads the file with the remembered mapping (dropped, after its report, when it cannot be
    // read any more). False when the file cannot be read (reported): nothing is asked.
    bool start();

    std::string heading() const override { return m_heading; }
    const ImportPreview& preview() const override { return m_preview; }
    std::string mappingPath() const override { return m_mappingPath; }
    bool setMapping(const std::string& path) override;
    std::string chooseMappingFile() override;

    // Keeps the mapping in use as the one the next import starts with.
    void rememberMapping() const;

    // The file that remembers the last mapping.
    static std::string rememberedMappingFile(const Program& program);

private:
    bool readPreview();

    Program& m_program;
    FileDialogs& m_files;
    std::string m_heading;
    std::string m_csvPath;
    std::string m_mappingPath;
    CsvColumnMap m_mapping;
    ImportPreview m_preview;
};
