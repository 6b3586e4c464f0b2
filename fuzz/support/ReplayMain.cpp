// Replays inputs through a fuzz target built without libFuzzer: every regular file named on the command
// line, or found below a folder named there, is passed once to LLVMFuzzerTestOneInput. A target's property
// failure aborts, so the run fails on the first input that breaks it.
#include <cli/CommandLine.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputsOf(const fs::path& root) {
    std::vector<fs::path> files;
    if (fs::is_directory(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    } else if (fs::is_regular_file(root)) {
        files.push_back(root);
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    const std::string program = fs::path(argv[0]).filename().string();
    CLI::App commandLine("Passes every file named, or found below a folder named, once to the fuzz target.",
                         program);
    std::vector<std::string> roots;
    commandLine.add_option("INPUT", roots, "an input file or a folder of inputs")->required();
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun)
        return status;
    std::size_t replayed = 0;
    for (const std::string& root : roots) {
        for (const fs::path& file : inputsOf(root)) {
            std::ifstream in(file, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "replay %s\n", file.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
