/*
 * Turns wine descriptions into reference records and builds a cellar store whose lists draw into
 * recording grids. LibraryBuilder keeps labels, varieties, regions and wineries in 1-based slot
 * lists and keeps the vintages in one flat list; each wine records where its vintages start in
 * that list. write hands the finished lists to the RefFixture writers. ListsWorld writes and loads
 * the small library, then connects the grids and the status line to the lists. Tests then fill
 * slots with putRecords or createCellar and collect dialogs with takeErrors.
 */
#include "ListsFixture.h"

#include "base/FileIo.h"

// Returns the 1-based slot of name, appending the name if it is not there yet, so a name is never
// stored twice. For example, with {"Shiraz"}, "Shiraz" gives 1, while "Merlot" is appended and
// gives 2.
int LibraryBuilder::slotOf(std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i) + 1;
    names.push_back(name);
    return static_cast<int>(names.size());
}

int LibraryBuilder::addWine(const std::string& winery, const std::string& label, const std::string& variety,
                            const std::string& region, uint8_t type, uint8_t rating, float value,
                            const std::vector<Vintage>& vintages) {
    // The first wine added seeds slot 0 with latestYear and no peak, so its own vintages begin at
    // index 1.
    if (m_vintages.empty()) {
        RefVintage newest;
        newest.setVintage(YearToByte(latestYear));
        newest.setPeak(NoYear);
        m_vintages.push_back(newest);
    }
    // The region slot is taken even for a winery that already exists. A new region name is
    // therefore added to the region list, while the existing winery keeps the region it was first
    // given.
    const int regionSlot = slotOf(m_regions, region);
    int winerySlot = 0;
    for (size_t i = 0; i < m_wineryNames.size(); ++i)
        if (m_wineryNames[i] == winery) winerySlot = static_cast<int>(i) + 1;
    if (winerySlot == 0) {
        m_wineryNames.push_back(winery);
        m_wineries.push_back(MakeRefWinery(winery, static_cast<uint16_t>(regionSlot)));
        winerySlot = static_cast<int>(m_wineries.size());
    }

    RefWine w;
    w.setWineryIndex(static_cast<uint16_t>(winerySlot));
    w.setLabelIndex(static_cast<uint16_t>(slotOf(m_labels, label)));
    w.setVarietyIndex(static_cast<uint16_t>(slotOf(m_varieties, variety)));
    // The first-vintage index is the size of the vintage list before this wine's vintages are
    // appended. After the seed and a wine with three vintages, the next wine starts at 4.
    w.setFirstVintage(static_cast<uint16_t>(m_vintages.size()));
    w.setVintageCount(static_cast<uint8_t>(vintages.size()));
    // With no vintages the wine is valued with NoYear; otherwise it is valued for the first
    // vintage given.
    w.setVintageAsValued(vintages.empty() ? NoYear : YearToByte(vintages.front().year));
    w.setRating(rating);
    w.setTypeFlags(type);
    w.setValue(value);
    w.setReferenceYear(YearToByte(currentYear));
    for (const Vintage& v : vintages) {
        RefVintage r;
        // A year or peak of 0 becomes NoYear and is never passed to YearToByte.
        r.setVintage(v.year ? YearToByte(v.year) : NoYear);
        r.setPeak(v.peak ? YearToByte(v.peak) : NoYear);
        r.setMerit(static_cast<uint8_t>(v.merit));
        r.setGold(static_cast<uint8_t>(v.gold));
        r.setSilver(static_cast<uint8_t>(v.silver));
        r.setBronze(static_cast<uint8_t>(v.bronze));
        r.setTrophies(static_cast<uint8_t>(v.trophies));
        m_vintages.push_back(r);
    }
    m_wines.push_back(w);
    // The returned slot is 1-based, matching the slots that other records use to refer to a wine.
    return static_cast<int>(m_wines.size());
}

// Each list is written whole, so files written earlier at these paths are replaced.
void LibraryBuilder::write(RefFixture& f) const {
    const Paths& p = f.env.paths;
    f.writeNames(p.LabelFile, m_labels);
    f.writeNames(p.VarietyFile, m_varieties);
    f.writeNames(p.RegionFile, m_regions);
    f.writeRecords(p.WineryFile, m_wineries);
    f.writeRecords(p.VintageFile, m_vintages);
    f.writeRecords(p.WineFile, m_wines);
}

ZozazeRecord MakeCellarRecord(int number, const std::string& winery, const std::string& label,
                              const std::string& variety, int vintage, float value, uint16_t quantity) {
    ZozazeRecord r;
    r.setRecordNumber(static_cast<uint16_t>(number));
    // The notes number copies the record number, so each record's notes file follows from its
    // number.
    r.setNotesNumber(static_cast<uint32_t>(number));
    r.setWinery(winery);
    r.setLabel(label);
    r.setVariety(variety);
    r.setRegion("AUS SA Barossa Valley");
    r.setWineryIndex(1);
    r.setTypeFlags(WineRed);
    r.setRating(90);
    r.setValue(value);
    r.setReferenceYear(YearToByte(1999));
    r.setVintageAsValued(vintage ? YearToByte(vintage) : NoYear);
    r.setVintage(vintage ? YearToByte(vintage) : NoYear);
    r.setPeak(NoYear);
    r.setQuantity(quantity);
    r.setBottlesPerCase(12);
    r.setPrice(value);
    return r;
}

// Members are initialised before the body runs. ref, store and lists are therefore constructed
// before the Zozazes and Text paths below are set and before any reference file has been written.
ListsWorld::ListsWorld()
    : ref(std::make_unique<ReferenceDatabase>(env.paths, env.estimate(), errors)),
      store(env.paths, env.cellarPath(), errors, *ref, clock), lists(store, *ref, env.estimate()) {
    Paths& p = env.paths;
    p.ZozazesDir = dir.path() + "Zozazes/";
    p.TextDir = dir.path() + "Text/";
    CreateDir(p.ZozazesDir);
    CreateDir(p.TextDir);
    env.settings.setCurrentCellar("");
    writeSmallLibrary();
    // The library is loaded only after writeSmallLibrary has written its files. reloadLibrary also
    // drops any dialog the loading raised, so tests start with no errors recorded.
    reloadLibrary();
    lists.setZozazeGrid(&zozazeGrid);
    lists.setReferenceGrid(&referenceGrid);
    lists.setWineryGrid(&wineryGrid);
    lists.setStatus(&status);
}

void ListsWorld::reloadLibrary() {
    ref->LoadReferenceDatabase();
    dialog.shown.clear();
}

// Records fill slots 1 to n in order, and the header count is set to n. Slots beyond n keep
// whatever they held before.
void ListsWorld::putRecords(const std::vector<ZozazeRecord>& records) {
    for (size_t i = 0; i < records.size(); ++i)
        store.slot(static_cast<int>(i) + 1) = records[i];
    store.header.setRecordCount(static_cast<uint16_t>(records.size()));
}

std::string ListsWorld::createCellar(const std::string& name) {
    const std::string path = env.paths.ZozazesDir + name;
    store.CreateEmptyZozaze(path);
    return path;
}

// The pairs come out in the order the dialogs were shown. Clearing the recorder means the next
// call returns only dialogs shown later.
std::vector<std::pair<int, std::string>> ListsWorld::takeErrors() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& s : dialog.shown)
        out.emplace_back(s.helpContext, s.text);
    dialog.shown.clear();
    return out;
}
