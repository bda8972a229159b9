// Adding many wines at once (a CSV import): one compaction, notes numbers counted on, and the
// cellar as it was kept for undo.

#include "ZozazeStore.h"

#include "base/Clock.h"
#include "base/ErrorService.h"
#include "base/Usefull.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <string_view>
#include <unistd.h>

namespace {

// File names carry only the last four digits of a notes number.
constexpr uint32_t kNotesNames = 10000;
constexpr size_t kMaxNotesBytes = size_t{64} << 20;

} // namespace

void ZozazeStore::BeginAddBatch(const std::string& description) {
    m_addBatch = true;
    m_batchCompacted = false;
    m_batchCounted = false;
    m_batchAdded = 0;
    m_batchNamesUsed.clear();
    m_batchLowestFree = 1;
    m_batchNotesKept.assign(kNotesNames, false);
    const std::string notesFolder = DirectoryOf(NotesFilePath(0));
    const bool folderExisted = DirectoryExists(notesFolder);
    // The cellar as it was, for undo; without an undo (the tool) there is nothing to keep it for.
    m_batchBefore.reset();
    if (m_undo) {
        m_batchBefore = std::make_unique<CellarSnapshot>();
        m_batchBefore->description = description;
        m_batchBefore->cellarPath = path();
        m_batchBefore->header = header;
        // Only the slots in use: the others are clear, and an import into a small cellar copies little.
        m_batchBefore->records.assign(records->begin() + 1, records->begin() + 1 + count());
        m_batchBefore->taken = true;
        m_batchBefore->modified = ZozazeModified;
        m_batchBefore->notesFolderExisted = folderExisted;
    }

    // The notes files there are: every other name is written as a new file without looking.
    m_batchNamesOnDisk.assign(kNotesNames, false);
    m_batchFolderReady = folderExisted;
    if (m_batchFolderReady) {
        DIR* dir = ::opendir(notesFolder.c_str());
        if (!dir) {
            // Not knowing what is there, every name counts as taken: the careful path for each.
            m_batchNamesOnDisk.assign(kNotesNames, true);
        } else {
            const std::string_view prefix = Paths::NotesPrefix, suffix = Paths::NotesSuffix;
            while (const dirent* e = ::readdir(dir)) {
                const std::string_view name(e->d_name);
                if (name.size() != prefix.size() + 4 + suffix.size() || !name.starts_with(prefix) ||
                    !name.ends_with(suffix))
                    continue;
                uint32_t number = 0;
                bool digits = true;
                for (const char c : name.substr(prefix.size(), 4)) {
                    digits = digits && c >= '0' && c <= '9';
                    number = number * 10 + static_cast<uint32_t>(c - '0');
                }
                if (digits) m_batchNamesOnDisk[number] = true;
            }
            ::closedir(dir);
        }
    }
    m_batchNotes = std::make_unique<NewFileBatch>(notesFolder, notesWriteFaults);
    m_batchToday = ShortDateText(m_clock.now());
    m_batchYear = YearOfToday(m_clock);
}

void ZozazeStore::EndAddBatch() {
    // The notes files written new are flushed before anything can save the cellar that names them.
    if (m_batchNotes && m_batchNotes->pending() > 0 && syncNotes) {
        IoStatus io;
        std::string failed;
        if (!m_batchNotes->flush(io, failed)) notesWriteFailed(io, failed);
    }
    m_batchNotes.reset();
    m_batchNamesOnDisk.clear();
    m_batchToday.clear();
    m_batchYear = 0;
    m_addBatch = false;
    if (m_batchAdded > 0 && m_undo && m_batchBefore) m_undo->winesAdded(std::move(*m_batchBefore));
    m_batchBefore.reset();
    m_batchNamesUsed.clear();
    m_batchNotesKept.clear();
}

