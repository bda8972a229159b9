#pragma once
// Reads the records of a current-format cellar file straight into their slots.

#include "ZozazeImage.h"
#include "base/FileIo.h"

// Reads `count` records of 510 bytes from the file's current position into slots 1..count with
// one vectored read (more only when the system returns less). False, with the status set when the
// system failed, when the file ends before the last record; the slots read so far keep their bytes.
bool ReadRecordsInto(BinaryFile& file, ZozazeTable& slots, int count, IoStatus& io);
