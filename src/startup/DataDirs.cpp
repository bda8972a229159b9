#include "DataDirs.h"

#include "base/FileIo.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Shipped cellars are at most a header and a thousand records; notes files are short texts.
constexpr size_t kMaxCopiedFile = 64u << 20;

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return {};
}

// The entries of a directory of the kind wanted (regular files or directories), without "." and "..".
std::vector<std::string> entriesOf(const std::string& dir, bool directories) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::stat((dir + name).c_str(), &st) != 0) continue;
        if (directories ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(d);
    return names;
}

// Copies the regular files of one directory into another (which is made), keeping any file that
// is there already.
void copyFiles(const std::string& from, const std::string& to) {
    const std::vector<std::string> files = entriesOf(from, false);
    if (files.empty()) return;
    CreateDir(to);
    for (const std::string& name : files) {
        if (FileExists(to + name)) continue;
        IoStatus io;
        std::vector<uint8_t> bytes;
        if (ReadWholeFile(from + name, bytes, io, kMaxCopiedFile))
            WriteWholeFile(to + name, bytes.data(), bytes.size(), io);
    }
}

// Whether the directory's permissions let this user make files in it. The permission bits are
// read as they apply to an ordinary user, so that an install made read-only for everybody counts
// as read-only for an administrator too; a read-only mount counts as well.
bool writableDirectory(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return false;
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
    bool inGroup = st.st_gid == ::getegid();
    if (!inGroup) {
        std::vector<gid_t> groups(static_cast<size_t>(std::max(0, ::getgroups(0, nullptr))));
        const int n = groups.empty() ? 0 : ::getgroups(static_cast<int>(groups.size()), groups.data());
        for (int i = 0; i < n && !inGroup; ++i)
            inGroup = groups[static_cast<size_t>(i)] == st.st_gid;
    }
    if (inGroup) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

} // namespace

bool CreateDirPath(const std::string& path) {
    if (path.empty()) return false;
    if (DirectoryExists(path)) return true;
    std::string parent = path;
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    const size_t sep = parent.find_last_of('/');
    if (sep != std::string::npos && sep > 0) CreateDirPath(parent.substr(0, sep));
    CreateDir(path);
    return DirectoryExists(path);
}

std::string UserDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the base directory rules say.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "vintaro/";
    const std::string home = homeDir();
    if (home.empty()) return {};
    return withSlash(home) + ".local/share/vintaro/";
}

DataDirs ChooseDataDirs(const std::string& programDir) {
    DataDirs dirs;
    dirs.programDir = programDir;
    dirs.dataDir = programDir;
    // A program directory that cannot be found is left as it is: every write there reports itself.
    if (!DirectoryExists(programDir) || writableDirectory(programDir)) return dirs;
    const std::string user = UserDataDir();
    if (user.empty()) return dirs;
    dirs.dataDir = user;
    dirs.perUser = true;
    return dirs;
}

void PrepareUserData(const DataDirs& dirs) {
    if (!dirs.perUser) return;
    const bool firstRun = !DirectoryExists(dirs.dataDir);
    CreateDirPath(dirs.dataDir);
    CreateDir(dirs.dataDir + "Zozazes");
    CreateDir(dirs.dataDir + "Text");
    if (!firstRun) return;
    copyFiles(dirs.programDir + "Zozazes/", dirs.dataDir + "Zozazes/");
    for (const std::string& folder : entriesOf(dirs.programDir + "Text/", true))
        copyFiles(dirs.programDir + "Text/" + folder + "/", dirs.dataDir + "Text/" + folder + "/");
}
