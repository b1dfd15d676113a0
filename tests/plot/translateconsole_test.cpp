// The plotting program's TRANSLATE command as its own process: a demo program written by the
// CAD program is translated to machines of other control types and back, and every translation
// is read back with the target machine's reader; then the command's exits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/machines.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "ncread/ncread.h"
#include "nesting/parts/partstore.h"
#include "../nesting/programrun.h"
#include "../nesting/readbackmoves.h"
#include "translatecontrols.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

struct move {
    int16_t kind;
    float x1, y1, x2, y2, xc, yc;
    int16_t kerf;  // side of the kerf the move was cut with: -1 left, 1 right, 0 none
};

class TranslateCommand : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return {"sarvik", "korvane"}; }
    std::string scratchname() const override { return "translate_scratch_"; }

    void SetUp() override {
        ProgramFolder::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::create_directories(folder / "in");
        fs::create_directories(folder / "out");
        std::ofstream(folder / "ONE.LST") << "FLANGE.CAM\r\n";
        const Outcome cad = runprogram(folder, (folder / "korvane").string(), {"--console", "AUTO", (folder / "ONE.LST").string()});
        ASSERT_EQ(cad.status, 0) << cad.output << cad.errors;
        ASSERT_TRUE(fs::exists(folder / "FLANGE.NC"));
        fs::rename(folder / "FLANGE.NC", folder / "in" / "FLANGE.NC");
        fs::remove(folder / "CHAIN");
    }
    // Machine 1 is the demo machine; machine 2 the same table on control type `type`, with
    // programs of extension `extension`, in a folder of its own, and its own control file
    // when `control` is given.
    // `incremental`: machine 2 writes increments.
    void machines(int type, const std::string& extension, const char* control = nullptr, bool incremental = false) {
        const fs::path m2 = folder / "m2";
        fs::create_directories(m2);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".DAT") fs::copy_file(entry.path(), m2 / entry.path().filename(), fs::copy_options::overwrite_existing);
        std::string setup = readall(folder / "SETUP.DAT");
        auto swap = [&](const std::string& from, const std::string& to) {
            const std::size_t at = setup.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            setup.replace(at, from.size(), to);
        };
        swap("CONTROL,2,CONTROL.DAT", "CONTROL," + inttext(type) + ",CONTROL.DAT");
        swap("EXTENSION,NC,N", "EXTENSION," + extension + ",N");
        if (incremental) swap("UNITS,0,0,1,1,0", "UNITS,0,0,0,1,0");
        std::ofstream(m2 / "SETUP.DAT", std::ios::binary) << setup;
        if (control) std::ofstream(m2 / "CONTROL.DAT", std::ios::binary) << control;
        std::ofstream(folder / "MACHINES.DAT", std::ios::binary)
            << " 2 ,SETUP.DAT,CONTROL.DAT," << folder.string() << "/,Demo plasma,\r\n"
            << " " << type << " ,SETUP.DAT,CONTROL.DAT," << m2.string() << "/,Second table,\r\n";
    }
    void trn(const std::string& name, int in, int out, const fs::path& from, const fs::path& to) {
        std::ofstream(folder / name, std::ios::binary) << in << "," << out << "\r\n\"" << from.string() << "/\",\"" << to.string()
                                                       << "/\"\r\n 1, 2, 3, 4\r\n";
    }
    Outcome translate(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--console", "TRANSLATE"};
        all.insert(all.end(), args.begin(), args.end());
        return runprogram(folder, (folder / "sarvik").string(), all);
    }
    // The cut moves of a program as machine `m`'s reader reads them.
    std::vector<move> readback(int m, const fs::path& program) {
        core.homedir = folder.string() + "/";
        core.workdir = core.homedir;
        core.entitycapacity = 2000;
        core.pathcapacity = 200;
        initcapacities();
        redimtables();
        readmachines();
        settings.currentmachine = static_cast<int16_t>(m);
        selectncmachine();
        setcontrol();
        core.filenamereg = program.string();
        loadncentities();
        std::vector<move> out;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            out.push_back({e.kind, e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, static_cast<int16_t>((e.kerfcode > 0) - (e.kerfcode < 0))});
        }
        return out;
    }
    void thereandback(const std::vector<move>& original, const std::string& extension, const std::vector<std::string>& options, float unit = 0.01f);
    static std::vector<std::string> names(const fs::path& f) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(f)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

void expectsame(const std::vector<move>& a, const std::vector<move>& b, float unit, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind) << what << " move " << i;
        EXPECT_EQ(a[i].kerf, b[i].kerf) << what << " kerf side of move " << i;
        EXPECT_NEAR(a[i].x1, b[i].x1, unit) << what << " move " << i;
        EXPECT_NEAR(a[i].y1, b[i].y1, unit) << what << " move " << i;
        for (auto [p, q] : {std::pair{a[i].x2, b[i].x2}, {a[i].y2, b[i].y2}})
            EXPECT_NEAR(p, q, unit) << what << " move " << i;
        if (a[i].kind == 2 || a[i].kind == -2) {
            EXPECT_NEAR(a[i].xc, b[i].xc, unit) << what << " centre " << i;
            EXPECT_NEAR(a[i].yc, b[i].yc, unit) << what << " centre " << i;
        }
    }
}

