#pragma once
// The steps of a safe file write (SaveFile, NewFileBatch), announced as they happen so that a test can end the
// process at any one of them and check what a crash there leaves on disk. The program installs no
// hook; a step then costs one test of a null pointer.

#include <functional>
#include <string>

enum class WriteStep {
    TempCreated,       // the temporary file exists, empty
    NewFileCreated,    // a new file exists under its own name, empty (nothing refers to it yet)
    Written,           // one write call into the temporary file finished
    Flushed,           // the temporary file is on disk (fsync)
    BeforeRename,      // the temporary file is closed, the target untouched
    Renamed,           // the target is the new file
    BeforeFolderFlush, // the rename is not yet on disk
};

const char* WriteStepName(WriteStep step);

// Called with each step and the target path (not the temporary one); empty to remove.
using WriteStepHook = std::function<void(WriteStep step, const std::string& target)>;
void SetWriteStepHook(WriteStepHook hook);

// Announces a step to the hook, if one is installed.
void ReachWriteStep(WriteStep step, const std::string& target);
