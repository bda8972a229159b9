/*
 * Builds a made-up Library that fills every table to its limit and hands it to WriteLibrary. All
 * random choices come from one std::mt19937 with a fixed seed, so every run draws the same values.
 * Zero-padded numbered names keep sorted order the same as numeric order. prose fills free texts
 * and notes from a fixed word list.
 */
#include "RefGenerator.h"

#include "base/YearByte.h"

#include <cstdio>
#include <random>

namespace refbuild {

namespace {

constexpr const char* kStates[] = {"SA", "VIC", "NSW", "WA", "TAS", "QLD"};
constexpr const char* kWords[] = {"rich",   "plum",    "cherry", "oak",     "spice",  "long",   "finish", "soft",
                                  "tannin", "berry",   "earthy", "bright",  "acid",   "cedar",  "mint",   "dark",
                                  "fruit",  "elegant", "dense",  "savoury", "floral", "citrus", "honey",  "toast"};

// Zero-pads n to width: numbered("Label ", 7) gives "Label 0007" and numbered(" Region ", 5, 3)
// gives " Region 005". Wider numbers print in full.
std::string numbered(const char* prefix, int n, int width = 4) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%0*d", prefix, width, n);
    return buf;
}

// Text of roughly `length` bytes in sentences, with a line break every few sentences.
std::string prose(std::mt19937& rng, size_t length) {
    std::string text;
    int sentence = 0;
    // The loop stops once the length is reached, so the text can overshoot by up to one sentence.
    // Every third sentence ends with CR LF and the others with a blank.
    while (text.size() < length) {
        const int words = 4 + static_cast<int>(rng() % 8);
        std::string s;
        for (int w = 0; w < words; ++w) {
            s += (w ? " " : "");
            s += kWords[rng() % std::size(kWords)];
        }
        // Every word in the list is lower case, so this capitalises the sentence's first letter.
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
        text += s + ".";
        text += (++sentence % 3 == 0) ? "\r\n" : " ";
    }
    // Strips the final blank or CR LF so no text ends in a separator.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

Library MakeFullCapacityLibrary() {
    std::mt19937 rng(20240601u);
    Library lib;
    for (int i = 1; i <= MaxRegions; ++i)
        lib.regions.push_back(std::string("AUS ") + kStates[i % 6] + numbered(" Region ", i, 3));
    for (int i = 1; i <= MaxLabels; ++i)
        lib.labels.push_back(numbered("Label ", i));
    for (int i = 1; i <= MaxVarieties; ++i)
        lib.varieties.push_back(numbered("Variety ", i));

    for (int i = 1; i <= MaxWineries; ++i) {
        Winery w;
        w.name = numbered("Winery ", i);
        // Wineries cycle through the regions: wineries 1 to 100 get regions 1 to 100, and winery
        // 101 starts again at region 1.
        w.region = (i - 1) % MaxRegions + 1;
        w.freeText = prose(rng, 150 + rng() % 500);
        // Fields 1, 7, 9 to 12 and 17 stay empty and are stored as "0".
        auto& f = w.fields;
        f[0] = w.name + " Estate";
        f[2] = std::to_string(1 + rng() % 300) + " Vine Road";
        f[3] = numbered("Town ", i) + " " + kStates[i % 6] + " " + std::to_string(5000 + i % 900);
        f[4] = numbered("08 8500 ", i);
        f[5] = numbered("08 8501 ", i);
        f[6] = numbered("cellar@winery", i) + ".example";
        f[8] = numbered("Winemaker ", i);
        f[13] = std::to_string(1840 + rng() % 180);
        f[14] = std::to_string(1000 * (1 + rng() % 200));
        f[15] = (i % 4) ? "Daily 10am to 5pm" : "n/a";
        f[16] = numbered("www.winery", i) + ".example";
        lib.wineries.push_back(std::move(w));
    }

    // Slot 0 carries the newest vintage year; 4,999 wines of 6 vintages and one of 5 fill the rest.
    constexpr int kNewest = 2024;
    Vintage first;
    first.vintage = YearToByte(kNewest);
    lib.vintages.push_back(first);
    for (int i = 0; i < MaxWines; ++i) {
        Wine w;
        // Wines 0 to 2 go to winery 1, wines 3 and 4 to winery 2, and wine 4,999 to winery 2,000.
        // Each winery gets two or three wines.
        w.winery = i * MaxWineries / MaxWines + 1;
        w.label = i + 1;
        // 7919 shares no factor with 5,000, so each variety is used exactly once. Wine 1 gets
        // (7919 mod 5000) + 1 = 2,920.
        w.variety = static_cast<int>((static_cast<long>(i) * 7919) % MaxVarieties) + 1;
        w.type = static_cast<uint8_t>(1u << (rng() % 4));
        w.rating = static_cast<uint8_t>(70 + rng() % 30);
        w.merit = (i % 3) ? static_cast<uint8_t>(70 + rng() % 30) : 0;
        w.value = static_cast<float>(1000 + rng() % 49000) / 100.0f;
        w.labelId = static_cast<uint16_t>(i + 1);
        w.referenceYear = YearToByte(2023);
        // Newest years step back through 2024 to 2017 in a cycle of eight wines.
        const int newest = kNewest - i % 8;
        // 4,999 × 6 + 5 = 29,999 records, plus slot 0, gives exactly MaxVintages.
        const int count = i == MaxWines - 1 ? 5 : 6;
        w.valuedVintage = YearToByte(newest - 1);
        // Taken before the pushes, so the ranges follow each other from slot 1 with no gaps.
        w.firstVintage = static_cast<int>(lib.vintages.size());
        w.vintageCount = count;
        // Counting k down pushes the years oldest first, ending with the newest.
        for (int k = count - 1; k >= 0; --k) {
            Vintage v;
            v.vintage = YearToByte(newest - k);
            v.peak = YearToByte(newest - k + 5 + static_cast<int>(rng() % 10));
            // About one vintage in four gets merit 0; the rest get 70 to 100.
            v.merit = static_cast<int8_t>((rng() % 4) ? 70 + rng() % 31 : 0);
            v.gold = static_cast<uint8_t>(rng() % 3);
            v.silver = static_cast<uint8_t>(rng() % 4);
            v.bronze = static_cast<uint8_t>(rng() % 5);
            v.trophies = static_cast<uint8_t>(rng() % 8 == 0);
            // 115 to 150 tenths, that is 11.5% to 15.0%.
            v.alcohol = static_cast<uint8_t>(115 + rng() % 36);
            lib.vintages.push_back(v);
        }
        w.briefNotes = (i % 5) ? prose(rng, 60 + rng() % 100) : std::string();
        w.partakerNotes = prose(rng, 80 + rng() % 150);
        w.winemakerNotes = prose(rng, 150 + rng() % 500);
        lib.wines.push_back(std::move(w));
    }
    return lib;
}

bool GenerateReferenceLibrary(const std::string& dir, std::string& error) {
    return WriteLibrary(MakeFullCapacityLibrary(), dir, error);
}

} // namespace refbuild
