// NC File Scan, Plot, Cost and List on the demo machine with the programs the CAD program writes
// for the demo parts; a program of 40,000 faulty blocks and a file of binary bytes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/setup.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "graphics/graphicsstate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/ncverify.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partstore.h"
#include "platform/headless/headless.h"
#include "nctools/plotcommands.h"
#include "ui/uistate.h"
#include "nesting/costing/costing.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

std::string verifydemosourcefolder() {
    const char* source = std::getenv("CNC_SOURCE");
    if (source) return source;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct totals {
    float cut = 0, rapid = 0;
    int pierces = 0;
};

class VerifyDemo : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        char pattern[] = "/tmp/cncverifydemoXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.plotmode = 1;
        core.nestmode = 0;
        core.homedir = root;
        core.workdir = root;
        const std::string source = verifydemosourcefolder();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
            fs::copy_file(source + "/demo/" + name, root + name);
        for (const char* name : {"FLANGE.NC", "LBRACKET.NC", "PLATEHOLES.NC"})
            fs::copy_file(source + "/tests/cad/data/expected/" + name, root + name);
        readsetup();
        readcontrolfile();
        ASSERT_EQ(nc.controlfileloaded, 1);
        core.entitycapacity = 2000;
        core.pathcapacity = 200;
        initcapacities();
        redimtables();
    }
    void TearDown() override { fs::remove_all(root); }
    int logged(const std::string& fragment) const {
        int n = 0;
        for (const std::string& l : headlessui().log()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> t;
        for (const printitem& i : uis.frmPreview.VP.items) t.push_back(i.text);
        return t;
    }
    // The moves of a program: its blocks that name an X or a Y, but the origin setting.
    static std::vector<std::string> moves(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (l.empty() || l[0] == '(' || l.rfind("G50", 0) == 0) continue;
            if (l.find('X') != std::string::npos || l.find('Y') != std::string::npos) out.push_back(l);
        }
        return out;
    }
    static int count(const std::string& text, const std::string& word) {
        int n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    }
    void run(int16_t item, const std::vector<Answer>& script) {
        headlessui().reset();
        uis.frmPreview.VP.startdoc();
        uis.frmPreview.VP.enddoc();
        nest.curnest = nestrecord{};
        nest.ncfileitem = item;
        for (const Answer& a : script) headlessui().queue(a);
        verifync();
    }
};

TEST_F(VerifyDemo, EachCommandOnEachDemoProgram) {
    const Answer key = Answer::withkey(32);
    for (const char* name : {"FLANGE.NC", "LBRACKET.NC", "PLATEHOLES.NC"}) {
        SCOPED_TRACE(name);
        const std::string path = root + name, text = readall(path);
        const Answer program = Answer::withtext(path);
        struct command {
            const char* what;
            int16_t item;
            std::vector<Answer> script;
            std::vector<std::string> forms;
        } commands[] = {
            {"Scan", 1, {program, key, Answer::cancel()}, {"FORM findfile", "FORM findfile"}},
            {"Plot", 3, {program, Answer::ok(), Answer::withchoice(6), key, Answer::cancel()},
             {"FORM findfile", "FORM parmdata", "PAGE", "FORM findfile"}},
            {"Cost", 4, {program, Answer::ok(), key, Answer::cancel()}, {"FORM findfile", "FORM cycle", "FORM findfile"}},
            {"List", 5, {program, key, Answer::cancel()}, {"FORM findfile", "FORM findfile"}},
        };
        std::vector<totals> seen;
        for (const command& c : commands) {
            SCOPED_TRACE(c.what);
            run(c.item, c.script);
            std::vector<std::string> forms;
            for (const std::string& l : headlessui().log())
                if (l.rfind("FORM ", 0) == 0 || l == "PAGE") forms.push_back(l);
            EXPECT_EQ(forms, c.forms);
            EXPECT_TRUE(headlessui().scriptempty());
            EXPECT_EQ(logged("Errors.  Print Errors"), 0) << "the CAD program's programs read clean";
            EXPECT_EQ(nctools.plotncfilename, path);
            seen.push_back({nest.curnest.cutlength, nest.curnest.rapid, nest.curnest.npierces});
            // Each cut starts at its M07.
            EXPECT_EQ(nest.curnest.npierces, count(text, "M07"));
            EXPECT_GT(nest.curnest.cutlength, 0);
            if (c.item == 5) {
                // The heading, then one line per move in the program's order.
                const std::vector<std::string> lines = listing(), expected = moves(text);
                ASSERT_EQ(lines.size(), expected.size() + 1);
                EXPECT_NE(lines[0].find("File .. "), std::string::npos);
                for (std::size_t k = 0; k < expected.size(); ++k) {
                    const std::string& l = lines[k + 1];
                    EXPECT_EQ(l.rfind(std::to_string(k + 1) + "\t", 0), 0u) << l;
                    EXPECT_EQ(l.substr(l.rfind('\t') + 1), expected[k]) << l;
                }
            }
        }
        // The four commands read the same program the same way.
        for (const totals& t : seen) {
            EXPECT_FLOAT_EQ(t.cut, seen.front().cut);
            EXPECT_FLOAT_EQ(t.rapid, seen.front().rapid);
            EXPECT_EQ(t.pierces, seen.front().pierces);
        }
        if (std::string(name) == "FLANGE.NC") {
            // The figures the console plot prints for the flange, worked by hand from its moves.
            EXPECT_NEAR(seen.front().cut, 1044.76, 0.01);
            EXPECT_NEAR(seen.front().rapid, 551.96, 0.01);
        }
    }
}

