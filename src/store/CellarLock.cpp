#include "CellarLock.h"

#include "FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CellarLock::~CellarLock() {
    release();
}

CellarLock::CellarLock(CellarLock&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

CellarLock& CellarLock::operator=(CellarLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

std::string CellarLock::lockPathFor(const std::string& cellarPath) {
    return DirectoryOf(cellarPath) + "." + FileNameOf(cellarPath) + ".lock";
}

CellarLock::Result CellarLock::acquire(const std::string& cellarPath) {
    release();
    // A cellar opened through a symbolic link is locked as the file it points to.
    const std::string lockPath = lockPathFor(ResolvedPath(cellarPath));
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // A lock file made by another user may not be writable by us; a read-only descriptor locks
    // just as well.
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Result::Unavailable;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Locked;
}

void CellarLock::release() {
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    m_fd = -1;
}
