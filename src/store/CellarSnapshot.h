#pragma once
// The open cellar as it was before a batch of wines was added (a CSV import): its header and
// records, and the notes files the batch replaced or deleted, byte for byte. Undo puts it back.

#include "ZozazeImage.h"
#include "records/ZozazeHeader.h"
#include "records/ZozazeRecord.h"

#include <cstdint>
#include <string>
#include <vector>

struct NotesFileBefore {
    uint32_t notesNumber = 0;
    bool existed = false;       // false: the batch made the file, undo deletes it
    std::vector<uint8_t> bytes; // the file's bytes when it existed
};

struct CellarSnapshot {
    std::string description; // what the batch was ("Import wines.csv")
    std::string cellarPath;  // the cellar it belongs to
    ZozazeHeader header;
    std::vector<ZozazeRecord> records; // slots 1..count, in order
    bool taken = false;                // false: an empty snapshot, nothing to put back
    bool modified = false;             // the cellar had changes not yet saved
    std::vector<NotesFileBefore> notes;
    bool notesFolderExisted = true;
};
