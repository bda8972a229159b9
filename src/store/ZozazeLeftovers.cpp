// Clearing up after saves that were killed half-way: their temporary files stay beside the cellar
// and in its notes folder, hidden, full size, and nothing else ever removes them.

#include "ZozazeStore.h"

#include "base/FileIo.h"

namespace {

// A notes folder is shared by the cellars whose names agree up to the first dot, and another copy
// may be writing one of its notes files right now (under its own cellar's lock, not ours); a
// temporary notes file lives for milliseconds, so one older than this is a leftover.
constexpr int kNotesTemporaryAge = 120;

// "Wine" + four digits + ".txt", the names of notes files.
bool notesFileName(const std::string& name) {
    if (name.size() != 12 || name.compare(0, 4, "Wine") != 0 || name.compare(8, 4, ".txt") != 0) return false;
    for (size_t i = 4; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

} // namespace

void ZozazeStore::removeLeftovers(const std::string& cellarPath) {
    // Saves write beside the file a link leads to, so that is where their leftovers are.
    const std::string cellar = ResolvedPath(cellarPath);
    const std::string cellarName = FileNameOf(cellar);
    RemoveLeftoverTemporaries(DirectoryOf(cellar),
                              [&cellarName](const std::string& name) { return IsTemporaryNameOf(name, cellarName); });
    const std::string notesFolder = DirectoryOf(notesPathFor(cellarPath, 0));
    RemoveLeftoverTemporaries(
        notesFolder,
        [](const std::string& name) {
            // "." + notes file name + "." + six characters.
            return name.size() == 20 && notesFileName(name.substr(1, 12)) &&
                   IsTemporaryNameOf(name, name.substr(1, 12));
        },
        kNotesTemporaryAge);
}
