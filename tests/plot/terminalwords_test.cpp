// The three programs as a terminal user meets them, each its own process in a fresh program
// folder: --help, --version and a word none of them takes are answered alike; a missing and a
// damaged file end with status 1 and the cause on the error stream, not on standard output.
#include <gtest/gtest.h>

#include <cstdlib>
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
        // Answered before anything starts.
        EXPECT_EQ(help.output.find("Reading Setup file"), std::string::npos) << help.output;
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
    constexpr char junk[] = "\x01\x02\xff\xfe binary\0junk\n";
    std::ofstream(folder / "NOISE.NC", std::ios::binary) << std::string(junk, sizeof junk - 1);
    std::ofstream(folder / "NOISE.LST", std::ios::binary) << std::string(junk, sizeof junk - 1);
    const std::string here = folder.string() + "/";
    struct Case {
        const char* what;
        const char* program;
        std::vector<std::string> args;
        // Each on the error stream after the program's name, and not on standard output.
        std::vector<std::string> causes;
    };
    const Case cases[] = {
        {"a drawing that is not there", "korvane", {"--console", "NOTHERE.CAM"},
         {"File " + here + "NOTHERE.CAM Does not exist", "Drawing not loaded: " + here + "NOTHERE.CAM"}},
        // The reader's own words, without the number of a run-time error.
        {"a DXF drawing that is not there", "korvane", {"--console", "NOTHERE.DXF"},
         {"File " + here + "NOTHERE.DXF not found", "Drawing not loaded: " + here + "NOTHERE.DXF"}},
        {"a DWG drawing that is not there", "korvane", {"--console", "NOTHERE.DWG"},
         {"File " + here + "NOTHERE.DWG not found", "Drawing not loaded: " + here + "NOTHERE.DWG"}},
        {"a name of no drawing", "korvane", {"--console", "NOTHERE"}, {"File " + here + "NOTHERE is no drawing: not loaded"}},
        {"a drawing that is none", "korvane", {"--console", "NOISE.DXF"}, {"Not a DXF file " + here + "NOISE.DXF", "Drawing not loaded: "}},
        {"a list that is not there", "korvane", {"--console", "AUTO", "NOTHERE.LST"}, {"No NC files produced: list file not found: " + here + "NOTHERE.LST"}},
        {"a cut list that is not there", "lumetra", {"--console", "NEST", "NOTHERE.LST"}, {"cut list NOTHERE.LST not found"}},
        {"a cut list that is none", "lumetra", {"--console", "NEST", "NOISE.LST"}, {"NOISE.LST"}},
        {"a program that is not there", "sarvik", {"--console", "PLOT", "NOTHERE.NC", "n.png"}, {"NOTHERE.NC"}},
        {"a program that is none", "sarvik", {"--console", "PLOT", "NOISE.NC", "n.png"}, {"NOISE.NC"}},
        {"a translation without a machine list", "sarvik", {"--console", "TRANSLATE", "DEMO.TRN"}, {"MACHINES.DAT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = runnamed(c.program, c.args);
        EXPECT_EQ(o.status, 1) << o.output << o.errors;
        const std::string prefix = std::string(c.program) + ": ";
        for (const std::string& cause : c.causes) {
            const std::size_t at = o.errors.find(cause);
            ASSERT_NE(at, std::string::npos) << cause << "\n" << o.errors;
            // The cause's own line begins with the program's name.
            const std::size_t line = o.errors.rfind('\n', at) == std::string::npos ? 0 : o.errors.rfind('\n', at) + 1;
            EXPECT_EQ(o.errors.compare(line, prefix.size(), prefix), 0) << o.errors;
            if (cause.size() > 12) {
                EXPECT_EQ(o.output.find(cause), std::string::npos) << cause << "\n" << o.output;
            }
        }
        EXPECT_EQ(o.output.find("ready;"), std::string::npos) << o.output;
        EXPECT_FALSE(fs::exists(folder / "n.png"));
    }
    // Without its language file no program starts, and each says why where a script looks.
    fs::remove(folder / "KORVANE_ENGLISH.TXT");
    for (const std::string& name : programs()) {
        const Outcome o = runnamed(name, {"--console"});
        EXPECT_EQ(o.status, 1) << name;
        EXPECT_EQ(o.errors.rfind(name + ": CAN'T FIND LANGUAGE FILE ", 0), 0u) << name << "\n" << o.errors;
        EXPECT_EQ(o.output.find("CAN'T FIND"), std::string::npos) << name << "\n" << o.output;
    }
}

// A drawing loaded with an entity left out ends with 2; the entity and the drawing are named on
// the error stream.
TEST_F(TerminalWords, ADrawingLoadedInPartNamesWhatWasLeftOut) {
    std::ofstream(folder / "HALF.DXF", std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n50\n21\n0\n0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n50\n21\n9\n0\nENDSEC\n0\nEOF\n";
    const Outcome o = runnamed("korvane", {"--console", "HALF.DXF"});
    EXPECT_EQ(o.status, 2) << o.output << o.errors;
    const std::size_t entity = o.errors.find("korvane: Entity ");
    ASSERT_NE(entity, std::string::npos) << o.errors;
    EXPECT_NE(o.errors.find(" refused: nan is not a number", entity), std::string::npos) << o.errors;
    EXPECT_NE(o.errors.find("korvane: Drawing loaded with the problems reported above: " + (folder / "HALF.DXF").string()), std::string::npos)
        << o.errors;
    EXPECT_EQ(o.output.find("refused"), std::string::npos) << o.output;
}

// The CAD program's batch: the lines it skips and the problems of the parts it wrote are causes.
TEST_F(TerminalWords, TheBatchsProblemsAreOnTheErrorStream) {
    std::ofstream(folder / "LINE.DXF", std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n50\n21\n0\n0\nENDSEC\n0\nEOF\n";
    std::ofstream(folder / "TWO.LST", std::ios::binary) << "LINE.DXF\r\nFLANGE.CAM\r\n";
    const Outcome dxf = runnamed("korvane", {"--console", "AUTO", "TWO.LST"});
    EXPECT_EQ(dxf.status, 2) << dxf.output << dxf.errors;
    EXPECT_EQ(dxf.errors, "korvane: LINE.DXF: not a CAM file; the batch takes a list of CAM files - skipped\n");
    EXPECT_EQ(dxf.output.find("LINE.DXF: "), std::string::npos) << dxf.output;
    EXPECT_NE(dxf.output.find("FLANGE.CAM -> "), std::string::npos) << dxf.output;

    // Without a feed table the part is written, and what it lacks is said where the status is.
    fs::remove(folder / "FEEDS.DAT");
    fs::remove(folder / "FLANGE.NC");
    std::ofstream(folder / "ONE.LST", std::ios::binary) << "FLANGE.CAM\r\n";
    const Outcome nofeeds = runnamed("korvane", {"--console", "AUTO", "ONE.LST"});
    EXPECT_EQ(nofeeds.status, 2) << nofeeds.output << nofeeds.errors;
    EXPECT_EQ(nofeeds.errors, "korvane: " + (folder / "FLANGE.CAM").string() + ": no feed rate: " + (folder / "FEEDS.DAT").string() +
                                  " not found\nkorvane: FLANGE.CAM -> " + (folder / "FLANGE.NC").string() +
                                  " (with the problems reported above)\n");
    EXPECT_EQ(nofeeds.output.find("no feed rate"), std::string::npos) << nofeeds.output;
}

// The README's plotting examples on a fresh demo folder: the picture of FLANGE.NC, and its
// translation by the machine list and translation file that tools/translatedemo.sh writes.
TEST_F(TerminalWords, TheReadmesPlotAndTranslateExamplesRunOnTheDemoFolder) {
    const Outcome cad = runnamed("korvane", {"--console", "AUTO", (folder / "DEMO.LST").string()});
    ASSERT_EQ(cad.status, 0) << cad.output << cad.errors;
    const Outcome plot = runnamed("sarvik", {"--console", "PLOT", (folder / "FLANGE.NC").string(), "flange.png", "800", "600"});
    EXPECT_EQ(plot.status, 0) << plot.output << plot.errors;
    EXPECT_TRUE(fs::exists(folder / "flange.png"));
    const char* source = std::getenv("CNC_SOURCE");
    ASSERT_NE(source, nullptr);
    const Outcome demo = runprogram(folder, "/bin/bash", {(fs::path(source) / "tools" / "translatedemo.sh").string(), folder.string()});
    EXPECT_EQ(demo.status, 0) << demo.output << demo.errors;
    EXPECT_EQ(demo.errors, "");
    const std::string translated = readall(folder / "machine2" / "FLANGE.MPF");
    EXPECT_NE(demo.output.find("== FLANGE.NC -> " + (folder / "machine2" / "FLANGE.MPF").string()), std::string::npos) << demo.output;
    EXPECT_GT(translated.size(), 100u);
    EXPECT_EQ(readall(folder / "FLANGE.NC").find(translated.substr(0, 40)), std::string::npos) << "not translated";
}

}  // namespace
}  // namespace cnc