// The machine's reader gives the drawing the material and thickness each program's header
// names, as a translation or conversion of the program needs them.
TEST_F(VerifyDemo, EachProgramsHeaderGivesItsMaterialAndThickness) {
    interp(2);
    struct Case {
        const char* name;
        float thickness;
    } cases[] = {{"FLANGE.NC", 20}, {"LBRACKET.NC", 8}, {"PLATEHOLES.NC", 10}};
    for (const Case& c : cases) {
        core.DWG1.material.clear();
        core.DWG1.grade.clear();
        core.DWG1.thickness = 0;
        core.DWG1.NLS = 0;
        core.filenamereg = root + c.name;
        loadncentities();
        EXPECT_GT(core.DWG1.NLS, 0) << c.name;
        // "MILD STEEL" is a material of the demo's table: it is taken whole.
        EXPECT_EQ(core.DWG1.material, "MILD STEEL") << c.name;
        EXPECT_EQ(core.DWG1.grade, "") << c.name;
        EXPECT_FLOAT_EQ(core.DWG1.thickness, c.thickness) << c.name;
    }
}

// 40,000 faulty blocks: the count stops at its limit instead of wrapping past zero, and the
// question still names the errors.
TEST_F(VerifyDemo, FortyThousandFaultyBlocksAreAskedAboutAtTheCountLimit) {
    std::string text = "G21\nG90\nG50X0.Y0.\nM07\n";
    for (int k = 1; k <= 40000; ++k) text += "G1X" + std::to_string(k % 100) + "&Y" + std::to_string(k % 7) + ".\n";
    text += "M08\nM30\n";
    std::ofstream(root + "MANY.NC", std::ios::binary) << text;
    run(1, {Answer::withtext(root + "MANY.NC"), Answer::no(), Answer::withkey(32), Answer::cancel()});
    EXPECT_EQ(logged(" 32767 Errors.  Print Errors"), 1);
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_EQ(nctools.plotncfilename, root + "MANY.NC");
}

// Bytes that are no program: read through without a fault, its errors offered, the command goes
// on to the next file.
TEST_F(VerifyDemo, ABinaryFileIsReadThroughAndItsErrorsOffered) {
    std::mt19937 random(7);
    std::string bytes(20000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xff);
    std::ofstream(root + "BINARY.NC", std::ios::binary) << bytes;
    run(1, {Answer::withtext(root + "BINARY.NC"), Answer::no(), Answer::withkey(32), Answer::withtext(root + "FLANGE.NC"),
            Answer::withkey(32), Answer::cancel()});
    EXPECT_EQ(logged("Errors.  Print Errors"), 1);
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_EQ(nctools.plotncfilename, root + "FLANGE.NC") << "the next program is verified after it";
    EXPECT_NEAR(nest.curnest.cutlength, 1044.76, 0.01);
}

}  // namespace
}  // namespace cnc
namespace cnc {
namespace {

// What the costing dialog shows of the area: utilisation and cut area, read while it is open.
struct costedarea {
    std::string utilisation, cutarea;
};

// Cost gives the parts the area its own program's cuts enclose: not an area left by an earlier
// program or drawing, which gave a utilisation over 100 %.
TEST_F(VerifyDemo, CostTakesTheAreaItsOwnProgramEncloses) {
    std::ofstream(root + "SQ.NC", std::ios::binary) << "%\r\n( MATERIAL MILD STEEL )\r\nG21\r\nG90\r\nG50X0.Y0.\r\nG0X-5.Y0.\r\nG41D1\r\nM07\r\nF450\r\n"
                                                       "G1X0.Y0.\r\nX0.Y100.\r\nX100.Y100.\r\nX100.Y0.\r\nX0.Y0.\r\nM08\r\nG40\r\nM30\r\n%\r\n";
    auto cost = [&](const std::string& name) {
        costedarea seen;
        const Answer look = Answer::withaction([&](Form& f) {
            auto& c = dynamic_cast<costingform&>(f);
            seen = {c.utilization().caption, c.cutarea().caption};
        });
        run(4, {Answer::withtext(root + name), look, Answer::ok(), Answer::cancel()});
        EXPECT_TRUE(headlessui().scriptempty());
        return seen;
    };
    // A square of 100 with a lead-in of 5 on its rectangle of 105 x 100.
    core.partarea = 12000;
    const costedarea square = cost("SQ.NC");
    EXPECT_EQ(square.utilisation, "95.24");
    EXPECT_EQ(square.cutarea, ".01");
    // The flange costed after the square, and alone, shows its own area.
    const costedarea after = cost("FLANGE.NC");
    core.partarea = 0;
    const costedarea alone = cost("FLANGE.NC");
    EXPECT_EQ(after.utilisation, alone.utilisation);
    EXPECT_EQ(after.cutarea, alone.cutarea);
    EXPECT_NE(alone.cutarea, "0");
    EXPECT_LT(std::stod(alone.utilisation), 100);
}

}  // namespace
}  // namespace cnc
