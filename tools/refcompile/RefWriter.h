#pragma once
// The in-memory form of a reference library and the writer of its seven files: the six fixed-record
// tables and the details file. Both the compiler of the shipped library and the generator of the
// full-capacity test library build a RefLibrary and hand it here, so the byte layout lives in one place.
//
// Texts are Windows-1252 bytes. Slot numbers are 1-based as in the files (0 = none), except vintages,
// whose table starts at slot 0 with the record that carries the library's newest vintage year.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace refbuild {

inline constexpr size_t RefNameSize = 48;
inline constexpr size_t RefWinerySize = 62;
inline constexpr size_t RefVintageSize = 8;
inline constexpr size_t RefWineSize = 32;

inline constexpr int MaxLabels = 5000;
inline constexpr int MaxVarieties = 5000;
inline constexpr int MaxWineries = 2000;
inline constexpr int MaxRegions = 100;
inline constexpr int MaxVintages = 30000; // slot 0 included
inline constexpr int MaxWines = 5000;
inline constexpr int MaxVintagesPerWine = 255;

inline constexpr size_t MaxNameLength = 47;    // string[47]: longer names are cut
inline constexpr size_t MaxFieldLength = 255;  // one winery field line
inline constexpr size_t MaxTextLength = 65535; // a free text or note text (u16 length)
inline constexpr int WineryFieldCount = 18;

// Type flags of a wine.
inline constexpr uint8_t TypeRed = 1, TypeWhite = 2, TypeSparkling = 4, TypeFortified = 8;

// File names in the output directory.
inline constexpr const char* WineFileName = "AUSwine.ref";
inline constexpr const char* VintageFileName = "AUSVint.dat";
inline constexpr const char* LabelFileName = "AUSLabl.dat";
inline constexpr const char* VarietyFileName = "AUSType.dat";
inline constexpr const char* WineryFileName = "AusWiny.dat";
inline constexpr const char* RegionFileName = "AusRegn.dat";
inline constexpr const char* DetailsFileName = "AusWine.hxt";

// The first line of the details file. It also keeps every block away from offset 0, which the
// details reader takes as "no block".
inline constexpr std::string_view DetailsSignature = "The Vintaro Zozaze reference details\r\n";

struct Winery {
    std::string name;
    int region = 0;       // slot in regions
    std::string freeText; // lines ended by CR LF
    // 0 title, 2 and 3 address, 4 phone, 5 fax, 6 e-mail, 8 winemaker, 13 established, 14 cases per
    // year, 15 opening hours, 16 web address; the others are not shown. Empty = no value.
    std::array<std::string, WineryFieldCount> fields;
};

struct Vintage {
    int8_t vintage = -127; // YearByte
    int8_t peak = -127;    // YearByte
    int8_t merit = 0;
    uint8_t gold = 0, silver = 0, bronze = 0, trophies = 0;
    uint8_t alcohol = 0; // tenths of a percent
};

struct Wine {
    int winery = 0, label = 0, variety = 0; // slots
    int firstVintage = 0;                   // slot of the first vintage (from 1), 0 with no vintages
    int vintageCount = 0;
    int8_t valuedVintage = -127; // YearByte
    uint8_t rating = 0;
    uint8_t type = 0;
    float value = 0;
    uint8_t merit = 0;
    uint16_t labelId = 0;
    int8_t referenceYear = -127; // YearByte
    std::string briefNotes, partakerNotes, winemakerNotes;
};

struct Library {
    std::vector<std::string> labels, varieties, regions; // slot i + 1
    std::vector<Winery> wineries;                        // slot i + 1
    std::vector<Vintage> vintages;                       // slot i, slot 0 the newest-year record
    std::vector<Wine> wines;                             // slot i + 1
};

struct Files {
    std::string wine, vintage, label, variety, winery, region, details;
};

// Why a winery field could not be stored so that the details reader gives it back unchanged, or
// nullptr when it can. The reader trims the stored (scrambled) line and takes "0" as empty, so the
// scrambled form must neither begin nor end with a blank or control character nor be "0".
const char* FieldStoreProblem(std::string_view value);

// Lays out the seven files. Fails with a message when the library breaks a capacity, an index points
// outside its table, a text is too long or a field cannot be stored.
bool BuildFiles(const Library& library, Files& files, std::string& error);
// Writes the files into dir (which must exist), each replaced whole.
bool WriteFiles(const Files& files, const std::string& dir, std::string& error);
bool WriteLibrary(const Library& library, const std::string& dir, std::string& error);

} // namespace refbuild