using readback::essicontrol;

// The demo table's processes as heads of the section-structured laser control, whose reader
// takes the process, and with it the kerf side, from the HEAD block.
const char* const sectioncontrol =
    "OPERATIONS\r\n"
    "PLASMA,2,1,12,80,2,HEAD 1,,,,\r\n"
    "MARK,1,0,10,77,3,HEAD 2,,,,\r\n"
    "DRILL,8,0,11,68,4,HEAD 3,,,,\r\n";

using translatetest::noDcontrol;
// With the bracket lines of the dialect whose comment lines are written as they are (control type 19).
const std::string bracketcontrol = std::string(noDcontrol) + "/COMMENT ON/\r\n{\r\n/COMMENT OFF/\r\n}\r\n";

// Translates the program of folder "in" to machine 2 and back; every translation read back
// with its machine's reader holds the original moves.
// `unit`: the coarser last digit of the two machines' words.
void TranslateCommand::thereandback(const std::vector<move>& original, const std::string& extension, const std::vector<std::string>& options, float unit) {
    fs::remove_all(folder / "there");
    fs::remove_all(folder / "back");
    fs::create_directories(folder / "there");
    fs::create_directories(folder / "back");
    trn("THERE.TRN", 1, 2, folder / "in", folder / "there");
    trn("BACK.TRN", 2, 1, folder / "there", folder / "back");
    std::vector<std::string> args = {"THERE.TRN"};
    args.insert(args.end(), options.begin(), options.end());
    const Outcome there = translate(args);
    ASSERT_EQ(there.status, 0) << there.output << there.errors;
    const std::string written = "FLANGE." + extension;
    EXPECT_EQ(names(folder / "there"), std::vector<std::string>{written});
    const std::vector<move> there2 = readback(2, folder / "there" / written);
    ASSERT_FALSE(there2.empty()) << readall(folder / "there" / written).substr(0, 600);
    expectsame(original, there2, unit, "there");
    std::vector<std::string> backargs = {"BACK.TRN"};
    backargs.insert(backargs.end(), options.begin(), options.end());
    const Outcome back = translate(backargs);
    ASSERT_EQ(back.status, 0) << back.output << back.errors;
    EXPECT_EQ(names(folder / "back"), std::vector<std::string>{"FLANGE.NC"});
    expectsame(original, readback(1, folder / "back" / "FLANGE.NC"), unit, "back");
}

TEST_F(TranslateCommand, EachPairTranslatesThereAndBackWithTheSameMoves) {
    struct Pair {
        int type;
        const char* extension;
        const char* control;  // the second machine's control file; the demo's when null
        float unit;           // the coarser last digit: the ESSI words count tenths of a millimetre
        bool incremental = false;
    };
    const std::vector<move> original = [&] {
        machines(1, "TXT");
        return readback(1, folder / "in" / "FLANGE.NC");
    }();
    ASSERT_FALSE(original.empty());
    const auto kerfed = std::count_if(original.begin(), original.end(), [](const move& m) { return m.kerf != 0; });
    // The demo program cuts with G42: the check below means nothing unless its side is read.
    EXPECT_GT(kerfed, 0);
    // Controls 19 and 40 need the material and thickness, which the program's own header gives.
    // The Allen Bradley machine writes increments: in absolute programs its builder writes the
    // arc centre as the offset from the start, which its reader takes for a position.
    const Pair pairs[] = {
        {1, "CNC", noDcontrol, 0.01f},  {12, "MPF", nullptr, 0.01f, true},        {28, "PGM", nullptr, 0.01f},
        {19, "ESS", bracketcontrol.c_str(), 0.01f}, {40, "LSR", sectioncontrol, 0.01f}, {0, "ESI", essicontrol, 0.1f},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE("control type " + inttext(p.type));
        machines(p.type, p.extension, p.control, p.incremental);
        // The laser program's feeds are its technology table's, not words of the program: read
        // back, it takes the demo table's feed for the material and thickness given.
        const std::vector<std::string> options = p.type == 40 ? std::vector<std::string>{"--material", "MILD STEEL", "--thickness", "20"}
                                                              : std::vector<std::string>{};
        thereandback(original, p.extension, options, p.unit);
    }
}

