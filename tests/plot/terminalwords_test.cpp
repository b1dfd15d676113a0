// The three programs as a terminal user meets them, each its own process in a fresh program
// folder: --help, --version and a word none of them takes are answered alike; a missing and a
// damaged file end with status 1 and the cause on the error stream, not on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../nesting/programrun.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class TerminalWords : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return {"korvane", "lumetra", "sarvik"}; }
    std::string scratchname() const override { return "terminalwords_scratch_"; }
    Outcome runnamed(const std::string& name, const std::vector<std::string>& args) { return runprogram(folder, (folder / name).string(), args); }
};

std::string versionline(const std::string& program) { return program + (program == "sarvik" ? " 7.0.0\n" : " 7.0\n"); }

TEST_F(TerminalWords, HelpVersionAndAWordNoneTakesAreAnsweredAlike) {
    for (const std::string& name : programs()) {
        SCOPED_TRACE(name);
        const Outcome help = runnamed(name, {"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.errors, "");
        EXPECT_EQ(help.output.rfind(versionline(name) + "Usage: " + name + " [--console | --desktop]", 0), 0u) << help.output;
        for (const char* word : {"\n  --console ", "\n  --desktop ", "\n  -h, --help ", "\n  --version "})
            EXPECT_NE(help.output.find(word), std::string::npos) << word << "\n" << help.output;
        // The short word, and the edition word before it, change nothing.
        EXPECT_EQ(runnamed(name, {"-h"}).output, help.output);
        EXPECT_EQ(runnamed(name, {"--console", "--help"}).output, help.output);

        const Outcome version = runnamed(name, {"--version"});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.output, versionline(name));
        EXPECT_EQ(version.errors, "");

        // The usage goes where a script looks for what went wrong; nothing starts.
        const std::string usage = help.output.substr(versionline(name).size());
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"--console", "-x"}}) {
            const Outcome unknown = runnamed(name, args);
            EXPECT_EQ(unknown.status, 1) << args.back();
            EXPECT_EQ(unknown.output, "") << args.back();
            EXPECT_EQ(unknown.errors, usage) << args.back();
        }
    }
    // A word the nesting and plotting programs do not take, without a dash, is refused the same.
    for (const char* name : {"lumetra", "sarvik"}) {
        const Outcome o = runnamed(name, {"--console", "FLANGE.NC"});
        EXPECT_EQ(o.status, 1) << name;
        EXPECT_EQ(o.errors.rfind(std::string("Usage: ") + name + " ", 0), 0u) << name << "\n" << o.errors;
    }
}

TEST_F(TerminalWords, AMissingOrDamagedFileEndsWithItsCauseOnTheErrorStream) {
    std::ofstream(folder / "NOISE.DXF", std::ios::binary) << "this is\nno drawing\nof any kind\n";
    std::ofstream(folder / "NOISE.NC", std::ios::binary) << std::string("\x01\x02\xff\xfe binary\0junk", 18);
    std::ofstream(folder / "NOISE.LST", std::ios::binary) << std::string("\x01\x02\xff\xfe binary\0junk", 18);
    std::ofstream(folder / "NOISE.TRN", std::ios::binary) << "no,machines\r\n";
    struct Case {
        const char* what;
        const char* program;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> causes;  // on the error stream and not on standard output
    };
    const Case cases[] = {
        {"a drawing that is not there", "korvane", {"--console", "NOTHERE.CAM"}, 1, {"Drawing not loaded: "}},
        {"a drawing that is none", "korvane", {"--console", "NOISE.DXF"}, 1, {"korvane: Not a DXF file ", "Drawing not loaded: "}},
        {"a list that is not there", "korvane", {"--console", "AUTO", "NOTHERE.LST"}, 1, {"korvane: No NC files produced: list file not found: "}},
        {"a cut list that is not there", "lumetra", {"--console", "NEST", "NOTHERE.LST"}, 1, {"lumetra: cut list NOTHERE.LST not found"}},
        {"a cut list that is none", "lumetra", {"--console", "NEST", "NOISE.LST"}, 1, {"lumetra: "}},
        {"a program that is not there", "sarvik", {"--console", "PLOT", "NOTHERE.NC", "n.png"}, 1, {"NOTHERE.NC"}},
        {"a program that is none", "sarvik", {"--console", "PLOT", "NOISE.NC", "n.png"}, 1, {"NOISE.NC"}},
        {"a translation file that is not there", "sarvik", {"--console", "TRANSLATE", "NOTHERE.TRN"}, 1, {"sarvik: "}},
        {"a translation file that is none", "sarvik", {"--console", "TRANSLATE", "NOISE.TRN"}, 1, {"sarvik: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = runnamed(c.program, c.args);
        EXPECT_EQ(o.status, c.status) << o.output << o.errors;
        for (const std::string& cause : c.causes) {
            EXPECT_NE(o.errors.find(cause), std::string::npos) << cause << "\n" << o.errors;
            const std::string bare = cause.substr(cause.find(": ") == std::string::npos || cause.rfind(c.program, 0) != 0 ? 0 : cause.find(": ") + 2);
            if (bare.size() > 8) EXPECT_EQ(o.output.find(bare), std::string::npos) << bare << "\n" << o.output;
        }
        EXPECT_FALSE(fs::exists(folder / "n.png"));
    }
}

// The CAD program's batch: the lines it skips and the problems of the parts it wrote are causes.
TEST_F(TerminalWords, TheBatchsProblemsAreOnTheErrorStream) {
    std::ofstream(folder / "NOISE.DXF", std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n50\n21\n0\n0\nENDSEC\n0\nEOF\n";
    std::ofstream(folder / "TWO.LST", std::ios::binary) << "NOISE.DXF\r\nFLANGE.CAM\r\n";
    const Outcome dxf = runnamed("korvane", {"--console", "AUTO", "TWO.LST"});
    EXPECT_EQ(dxf.status, 2) << dxf.output << dxf.errors;
    EXPECT_NE(dxf.errors.find("korvane: NOISE.DXF: not a CAM file; the batch takes a list of CAM files - skipped"), std::string::npos) << dxf.errors;
    EXPECT_EQ(dxf.output.find("NOISE.DXF: "), std::string::npos) << dxf.output;

    // Without a feed table each part is written, and what it lacks is said where the status is.
    fs::remove(folder / "FEEDS.DAT");
    std::ofstream(folder / "ONE.LST", std::ios::binary) << "FLANGE.CAM\r\n";
    const Outcome nofeeds = runnamed("korvane", {"--console", "AUTO", "ONE.LST"});
    EXPECT_EQ(nofeeds.status, 2) << nofeeds.output << nofeeds.errors;
    const std::size_t withproblems = nofeeds.errors.find("(with the problems reported above)");
    ASSERT_NE(withproblems, std::string::npos) << nofeeds.errors;
    // At least one problem stands above that line.
    EXPECT_NE(nofeeds.errors.rfind("korvane: ", withproblems - 1), nofeeds.errors.rfind("\n", withproblems) + 1 - 1) << nofeeds.errors;
    EXPECT_GT(nofeeds.errors.substr(0, withproblems).find("\n"), 0u);
    EXPECT_NE(nofeeds.errors.substr(0, nofeeds.errors.rfind("korvane: ", withproblems)).find("korvane: "), std::string::npos) << nofeeds.errors;
}

}  // namespace
}  // namespace cnc
