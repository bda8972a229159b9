#pragma once
// Many small files written new into one folder and made durable together: the notes files of the
// wines a CSV import adds.
//
// A file that does not exist yet needs no temporary file and no rename to be replaced safely:
// until the cellar that names it is saved, nothing refers to it, and a write cut short leaves only
// a file nobody reads. Each file is created under its own name (never over an existing one),
// written in one call and closed. flush() then makes them durable all at once: every file's data,
// flushed by several threads at the same time so that the file system can commit many of them
// together, and then the folder that names them. Nothing else on the file system is flushed.

#include "FileIo.h"

#include <string>
#include <vector>

class NewFileBatch {
public:
    // `folder` ends in "/".
    explicit NewFileBatch(std::string folder, const WriteFaults* faults = nullptr);

    const std::string& folder() const { return m_folder; }

    // Creates `name` in the folder and writes `data` into it. Fails with EEXIST when the name is
    // taken: an existing file is never written over here. A write that fails half-way removes
    // the file again.
    bool writeNew(const std::string& name, const void* data, size_t n, IoStatus& io);

    // The data of every file written since the last flush, then the folder. False on the first
    // failure, with `io` set and `failedPath` naming the file (or folder) that failed; a file
    // deleted since it was written is passed over.
    bool flush(IoStatus& io, std::string& failedPath);

    // Files written and not flushed yet.
    size_t pending() const { return m_written.size(); }

private:
    std::string m_folder;
    const WriteFaults* m_faults;
    std::vector<std::string> m_written;
};