TEST_F(TranslateCommand, AProgramWithoutMaterialIsRefusedWhereTheControlNeedsIt) {
    // The demo program without the header lines that name its material and thickness.
    std::string text = readall(folder / "in" / "FLANGE.NC");
    for (const char* line : {"( MATERIAL MILD STEEL )\r\n", "( THICKNESS 20. MM. )\r\n"}) {
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        text.erase(at, std::string(line).size());
    }
    std::ofstream(folder / "in" / "FLANGE.NC", std::ios::binary) << text;
    const std::vector<move> original = [&] {
        machines(1, "TXT");
        return readback(1, folder / "in" / "FLANGE.NC");
    }();
    ASSERT_FALSE(original.empty());
    const std::vector<std::string> given = {"--material", "MILD STEEL", "--thickness", "10"};
    struct Control {
        int type;
        const char* extension;
        const char* control;
    };
    for (const Control& c : {Control{19, "ESS", bracketcontrol.c_str()}, Control{40, "LSR", sectioncontrol}}) {
        const std::string extension = c.extension;
        SCOPED_TRACE("control type " + inttext(c.type));
        machines(c.type, extension, c.control);
        fs::remove_all(folder / "there");
        fs::create_directories(folder / "there");
        trn("THERE.TRN", 1, 2, folder / "in", folder / "there");
        const Outcome refused = translate({"THERE.TRN"});
        EXPECT_EQ(refused.status, 1) << refused.output << refused.errors;
        EXPECT_NE(refused.errors.find("FLANGE.NC: it needs the material and thickness"), std::string::npos) << refused.errors;
        EXPECT_TRUE(names(folder / "there").empty());
        // Given on the command line, they serve.
        thereandback(original, extension, given, 0.01f);
    }
}

TEST_F(TranslateCommand, ExitsSayWhetherAllSomeOrNoneWereTranslated) {
    machines(0, "TXT");
    trn("PAIR.TRN", 1, 2, folder / "in", folder / "out");
    trn("OLD.TRN", 1, 9, folder / "in", folder / "out");
    std::ofstream(folder / "in" / "EMPTY.NC") << "";
    // Tool switches that are none of the machine's process codes: moves that cut nothing.
    std::ofstream(folder / "in" / "M3M5.NC") << "%\r\nG21 G90\r\nG92X0Y0\r\nM3\r\nG1X100.Y0.\r\nX100.Y50.\r\nM5\r\nM30\r\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"PAIR.TRN", "FLANGE.NC"}, 0, "translated"},
        {{"PAIR.TRN", "FLANGE.NC", "MISSING.NC"}, 2, "MISSING.NC: file not found"},
        {{"PAIR.TRN", "EMPTY.NC"}, 1, "EMPTY.NC: no moves read"},
        {{"PAIR.TRN", "M3M5.NC"}, 1, "M3M5.NC: no process was switched on: nothing is cut (the machine's process codes: PLASMA M07"},
        {{"NOWHERE.TRN"}, 1, "not found"},
        {{"OLD.TRN"}, 1, "machine 9"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        const Outcome o = translate(c.args);
        EXPECT_EQ(o.status, c.status) << c.args.back() << o.output << o.errors;
        EXPECT_NE((o.output + o.errors).find(c.says), std::string::npos) << c.args.back() << o.output << o.errors;
        const std::vector<std::string> out = names(folder / "out");
        const std::vector<std::string> expected = c.status == 1 ? std::vector<std::string>{} : std::vector<std::string>{"FLANGE.TXT"};
        EXPECT_EQ(out, expected) << c.args.back();
    }
}

TEST_F(TranslateCommand, AnOperatorsOwnDrawingBesideTheOutputIsNeitherOverwrittenNorDeleted) {
    machines(0, "TXT");
    trn("PAIR.TRN", 1, 2, folder / "in", folder / "out");
    std::ofstream(folder / "out" / "FLANGE.CAM", std::ios::binary) << "the operator's own drawing";
    const Outcome o = translate({"PAIR.TRN"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    EXPECT_EQ(names(folder / "out"), (std::vector<std::string>{"FLANGE.CAM", "FLANGE.TXT"}));
    EXPECT_EQ(readall(folder / "out" / "FLANGE.CAM"), "the operator's own drawing");
    EXPECT_EQ(names(folder / "in"), std::vector<std::string>{"FLANGE.NC"});
}

// Into the input folder with the input's extension: the program read is never written over,
// it is refused by name on the error stream; a program from elsewhere is translated beside it.
TEST_F(TranslateCommand, AProgramItReadsIsNeverWrittenOver) {
    machines(0, "NC");
    trn("SAME.TRN", 1, 2, folder / "in", folder / "in");
    fs::create_directories(folder / "other");
    fs::copy_file(folder / "in" / "FLANGE.NC", folder / "other" / "COPY.NC");
    const std::string source = readall(folder / "in" / "FLANGE.NC");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> left;  // the input folder afterwards
    };
    const Case cases[] = {
        {{"SAME.TRN"}, 1, {"FLANGE.NC"}},
        {{"SAME.TRN", "FLANGE.NC", (folder / "other" / "COPY.NC").string()}, 2, {"COPY.NC", "FLANGE.NC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        fs::remove(folder / "in" / "COPY.NC");
        const Outcome o = translate(c.args);
        EXPECT_EQ(o.status, c.status) << o.output << o.errors;
        EXPECT_NE(o.errors.find("skipped " + (folder / "in" / "FLANGE.NC").string() + ": refused"), std::string::npos) << o.errors;
        EXPECT_EQ(o.output.find("-> " + (folder / "in" / "FLANGE.NC").string()), std::string::npos) << o.output;
        EXPECT_EQ(names(folder / "in"), c.left);
        EXPECT_EQ(readall(folder / "in" / "FLANGE.NC"), source);
    }
}

}  // namespace
}  // namespace cnc
