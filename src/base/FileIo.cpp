/*
 * Wraps POSIX file calls so that every failure lands in the caller's IoStatus as an errno value
 * instead of an exception. BinaryFile owns one read descriptor. SaveFile writes into a temporary
 * file beside the target, and only commit moves it over the target; otherwise discard or the
 * destructor removes it. ReadWholeFile and WriteWholeFile build on these two, and the remaining
 * helpers test, split and search paths.
 */
#include "FileIo.h"

#include "Usefull.h"
#include "base/WriteSteps.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BinaryFile::~BinaryFile() {
    close();
}

// The source is left at -1 so only one object ever closes the descriptor.
BinaryFile::BinaryFile(BinaryFile&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

// The old descriptor is closed before taking over; moving onto itself does nothing.
BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool BinaryFile::openRead(const std::string& path, IoStatus& io) {
    close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        io.fail(errno);
        return false;
    }
    struct stat st {};
    // Opening a folder read-only succeeds on POSIX, so it is refused here with EISDIR; if fstat
    // itself fails, the file stays open.
    if (fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close();
        io.fail(EISDIR);
        return false;
    }
    return true;
}

void BinaryFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

size_t BinaryFile::read(void* buffer, size_t n, IoStatus& io) {
    if (m_fd < 0) {
        io.fail(EBADF);
        return 0;
    }
    size_t done = 0;
    auto* p = static_cast<char*>(buffer);
    // read may return fewer bytes than asked, so the loop goes on until n, end of file (0) or an
    // error, retrying interruptions. A 60-byte file read from its start with n = 100 returns 60
    // with the status left clear.
    while (done < n) {
        const ssize_t r = ::read(m_fd, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            io.fail(errno);
            break;
        }
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return done;
}

bool BinaryFile::seek(uint64_t offset, IoStatus& io) {
    if (m_fd < 0) {
        io.fail(EBADF);
        return false;
    }
    if (::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
        io.fail(errno);
        return false;
    }
    return true;
}

long long BinaryFile::size(IoStatus& io) const {
    struct stat st {};
    if (m_fd < 0 || fstat(m_fd, &st) != 0) {
        io.fail(m_fd < 0 ? EBADF : errno);
        return -1;
    }
    return static_cast<long long>(st.st_size);
}

SaveFile::SaveFile(std::string path, const WriteFaults* faults) : m_path(std::move(path)), m_faults(faults) {}

SaveFile::~SaveFile() {
    discard();
}

std::string ResolvedPath(const std::string& path) {
    struct stat st {};
    // Only a path that is itself a link is resolved; any other path, even one through linked
    // folders, comes back unchanged.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path; // a dangling link: replacing it is all that can be done
    std::string out(real);
    std::free(real);
    return out;
}

bool SaveFile::open(IoStatus& io) {
    discard();
    // Saving through a symbolic link replaces the file it points to, not the link.
    m_path = ResolvedPath(m_path);
    m_failed = false;
    m_written = 0;
    if (m_faults && m_faults->failCreate) {
        io.fail(EACCES);
        m_failed = true;
        return false;
    }
    // For "/data/cellar.dat" the template is "/data/.cellar.dat.XXXXXX". mkstemp fills in the X's
    // in the writable copy, and the file sits in the same folder so the final rename never crosses
    // file systems.
    m_tempPath = DirectoryOf(m_path) + "." + FileNameOf(m_path) + ".XXXXXX";
    std::vector<char> templ(m_tempPath.begin(), m_tempPath.end());
    templ.push_back('\0');
    m_fd = mkstemp(templ.data());
    if (m_fd < 0) {
        io.fail(errno);
        m_tempPath.clear();
        m_failed = true;
        return false;
    }
    m_tempPath = templ.data();
    fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    ReachWriteStep(WriteStep::TempCreated, m_path);
    // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
    struct stat st {};
    if (::stat(m_path.c_str(), &st) == 0) {
        fchmod(m_fd, st.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is set to 0 and put straight back.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(m_fd, 0666 & ~mask);
    }
    return true;
}

bool SaveFile::write(const void* data, size_t n, IoStatus& io) {
    // Once a write has failed, every later write and commit fails too, so a partly written file
    // never reaches the target.
    if (m_fd < 0 || m_failed) {
        io.fail(m_failed ? EIO : EBADF);
        m_failed = true;
        return false;
    }
    // The fault test runs before any byte of the call is written: with failAfterBytes 100 and 80
    // bytes written, a 30-byte call fails whole.
    if (m_faults && m_faults->failAfterBytes >= 0 && m_written + static_cast<long long>(n) > m_faults->failAfterBytes) {
        io.fail(ENOSPC);
        m_failed = true;
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(m_fd, p + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            io.fail(errno);
            m_failed = true;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    m_written += static_cast<long long>(n);
    ReachWriteStep(WriteStep::Written, m_path);
    return true;
}

namespace {

// Flushes the folder holding `path`; 0 or the errno of the failure.
int fsyncFolderOf(const std::string& path) {
    const std::string dir = DirectoryOf(path);
    // An empty directory part means the current folder.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    const int err = ::fsync(dfd) == 0 ? 0 : errno;
    ::close(dfd);
    return err;
}

// Renames only when `to` does not exist: a new file must never replace one that another writer
// made after we looked. renameat2 where the file system has it, else a hard link, which fails the
// same way.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL or ENOSYS mean the flag or the call is unsupported. In that case link fails with
    // EEXIST on an existing target, and the temporary name is removed afterwards.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

} // namespace

// Steps run in a fixed order: flush the data, close, rename, flush the folder. Any failure before
// the rename ends in discard, so the target keeps its old contents.
bool SaveFile::commit(IoStatus& io, bool sync, bool replace) {
    if (m_fd < 0 || m_failed) {
        io.fail(m_failed ? EIO : EBADF);
        discard();
        return false;
    }
    if ((m_faults && m_faults->failSync) || (sync && ::fsync(m_fd) != 0)) {
        io.fail(m_faults && m_faults->failSync ? EIO : errno);
        discard();
        return false;
    }
    if (sync) ReachWriteStep(WriteStep::Flushed, m_path);
    // Errors of a delayed write can show at close, so its result counts; m_fd is set to -1 first
    // so discard does not close it twice.
    if (::close(m_fd) != 0) {
        m_fd = -1;
        io.fail(errno);
        discard();
        return false;
    }
    m_fd = -1;
    ReachWriteStep(WriteStep::BeforeRename, m_path);
    int err = 0;
    if (m_faults && m_faults->failRename)
        err = EACCES;
    else if (replace)
        err = ::rename(m_tempPath.c_str(), m_path.c_str()) == 0 ? 0 : errno;
    else
        err = renameNoReplace(m_tempPath, m_path);
    if (err != 0) {
        io.fail(err);
        discard();
        return false;
    }
    // The temporary name is gone after the rename; clearing it keeps discard and the destructor
    // from unlinking anything.
    m_tempPath.clear();
    ReachWriteStep(WriteStep::Renamed, m_path);
    if (sync) {
        // Make the rename itself durable. The new file is in place either way; a folder that
        // cannot be flushed is still a failure to report: the change may not survive a crash.
        ReachWriteStep(WriteStep::BeforeFolderFlush, m_path);
        if (const int err = fsyncFolderOf(m_path); err != 0) {
            io.fail(err);
            return false;
        }
    }
    return true;
}

// Can be called repeatedly: after the first call both fields are empty and nothing more happens.
void SaveFile::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

namespace {

template <typename Bytes> bool readWhole(const std::string& path, Bytes& out, IoStatus& io, size_t maxBytes) {
    out.clear();
    BinaryFile f;
    if (!f.openRead(path, io)) return false;
    const long long sz = f.size(io);
    if (sz < 0) return false;
    // The size is checked before the buffer is sized, so an oversized file allocates nothing.
    if (static_cast<unsigned long long>(sz) > maxBytes) {
        io.fail(EFBIG);
        return false;
    }
    out.resize(static_cast<size_t>(sz));
    const size_t got = f.read(out.data(), out.size(), io);
    // A file that shrank since its size was taken leaves a short result. The return looks only at
    // the status, which must be clear on entry, since an earlier pending code also yields false.
    out.resize(got);
    return io.pending() == 0;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, IoStatus& io, size_t maxBytes) {
    return readWhole(path, out, io, maxBytes);
}

bool ReadWholeFile(const std::string& path, std::string& out, IoStatus& io, size_t maxBytes) {
    return readWhole(path, out, io, maxBytes);
}

bool WriteWholeFile(const std::string& path, const void* data, size_t n, IoStatus& io, const WriteFaults* faults,
                    bool sync) {
    SaveFile f(path, faults);
    // Each step runs only if the one before succeeded; on failure the SaveFile's destructor
    // removes the temporary file.
    return f.open(io) && f.write(data, n, io) && f.commit(io, sync);
}

bool IsTemporaryNameOf(const std::string& name, const std::string& target) {
    // SaveFile's temporary names: "." + the target's name + "." + six letters or digits (mkstemp).
    const std::string start = "." + target + ".";
    // With target "cellar.dat", ".cellar.dat.a1B2c3" matches, while ".cellar.dat.tmp" fails on
    // length.
    if (name.size() != start.size() + 6 || name.compare(0, start.size(), start) != 0) return false;
    for (size_t i = start.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

int RemoveLeftoverTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ours,
                              int minAgeSeconds) {
    std::string dir = folder.empty() ? std::string("./") : folder;
    if (dir.back() != '/') dir += '/';
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    // Names are collected and the folder closed before anything is removed, so no removal runs
    // during the directory scan.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] == '.' && ours(e->d_name)) names.push_back(e->d_name);
    ::closedir(d);
    const time_t now = ::time(nullptr);
    int removed = 0;
    for (const std::string& name : names) {
        struct stat st {};
        const std::string p = dir + name;
        // Only plain files of our own; never through a link.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // With minAgeSeconds 60, a file last changed 30 seconds ago is kept; 0 removes regardless
        // of age.
        if (minAgeSeconds > 0 && now - st.st_mtime < minAgeSeconds) continue;
        if (::unlink(p.c_str()) == 0) ++removed;
    }
    return removed;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a file counts; a folder does not.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FileIsReadOnly(const std::string& path) {
    struct stat st {};
    // Only the permission bits are looked at, not whether this process could write.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0;
}

bool DeleteFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "a/b/c.txt" gives "a/b/", and a bare "c.txt" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FindFileNoCase(const std::string& dir, const std::string& name) {
    const std::string exact = dir + name;
    // An exact match is tried first, so the folder is scanned only when it fails.
    if (FileExists(exact)) return exact;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return exact;
    const std::string wanted = UpperCase(name);
    std::string found;
    while (dirent* e = ::readdir(d)) {
        // Both names go through UpperCase; the first match in directory order wins, whatever kind
        // of entry it is.
        if (UpperCase(e->d_name) == wanted) {
            found = dir + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found.empty() ? exact : found;
}
