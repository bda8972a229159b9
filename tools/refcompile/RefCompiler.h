#pragma once
// Compiles the readable sources of the reference library into the seven files the program reads.
//
// The sources are four UTF-8 CSV files in one directory, each with its header line first:
//   regions.csv   region
//   wineries.csv  winery,region,title,address1,address2,phone,fax,email,winemaker,established,
//                 cases_per_year,open,web,description
//   wines.csv     wine,winery,label,variety,type,rating,merit,valued_vintage,value,reference_year,
//                 label_id,brief_notes,partaker_notes,winemaker_notes
//   vintages.csv  wine,vintage,peak,merit,gold,silver,bronze,trophies,alcohol
// Wineries are stored sorted by name, regions in file order, labels and varieties as the sorted
// distinct names, wines sorted by winery, label and variety, each wine's vintages together and
// oldest first after the first vintage record, which carries the newest vintage year.

#include "RefWriter.h"

#include <string>

// Reads and checks the sources. On the first fault returns false with error as "path:line: reason".
bool CompileReferenceLibrary(const std::string& sourceDir, refbuild::Library& library, std::string& error);
// Compiles the sources in sourceDir into the files in outDir; writes nothing when a source is faulty.
bool CompileReference(const std::string& sourceDir, const std::string& outDir, std::string& error);
