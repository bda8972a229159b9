#pragma once
// An advisory lock that keeps two copies of the program from working on the same cellar at once,
// where each would silently overwrite the other's saves.
//
// Saving renames a new file over the cellar, so a lock on the cellar file itself would be lost
// with the old inode at the first save. The lock is therefore taken on a sidecar file in the same
// directory, "." + cellar name + ".lock", which is never replaced. The sidecar is left on disk
// when the lock is released: deleting it could let a second copy lock a fresh inode while a
// third still holds the old one.

#include <string>

class CellarLock {
public:
    enum class Result {
        Locked,      // this object holds the lock
        InUse,       // another open file description holds it: another copy has the cellar open
        Unavailable, // no lock file can be made (read-only directory, no locking support)
    };

    CellarLock() = default;
    ~CellarLock();
    CellarLock(const CellarLock&) = delete;
    CellarLock& operator=(const CellarLock&) = delete;
    CellarLock(CellarLock&& other) noexcept;
    CellarLock& operator=(CellarLock&& other) noexcept;

    // Releases any lock held, then tries to lock the sidecar of cellarPath without waiting.
    Result acquire(const std::string& cellarPath);
    void release();
    bool held() const { return m_fd >= 0; }

    static std::string lockPathFor(const std::string& cellarPath);

private:
    int m_fd = -1;
};
