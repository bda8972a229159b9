#pragma once
// File access for the whole program. Operations do not throw: a failure is recorded in the IoStatus
// the caller passes in, a value of the caller's own, which it hands to ErrorService::ReportIOError
// and then stops or goes on as its own rules say.
//
// Every file the program writes whole (cellar, settings, CSV, notes) goes through SaveFile, which
// never touches the old file until the new one is complete on disk.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The pending status of the last failed file operation (an errno value; 0 = none).
class IoStatus {
public:
    void fail(int err) { m_code = err ? err : -1; }
    int pending() const { return m_code; }
    // Reads and clears the status.
    int take() {
        int c = m_code;
        m_code = 0;
        return c;
    }
    void clear() { m_code = 0; }

private:
    int m_code = 0;
};

// Fault injection for writes, so that tests can make a save fail half-way.
struct WriteFaults {
    long long failAfterBytes = -1; // the write that would pass this many bytes fails; -1 = never
    bool failSync = false;
    bool failRename = false;
    bool failCreate = false;
};

// A file opened for reading (or for reading and writing without truncation).
class BinaryFile {
public:
    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;

    bool openRead(const std::string& path, IoStatus& io);
    bool isOpen() const { return m_fd >= 0; }
    void close();
    // Reads up to n bytes; returns how many were read (short at the end of the file). A failed
    // read sets the status and returns what was read before it.
    size_t read(void* buffer, size_t n, IoStatus& io);
    bool seek(uint64_t offset, IoStatus& io);
    // Size in bytes, or -1 with the status set.
    long long size(IoStatus& io) const;
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// Writes a whole file safely: the bytes go to a temporary file in the same directory, which is
// flushed to disk and then renamed over the target. Until commit() succeeds the target is
// untouched; a SaveFile destroyed without commit removes its temporary file. An existing target's
// permission bits are kept.
// The file a path names: the target of a symbolic link (followed to the end), else the path itself.
std::string ResolvedPath(const std::string& path);

class SaveFile {
public:
    explicit SaveFile(std::string path, const WriteFaults* faults = nullptr);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool open(IoStatus& io);
    bool write(const void* data, size_t n, IoStatus& io);
    bool write(std::string_view text, IoStatus& io) { return write(text.data(), text.size(), io); }
    // Flushes to disk and renames over the target, then flushes the folder so that the rename is
    // on disk too (a folder that cannot be flushed fails the commit, with the new file in place).
    // With sync false the flushes are left out (tests, timing runs). With replace false the commit fails
    // (EEXIST) when the target exists by then: a new file never replaces one made meanwhile.
    bool commit(IoStatus& io, bool sync = true, bool replace = true);
    void discard();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_tempPath;
    const WriteFaults* m_faults;
    int m_fd = -1;
    long long m_written = 0;
    bool m_failed = false;
};

// Reads a whole file (at most maxBytes; larger files fail with EFBIG).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, IoStatus& io, size_t maxBytes);
bool ReadWholeFile(const std::string& path, std::string& out, IoStatus& io, size_t maxBytes);
// Writes a whole file through SaveFile; sync = false leaves out the flushes (tests, timing runs).
bool WriteWholeFile(const std::string& path, const void* data, size_t n, IoStatus& io,
                    const WriteFaults* faults = nullptr, bool sync = true);

// Whether a file name is one of SaveFile's temporary names for a file called `target`.
bool IsTemporaryNameOf(const std::string& name, const std::string& target);
// Removes the plain files in `folder` whose names `ours` accepts (only names starting with a dot
// are offered) and that were last changed at least minAgeSeconds ago; returns how many went. For
// temporary files a killed save left behind.
int RemoveLeftoverTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ours,
                              int minAgeSeconds = 0);

bool FileExists(const std::string& path);
// An existing file without any write permission bit: marked read-only for every user, root too.
bool FileIsReadOnly(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates one directory level; false when it exists already or cannot be made.
bool CreateDir(const std::string& path);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

// Directory part of a path (up to and including the last "/"), and the name after it.
std::string DirectoryOf(const std::string& path);
std::string FileNameOf(const std::string& path);

// Finds the file called `name` in directory `dir` (which ends in "/"), matching the name without
// regard to letter case; returns dir + the name as found, or dir + name when no entry matches, so
// that messages name the path actually tried.
std::string FindFileNoCase(const std::string& dir, const std::string& name);
