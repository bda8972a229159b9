// vintaro_refgen OUT_DIR: writes the full-capacity made-up reference library into OUT_DIR, for
// benchmarks and stress tests.

#include "RefGenerator.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::string error;
    if (!refbuild::GenerateReferenceLibrary(argv[1], error)) {
        std::fprintf(stderr, "vintaro_refgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
