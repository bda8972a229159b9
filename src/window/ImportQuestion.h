#pragma once
// The question the Import command asks before anything is added: what the file would add (wines,
// bottles, value), every line it would refuse and why, and the column mapping in use, with Import
// and Cancel. The window shows TImportDialog; tests install a fake that reads the summary, may
// change the mapping and answers.

#include "store/ImportPreview.h"

#include <string>

// What the dialog shows and what it can change, worked out by the window's import command.
class ImportQuestionModel {
public:
    virtual ~ImportQuestionModel() = default;
    // "This will add all wines in PATH to cellar NAME".
    virtual std::string heading() const = 0;
    virtual const ImportPreview& preview() const = 0;
    // The mapping file in use; empty for none.
    virtual std::string mappingPath() const = 0;
    // Works the preview out again with another mapping file (empty: none). False, with the mapping
    // as it was, when the file cannot be read (reported).
    virtual bool setMapping(const std::string& path) = 0;
    // Asks for a mapping file; empty when the user cancelled.
    virtual std::string chooseMappingFile() = 0;
};

class ImportQuestion {
public:
    virtual ~ImportQuestion() = default;
    // Shows the summary and waits: true for Import, false for Cancel (also Escape and closing).
    // Import can only be chosen while the preview has a wine to add.
    virtual bool AskImport(ImportQuestionModel& model) = 0;
};
