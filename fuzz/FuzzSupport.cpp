/*
 * Shared fixtures for the fuzz targets: memfd files that path-taking readers open through
 * /proc/self/fd, one program core with a counting dialog and an in-memory notes folder, and the
 * small reference library compiled once into seven such files. Both are built on first call and
 * kept for the process; targets rewrite a file with set per input and point a program path at it.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/mman.h>
#include <unistd.h>

MemoryFile::MemoryFile(const char* name) {
    m_fd = ::memfd_create(name, MFD_CLOEXEC);
    if (m_fd < 0) FuzzFail("memfd_create");
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile() {
    if (m_fd >= 0) ::close(m_fd);
}

void MemoryFile::set(const uint8_t* data, size_t size) {
    // Truncating first drops the tail of a longer earlier input; pwrite at explicit offsets leaves
    // the file position alone, and the loop covers short writes.
    if (::ftruncate(m_fd, 0) != 0) FuzzFail("ftruncate");
    size_t done = 0;
    while (done < size) {
        const ssize_t w = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
        if (w <= 0) FuzzFail("pwrite");
        done += static_cast<size_t>(w);
    }
}

FuzzProgram::FuzzProgram() {
    program.errors.setDialog(&dialog);
    program.env.DefaultSettings();
    program.env.settings.setCurrentCellar("");
    // Notes files are never written: a file per input would be disk work, not parsing.
    // Notes folders and their flushes go to a folder in memory (tmpfs), where a flush costs nothing;
    // a machine without one gets a folder in its temporary directory.
    std::error_code ignored;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ignored);
    // Tries the tmpfs folder first, then the temporary directory; mkdtemp fills in XXXXXX in place
    // and returns null on failure, so the next one is tried.
    for (const std::string& under : {std::string("/dev/shm"), temp.string()}) {
        std::string folder = under + "/vintaro-fuzz-XXXXXX";
        if (!::mkdtemp(folder.data())) continue;
        program.env.paths.TextDir = folder + "/";
        // atexit takes a plain function, so the lambda cannot capture; the folder name lives in a
        // static it can reach.
        static std::string made = folder;
        std::atexit([] {
            std::error_code ignoredAtExit;
            std::filesystem::remove_all(made, ignoredAtExit);
        });
        break;
    }
    static const WriteFaults noNotes{.failCreate = true};
    program.store->notesWriteFaults = &noNotes;
    program.store->writeFaults = &noNotes;
}

bool FuzzProgram::openEmptyCellar() {
    // Runs once per process, capturing the first caller's this, and every later call returns that
    // first result. Write faults are lifted only while the cellar file is created, then put back.
    static const bool opened = [this] {
        ZozazeStore& store = *program.store;
        const WriteFaults* faults = store.writeFaults;
        store.writeFaults = nullptr;
        store.CreateEmptyZozaze(program.env.paths.TextDir + "Fuzz.clr");
        store.writeFaults = faults;
        return store.isOpen();
    }();
    return opened;
}

FuzzProgram& TheProgram() {
    static FuzzProgram* p = new FuzzProgram; // never destroyed: libFuzzer ends with exit()
    return *p;
}

void FuzzFail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

#include "refcompile/RefCompiler.h"
#include "refcompile/RefWriter.h"

MiniReference::MiniReference() {
    refbuild::Library library;
    refbuild::Files files;
    std::string error;
    // Either a compile or a file-build failure prints the error text, then aborts.
    if (!CompileReferenceLibrary(VINTARO_FUZZ_MINI_REF, library, error) ||
        !refbuild::BuildFiles(library, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        FuzzFail("the small reference library");
    }
    const std::string* all[7] = {&files.label,   &files.variety, &files.winery, &files.region,
                                 &files.vintage, &files.wine,    &files.details};
    for (int i = 0; i < 7; ++i)
        bytes[i] = *all[i];
}

// i must be 0..6; the order matches bytes and the paths set in restore.
MemoryFile& MiniReference::file(int i) {
    MemoryFile* all[7] = {&label, &variety, &winery, &region, &vintage, &wine, &details};
    return *all[i];
}

void MiniReference::restore(Program& program) {
    for (int i = 0; i < 7; ++i)
        file(i).set(bytes[i]);
    Paths& p = program.env.paths;
    p.LabelFile = label.path();
    p.VarietyFile = variety.path();
    p.WineryFile = winery.path();
    p.RegionFile = region.path();
    p.VintageFile = vintage.path();
    p.WineFile = wine.path();
    p.DetailsFile = details.path();
}

MiniReference& TheMiniReference() {
    static MiniReference* m = new MiniReference;
    return *m;
}
