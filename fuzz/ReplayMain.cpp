// Runs a fuzz target over committed inputs without libFuzzer, so that the normal test build (gcc
// with the sanitizers) replays every corpus and crash input: each argument is a file or a folder of
// files. Prints "N passed, 0 failed"; a failing input aborts with the sanitizer's report.

#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

int g_inputs = 0;

void runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy of its own, exactly as long as the input, so that reading past its end is caught.
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
    ++g_inputs;
}

void runPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return; // a corpus not made yet (no crash inputs)
    if (!S_ISDIR(st.st_mode)) {
        runFile(path);
        return;
    }
    std::vector<std::string> names;
    if (DIR* d = ::opendir(path.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        ::closedir(d);
    }
    for (const std::string& n : names)
        runPath(path + "/" + n);
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (int i = 1; i < argc; ++i)
        runPath(argv[i]);
    std::printf("%d passed, 0 failed\n", g_inputs);
    return g_inputs > 0 ? 0 : 1;
}
