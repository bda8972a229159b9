#pragma once
// Where the program keeps what it writes. A program directory the user can write to is a portable
// install and keeps everything beside the executable, as it always has. An installed program
// (in /usr or /opt, not writable) reads its reference library, pictures and help from there and
// keeps the cellars, their notes, the settings file and the debug log in a folder of the user's
// own: $XDG_DATA_HOME/vintaro, by default ~/.local/share/vintaro. The program and vintaro-tool
// make the same choice from the same program directory, so both find the same cellars.

#include <string>

struct DataDirs {
    // The program's own directory: "Ref", "Images" and the help file. Ends in "/".
    std::string programDir;
    // The cellars ("Zozazes"), their notes ("Text"), the settings file and the debug log. Ends in
    // "/"; the program directory itself when portable.
    std::string dataDir;
    bool perUser = false;
};

// The user's data folder for the program: $XDG_DATA_HOME/vintaro/ when that variable holds an
// absolute path, else $HOME/.local/share/vintaro/ (the password database's home when HOME is not
// set). Empty when no home can be found.
std::string UserDataDir();

// Chooses the layout for a program directory (ending in "/"): portable when its permissions let
// the user write to it, per user otherwise (an administrator counts as any user here, so that a
// read-only install stays read-only). With no user folder to go to, the program directory is used all the same, and
// the first write there reports its own failure.
DataDirs ChooseDataDirs(const std::string& programDir);

// Makes the data folders of a per-user layout ("Zozazes" and "Text", with any missing parents).
// On the first run, when the user's data folder did not exist yet, the cellars the program ships
// (the files of the program's "Zozazes" and the notes folders of its "Text") are copied in, so a
// new user starts with the sample cellar. A file that cannot be copied is passed over: opening the
// cellar later reports what is missing. Does nothing for a portable layout.
void PrepareUserData(const DataDirs& dirs);

// Creates a directory and any missing parents; true when it exists afterwards.
bool CreateDirPath(const std::string& path);
