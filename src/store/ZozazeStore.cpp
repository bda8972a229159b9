#include "ZozazeStore.h"

#include "ZozazeRecordsRead.h"
#include "base/ErrorService.h"
#include "base/Usefull.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <unistd.h>

namespace {

// The settings keep the cellar path in a string[255]; a longer path would be cut there and later
// saves would go to a different file, so such a path is never made the open cellar.
constexpr size_t kMaxCellarPath = 255;

const char* const kClosedCaption = "The Zozaze is Closed";
const char* const kCannotOpen = "Cannot open Zozaze file";
const char* const kCannotWriteRecord = "Cannot write Zozaze record";

std::string inUseText(const std::string& path) {
    return path + " is in use by another copy of " + AppTitle;
}

// A name as the name lists sort it: the name seen in its record, and where its upper-cased form,
// the sort key, lies in one buffer of keys. Each key is worked out once, and sorting copies nothing.
struct ListedName {
    std::string_view name;
    size_t keyStart;
};

} // namespace

ZozazeStore::ZozazeStore(const Paths& paths, CellarPathSetting cellarPath, ErrorService& errors,
                         const ReferenceDatabase& ref, const Clock& clock)
    : records(NewZozazeTable()), m_paths(paths), m_cellarPath(cellarPath), m_errors(errors), m_ref(ref),
      m_clock(clock) {
    header.InitZozazeHeader();
    ZozazeFilter.clear();
    ZozazeFilter.setTypeFlags(WineTypeUnknown);
    ZozazeFilter.setVintage(NoYear);
    ZozazeFilter.setPeak(NoYear);
    ZozazeFilter.setStock(1);
    EmptyWine.clear();
    ZozazeModified = false;
}

ZozazeStore::~ZozazeStore() = default;

std::string ZozazeStore::path() const {
    return m_cellarPath.get();
}

void ZozazeStore::setCellarPath(const std::string& path) {
    m_cellarPath.set(path);
    if (!path.empty()) m_refusedPath.clear();
}

