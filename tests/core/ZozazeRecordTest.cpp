/*
 * Checks the on-disk cellar format. It covers the year-byte codec, the offset each record accessor
 * writes to inside a 510-byte record, how a WineEntry mirrors part of a record, which headers are
 * accepted, and how ReadZozazeImage and WriteZozazeImage move a 126-byte header plus its counted
 * records between memory and a byte image. Helpers build headers and images by hand, including
 * older formats whose records keep only a prefix of each of the five sections. That lets the
 * reader's placement and zero filling be compared with records built through the accessors. Tables
 * are pre-filled with 0xAA so any slot a read clears, or leaves alone, shows up.
 */
#include "records/ZozazeRecord.h"
#include "base/Bytes.h"
#include "base/YearByte.h"
#include "records/WineEntry.h"
#include "records/ZozazeHeader.h"
#include "store/ZozazeImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds a header that passes acceptable(): initialised, marked as the current format, then given
// the count; ImageOf and OldImageOf both start from it.
ZozazeHeader CurrentHeader(uint16_t count) {
    ZozazeHeader h;
    h.InitZozazeHeader();
    h.setCurrentFormat();
    h.setRecordCount(count);
    return h;
}

// A record with every section filled, different for each n.
ZozazeRecord SampleRecord(int n) {
    ZozazeRecord r;
    r.setRecordNumber(static_cast<uint16_t>(n));
    r.setWinery("Winery " + std::to_string(n));
    r.setLabel("Label " + std::to_string(n));
    r.setVariety("Shiraz");
    r.setRegion("AUS SA Barossa Valley");
    r.setWineryIndex(static_cast<uint16_t>(10 + n));
    r.setValue(20.5f + static_cast<float>(n));
    r.setNotesNumber(static_cast<uint32_t>(n));
    r.setReferenceYear(-1);
    // -5 + n gives vintages 1996, 1997, ... for n = 1, 2, ..., so each sample differs here too.
    r.setVintage(static_cast<YearByte>(-5 + n));
    r.setPeak(5);
    r.setMerit(8);
    r.setAlcohol(135);
    r.setQuantity(static_cast<uint16_t>(6 * n));
    r.setLocation("Rack " + std::to_string(n));
    r.setPrice(15.25f);
    StockHistoryEntry e;
    e.setDate("07 Mar 1999");
    e.setKind(HistoryAdded);
    e.setBottles(6);
    e.setAmount(15.25f);
    // Entries 0 and 9 fill the first and last 19-byte history slots, so the record's final bytes
    // are non-zero as well.
    r.setHistoryEntry(0, e);
    r.setHistoryEntry(9, e);
    return r;
}

// Lays the header bytes and then each record's full 510 bytes end to end, which is the current
// layout. The header's count is not checked against records.size(), so tests can append more
// records than are counted.
std::vector<uint8_t> ImageOf(const ZozazeHeader& h, const std::vector<ZozazeRecord>& records) {
    std::vector<uint8_t> image(h.bytes.begin(), h.bytes.end());
    for (const ZozazeRecord& r : records)
        image.insert(image.end(), r.bytes.begin(), r.bytes.end());
    return image;
}

// An image in an older format: each record written as the first sectionSizes[i] bytes of each
// section, one after the other.
std::vector<uint8_t> OldImageOf(const std::array<uint16_t, 5>& sectionSizes, const std::vector<ZozazeRecord>& records) {
    // The header count matches the records. The given section sizes replace the current ones and
    // their sum becomes the record size; for example {2, 192, 32, 8, 0} gives 234.
    ZozazeHeader h = CurrentHeader(static_cast<uint16_t>(records.size()));
    uint16_t total = 0;
    for (int s = 0; s < 5; ++s) {
        h.setSectionSize(s, sectionSizes[static_cast<size_t>(s)]);
        total = static_cast<uint16_t>(total + sectionSizes[static_cast<size_t>(s)]);
    }
    h.setRecordSize(total);
    std::vector<uint8_t> image(h.bytes.begin(), h.bytes.end());
    for (const ZozazeRecord& r : records)
        for (int s = 0; s < 5; ++s) {
            // Each piece is copied from the section's offset in the full record, so a short size
            // drops the section's tail and a size of 0 writes nothing for it.
            const auto start = r.bytes.begin() + ZozazeSectionOffsets[static_cast<size_t>(s)];
            image.insert(image.end(), start, start + sectionSizes[static_cast<size_t>(s)]);
        }
    return image;
}

