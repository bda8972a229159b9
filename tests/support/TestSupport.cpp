/*
 * File and process helpers for the tests. They make a temporary directory with mkdtemp and remove
 * it recursively, read and write whole files in binary mode, and split text on CR LF. FileSize
 * reports -1 on error. RunTool builds a shell command line with every argument single-quoted and
 * collects the tool's output and exit status.
 */
#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, which is why the template is a
    // mutable string. A failure throws instead of leaving an empty path.
    std::string templ = (std::filesystem::temp_directory_path() / "vintaro-test-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary directory");
    m_path = templ + "/";
}

TempDir::~TempDir() {
    // Every filesystem call below uses the error_code overload, so the destructor does not throw,
    // even when the directory is already gone.
    std::error_code ec;
    // Make read-only sub-directories writable again so they can be removed.
    for (auto& e : std::filesystem::recursive_directory_iterator(m_path, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    // The top directory itself also gets owner permissions before it is removed.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

// A file that cannot be opened yields an empty string.
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Only CR LF ends a line, so a lone LF stays inside the line. A final CR LF adds no empty line:
// "a\r\nb\r\n" gives {"a", "b"}, and an empty file gives no lines.
std::vector<std::string> ReadLines(const std::string& path) {
    const std::string text = ReadFileText(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

long long FileSize(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(n);
}

// Each single quote closes the quoted text, adds an escaped quote and reopens it, so it's becomes
// 'it'\''s'.
std::string ShellQuoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ToolRun RunTool(const std::string& tool, const std::string& home, const std::vector<std::string>& args,
                const std::string& stderrPath) {
    std::string command = ShellQuoted(tool) + " --home " + ShellQuoted(home);
    for (const std::string& a : args)
        command += " " + ShellQuoted(a);
    // Standard error is redirected to a file because popen reads only standard output through the
    // pipe.
    command += " 2>" + ShellQuoted(stderrPath);
    ToolRun run;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            run.out.append(buffer, n);
        const int status = pclose(p);
        // A tool that did not exit normally reports -1. If popen fails, status stays -1 and out
        // stays empty.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Nothing is read back from /dev/null, so err stays empty in that case.
    if (stderrPath != "/dev/null") run.err = ReadFileText(stderrPath);
    return run;
}