bool ZozazeStore::lockCellar(CellarLock& lock, const std::string& cellarPath) {
    if (!lockCellars) return true;
    if (lock.acquire(cellarPath) != CellarLock::Result::InUse)
        return true; // locked, or no lock file possible here: the cellar opens without one
    m_errors.ReportError(ErrCannotOpen, inUseText(cellarPath));
    m_refusedPath = cellarPath;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Open

bool ReadZozazeFile(const std::string& path, ZozazeHeader& header, ZozazeTable& records, ErrorService& errors,
                    const std::string& namedAs) {
    IoStatus io;
    BinaryFile file;
    file.openRead(path, io);
    if (!errors.ReportIOError(io, ErrCannotOpen, kCannotOpen + namedAs)) return false;

    // Only the header and the records it announces are read (at most 1000 records of at most 510
    // bytes), so a huge or foreign file never makes us read more than that.
    std::vector<uint8_t> image(ZozazeHeaderSize);
    if (file.read(image.data(), ZozazeHeaderSize, io) < ZozazeHeaderSize && io.pending() == 0) io.fail(EIO);
    if (!errors.ReportIOError(io, ErrRead, "Cannot read Zozaze Header" + namedAs)) return false;
    ZozazeHeader read;
    std::copy(image.begin(), image.end(), read.bytes.begin());
    if (!read.acceptable()) {
        errors.ReportErrorCode(ErrSignature);
        return false;
    }
    if (read.currentFormat()) {
        // The records go straight from the file into their slots, in one read.
        if (!ReadRecordsInto(file, records, read.recordCount(), io) && io.pending() == 0) io.fail(EIO);
        if (!errors.ReportIOError(io, ErrRead, "Cannot read Zozaze record" + namedAs)) return false;
        ClearSlotsFrom(records, static_cast<size_t>(read.recordCount()) + 1);
        header = read;
        return true;
    }
    const size_t body = static_cast<size_t>(read.recordCount()) * read.storedRecordSize();
    image.resize(ZozazeHeaderSize + body);
    if (file.read(image.data() + ZozazeHeaderSize, body, io) < body && io.pending() == 0) io.fail(EIO);
    if (!errors.ReportIOError(io, ErrRead, "Cannot read Zozaze record" + namedAs)) return false;

    switch (ReadZozazeImage(std::span<const uint8_t>(image), header, records)) {
    case ZozazeImageError::None:
        return true;
    case ZozazeImageError::ShortHeader:
        errors.ReportError(ErrRead, "Cannot read Zozaze Header" + namedAs);
        return false;
    case ZozazeImageError::Header:
        errors.ReportErrorCode(ErrSignature);
        return false;
    case ZozazeImageError::Truncated:
        errors.ReportError(ErrRead, "Cannot read Zozaze record" + namedAs);
        return false;
    }
    return false;
}

bool ZozazeStore::loadCellar(const std::string& path) {
    return ReadZozazeFile(path, header, *records, m_errors, std::string());
}

void ZozazeStore::OpenZozaze(const std::string& path) {
    if (!CloseZozaze()) return;
    if (m_undo) m_undo->cellarReplaced();
    header.InitZozazeHeader();

    bool opened = false;
    if (!FileExists(path)) {
        if (!path.empty()) m_errors.ReportErrorCode(ErrCannotOpen);
    } else if (path.size() > kMaxCellarPath) {
        m_errors.ReportError(ErrCannotOpen, kCannotOpen);
    } else if (lockCellar(m_lock, path)) {
        opened = loadCellar(path);
        // Only a holder of the lock may clear what killed saves left: another writer may be mid-save.
        if (opened && m_lock.held()) removeLeftovers(path);
    }

    if (opened) {
        setCellarPath(path);
        ResetZozazeView();
    } else {
        m_lock.release();
        header.InitZozazeHeader();
        setCellarPath("");
        ShowZozazeCaption();
    }
    ZozazeModified = false;
    FillZozazeNameLists();
    if (m_view) m_view->zozazeReloaded();
}

// ---------------------------------------------------------------------------------------------
// Create

void ZozazeStore::CreateEmptyZozaze(const std::string& path) {
    if (!CloseZozaze()) return;
    if (m_undo) m_undo->cellarReplaced();
    header.InitZozazeHeader();
    if (m_view) m_view->setAddWineSaveEnabled(false);

    // A failed create leaves no cellar open: the records in memory are gone (the old cellar was
    // saved), and a path still naming the old file would let the next save overwrite it with them.
    const auto fail = [this] {
        m_lock.release();
        header.InitZozazeHeader();
        setCellarPath("");
        ShowZozazeCaption();
        FillZozazeNameLists();
        if (m_view) m_view->zozazeReloaded();
    };

    // The lock first, then the look: a second copy creating the same cellar waits its turn and
    // then finds the file there. The commit itself refuses to replace a file that appeared
    // meanwhile (a copy that could take no lock).
    if (path.empty() || path.size() > kMaxCellarPath || !lockCellar(m_lock, path)) {
        if (path.empty() || path.size() > kMaxCellarPath) m_errors.ReportErrorCode(ErrCannotCreate);
        fail();
        return;
    }
    if (FileExists(path) || DirectoryExists(path)) {
        m_errors.ReportErrorCode(ErrCannotCreate);
        fail();
        return;
    }
    IoStatus io;
    const std::vector<uint8_t> image = WriteZozazeImage(header, *records);
    SaveFile file(path, writeFaults);
    if (!(file.open(io) && file.write(image.data(), image.size(), io) && file.commit(io, true, false))) {
        m_errors.ReportErrorCode(ErrCannotCreate);
        fail();
        return;
    }
    setCellarPath(path);
    ZozazeModified = false;
    ResetZozazeView();
    FillZozazeNameLists();
    if (m_view) {
        m_view->zozazeReloaded();
        m_view->setAddWineSaveEnabled(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Save, close, save as

bool ZozazeStore::writeCellar(const std::string& target, int openCode, const std::string& openText, bool newFile) {
    IoStatus io;
    // A store that opens cellars without their lock only reads: another copy may be saving.
    if (!lockCellars) {
        m_errors.ReportError(openCode,
                             target + " was opened only to be read; the changes to the cellar were not saved");
        return false;
    }
    // A cellar file marked read-only stays unchanged, for every user: renaming a new file over it
    // would succeed in a writable folder and silently defeat the protection (access() would say
    // yes to root, so the permission bits decide).
    if (!newFile && FileIsReadOnly(target)) {
        m_errors.ReportError(openCode, target + " is read-only; the changes to the cellar were not saved");
        return false;
    }
    SaveFile file(target, writeFaults);
    file.open(io);
    if (!m_errors.ReportIOError(io, openCode, openText)) return false;

    // The whole image is built first and written in one call; the target is replaced only by
    // commit, after everything is on disk.
    const std::vector<uint8_t> image = WriteZozazeImage(header, *records);
    if (file.write(image.data(), image.size(), io)) file.commit(io, syncSaves, !newFile);
    return m_errors.ReportIOError(io, ErrWrite, kCannotWriteRecord);
}

bool ZozazeStore::SaveZozaze() {
    if (!ZozazeModified) return true;
    if (!isOpen()) return false; // nothing to write to; the changes stay marked
    if (!writeCellar(path(), ErrCannotOpen, kCannotOpen)) return false;
    ZozazeModified = false;
    return true;
}

bool ZozazeStore::CloseZozaze() {
    if (!SaveZozaze()) return false;
    m_lock.release();
    return true;
}

void ZozazeStore::copyNotesTo(const std::string& newCellarPath) {
    IoStatus io;
    const std::string oldFolder = DirectoryOf(NotesFilePath(0));
    const std::string newFolder = DirectoryOf(notesPathFor(newCellarPath, 0));
    if (oldFolder == newFolder) return; // both cellars share one notes folder (same name up to the first dot)
    for (int s = 1; s <= count(); ++s) {
        // Every record goes into the new file, so every record's notes go with it, stock or not.
        const ZozazeRecord& r = slot(s);
        const std::string from = NotesFilePath(r.notesNumber());
        if (!FileExists(from)) continue;
        if (!DirectoryExists(newFolder)) CreateDir(newFolder);
        // Copied byte for byte: the copy is the same text whatever its line ends.
        std::vector<uint8_t> text;
        io.clear();
        if (!ReadWholeFile(from, text, io, 64u << 20)) {
            io.clear(); // an old notes file that cannot be read is passed over
            continue;
        }
        const std::string to = notesPathFor(newCellarPath, r.notesNumber());
        WriteWholeFile(to, text.data(), text.size(), io, notesWriteFaults);
        m_errors.ReportIOError(io, ErrWrite, "Cannot write" + to);
    }
    io.clear();
}

bool ZozazeStore::SaveZozazeAs(const std::string& path) {
    if (path.empty() || path.size() > kMaxCellarPath) {
        m_errors.ReportError(ErrCannotOpen, "Cannot Create Zozaze file");
        return false;
    }
    // Locked before the look, as for a new cellar.
    CellarLock newLock;
    if (!lockCellar(newLock, path)) return false;
    if (FileExists(path) || DirectoryExists(path)) {
        m_errors.ReportError(ErrCannotCreate, path + " already exists");
        return false;
    }
    copyNotesTo(path);
    if (!writeCellar(path, ErrCannotOpen, "Cannot Create Zozaze file", true)) {
        ShowZozazeCaption();
        return false;
    }
    m_lock = std::move(newLock);
    setCellarPath(path);
    ZozazeModified = false;
    ShowZozazeCaption();
    return this->path() == path;
}

// ---------------------------------------------------------------------------------------------
// View

std::string ZozazeStore::ShowZozazeCaption() {
    // File names are the file system's bytes (UTF-8 on Linux), so only ASCII letters change case:
    // the code page's case rules would corrupt the bytes of other characters.
    std::string name = FileNameOf(path());
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (size_t i = 0; name.size() > 1 && i < name.size(); ++i)
        if ((i == 0 || name[i - 1] == ' ') && name[i] >= 'a' && name[i] <= 'z')
            name[i] = static_cast<char>(name[i] - 'a' + 'A');
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    if (m_view) m_view->setZozazeCaption(isOpen() ? name : kClosedCaption);
    return name;
}

void ZozazeStore::ResetZozazeView() {
    ShowZozazeCaption();
    if (m_view) m_view->clearZozazeView();
}

ZozazeNameListSet ZozazeStore::ZozazeNameLists() const {
    // Every name with its key, sorted, then each name once: n log n for a cellar of any size.
    ZozazeNameListSet lists;
    std::vector<ListedName> names;
    std::string keys;
    names.reserve(static_cast<size_t>(count()));
    keys.reserve(static_cast<size_t>(count()) * RefNameCapacity);
    for (size_t i = 0; i < 4; ++i) {
        names.clear();
        keys.clear();
        for (int s = 1; s <= count(); ++s) {
            const std::string_view name = TrimView(slot(s).nameView(i));
            if (name.empty()) continue;
            names.push_back({name, keys.size()});
            keys.resize(keys.size() + name.size());
            std::transform(name.begin(), name.end(), keys.end() - static_cast<std::ptrdiff_t>(name.size()), UpCaseChar);
        }
        const auto key = [&keys](const ListedName& n) {
            return std::string_view(keys).substr(n.keyStart, n.name.size());
        };
        // Alphabetical without regard to letter case; names that differ only in case keep a fixed
        // order. Both compare as unsigned character codes.
        std::sort(names.begin(), names.end(), [&key](const ListedName& a, const ListedName& b) {
            const int byKey = key(a).compare(key(b));
            return byKey != 0 ? byKey < 0 : a.name < b.name;
        });
        for (const ListedName& n : names)
            if (lists[i].empty() || lists[i].back() != n.name) lists[i].emplace_back(n.name);
    }
    return lists;
}

void ZozazeStore::FillZozazeNameLists() {
    if (m_view) m_view->setZozazeNameLists(ZozazeNameLists());
}
