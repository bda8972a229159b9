#include "WineryDetails.h"

#include "base/ErrorService.h"
#include "startup/Contexts.h"

#include <algorithm>

namespace {

// The fallback cut of the winemaker's notes: this many characters are kept, then the text goes on
// to the end of the word.
constexpr size_t kFallbackKeep = 299;
constexpr size_t kFallbackLimit = 300;
constexpr const char* kMoreNotes = "....(more winemaker's notes)";

// Drops the first word: the text from its first blank on, trimmed; a text without blanks stays whole.
std::string dropFirstWord(std::string_view text) {
    const size_t blank = text.find(' ');
    return Trim(blank == std::string_view::npos ? text : text.substr(blank));
}

} // namespace

WineryDetailsReader::WineryDetailsReader(const Paths& paths, ErrorService& errors) : m_paths(paths), m_errors(errors) {}

const std::string& WineryDetailsReader::detailsPath() const {
    return m_paths.DetailsFile;
}

bool WineryDetailsReader::openSource(const std::string& path) {
    if (isDetails(path) && m_source.file.isOpen() && m_source.path == path) return true;
    // Opening any other file first closes the details file; its next read opens it again.
    m_source.file.close();
    m_source.path.clear();
    if (path.empty()) return false;
    IoStatus io;
    if (!m_source.file.openRead(path, io)) return false;
    const long long size = m_source.file.size(io);
    if (size < 0) {
        m_source.file.close();
        return false;
    }
    m_source.path = path;
    m_source.size = static_cast<uint64_t>(size);
    m_source.position = 0;
    return true;
}

void WineryDetailsReader::closeSource() {
    if (isDetails(m_source.path)) return;
    m_source.file.close();
    m_source.path.clear();
}

void WineryDetailsReader::CloseDetailsFile() {
    m_source.file.close();
    m_source.path.clear();
}

uint64_t WineryDetailsReader::remaining() const {
    return m_source.size > m_source.position ? m_source.size - m_source.position : 0;
}

bool WineryDetailsReader::seekTo(uint64_t offset) {
    if (offset > m_source.size) return false;
    IoStatus io;
    if (!m_source.file.seek(offset, io)) return false;
    m_source.position = offset;
    return true;
}

std::string WineryDetailsReader::readRaw(size_t n, bool& failed) {
    n = static_cast<size_t>(std::min<uint64_t>(n, remaining()));
    std::string bytes(n, '\0');
    IoStatus io;
    const size_t got = n ? m_source.file.read(bytes.data(), n, io) : 0;
    failed = io.pending() != 0;
    bytes.resize(got);
    m_source.position += got;
    // A file that shrank while open: what is gone counts as the end of the file.
    if (got < n && !failed) m_source.size = m_source.position;
    return bytes;
}

bool WineryDetailsReader::readU16(uint16_t& value) {
    if (remaining() < 2) return false;
    bool failed = false;
    const std::string raw = readRaw(2, failed);
    if (failed || raw.size() < 2) {
        return false;
    }
    value = static_cast<uint16_t>(static_cast<uint8_t>(raw[0]) | (static_cast<uint8_t>(raw[1]) << 8));
    return true;
}

void WineryDetailsReader::ForgetWineryDetails() {
    for (std::string& f : m_fields)
        f.clear();
    m_valid = false;
}

void WineryDetailsReader::ReadWineryDetails(uint32_t offset) {
    if (m_valid) return;
    for (std::string& f : m_fields)
        f.clear();
    // Offset 0 is where no block ever starts (the file begins with a signature line): a record with
    // offset 0 has no details.
    if (offset != 0 && openSource(detailsPath())) {
        uint16_t textLength = 0;
        if (seekTo(offset) && readU16(textLength) && seekTo(uint64_t{offset} + textLength + 2)) {
            // The 18 lines are read through a small buffer; the scan of each line is capped, so a
            // damaged file costs at most 18 * MaxFieldLine bytes.
            std::string buffer;
            size_t at = 0;
            bool atEnd = false;
            auto nextByte = [&](char& c) {
                if (at == buffer.size()) {
                    if (atEnd) return false;
                    bool failed = false;
                    buffer = readRaw(512, failed);
                    at = 0;
                    if (buffer.empty()) {
                        atEnd = true;
                        return false;
                    }
                }
                c = buffer[at++];
                return true;
            };
            for (std::string& field : m_fields) {
                std::string line;
                char c = 0;
                for (size_t scanned = 0; scanned < MaxFieldLine && nextByte(c); ++scanned) {
                    if (c == '\r') break;
                    if (c != '\n') line += c;
                }
                line = Trim(line);
                field = line == "0" ? std::string() : DescrambleField(line);
            }
        }
        closeSource();
    }
    m_valid = true;
}

