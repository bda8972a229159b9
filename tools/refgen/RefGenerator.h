#pragma once
// A made-up reference library filled to every table's capacity: 5,000 wines, 30,000 vintage records
// (slot 0 included), 2,000 wineries, 100 regions, 5,000 labels and 5,000 varieties, with a details
// block for every winery and notes for every wine. Always the same bytes, for benchmarks and
// stress tests; it is never shipped.

#include "refcompile/RefWriter.h"

#include <string>

namespace refbuild {

Library MakeFullCapacityLibrary();
// Writes the full-capacity library's seven files into dir (which must exist).
bool GenerateReferenceLibrary(const std::string& dir, std::string& error);

} // namespace refbuild
