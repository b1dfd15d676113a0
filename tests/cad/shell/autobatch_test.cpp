// The CAD program's AUTO batch as its own process in a scratch copy of the demo folder: each
// list leaves the NC programs of the parts it could make and nothing else of the folder
// changed, names every part it skipped on the error stream and ends 0, 2 or 1.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../nesting/programrun.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class AutoBatch : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return {"korvane"}; }
    std::string scratchname() const override { return "autobatch_scratch_"; }
};

// What every run writes again beside the programs.
bool bookkeeping(const std::string& name) {
    for (const char* f : {"KORVANE.TMP", "korvane.lst", "PNUM", "CHAIN", "CHAIN.OLD", "LANGUAGE.CFG", "output.txt", "errors.txt"})
        if (name == f) return true;
    return false;
}

TEST_F(AutoBatch, EachListLeavesItsProgramsNamesWhatItSkippedAndEndsWithItsStatus) {
    std::ofstream(folder / "CUT.CAM", std::ios::binary) << readall(folder / "FLANGE.CAM").substr(0, 1500);
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    std::ofstream(folder / "NOISE.CAM", std::ios::binary) << noise;
    // The service library's texts lie beside the programs in an installed folder.
    const char* source = std::getenv("CNC_SOURCE");
    ASSERT_NE(source, nullptr);
    fs::copy_file(fs::path(source) / "serviceemail" / "KORVANE_SERVICE_English.txt", folder / "KORVANE_SERVICE_English.txt");
    struct Case {
        const char* name;
        std::string list;
        const char* language;            // LANGUAGE.CFG before the run; null none
        std::vector<std::string> files;  // the programs left
        std::vector<std::string> says;   // on the error stream
        int status;
    };
    const Case cases[] = {
        {"demo", readall(folder / "DEMO.LST"), nullptr, {"FLANGE.NC", "LBRACKET.NC", "PLATEHOLES.NC"}, {}, 0},
        {"some parts bad", "NOTHERE.CAM\r\nCUT.CAM\r\nNOISE.CAM\r\nLBRACKET.CAM\r\n", nullptr, {"LBRACKET.NC"},
         {"korvane: NOTHERE.CAM: file not found - skipped", "korvane: CUT.CAM: ", "korvane: NOISE.CAM: "}, 2},
        {"every part bad", "NOTHERE.CAM\r\nNOISE.CAM\r\n", nullptr, {}, {"korvane: No NC files produced"}, 1},
        // An older desktop start in the C locale chose the service texts as the language.
        {"after the service texts were chosen", readall(folder / "DEMO.LST"), "\"SERVICE_English\"\r\n",
         {"FLANGE.NC", "LBRACKET.NC", "PLATEHOLES.NC"}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder / "JOB.LST", std::ios::binary) << c.list;
        fs::remove(folder / "LANGUAGE.CFG");
        if (c.language) std::ofstream(folder / "LANGUAGE.CFG", std::ios::binary) << c.language;
        const auto before = files();
        const Outcome o = run({"--console", "AUTO", "JOB.LST"});
        EXPECT_EQ(o.status, c.status) << o.output << o.errors;
        for (const std::string& line : c.says) EXPECT_NE(o.errors.find(line), std::string::npos) << line << "\n" << o.errors;
        if (c.says.empty()) {
            EXPECT_EQ(o.errors, "");
        }
        EXPECT_EQ(o.output.find("Could not load Selected Language File"), std::string::npos) << o.output;
        const std::vector<std::string> made = filesmade(before, files(), bookkeeping);
        EXPECT_EQ(made, c.files);
        for (const std::string& name : made) fs::remove(folder / name);
    }
}

}  // namespace
}  // namespace cnc