std::string WineryDetailsReader::WineryDetailsText(uint32_t offset) {
    ReadWineryDetails(offset);
    std::string text;
    auto addLine = [&text](std::string_view label, const std::string& value) {
        if (value.empty() || value == "n/a") return;
        text += label;
        text += value;
        text += LineEnd();
    };
    const auto& f = m_fields;
    addLine("", f[FieldTitle]);
    const std::string& a1 = f[FieldAddress1];
    const std::string& a2 = f[FieldAddress2];
    addLine("", a1 + (!a1.empty() && !a2.empty() ? "," : "") + a2);
    addLine("Phone: ", f[FieldPhone]);
    addLine("FAX: ", f[FieldFax]);
    addLine("Email: ", f[FieldEmail]);
    addLine("http: ", f[FieldWeb]);
    addLine("Winemaker: ", f[FieldWinemaker]);
    addLine("Established ", f[FieldEstablished]);
    addLine("Cases/year: ", f[FieldCasesPerYear]);
    addLine("Open: ", f[FieldOpen]);
    return text;
}

std::string WineryDetailsReader::WinerySentence(uint32_t detailsOffset, std::string_view wineryName,
                                                std::string_view regionName) {
    ReadWineryDetails(detailsOffset);
    const std::string& established = m_fields[FieldEstablished];
    const std::string prefix = established.empty() ? std::string() : "Established in " + established + ", ";
    // "AUS SA Barossa Valley" -> "Barossa Valley": the country and state words are dropped.
    const std::string region = dropFirstWord(dropFirstWord(regionName));
    if (region == "Unknown") return {};
    return prefix + std::string(wineryName) + " is a small winery in the " + region + " region." + LineEnd();
}

WineryDetailsTexts WineryDetailsReader::ShowWineryDetails(uint32_t offset) {
    WineryDetailsTexts texts;
    texts.details = WineryDetailsText(offset);
    texts.notes = ReadNotes(offset, detailsPath(), true, NotesFirst);
    return texts;
}

std::string WineryDetailsReader::ReadWineNotes(uint32_t offset, bool breakFlag, int notesOption) {
    const uint8_t selection = notesOption == OptionBriefNotes ? NotesFallback | 1 : NotesFallback | NotesWinemaker;
    return ReadNotes(offset, detailsPath(), breakFlag, selection);
}

std::string WineryDetailsReader::ReadTextBlock(size_t count, bool breakFlag) {
    if (!m_source.file.isOpen()) return {};
    const bool details = isDetails(m_source.path);
    // The whole block is read, even past a 0 byte, so that the next block starts where it should.
    bool failed = false;
    const std::string raw = readRaw(count, failed);
    const char* lineBreak = breakFlag && details ? "\r\n\r\n" : "\r\n";
    std::string text;
    text.reserve(raw.size() + raw.size() / 8);
    bool endedByZero = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            text += lineBreak;
        } else if (c == '\n') {
            // The LF of a CR LF pair is dropped; a lone LF (a notes file edited on a system that
            // ends lines with LF alone) is a line break of its own.
            if (i == 0 || raw[i - 1] != '\r') text += lineBreak;
        } else if (c == '\0') {
            // A text box would end the text here: the rest of the block is not shown.
            endedByZero = true;
            break;
        } else {
            text += c;
        }
    }
    if (!text.empty() && details && !endedByZero) text += LineEnd();
    // A block cut at a 0 byte held text, even when nothing before the 0 is shown.
    m_lastBlockCut = endedByZero && !raw.empty();
    if (failed) m_errors.ReportError(ErrRead, "Cannot read " + m_source.path);
    return text;
}

void WineryDetailsReader::readNotesBody(uint32_t offset, bool details, bool breakFlag, uint8_t selection,
                                        std::string& result) {
    // As for winery blocks, offset 0 in the details file means "no notes".
    if (details && offset == 0) return;
    if (offset != 0 && !seekTo(offset)) return;
    size_t length = 0;
    if (details) {
        uint16_t n = 0;
        if (!readU16(n)) return;
        length = n;
    } else {
        if (m_source.size > static_cast<uint64_t>(MaxNotesFileSize)) return;
        length = static_cast<size_t>(m_source.size);
    }
    result = ReadTextBlock(length, breakFlag);
    bool resultCut = m_lastBlockCut;

    const int which = selection & 0x0F;
    if (which == 0 || !details) return;
    std::string partaker, winemaker;
    bool partakerCut = false, winemakerCut = false;
    uint16_t n = 0;
    if (readU16(n)) {
        partaker = ReadTextBlock(n, breakFlag);
        partakerCut = m_lastBlockCut;
        if (readU16(n)) {
            winemaker = ReadTextBlock(n, breakFlag);
            winemakerCut = m_lastBlockCut;
        }
    }
    if (which == NotesPartaker) {
        result = partaker;
        resultCut = partakerCut;
    } else if (which == NotesWinemaker) {
        result = winemaker;
        resultCut = winemakerCut;
    }

    if ((selection & NotesFallback) && result.empty() && !resultCut) {
        if (winemaker.size() <= kFallbackLimit) {
            result = winemaker;
            return;
        }
        std::string cut = winemaker.substr(0, kFallbackKeep);
        for (size_t i = kFallbackKeep; i < winemaker.size() && winemaker[i] != ' '; ++i)
            cut += winemaker[i];
        if (selection != NotesWinemaker) cut += kMoreNotes + LineEnd();
        result = cut;
    }
}

std::string WineryDetailsReader::ReadNotes(uint32_t offset, const std::string& path, bool breakFlag,
                                           uint8_t selection) {
    std::string result;
    if (!openSource(path)) return result;
    readNotesBody(offset, isDetails(path), breakFlag, selection, result);
    closeSource();
    return result;
}
