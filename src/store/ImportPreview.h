#pragma once
// What an import would do to the open cellar, worked out before anything is added: the wines it
// would add, their bottles and value, and every line it would refuse with the reason. The window
// shows it in its import dialog and the tool prints it for --dry-run; the plan it was worked out
// from is what is then imported, so what lands is what was shown.

#include "ZozazeCsv.h"
#include "base/YearByte.h"

#include <string>
#include <vector>

class CsvColumnMap;
class ReferenceDatabase;
class ZozazeStore;

struct ImportPreview {
    ZozazeCsv::ImportPlan plan;
    int wines = 0;         // wines the import would add
    long long bottles = 0; // their bottles
    // Their bottles at the value guide, as the cellar list totals them; a wine without a guide (no
    // value given, not in the library) counts at its price, or it would count nothing.
    double value = 0.0;
    std::vector<ZozazeCsv::RefusedLine> refused; // every line that would add nothing, in line order
    bool readable() const { return !plan.failed; }
};

// Reads the file (reporting a missing or unreadable one, as the import would) and sets it against
// the room the cellar has: the cellar is compacted before the first wine, so every record without
// stock makes room; the lines beyond the room are refused as "the cellar is full".
ImportPreview PreviewImport(ZozazeCsv& csv, const ZozazeStore& store, const ReferenceDatabase& ref,
                            YearByte currentYear, const std::string& path, const CsvColumnMap* mapping);

// The summary as the tool prints it and the window shows it: "12 wines would be added (30 bottles
// valued at $1234.50)", or "Nothing in FILE can be added to the cellar".
std::string ImportSummaryText(const ImportPreview& preview);
