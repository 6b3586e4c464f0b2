/*
 * Gives a fuzz target one scratch folder per process and simple file access for use in it. The
 * first call of ScratchFolder creates the folder through a function-local static, whose destructor
 * removes it with its contents at normal exit. An abort from FUZZ_CHECK skips that destructor, so
 * the folder of a failed run remains.
 */
#include "ScratchFolder.h"

#include "FuzzCheck.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace fuzzsupport {
namespace {

fs::path scratchRoot() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return fs::temp_directory_path();
}

struct Scratch {
    std::string path;
    Scratch() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = (scratchRoot() / "suite-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
        path = pattern + "/";
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

const std::string& ScratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::string& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    FUZZ_CHECK(out.good(), "cannot write a scratch file");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace fuzzsupport
