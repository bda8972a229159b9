#pragma once
// An advisory lock that keeps two copies of the program from working on the same cellar at once,
// where each would silently overwrite the other's saves.
//
// Saving renames a new file over the cellar, so a lock on the cellar file itself would be lost
// with the old inode at the first save. The lock is therefore taken on a file of its own in the
// user's runtime directory ($XDG_RUNTIME_DIR/vintaro, or a private folder in /tmp where the
// session has none), named after the cellar's resolved path, so that the same cellar reached
// through another path or a link finds the same lock. The holder deletes the lock file when it
// releases the lock, and a new holder checks that the name still leads to the file it locked, so
// a clean exit leaves no lock file; one left by a crash is in a folder the session empties.
// The lock guards against the same user's copies; another user's copies have runtime directories
// of their own.

#include <string>

class CellarLock {
public:
    enum class Result {
        Locked,      // this object holds the lock
        InUse,       // another open file description holds it: another copy has the cellar open
        Unavailable, // no lock file can be made (no private runtime directory, no locking support)
    };

    CellarLock() = default;
    ~CellarLock();
    CellarLock(const CellarLock&) = delete;
    CellarLock& operator=(const CellarLock&) = delete;
    CellarLock(CellarLock&& other) noexcept;
    CellarLock& operator=(CellarLock&& other) noexcept;

    // Releases any lock held, then tries to lock the lock file of cellarPath without waiting.
    Result acquire(const std::string& cellarPath);
    void release();
    bool held() const { return m_fd >= 0; }

    // The folder of the lock files, ending in "/"; made private to the user when missing. Empty
    // when there is none we can trust (not ours, not a directory, open to other users).
    static std::string lockDirectory();
    // The lock file of a cellar: lockDirectory() + a hash of the cellar's resolved path + the
    // cellar's name; empty when lockDirectory() is.
    static std::string lockPathFor(const std::string& cellarPath);
    // The cellar's path with its directory resolved (links, "..", "."), the file name kept; the
    // whole path resolved when the file exists.
    static std::string resolvedPath(const std::string& cellarPath);

private:
    int m_fd = -1;
    std::string m_path;
};
