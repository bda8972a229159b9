// vintaro_refcompile SOURCE_DIR OUT_DIR: compiles the reference library's CSV sources into the
// files the program reads. Exits with 1 and a "file:line: reason" message on a faulty source.

#include "RefCompiler.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    std::string error;
    if (!CompileReference(argv[1], argv[2], error)) {
        std::fprintf(stderr, "vintaro_refcompile: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
