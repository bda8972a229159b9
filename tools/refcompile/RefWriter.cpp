/*
 * Turns a Library into the bytes of its seven files and writes them. BuildFiles checks every
 * table's capacity first. It then appends fixed-size name and vintage records. Each winery gets a
 * details block: length-prefixed free text followed by 18 field lines, whose start offset goes
 * into the winery record. Each wine appends its three length-prefixed notes to the same details
 * string and records where they start. WriteLibrary runs BuildFiles and then WriteFiles, so
 * nothing is written when building fails.
 */
#include "RefWriter.h"

#include "base/Bytes.h"
#include "base/FileIo.h"
#include "base/Usefull.h"

#include <cerrno>
#include <cstring>

namespace refbuild {

namespace {

void appendName(std::string& out, std::string_view name) {
    // The record starts all zero, so every byte past the stored name stays zero in the 48-byte
    // slot.
    uint8_t record[RefNameSize] = {};
    bytes::setStr(record, 0, MaxNameLength, name);
    out.append(reinterpret_cast<const char*>(record), sizeof record);
}

// Little-endian, low byte first: 300 becomes 0x2C then 0x01. Only the low 16 bits survive, which
// appendText keeps true by capping the length.
void appendU16(std::string& out, size_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// Writes a u16 byte count and then the raw text with no terminator: "abc" becomes 03 00 'a' 'b'
// 'c'. On failure out is left unchanged.
bool appendText(std::string& out, std::string_view text, const std::string& what, std::string& error) {
    if (text.size() > MaxTextLength) {
        error = what + ": text of " + std::to_string(text.size()) + " bytes, at most " + std::to_string(MaxTextLength);
        return false;
    }
    appendU16(out, text.size());
    out += text;
    return true;
}

bool checkCount(size_t count, int max, const char* what, std::string& error) {
    if (count <= static_cast<size_t>(max)) return true;
    error = std::string("too many ") + what + " (" + std::to_string(count) + "; at most " + std::to_string(max) + ")";
    return false;
}

// Slots are 1-based. With count 3, slots 1 to 3 pass and 4 fails. 0 passes only when zeroAllowed,
// and negative slots always fail.
bool checkSlot(int slot, size_t count, bool zeroAllowed, const std::string& what, std::string& error) {
    if ((slot == 0 && zeroAllowed) || (slot >= 1 && static_cast<size_t>(slot) <= count)) return true;
    error = what + " slot " + std::to_string(slot) + " outside 1.." + std::to_string(count);
    return false;
}

} // namespace

const char* FieldStoreProblem(std::string_view value) {
    // Empty is fine because BuildFiles writes an empty field as "0" without scrambling it.
    if (value.empty()) return nullptr;
    if (value.size() > MaxFieldLength) return "is longer than 255 bytes";
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20) return "contains a line break or another control character";
    // The length and control-character checks run on the plain value; the blank and "0" checks
    // need the scrambled form the reader will see.
    const std::string stored = ScrambleText(value);
    if (Trim(stored) != stored)
        return "would lose its first or last character: its stored (scrambled) form begins or ends with a blank";
    if (stored == "0") return "is \"1\", whose stored (scrambled) form \"0\" reads back as an empty field";
    return nullptr;
}

bool BuildFiles(const Library& lib, Files& files, std::string& error) {
    // On a failure files may hold partly built content; WriteLibrary never writes it.
    files = {};
    // Capacities are checked before any byte is built; the vintage count includes slot 0.
    if (!checkCount(lib.labels.size(), MaxLabels, "labels", error) ||
        !checkCount(lib.varieties.size(), MaxVarieties, "varieties", error) ||
        !checkCount(lib.regions.size(), MaxRegions, "regions", error) ||
        !checkCount(lib.wineries.size(), MaxWineries, "wineries", error) ||
        !checkCount(lib.vintages.size(), MaxVintages, "vintages (slot 0 included)", error) ||
        !checkCount(lib.wines.size(), MaxWines, "wines", error))
        return false;
    if (lib.vintages.empty()) {
        error = "the vintage table needs its slot 0 record";
        return false;
    }

    for (const std::string& name : lib.labels)
        appendName(files.label, name);
    for (const std::string& name : lib.varieties)
        appendName(files.variety, name);
    for (const std::string& name : lib.regions)
        appendName(files.region, name);
    for (const Vintage& v : lib.vintages) {
        // Signed year and merit values are converted modulo 256, so -127 is stored as 0x81.
        const uint8_t record[RefVintageSize] = {static_cast<uint8_t>(v.vintage),
                                                static_cast<uint8_t>(v.peak),
                                                static_cast<uint8_t>(v.merit),
                                                v.gold,
                                                v.silver,
                                                v.bronze,
                                                v.trophies,
                                                v.alcohol};
        files.vintage.append(reinterpret_cast<const char*>(record), sizeof record);
    }

    std::string& details = files.details;
    // Because of the signature, no winery or wine offset can be 0.
    details = DetailsSignature;
    for (size_t i = 0; i < lib.wineries.size(); ++i) {
        const Winery& w = lib.wineries[i];
        const std::string what = "winery " + std::to_string(i + 1) + " \"" + w.name + "\"";
        if (!checkSlot(w.region, lib.regions.size(), false, what + ": region", error)) return false;
        // The offset is taken before the free text, so the reader finds the length prefix first
        // and then the 18 lines, each ended by CR LF.
        const auto offset = static_cast<uint32_t>(details.size());
        if (!appendText(details, w.freeText, what + " free text", error)) return false;
        for (int f = 0; f < WineryFieldCount; ++f) {
            const std::string& value = w.fields[static_cast<size_t>(f)];
            if (const char* problem = FieldStoreProblem(value)) {
                error = what + ": field " + std::to_string(f) + " \"" + value + "\" " + problem;
                return false;
            }
            details += value.empty() ? std::string("0") : ScrambleText(value);
            details += "\r\n";
        }
        // Layout: u16 region at 0, name in bytes 2 to 49, u32 details offset at 50; bytes 54 to 61
        // stay zero.
        uint8_t record[RefWinerySize] = {};
        bytes::setU16(record, 0, static_cast<uint16_t>(w.region));
        bytes::setStr(record, 2, MaxNameLength, w.name);
        bytes::setU32(record, 50, offset);
        files.winery.append(reinterpret_cast<const char*>(record), sizeof record);
    }

    for (size_t i = 0; i < lib.wines.size(); ++i) {
        const Wine& w = lib.wines[i];
        const std::string what = "wine " + std::to_string(i + 1);
        if (!checkSlot(w.winery, lib.wineries.size(), false, what + ": winery", error) ||
            !checkSlot(w.label, lib.labels.size(), true, what + ": label", error) ||
            !checkSlot(w.variety, lib.varieties.size(), true, what + ": variety", error))
            return false;
        // A wine may own 0 to 255 vintages. A non-empty range must start at slot 1 or later and
        // end within the table. With 30,000 records, first 29,995 and count 5 end at 30,000 and
        // pass, while count 6 fails.
        if (w.vintageCount < 0 || w.vintageCount > MaxVintagesPerWine ||
            (w.vintageCount > 0 &&
             (w.firstVintage < 1 || static_cast<size_t>(w.firstVintage) + w.vintageCount > lib.vintages.size()))) {
            error = what + ": vintages " + std::to_string(w.firstVintage) + " + " + std::to_string(w.vintageCount) +
                    " outside the vintage table";
            return false;
        }
        // Three notes add at most 3 × (65,535 + 2) bytes, so checking beforehand keeps the offset
        // and the whole block inside 32 bits.
        if (details.size() > UINT32_MAX - 3 * (MaxTextLength + 2)) {
            error = "details file grows past 4 GB";
            return false;
        }
        const auto notesOffset = static_cast<uint32_t>(details.size());
        if (!appendText(details, w.briefNotes, what + " brief notes", error) ||
            !appendText(details, w.partakerNotes, what + " partaker's notes", error) ||
            !appendText(details, w.winemakerNotes, what + " winemaker's notes", error))
            return false;

        // 32-byte record. The label id sits at odd offset 21, and bytes 24 to 31 stay zero. A wine
        // with no vintages stores first vintage 0 whatever firstVintage holds.
        uint8_t record[RefWineSize] = {};
        bytes::setU16(record, 0, static_cast<uint16_t>(w.winery));
        bytes::setU16(record, 2, static_cast<uint16_t>(w.label));
        bytes::setU16(record, 4, static_cast<uint16_t>(w.variety));
        bytes::setU16(record, 6, static_cast<uint16_t>(w.vintageCount ? w.firstVintage : 0));
        bytes::setU8(record, 8, static_cast<uint8_t>(w.vintageCount));
        bytes::setI8(record, 9, w.valuedVintage);
        bytes::setU8(record, 10, w.rating);
        bytes::setU8(record, 11, w.type);
        bytes::setF32(record, 12, w.value);
        bytes::setU32(record, 16, notesOffset);
        bytes::setU8(record, 20, w.merit);
        bytes::setU16(record, 21, w.labelId);
        bytes::setI8(record, 23, w.referenceYear);
        files.wine.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    return true;
}

// Files are written in the listed order and the loop stops at the first failure, so earlier files
// may already be replaced. The message uses the pending errno, or EIO when none is set.
bool WriteFiles(const Files& files, const std::string& dir, std::string& error) {
    std::string base = dir;
    if (!base.empty() && base.back() != '/') base += '/';
    const std::pair<const char*, const std::string*> outputs[] = {
        {LabelFileName, &files.label},     {VarietyFileName, &files.variety}, {WineryFileName, &files.winery},
        {RegionFileName, &files.region},   {VintageFileName, &files.vintage}, {WineFileName, &files.wine},
        {DetailsFileName, &files.details},
    };
    for (const auto& [name, content] : outputs) {
        IoStatus io;
        const std::string path = base + name;
        if (!WriteWholeFile(path, content->data(), content->size(), io)) {
            error = "cannot write " + path + ": " + std::strerror(io.pending() > 0 ? io.pending() : EIO);
            return false;
        }
    }
    return true;
}

bool WriteLibrary(const Library& library, const std::string& dir, std::string& error) {
    Files files;
    // Short-circuit evaluation means WriteFiles runs only after BuildFiles has succeeded.
    return BuildFiles(library, files, error) && WriteFiles(files, dir, error);
}

} // namespace refbuild
