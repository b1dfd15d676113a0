// The outside NC converter after each plate of the nesting batch: a setup whose controller name
// asks for it starts the converter on every plate program written; a missing converter ends the
// output as failed instead of passing for a converted nest.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/numbers.h"
#include "../programrun.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesin(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

class NcConverterBatch : public ProgramFolder {
protected:
    std::string scratchname() const override { return "ncconverter_scratch_"; }
    void SetUp() override {
        ProgramFolder::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo setup with the converter word in the CONTROL line's controller name.
        std::string setup = readall(folder / "SETUP.DAT");
        const std::string control = "CONTROL,2,CONTROL.DAT";
        const std::size_t at = setup.find(control);
        ASSERT_NE(at, std::string::npos);
        setup.insert(at + control.size(), ",NCCONVERT");
        std::ofstream(folder / "SETUP.DAT", std::ios::binary) << setup;
    }
    // A converter that notes each file it is given and the folder argument after it.
    void fakeconverter() {
        const fs::path script = folder / "ncconvert";
        std::ofstream(script, std::ios::binary) << "#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$2\" >> \"$(dirname \"$0\")/converted.txt\"\n";
        ::chmod(script.c_str(), 0755);
    }
    static std::vector<std::string> platefiles(const std::string& output) {
        std::vector<std::string> files;
        for (const std::string& line : linesin(output)) {
            const std::string head = "plate " + inttext(static_cast<long long>(files.size() + 1)) + ": ";
            if (line.rfind(head, 0) == 0) files.push_back(line.substr(head.size()));
        }
        return files;
    }
};

TEST_F(NcConverterBatch, EveryPlateProgramIsHandedToTheConverter) {
    fakeconverter();
    const Outcome o = run({"--console", "NEST", "NESTDEMO.LST"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    const std::vector<std::string> files = platefiles(o.output);
    ASSERT_GE(files.size(), 2u) << o.output;
    // The converter runs on by itself: its notes come a little after the batch ends.
    std::vector<std::string> converted;
    for (int wait = 0; wait < 100; ++wait) {
        converted = linesin(readall(folder / "converted.txt"));
        if (converted.size() >= files.size()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(converted.size(), files.size());
    for (const std::string& file : files) {
        // Blanks in a plate's name ("N2 2.NC") reach the converter whole, as one argument.
        const std::string want = file + "|C:\\NCCC\\" + fs::path(file).filename().string();
        EXPECT_NE(std::find(converted.begin(), converted.end(), want), converted.end()) << want;
    }
}

TEST_F(NcConverterBatch, AMissingConverterEndsTheOutputAsFailed) {
    const Outcome o = run({"--console", "NEST", "NESTDEMO.LST"});
    EXPECT_NE((o.output + o.errors).find("NC conversion failed"), std::string::npos) << o.output << o.errors;
    // The first plate's program stays as written; the plates after it are not written, and
    // the batch says so.
    EXPECT_EQ(o.status, 2) << o.output << o.errors;
    const std::vector<std::string> files = platefiles(o.output);
    ASSERT_EQ(files.size(), 1u) << o.output;
    EXPECT_TRUE(fs::exists(files[0]));
    EXPECT_NE(o.errors.find("plate 2: no program written"), std::string::npos) << o.errors;
}

}  // namespace
}  // namespace cnc
