#include "NewFileBatch.h"

#include "WriteSteps.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// How many files are flushed at the same time. Each flush of a new file waits for a journal
// commit; flushes that wait together share one. Beyond a few dozen the gain is gone.
constexpr size_t kFlushThreads = 32;

} // namespace

NewFileBatch::NewFileBatch(std::string folder, const WriteFaults* faults)
    : m_folder(std::move(folder)), m_faults(faults) {}

bool NewFileBatch::writeNew(const std::string& name, const void* data, size_t n, IoStatus& io) {
    const std::string path = m_folder + name;
    if (m_faults && m_faults->failCreate) {
        io.fail(EACCES);
        return false;
    }
    // 0666 less the umask, as any new file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        io.fail(errno);
        return false;
    }
    ReachWriteStep(WriteStep::NewFileCreated, path);
    int err = 0;
    if (m_faults && m_faults->failAfterBytes >= 0 && static_cast<long long>(n) > m_faults->failAfterBytes) err = ENOSPC;
    const char* p = static_cast<const char*>(data);
    for (size_t done = 0; err == 0 && done < n;) {
        const ssize_t w = ::write(fd, p + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0)
            err = errno;
        else
            done += static_cast<size_t>(w);
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        // A part of the text is no notes at all: the file goes again.
        ::unlink(path.c_str());
        io.fail(err);
        return false;
    }
    ReachWriteStep(WriteStep::Written, path);
    m_written.push_back(name);
    return true;
}

bool NewFileBatch::flush(IoStatus& io, std::string& failedPath) {
    std::vector<std::string> files;
    files.swap(m_written);
    std::atomic<size_t> next{0};
    // The failure of the first file in writing order, whichever thread came to it.
    std::mutex failureLock;
    int failure = 0;
    size_t failedAt = files.size();
    const auto fail = [&](int err, size_t at) {
        const std::lock_guard<std::mutex> guard(failureLock);
        if (at >= failedAt) return;
        failure = err;
        failedAt = at;
    };
    const auto flushSome = [&]() {
        for (size_t i = next++; i < files.size(); i = next++) {
            const std::string path = m_folder + files[i];
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                if (errno != ENOENT) fail(errno, i); // ENOENT: deleted since, nothing to keep
                continue;
            }
            if (m_faults && m_faults->failSync)
                fail(EIO, i);
            else if (::fdatasync(fd) != 0)
                fail(errno, i);
            ::close(fd);
        }
    };
    {
        std::vector<std::jthread> helpers;
        const size_t threads = std::min(kFlushThreads, files.size());
        try {
            for (size_t t = 1; t < threads; ++t)
                helpers.emplace_back(flushSome);
        } catch (const std::system_error&) {
            // No more threads to be had: those there are (this one at least) do the rest.
        }
        flushSome();
    } // the helpers join here
    if (failure != 0) {
        io.fail(failure);
        failedPath = m_folder + files[failedAt];
        return false;
    }
    if (!files.empty()) ReachWriteStep(WriteStep::Flushed, m_folder);
    ReachWriteStep(WriteStep::BeforeFolderFlush, m_folder);
    const int dfd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0) {
        io.fail(errno);
        failedPath = m_folder;
        if (dfd >= 0) ::close(dfd);
        return false;
    }
    ::close(dfd);
    return true;
}