// The numbers nextNotesNumber would give, one after another, without a search through every record
// for each: within a batch records are only added, so the highest number only grows, and once the
// names wrap around, the lowest free name only moves up.
uint32_t ZozazeStore::batchNotesNumber() {
    if (!m_batchCounted) {
        m_batchHighest = 0;
        for (int s = 1; s <= count(); ++s)
            m_batchHighest = std::max<uint32_t>(m_batchHighest, slot(s).notesNumber());
        m_batchNamesUsed.clear();
        m_batchLowestFree = 1;
        m_batchCounted = true;
    }
    if (m_batchHighest + 1 < kNotesNames) return ++m_batchHighest;
    if (m_batchNamesUsed.empty()) {
        m_batchNamesUsed.assign(kNotesNames, false);
        for (int s = 1; s <= count(); ++s)
            m_batchNamesUsed[slot(s).notesNumber() % kNotesNames] = true;
    }
    while (m_batchLowestFree < kNotesNames && m_batchNamesUsed[m_batchLowestFree])
        ++m_batchLowestFree;
    if (m_batchLowestFree < kNotesNames) {
        m_batchNamesUsed[m_batchLowestFree] = true;
        return m_batchLowestFree;
    }
    return ++m_batchHighest;
}

void ZozazeStore::keepNotesBefore(uint32_t number) {
    if (!m_batchBefore) return;
    const uint32_t name = (number & 0xFFFFu) % kNotesNames;
    if (m_batchNotesKept.size() != kNotesNames || m_batchNotesKept[name]) return;
    m_batchNotesKept[name] = true;
    NotesFileBefore kept;
    kept.notesNumber = name;
    if (name < m_batchNamesOnDisk.size() && !m_batchNamesOnDisk[name]) {
        m_batchBefore->notes.push_back(std::move(kept)); // none there: undo deletes what the batch writes
        return;
    }
    IoStatus io;
    kept.existed = ReadWholeFile(NotesFilePath(name), kept.bytes, io, kMaxNotesBytes);
    // A file that exists but cannot be read is left alone by undo rather than deleted.
    if (kept.existed || io.pending() == ENOENT) m_batchBefore->notes.push_back(std::move(kept));
}

void ZozazeStore::notesNameTaken(uint32_t name) {
    if (name >= m_batchNamesOnDisk.size()) return;
    m_batchNamesOnDisk[name] = true;
    if (!m_batchBefore || m_batchNotesKept.size() != kNotesNames) return;
    // Kept as "none there" when the batch began; undo must put back the file found now instead of
    // deleting it.
    std::erase_if(m_batchBefore->notes,
                  [name](const NotesFileBefore& kept) { return kept.notesNumber == name && !kept.existed; });
    m_batchNotesKept[name] = false;
    keepNotesBefore(name);
}

bool ZozazeStore::RestoreCellar(const CellarSnapshot& before) {
    // Opening or creating another cellar drops the snapshot (cellarReplaced); a cellar saved under
    // a new name is still the same cellar, and its notes are now in the new name's folder.
    if (!before.taken || !isOpen()) return false;
    const int filled = count();
    header = before.header;
    std::copy(before.records.begin(), before.records.end(), records->begin() + 1);
    for (int s = static_cast<int>(before.records.size()) + 1; s <= filled; ++s)
        slot(s).clear();
    ZozazeModified = true;
    bool ok = true;
    for (const NotesFileBefore& notes : before.notes) {
        const std::string notesPath = NotesFilePath(notes.notesNumber);
        IoStatus io;
        if (!notes.existed) {
            DeleteFile(notesPath);
            continue;
        }
        const std::string folder = DirectoryOf(notesPath);
        if (!DirectoryExists(folder)) CreateDir(folder);
        WriteWholeFile(notesPath, notes.bytes.data(), notes.bytes.size(), io, notesWriteFaults);
        ok = m_errors.ReportIOError(io, ErrWrite, "Cannot write" + notesPath) && ok;
    }
    // A notes folder the batch made goes again when it is empty (rmdir refuses otherwise).
    if (!before.notesFolderExisted) ::rmdir(DirectoryOf(NotesFilePath(0)).c_str());
    return ok;
}
