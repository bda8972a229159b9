#pragma once
// Reader of the reference library's details file "AusWine.hxt": one block per winery (a free text and
// 18 scrambled field lines) and one block of three note texts per wine, each at a byte offset that the
// winery and wine records give. It keeps the last winery's fields in a cache and composes the texts
// the winery page, the add-wine page and the reference report show. The same reader reads a cellar
// record's wine-notes text file whole.
//
// The details file stays open between reads (it is read often, at scattered offsets); any other file
// is opened for one read and closed after it. Every offset and length the file gives is checked
// against the file's size, so a damaged file yields empty or partial texts, never more.
//
// Texts are Windows-1252 byte strings with CR LF line ends.

#include "base/FileIo.h"
#include "base/Usefull.h"
#include "records/SettingsRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Paths;
class ErrorService;

inline constexpr int WineryFieldCount = 18;

// The winery fields that are shown; the others are read and kept but never shown.
enum WineryField : int {
    FieldTitle = 0,
    FieldAddress1 = 2,
    FieldAddress2 = 3,
    FieldPhone = 4,
    FieldFax = 5,
    FieldEmail = 6,
    FieldWinemaker = 8,
    FieldEstablished = 13,
    FieldCasesPerYear = 14,
    FieldOpen = 15,
    FieldWeb = 16,
};

// ReadNotes selections: the low four bits choose the text, NotesFallback asks for the winemaker's
// notes (cut to about 300 characters) when the chosen text is empty.
inline constexpr uint8_t NotesFirst = 0;
inline constexpr uint8_t NotesPartaker = 2;
inline constexpr uint8_t NotesWinemaker = 3;
inline constexpr uint8_t NotesFallback = 128;

// Field lines are stored scrambled; the transform is its own inverse.
inline std::string DescrambleField(std::string_view stored) {
    return ScrambleText(stored);
}

// The two texts of the winery page: the labelled details and the winery's free text.
struct WineryDetailsTexts {
    std::string details;
    std::string notes;
};

class WineryDetailsReader {
public:
    // Takes the details file's path from paths at each read, so it may be built before the paths are.
    WineryDetailsReader(const Paths& paths, ErrorService& errors);
    WineryDetailsReader(const WineryDetailsReader&) = delete;
    WineryDetailsReader& operator=(const WineryDetailsReader&) = delete;

    // Clears the cached winery, so that the next ReadWineryDetails reads again.
    void ForgetWineryDetails();
    // Fills the cache from the winery block at offset, unless it is filled already. Offset 0 means
    // "no block" and gives empty fields. Nothing is reported: a damaged or missing file gives the
    // fields read so far and empty ones after them.
    void ReadWineryDetails(uint32_t offset);
    // The labelled lines of the cached winery (read first from offset when the cache is empty).
    std::string WineryDetailsText(uint32_t offset);
    // "Established in 1850, Name is a small winery in the Barossa Valley region." + CR LF, from the
    // winery's cached fields and the region name with its first two words dropped; empty for a
    // region "Unknown".
    std::string WinerySentence(uint32_t detailsOffset, std::string_view wineryName, std::string_view regionName);
    // The winery page's two texts for the winery block at offset.
    WineryDetailsTexts ShowWineryDetails(uint32_t offset);
    // One text from the details file at offset (selection as above), or the whole of another file
    // (a wine-notes file, at most 32767 bytes). breakFlag doubles the line breaks of details-file texts.
    std::string ReadNotes(uint32_t offset, const std::string& path, bool breakFlag, uint8_t selection);
    // The wine's notes as the user prefers them (the settings' wine notes option): brief notes, with
    // the winemaker's as fallback, for OptionBriefNotes; else the winemaker's notes.
    std::string ReadWineNotes(uint32_t offset, bool breakFlag, int notesOption);
    // Reads a text of count bytes at the open source's position: CR becomes CR LF (two of them for a
    // details-file text with breakFlag), the text ends at a 0 byte. count is capped at what the file
    // holds; the position always moves to the end of the block. A read failure reports error 311.
    std::string ReadTextBlock(size_t count, bool breakFlag);
    // Closes the details file; the next read opens it again.
    void CloseDetailsFile();

    const std::array<std::string, WineryFieldCount>& WineryDetails() const { return m_fields; }
    bool detailsValid() const { return m_valid; }
    bool detailsFileOpen() const { return m_source.file.isOpen() && m_source.path == detailsPath(); }

    // A field line longer than this (in bytes scanned) ends there; real fields are far shorter.
    static constexpr size_t MaxFieldLine = 1024;
    // A wine-notes file larger than this gives an empty text.
    static constexpr long long MaxNotesFileSize = 32767;

private:
    // The one file handle every read goes through, with the path it has open (empty when none).
    struct TextSource {
        BinaryFile file;
        std::string path;
        uint64_t size = 0;
        uint64_t position = 0;
    };

    const std::string& detailsPath() const;
    bool isDetails(const std::string& path) const { return path == detailsPath(); }
    bool openSource(const std::string& path);
    void closeSource();
    bool seekTo(uint64_t offset);
    bool readU16(uint16_t& value);
    // Up to n bytes from the position, fewer at the end of the file or on a read failure (failed set).
    std::string readRaw(size_t n, bool& failed);
    uint64_t remaining() const;
    void readNotesBody(uint32_t offset, bool details, bool breakFlag, uint8_t selection, std::string& result);

    const Paths& m_paths;
    ErrorService& m_errors;
    TextSource m_source;
    std::array<std::string, WineryFieldCount> m_fields;
    bool m_valid = false;
    // Whether the last block read ended at a 0 byte after holding text.
    bool m_lastBlockCut = false;
};
