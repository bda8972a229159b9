#pragma once
// The commands of vintaro-tool over one started program: the cellar store, the lists and the CSV
// exchange of the program's core, wired as the window wires them, without the window.

#include "ToolOptions.h"

#include "store/ZozazeCsv.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"

#include <cstdio>
#include <string>

class Program;

class VintaroTool {
public:
    // The program must have been started; its reference library is loaded.
    VintaroTool(Program& program, std::FILE* out);

    // Runs one parsed command. Returns false when the command failed for a reason the error
    // service did not report (those are counted by the caller's error dialog).
    bool run(const ToolOptions& options);
    // Saves and releases the open cellar. False when the save failed (reported).
    bool close();

private:
    bool check(const std::string& path);
    bool add(const std::string& path, const ToolOptions& o);
    bool exportCsv(const std::string& path, const std::string& csvPath);
    // --map FILE names more columns; --dry-run prints what would be added and changes nothing.
    bool importCsv(const std::string& path, const std::string& csvPath, const ToolOptions& o);
    bool list(const std::string& path, const ToolOptions& o);
    bool referenceList(const ToolOptions& o);
    bool sort(const std::string& path, const std::string& column);
    // The printed reports as PDF files (ReportCommand.cpp): the one command that uses Qt.
    bool report(const std::string& path, const ToolOptions& o);

    // Opens an existing cellar, or creates it when `create` is set and the file does not exist.
    bool openCellar(const std::string& path, bool create);
    // The selection the list commands build from their options.
    bool buildFilter(const ToolOptions& o, WineEntry& filter);
    void printGrid(const class TextGrid& grid, const std::string& status);
    void print(const std::string& utf8Line);

    Program& m_program;
    std::FILE* m_out;
    ZozazeStore& m_store;
    ZozazeLists& m_lists;
    ZozazeCsv& m_csv;
};
