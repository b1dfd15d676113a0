// Replays saved fuzz inputs without libFuzzer: every file named, and every file inside a
// folder named, is given to the target once. Used by the test suite, so a fixed fault stays
// fixed on a compiler without libFuzzer. Built with a table of targets, the first argument
// names the target to run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <cstring>
#include <vector>

#ifdef CNC_REPLAY_TABLE
#include CNC_REPLAY_TABLE
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
#endif

int main(int argc, char** argv) {
    int first = 1;
#ifdef CNC_REPLAY_TABLE
    int (*run)(const std::uint8_t*, std::size_t) = nullptr;
    if (argc > 1)
        for (const auto& t : replaytargets)
            if (std::strcmp(t.name, argv[1]) == 0) run = t.run;
    if (run == nullptr) {
        std::fputs("usage: replay_fuzz <target> <file or folder>...\n", stderr);
        return 2;
    }
    first = 2;
#else
    int (*run)(const std::uint8_t*, std::size_t) = LLVMFuzzerTestOneInput;
#endif
    std::vector<std::filesystem::path> inputs;
    for (int i = first; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p, ec))
                if (e.is_regular_file()) inputs.push_back(e.path());
        } else if (std::filesystem::is_regular_file(p, ec)) {
            inputs.push_back(p);
        }
    }
    if (inputs.empty()) {
        std::fputs("no inputs to replay\n", stderr);
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fputs((p.string() + "\n").c_str(), stderr);
        run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}
