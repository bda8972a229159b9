#pragma once
// The modal dialogs the file and print commands ask: which file to create, open, save, export or
// import, and the printer dialogs. The program shows Qt's dialogs (QtFileDialogs); tests install a
// fake that records each request and gives a scripted answer.

#include <string>

// The two filters of the cellar dialogs, as pairs of a description and a pattern separated by
// vertical bars.
inline constexpr const char* ZozazeFileFilter = "Zozaze (*.clr)|*.clr|All Files (*.*)|*.*";
inline constexpr const char* CsvFileFilter = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*";

struct FileDialogRequest {
    enum Kind {
        Save, // a name to write to (it need not exist)
        Open, // an existing file
    };
    Kind kind = Open;
    std::string title;
    std::string defaultExtension; // without the dot
    std::string filter;           // description|pattern pairs
    std::string initialDir;       // the directory the dialog starts in, with an empty file name
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path (in the file system's encoding), or empty when the dialog was cancelled.
    virtual std::string chooseFile(const FileDialogRequest& request) = 0;
    // The print dialog: true when the user confirmed it.
    virtual bool PrintDialog() = 0;
    // The printer setup dialog; nothing depends on how it was closed.
    virtual void PrintSetupDialog() = 0;
};