// A table whose every byte is set, so that tests see which slots a read cleared.
std::unique_ptr<ZozazeTable> DirtyTable() {
    // Heap-allocated; every byte of every slot, slot 0 included, is set to 0xAA.
    auto t = std::make_unique<ZozazeTable>();
    for (ZozazeRecord& r : *t)
        r.bytes.fill(0xAA);
    return t;
}

} // namespace

// The cases pin the edges. 2126 and 1874 are the outermost years that map to year - 2000 (126 and
// -126), while 2127, 1873, 1872 and 0 give NoYear. Text is empty for NoYear and also for the bytes
// -126 and -100, so 1900 keeps a byte but prints nothing, while 1901 prints.
TEST(YearByte, EncodingBoundaries) {
    struct Case {
        int year;
        YearByte byte;
        const char* text;
    };
    const Case cases[] = {
        {2126, 126, "2126"}, {2127, NoYear, ""},  {1872, NoYear, ""}, {1873, NoYear, ""}, {1874, -126, ""},
        {1900, -100, ""},    {1901, -99, "1901"}, {1999, -1, "1999"}, {2000, 0, "2000"},  {0, NoYear, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(YearToByte(c.year), c.byte);
        EXPECT_EQ(YearByteText(YearToByte(c.year)), c.text);
        // Parsing a year's decimal text must give the same byte as YearToByte, even where that
        // byte's own text is empty, as for 1900.
        EXPECT_EQ(TextToYearByte(std::to_string(c.year)), c.byte);
    }
    // Empty or non-numeric text gives NoYear.
    EXPECT_EQ(TextToYearByte(""), NoYear);
    EXPECT_EQ(TextToYearByte("n/a"), NoYear);
}

// Every field at its offset of the file format: a record built through the accessors must equal
// one laid out by hand.
TEST(ZozazeRecord, FieldsSitAtTheirFileOffsets) {
    ZozazeRecord r;
    r.setRecordNumber(0x0102);
    r.setWinery("Pendarra");
    r.setLabel("Gravel");
    r.setVariety("Shiraz");
    r.setRegion("AUS SA Barossa Valley");
    r.setWineryIndex(0x0304);
    r.setLabelIndex(0x0506);
    r.setVarietyIndex(0x0708);
    r.setFirstVintage(0x090A);
    r.setVintageCount(11);
    r.setVintageAsValued(-5);
    r.setRating(7);
    r.setTypeFlags(WineRed | WineFortified);
    r.setValue(123.5f);
    r.setNotesNumber(0x00120013);
    r.setWineMerit(8);
    r.setLabelId(0x1415);
    r.setReferenceYear(-2);
    r.setVintage(-4);
    r.setPeak(6);
    r.setMerit(9);
    r.setGold(1);
    r.setSilver(2);
    r.setBronze(3);
    r.setTrophies(4);
    r.setAlcohol(125);
    r.setQuantity(0x1617);
    r.setBottlesPerCase(12);
    r.setOldReferenceYear(1998);
    r.setLocation("Cellar A");
    r.setBottleSize("750ml");
    r.setPurchased("01 Jan 1999");
    r.setPrice(42.25f);
    StockHistoryEntry e;
    e.setDate("02 Feb 1999");
    e.setKind(HistoryUncorked);
    e.setBottles(5);
    e.setAmount(30.0f);
    r.setHistoryEntry(0, e);
    e.setKind(HistoryModified);
    r.setHistoryEntry(9, e);
    r.setHistoryEntry(10, e); // ignored
    r.setHistoryEntry(-1, e); // ignored

    // The expected record starts zero-filled and gets each value at its offset through the byte
    // helpers. Bytes never written here, such as 218..225 and 240..241, must stay zero in r as
    // well.
    std::array<uint8_t, 510> x{};
    uint8_t* p = x.data();
    bytes::setU16(p, 0, 0x0102);
    // Text fields sit 48 bytes apart (2, 50, 98, 146), though each takes at most 47 characters.
    bytes::setStr(p, 2, 47, "Pendarra");
    bytes::setStr(p, 50, 47, "Gravel");
    bytes::setStr(p, 98, 47, "Shiraz");
    bytes::setStr(p, 146, 47, "AUS SA Barossa Valley");
    bytes::setU16(p, 194, 0x0304);
    bytes::setU16(p, 196, 0x0506);
    bytes::setU16(p, 198, 0x0708);
    bytes::setU16(p, 200, 0x090A);
    p[202] = 11;
    // A signed year byte is stored as its two's-complement byte, so -5 becomes 0xFB.
    p[203] = static_cast<uint8_t>(-5);
    p[204] = 7;
    p[205] = 9;
    bytes::setF32(p, 206, 123.5f);
    // The notes number is written as 32 bits, yet notesNumber() below reads back only 0x0013 of
    // it.
    bytes::setU32(p, 210, 0x00120013);
    p[214] = 8;
    bytes::setU16(p, 215, 0x1415);
    p[217] = static_cast<uint8_t>(-2);
    p[226] = static_cast<uint8_t>(-4);
    p[227] = 6;
    p[228] = 9;
    p[229] = 1;
    p[230] = 2;
    p[231] = 3;
    p[232] = 4;
    p[233] = 125;
    bytes::setU16(p, 234, 0x1617);
    bytes::setU16(p, 236, 12);
    bytes::setU16(p, 238, 1998);
    bytes::setStr(p, 242, 47, "Cellar A");
    bytes::setStr(p, 290, 12, "750ml");
    bytes::setStr(p, 303, 12, "01 Jan 1999");
    bytes::setF32(p, 316, 42.25f);
    // History entries are 19 bytes each from offset 320, so entry 9 starts at 491 and ends exactly
    // at 510. Within an entry, the date text is at +0, the kind at +13, the bottles at +14 and the
    // amount at +15.
    for (size_t at : {size_t{320}, size_t{320 + 9 * 19}}) {
        bytes::setStr(p, at, 12, "02 Feb 1999");
        // Entry 0 was stored with HistoryUncorked and entry 9 with HistoryModified; their kind
        // bytes are 2 and 3.
        p[at + 13] = at == 320 ? 2 : 3;
        p[at + 14] = 5;
        bytes::setF32(p, at + 15, 30.0f);
    }
    EXPECT_EQ(r.bytes, x);

    // notesNumber() sees only the low part, vintageAsAdded() reads the byte setVintageAsValued()
    // wrote, and index 10 gives an empty entry instead of reading past the record.
    EXPECT_EQ(r.notesNumber(), 0x0013);
    EXPECT_EQ(r.vintageAsAdded(), -5);
    EXPECT_EQ(r.historyEntry(9).kind(), HistoryModified);
    EXPECT_EQ(r.historyEntry(10).kind(), HistoryEmpty);
    EXPECT_EQ(r.historyEntry(0).date(), "02 Feb 1999");
}

// Sixty characters are cut to 47 and a 16-character bottle size to 12; neither spills into the
// field that follows it.
TEST(ZozazeRecord, LongTextsAreCutToTheirFields) {
    ZozazeRecord r = SampleRecord(1);
    r.setWinery(std::string(60, 'W'));
    r.setBottleSize("1.5 litre magnum");
    EXPECT_EQ(r.winery(), std::string(47, 'W'));
    EXPECT_EQ(r.label(), "Label 1"); // the next field is untouched
    EXPECT_EQ(r.bottleSize(), "1.5 litre ma");
    EXPECT_EQ(r.purchased(), "");
}

// The line is the vintage text, winery, label and variety joined by single spaces, with the region
// left out. An empty year text (NoYear, or -100, which prints as nothing) still leaves its
// separating space, and so does an empty label.
TEST(ZozazeRecord, DisplayLine) {
    struct Case {
        YearByte vintage;
        const char* label;
        const char* line;
    };
    const Case cases[] = {
        {5, "Gravel", "2005 Pendarra Gravel Shiraz"},
        {-1, "Gravel", "1999 Pendarra Gravel Shiraz"},
        {NoYear, "Gravel", " Pendarra Gravel Shiraz"},
        {-100, "Gravel", " Pendarra Gravel Shiraz"},
        {5, "", "2005 Pendarra  Shiraz"},
    };
    for (const Case& c : cases) {
        ZozazeRecord r;
        r.setWinery("Pendarra");
        r.setLabel(c.label);
        r.setVariety("Shiraz");
        r.setRegion("ignored");
        r.setVintage(c.vintage);
        EXPECT_EQ(r.displayLine(), c.line);
    }
}

// CopyRecordToWineEntry places record bytes from offset 2 at the entry's start, so every shared
// field reads alike and the winery and vintage reference blocks match byte for byte. Entry bytes
// from WineEntrySharedSize on keep the 0x5A they had.
TEST(WineEntry, SharesRecordBytesShiftedByTwo) {
    const ZozazeRecord r = SampleRecord(3);
    WineEntry e;
    e.bytes.fill(0x5A);
    CopyRecordToWineEntry(r, e);
    EXPECT_EQ(e.winery(), "Winery 3");
    EXPECT_EQ(e.label(), "Label 3");
    EXPECT_EQ(e.variety(), "Shiraz");
    EXPECT_EQ(e.region(), "AUS SA Barossa Valley");
    EXPECT_EQ(e.wineryIndex(), 13);
    EXPECT_EQ(e.value(), 23.5f);
    // -5 + 3 from SampleRecord(3).
    EXPECT_EQ(e.vintage(), -2);
    EXPECT_EQ(e.peak(), 5);
    EXPECT_EQ(e.alcohol(), 135);
    EXPECT_EQ(e.refWine().bytes, r.refWine().bytes);
    EXPECT_EQ(e.refVintage().bytes, r.refVintage().bytes);
    // Past the shared bytes the entry keeps what it had.
    for (size_t i = WineEntrySharedSize; i < WineEntrySize; ++i)
        ASSERT_EQ(e.bytes[i], 0x5A) << i;

    // And back: only record bytes 2..233 change.
    WineEntry other;
    // other starts as a default entry, so its label is empty and copying it back clears the
    // record's label.
    other.setWinery("Hollibek");
    other.setVintage(-8);
    RefWinery winery;
    winery.setName("Hollibek");
    winery.setDetailsOffset(4321);
    other.setRefWinery(winery);
    other.setStock(99);
    ZozazeRecord back = SampleRecord(3);
    CopyWineEntryToRecord(other, back);
    EXPECT_EQ(back.winery(), "Hollibek");
    EXPECT_EQ(back.label(), "");
    EXPECT_EQ(back.vintage(), -8);
    // Bytes 0..1 lie before the shared range, so the number SampleRecord(3) set stays.
    EXPECT_EQ(back.recordNumber(), 3);
    EXPECT_EQ(back.quantity(), 18); // section 5 is kept, the entry's winery record is not copied
    EXPECT_EQ(back.location(), "Rack 3");
    // The refWinery block lies at entry byte 282 and beyond, with its details offset stored there
    // as 32 bits, outside what is copied.
    EXPECT_EQ(bytes::u32(other.bytes.data(), 282), 4321u);
}

// Each case changes one field of a valid header. The signature must match case exactly, and
// bytes[0], its length, must be 6. A count of 1000 passes and 1001 fails; record size 511 fails
// and 234 passes. Section sizes over 2, 192, 32, 8 and 276 fail, while section five may be 0. The
// header size and byte 45 are not checked.
TEST(ZozazeHeader, Checks) {
    struct Case {
        const char* name;
        std::function<void(ZozazeHeader&)> change;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"fresh", [](ZozazeHeader&) {}, true},
        {"lower case", [](ZozazeHeader& h) { h.setSignature("zozaze"); }, false},
        {"upper case", [](ZozazeHeader& h) { h.setSignature("ZOZAZE"); }, false},
        {"length byte 7", [](ZozazeHeader& h) { h.bytes[0] = 7; }, false},
        {"length byte 5", [](ZozazeHeader& h) { h.bytes[0] = 5; }, false},
        {"length byte 200", [](ZozazeHeader& h) { h.bytes[0] = 200; }, false},
        {"count 1000", [](ZozazeHeader& h) { h.setRecordCount(1000); }, true},
        {"count 1001", [](ZozazeHeader& h) { h.setRecordCount(1001); }, false},
        {"record size 511", [](ZozazeHeader& h) { h.setRecordSize(511); }, false},
        {"record size 234", [](ZozazeHeader& h) { h.setRecordSize(234); }, true},
        {"section 1 size 3", [](ZozazeHeader& h) { h.setSectionSize(0, 3); }, false},
        {"section 2 size 193", [](ZozazeHeader& h) { h.setSectionSize(1, 193); }, false},
        {"section 3 size 33", [](ZozazeHeader& h) { h.setSectionSize(2, 33); }, false},
        {"section 4 size 9", [](ZozazeHeader& h) { h.setSectionSize(3, 9); }, false},
        {"section 5 size 277", [](ZozazeHeader& h) { h.setSectionSize(4, 277); }, false},
        {"section 5 size 0", [](ZozazeHeader& h) { h.setSectionSize(4, 0); }, true},
        {"header size and notice unchecked",
         [](ZozazeHeader& h) {
             h.setHeaderSize(7);
             h.bytes[45] = 255;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZozazeHeader h = CurrentHeader(2);
        c.change(h);
        EXPECT_EQ(h.acceptable(), c.accepted);

        // A rejected header loads nothing and leaves the open cellar as it was.
        std::vector<ZozazeRecord> records(h.recordCount(), SampleRecord(1));
        auto slots = DirtyTable();
        ZozazeHeader loaded = CurrentHeader(0);
        const ZozazeImageError err = ReadZozazeImage(ImageOf(h, records), loaded, *slots);
        if (c.accepted) {
            // An accepted header may still fail later for other reasons, so only a Header error is
            // ruled out here.
            EXPECT_NE(err, ZozazeImageError::Header);
        } else {
            EXPECT_EQ(err, ZozazeImageError::Header);
            // loaded went in as CurrentHeader(0) and must come out unchanged, and slot 1 must
            // still hold 0xAA.
            EXPECT_EQ(loaded.bytes, CurrentHeader(0).bytes);
            EXPECT_EQ((*slots)[1].bytes[0], 0xAA);
        }
    }
}

// Slot 0 is never filled; the writer takes slots 1 up to the header's count.
TEST(ZozazeImage, WriteThenReadGivesTheSameRecords) {
    auto slots = std::make_unique<ZozazeTable>();
    for (int n = 1; n <= 3; ++n)
        (*slots)[static_cast<size_t>(n)] = SampleRecord(n);
    (*slots)[4] = SampleRecord(4); // beyond the count: not written

    // A header read from an older file is written in the current format.
    ZozazeHeader h = CurrentHeader(3);
    // Section five 0 and record size 234 describe the old 234-byte layout. After writing, h itself
    // must be current with formatMark 1, and its bytes must start the image.
    h.setSectionSize(4, 0);
    h.setRecordSize(234);
    h.setFormatMark(0);
    const std::vector<uint8_t> image = WriteZozazeImage(h, *slots);
    // 126 header bytes, then three records of 510.
    ASSERT_EQ(image.size(), 126u + 3 * 510);
    EXPECT_TRUE(h.currentFormat());
    EXPECT_EQ(h.formatMark(), 1);
    EXPECT_TRUE(std::equal(h.bytes.begin(), h.bytes.end(), image.begin()));

    ZozazeHeader readHeader;
    auto readSlots = DirtyTable();
    // Reading clears every slot it does not load, so the dirty slots 0 and 4 become default
    // records.
    ASSERT_EQ(ReadZozazeImage(image, readHeader, *readSlots), ZozazeImageError::None);
    EXPECT_EQ(readHeader.bytes, h.bytes);
    for (size_t n = 1; n <= 3; ++n)
        EXPECT_EQ((*readSlots)[n].bytes, (*slots)[n].bytes) << n;
    EXPECT_EQ((*readSlots)[4].bytes, ZozazeRecord{}.bytes);
    EXPECT_EQ((*readSlots)[0].bytes, ZozazeRecord{}.bytes);
}

// With count 0 the image is just the 126-byte header.
TEST(ZozazeImage, EmptyCellarIsHeaderOnly) {
    auto slots = std::make_unique<ZozazeTable>();
    ZozazeHeader h = CurrentHeader(0);
    EXPECT_EQ(WriteZozazeImage(h, *slots).size(), 126u);
}

// The image carries two records but the header counts one. The second is not loaded, and slot 2 is
// cleared rather than kept.
TEST(ZozazeImage, OldBytesAfterTheLastRecordAreIgnored) {
    ZozazeHeader h = CurrentHeader(1);
    std::vector<uint8_t> image = ImageOf(h, {SampleRecord(1), SampleRecord(2)});
    ZozazeHeader readHeader;
    auto slots = DirtyTable();
    ASSERT_EQ(ReadZozazeImage(image, readHeader, *slots), ZozazeImageError::None);
    EXPECT_EQ(readHeader.recordCount(), 1);
    EXPECT_EQ((*slots)[1].bytes, SampleRecord(1).bytes);
    EXPECT_EQ((*slots)[2].bytes, ZozazeRecord{}.bytes);
}

// Sizes {2, 192, 32, 8, 0} give 234-byte records with no section five. All stock data (quantity,
// location, price and the ten history entries) reads as zero or empty, while the earlier sections
// survive, and the header keeps the old layout.
TEST(ZozazeImage, OldFormatWithoutStockSection) {
    const std::vector<ZozazeRecord> records = {SampleRecord(1), SampleRecord(2)};
    const std::vector<uint8_t> image = OldImageOf({2, 192, 32, 8, 0}, records);
    ASSERT_EQ(image.size(), 126u + 2 * 234);
    ZozazeHeader h;
    auto slots = DirtyTable();
    ASSERT_EQ(ReadZozazeImage(image, h, *slots), ZozazeImageError::None);
    EXPECT_FALSE(h.currentFormat());
    EXPECT_EQ(h.recordCount(), 2);
    for (size_t n = 1; n <= 2; ++n) {
        const ZozazeRecord& r = (*slots)[n];
        EXPECT_EQ(r.recordNumber(), n);
        EXPECT_EQ(r.winery(), "Winery " + std::to_string(n));
        EXPECT_EQ(r.value(), records[n - 1].value());
        EXPECT_EQ(r.vintage(), records[n - 1].vintage());
        EXPECT_EQ(r.alcohol(), 135);
        EXPECT_EQ(r.quantity(), 0);
        EXPECT_EQ(r.location(), "");
        EXPECT_EQ(r.price(), 0.0f);
        for (int i = 0; i < StockHistoryLength; ++i)
            EXPECT_EQ(r.historyEntry(i).bytes, StockHistoryEntry{}.bytes);
    }
}

// Each piece lands at its section's start and the rest of the section stays zero, whatever
// section is short.
TEST(ZozazeImage, OldFormatsPlaceEverySection) {
    // Each format shortens or drops one section: section two to 96, section one to 0, section
    // three to 24, section four to 4. Section five is sized 0, 276, 100 or 86 alongside.
    const std::array<uint16_t, 5> formats[] = {
        {2, 192, 32, 8, 0}, {2, 96, 32, 8, 276}, {0, 192, 32, 8, 276}, {2, 192, 24, 8, 100}, {2, 192, 32, 4, 86},
    };
    const std::vector<ZozazeRecord> records = {SampleRecord(1), SampleRecord(2), SampleRecord(3)};
    for (const auto& sizes : formats) {
        SCOPED_TRACE(::testing::PrintToString(sizes));
        ZozazeHeader h;
        auto slots = DirtyTable();
        ASSERT_EQ(ReadZozazeImage(OldImageOf(sizes, records), h, *slots), ZozazeImageError::None);
        for (size_t n = 1; n <= records.size(); ++n) {
            // The expected record is the original with each section zeroed from its start plus its
            // stored size up to the next section's start, or to the record end.
            ZozazeRecord expected = records[n - 1];
            for (size_t s = 0; s < 5; ++s) {
                const size_t end = s + 1 < 5 ? ZozazeSectionOffsets[s + 1] : ZozazeRecordSize;
                std::fill(expected.bytes.begin() + ZozazeSectionOffsets[s] + sizes[s], expected.bytes.begin() + end, 0);
            }
            EXPECT_EQ((*slots)[n].bytes, expected.bytes) << n;
        }
    }
}

// With no records, any section sizes, all zeros included, load as an empty cellar and clear slot
// 1.
TEST(ZozazeImage, EmptyCellarWithAnySectionSizes) {
    const std::array<uint16_t, 5> formats[] = {{0, 0, 0, 0, 0}, {2, 0, 32, 0, 276}, {2, 192, 32, 8, 276}};
    for (const auto& sizes : formats) {
        SCOPED_TRACE(::testing::PrintToString(sizes));
        std::vector<uint8_t> image = OldImageOf(sizes, {});
        ZozazeHeader h;
        auto slots = DirtyTable();
        EXPECT_EQ(ReadZozazeImage(image, h, *slots), ZozazeImageError::None);
        EXPECT_EQ(h.recordCount(), 0);
        EXPECT_EQ((*slots)[1].bytes, ZozazeRecord{}.bytes);
    }
}

// Records that take no bytes at all cannot come from any format: such a header is damaged.
TEST(ZozazeImage, RecordsWithoutBytesAreRejected) {
    std::vector<uint8_t> image = OldImageOf({0, 0, 0, 0, 0}, {});
    // Offset 13 holds the record count; 5 records with every section size 0 means records of zero
    // bytes.
    bytes::setU16(image.data(), 13, 5);
    ZozazeHeader h;
    auto slots = DirtyTable();
    EXPECT_EQ(ReadZozazeImage(image, h, *slots), ZozazeImageError::Header);
}

// Images shorter than the 126-byte header give ShortHeader and leave the passed header untouched.
// Longer but incomplete images give Truncated, and the header's count drops to the whole records
// read. For example, 126 + 510 + 509 holds one full record and one a byte short, so 1 loads; slots
// not loaded are cleared.
TEST(ZozazeImage, ShortFiles) {
    const ZozazeHeader h = CurrentHeader(3);
    const std::vector<uint8_t> full = ImageOf(h, {SampleRecord(1), SampleRecord(2), SampleRecord(3)});

    struct Case {
        size_t size;
        ZozazeImageError error;
        int loaded;
    };
    const Case cases[] = {
        {0, ZozazeImageError::ShortHeader, 0},
        {125, ZozazeImageError::ShortHeader, 0},
        {126, ZozazeImageError::Truncated, 0},
        {126 + 510 + 509, ZozazeImageError::Truncated, 1},
        {126 + 2 * 510 + 1, ZozazeImageError::Truncated, 2},
        {full.size(), ZozazeImageError::None, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ZozazeHeader readHeader = CurrentHeader(0);
        const ZozazeHeader before = readHeader;
        auto slots = DirtyTable();
        // A span over the first c.size bytes of full, so each case reads a cut image.
        const std::span<const uint8_t> image(full.data(), c.size);
        ASSERT_EQ(ReadZozazeImage(image, readHeader, *slots), c.error);
        if (c.error == ZozazeImageError::ShortHeader) {
            EXPECT_EQ(readHeader.bytes, before.bytes);
            continue;
        }
        EXPECT_EQ(readHeader.recordCount(), c.loaded);
        for (int n = 1; n <= 3; ++n) {
            const auto& slot = (*slots)[static_cast<size_t>(n)];
            EXPECT_EQ(slot.bytes, n <= c.loaded ? SampleRecord(n).bytes : ZozazeRecord{}.bytes) << n;
        }
    }

    // An older format is cut off the same way.
    const std::vector<uint8_t> old = OldImageOf({2, 192, 32, 8, 0}, {SampleRecord(1), SampleRecord(2)});
    // Two 234-byte records less one byte: the first loads and the second is cut.
    ZozazeHeader oldHeader;
    auto slots = DirtyTable();
    EXPECT_EQ(ReadZozazeImage(std::span<const uint8_t>(old.data(), old.size() - 1), oldHeader, *slots),
              ZozazeImageError::Truncated);
    EXPECT_EQ(oldHeader.recordCount(), 1);
    EXPECT_EQ((*slots)[1].winery(), "Winery 1");
}
