#include "ZozazeRecordsRead.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/uio.h>
#include <vector>

bool ReadRecordsInto(BinaryFile& file, ZozazeTable& slots, int count, IoStatus& io) {
    count = std::clamp(count, 0, ZozazeCapacity);
    // One piece per record, each record's own bytes: nothing assumes how the slots lie in memory.
    std::vector<iovec> pieces(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
        pieces[static_cast<size_t>(n)] = {slots[static_cast<size_t>(n) + 1].bytes.data(), ZozazeRecordSize};
    size_t next = 0;
    while (next < pieces.size()) {
        const int batch = static_cast<int>(std::min<size_t>(pieces.size() - next, IOV_MAX));
        const ssize_t got = ::readv(file.fd(), pieces.data() + next, batch);
        if (got < 0) {
            if (errno == EINTR) continue;
            io.fail(errno);
            return false;
        }
        if (got == 0) return false; // the file ends early
        // Step over the pieces filled; a piece filled in part is finished by the next call.
        size_t left = static_cast<size_t>(got);
        while (left > 0 && next < pieces.size()) {
            iovec& piece = pieces[next];
            const size_t used = std::min(left, piece.iov_len);
            piece.iov_base = static_cast<uint8_t*>(piece.iov_base) + used;
            piece.iov_len -= used;
            left -= used;
            if (piece.iov_len == 0) ++next;
        }
    }
    return true;
}
