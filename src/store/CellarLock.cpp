#include "CellarLock.h"

#include "base/FileIo.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A directory we made for ourselves: ours, a real directory (no link), not writable by others.
bool privateDirectory(const std::string& dir) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string ensurePrivateDirectory(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return privateDirectory(dir) ? dir + "/" : std::string();
}

std::string realPathOf(const std::string& path) {
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer)) return {};
    return buffer;
}

// FNV-1a: a stable 64-bit name for a path of any length.
uint64_t hashOf(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

CellarLock::~CellarLock() {
    release();
}

CellarLock::CellarLock(CellarLock&& other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
    other.m_path.clear();
}

CellarLock& CellarLock::operator=(CellarLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
        other.m_path.clear();
    }
    return *this;
}

std::string CellarLock::lockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The session's runtime directory is the user's own and emptied at log-out; without one, a
    // private folder in /tmp, which the system empties at start.
    if (runtime && runtime[0] == '/' && privateDirectory(runtime)) {
        std::string dir = runtime;
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        return ensurePrivateDirectory(dir + "/vintaro");
    }
    return ensurePrivateDirectory("/tmp/vintaro-" + std::to_string(::getuid()));
}

std::string CellarLock::resolvedPath(const std::string& cellarPath) {
    if (const std::string whole = realPathOf(cellarPath); !whole.empty()) return whole;
    const std::string dir = DirectoryOf(cellarPath);
    const std::string resolvedDir = realPathOf(dir.empty() ? "." : dir);
    if (resolvedDir.empty()) return cellarPath;
    return resolvedDir + (resolvedDir == "/" ? "" : "/") + FileNameOf(cellarPath);
}

std::string CellarLock::lockPathFor(const std::string& cellarPath) {
    const std::string dir = lockDirectory();
    if (dir.empty()) return {};
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(hashOf(resolvedPath(cellarPath))));
    // The cellar's name only makes the folder readable; the hash alone tells cellars apart. Kept
    // short, so that a long name cannot pass the file system's limit.
    std::string name = FileNameOf(cellarPath).substr(0, 64);
    for (char& c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) c = '_';
    return dir + hash + "-" + name + ".lock";
}

CellarLock::Result CellarLock::acquire(const std::string& cellarPath) {
    release();
    const std::string lockPath = lockPathFor(cellarPath);
    if (lockPath.empty()) return Result::Unavailable;
    // The holder deletes the lock file when it lets go, so a copy may lock a file that has just
    // been deleted: the lock counts only when the name still leads to the locked file. A few
    // rounds settle any race between copies starting and stopping together.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return Result::Unavailable;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int err = errno;
            ::close(fd);
            return err == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
        }
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            m_fd = fd;
            m_path = lockPath;
            return Result::Locked;
        }
        ::close(fd);
    }
    return Result::Unavailable;
}

void CellarLock::release() {
    if (m_fd >= 0) {
        // Deleted while still locked, so that no other copy can be holding a lock on it.
        ::unlink(m_path.c_str());
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    m_fd = -1;
    m_path.clear();
}
