/*
 * Builds reference records from field values, and a fixture that sets up a temporary program
 * directory whose Ref folder holds the paths of the seven reference files. The constructor
 * connects the error service to a recording dialog, fixes the clock and sets the current year.
 * writeSmallLibrary writes six of those files through writeNames and writeRecords. load reads
 * whatever is on disk at the time of the call into a new ReferenceDatabase.
 */
#include "RefFixture.h"

#include "base/FileIo.h"

RefName MakeRefName(const std::string& name) {
    RefName r;
    r.setName(name);
    return r;
}

RefWinery MakeRefWinery(const std::string& name, uint16_t regionIndex, uint32_t detailsOffset) {
    RefWinery w;
    w.setName(name);
    w.setRegionIndex(regionIndex);
    w.setDetailsOffset(detailsOffset);
    return w;
}

RefVintage MakeRefVintage(YearByte vintage, YearByte peak, uint8_t merit) {
    RefVintage v;
    v.setVintage(vintage);
    v.setPeak(peak);
    v.setMerit(merit);
    return v;
}

RefFixture::RefFixture() {
    errors.setDialog(&dialog);
    clock.set(DateTime{1999, 6, 15, 12, 0, 0, 0});
    Paths& p = env.paths;
    p.ProgramDir = dir.path();
    p.RefDir = dir.path() + "Ref/";
    CreateDir(p.RefDir);
    p.WineFile = p.RefDir + "AUSwine.ref";
    p.DetailsFile = p.RefDir + "AusWine.hxt";
    p.VintageFile = p.RefDir + "AUSVint.dat";
    p.LabelFile = p.RefDir + "AUSLabl.dat";
    p.VarietyFile = p.RefDir + "AUSType.dat";
    p.WineryFile = p.RefDir + "AusWiny.dat";
    p.RegionFile = p.RefDir + "AusRegn.dat";
    // The current year is set after DefaultSettings, so it is 1999 whatever DefaultSettings leaves
    // in those fields.
    env.DefaultSettings();
    setCurrentYear(1999);
}

// Both fields are kept in step; for 1999 the byte is -1.
void RefFixture::setCurrentYear(int year) {
    env.CurrentYear = year;
    env.CurrentYearByte = YearToByte(year);
}

void RefFixture::writeNames(const std::string& path, const std::vector<std::string>& names) {
    std::vector<RefName> records;
    for (const std::string& n : names)
        records.push_back(MakeRefName(n));
    writeRecords(path, records);
}

void RefFixture::writeSmallLibrary() {
    const Paths& p = env.paths;
    writeNames(p.LabelFile, {"Gravel", "Hill of Stone", "Bin 312"});
    writeNames(p.VarietyFile, {"Shiraz", "Cabernet Shiraz"});
    writeNames(p.RegionFile, {"AUS SA Barossa Valley", "AUS SA Eden Valley"});
    // Pendarra is given details offset 100, while Hollibek keeps the default of 0.
    writeRecords(p.WineryFile, std::vector<RefWinery>{MakeRefWinery("Pendarra", 1, 100), MakeRefWinery("Hollibek", 2)});
    // Slot 0 holds the library's newest year. Slots 1 to 3 belong to Gravel and slots 4 and 5 to
    // Hill of Stone, matching the first-vintage and count values set below.
    writeRecords(p.VintageFile, std::vector<RefVintage>{MakeRefVintage(-1, NoYear, 0), MakeRefVintage(-10, 10, 9),
                                                        MakeRefVintage(-8, 12, 8), MakeRefVintage(-5, 15, 9),
                                                        MakeRefVintage(-6, 5, 7), MakeRefVintage(-4, 8, 8)});
    RefWine gravel;
    gravel.setWineryIndex(1);
    gravel.setLabelIndex(1);
    gravel.setVarietyIndex(1);
    gravel.setFirstVintage(1);
    gravel.setVintageCount(3);
    gravel.setVintageAsValued(-5);
    gravel.setRating(9);
    gravel.setTypeFlags(WineRed);
    gravel.setValue(250.0f);
    gravel.setWineMerit(9);
    gravel.setReferenceYear(-1);
    // Hill of Stone starts as a copy of Gravel, so it shares the variety, rating, type, merit,
    // valued vintage and reference year. Only the winery, label, vintage range and value are
    // changed.
    RefWine hill = gravel;
    hill.setWineryIndex(2);
    hill.setLabelIndex(2);
    hill.setFirstVintage(4);
    hill.setVintageCount(2);
    hill.setValue(180.0f);
    writeRecords(p.WineFile, std::vector<RefWine>{gravel, hill});
}

// Each call builds an independent database from the files as they are at that moment, so a test
// can rewrite the files and load again.
std::unique_ptr<ReferenceDatabase> RefFixture::load() {
    auto db = std::make_unique<ReferenceDatabase>(env.paths, env.estimate(), errors);
    db->LoadReferenceDatabase();
    return db;
}
