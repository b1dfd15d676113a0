// Programs as outside CAM systems write them (inch and metric, three and four decimals, I/J and
// R arcs, full circles) and the demo program, translated by the plotting program's TRANSLATE to
// machines of other control types and back: every cut move, hole and feed is kept and the
// totals stay; then what the translation refuses, with its message and exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/machines.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "nctools/ncverify.h"
#include "nesting/parts/partstore.h"
#include "../nesting/programrun.h"
#include "../nesting/readbackmoves.h"
#include "../support/ncsim.h"
#include "translatecontrols.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

struct cut {
    int16_t kind;
    double x1, y1, x2, y2, xc, yc;
    int16_t kerf;
    float feed;
};

struct totals {
    double cutlength = 0, rapid = 0, time = 0;
    int pierces = -1;
};

double after(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + label.size());
}

class TranslatePrograms : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return {"sarvik", "korvane"}; }
    std::string scratchname() const override { return "translateprograms_scratch_"; }

    void SetUp() override {
        ProgramFolder::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* f : {"in", "there", "back"}) fs::create_directories(folder / f);
        std::ofstream(folder / "ONE.LST") << "FLANGE.CAM\r\n";
        const Outcome cad = runprogram(folder, (folder / "korvane").string(), {"--console", "AUTO", (folder / "ONE.LST").string()});
        ASSERT_EQ(cad.status, 0) << cad.output << cad.errors;
        fs::rename(folder / "FLANGE.NC", folder / "in" / "FLANGE.NC");
        fs::remove(folder / "CHAIN");
    }
    static fs::path data() { return fs::path(std::getenv("CNC_SOURCE")) / "tests" / "plot" / "data"; }
    void take(const std::string& name) { fs::copy_file(data() / name, folder / "in" / name, fs::copy_options::overwrite_existing); }

    // Machine 1 is the demo machine; machine 2 the same table on control type `type`.
    void machines(int type, const std::string& extension, const char* control = nullptr) {
        const fs::path m2 = folder / "m2";
        fs::remove_all(m2);
        fs::create_directories(m2);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".DAT" && entry.path().filename() != "MACHINES.DAT")
                fs::copy_file(entry.path(), m2 / entry.path().filename(), fs::copy_options::overwrite_existing);
        std::string setup = readall(folder / "SETUP.DAT");
        for (auto [from, to] : {std::pair<std::string, std::string>{"CONTROL,2,CONTROL.DAT", "CONTROL," + inttext(type) + ",CONTROL.DAT"},
                                {"EXTENSION,NC,N", "EXTENSION," + extension + ",N"}}) {
            const std::size_t at = setup.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            setup.replace(at, from.size(), to);
        }
        std::ofstream(m2 / "SETUP.DAT", std::ios::binary) << setup;
        if (control) std::ofstream(m2 / "CONTROL.DAT", std::ios::binary) << control;
        std::ofstream(folder / "MACHINES.DAT", std::ios::binary) << " 2 ,SETUP.DAT,CONTROL.DAT," << folder.string() << "/,Demo plasma,\r\n"
                                                                 << " " << type << " ,SETUP.DAT,CONTROL.DAT," << m2.string() << "/,Second table,\r\n";
    }
    void trn(const std::string& name, int in, int out, const fs::path& from, const fs::path& to, const std::string& map = " 1, 2, 3") {
        std::ofstream(folder / name, std::ios::binary) << in << "," << out << "\r\n\"" << from.string() << "/\",\"" << to.string() << "/\"\r\n"
                                                       << map << "\r\n";
    }
    Outcome translate(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--console", "TRANSLATE"};
        all.insert(all.end(), args.begin(), args.end());
        return runprogram(folder, (folder / "sarvik").string(), all);
    }
    void usemachine(int m) {
        core.homedir = folder.string() + "/";
        core.workdir = core.homedir;
        core.entitycapacity = 3000;
        core.pathcapacity = 300;
        initcapacities();
        redimtables();
        readmachines();
        settings.currentmachine = static_cast<int16_t>(m);
        selectncmachine();
        setcontrol();
    }
    // The cut moves of a program as machine `m`'s reader reads them, in millimetres.
    std::vector<cut> readback(int m, const fs::path& program) {
        usemachine(m);
        core.filenamereg = program.string();
        loadncentities();
        std::vector<cut> out;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            out.push_back({e.kind, e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, static_cast<int16_t>((e.kerfcode > 0) - (e.kerfcode < 0)), e.feedrate});
        }
        return out;
    }
    // The plot's totals of a program of the demo machine.
    totals plotted(const fs::path& program) {
        const Outcome o = runprogram(folder, (folder / "sarvik").string(), {"--console", "PLOT", program.string(), (folder / "p.png").string(), "64", "64"});
        EXPECT_EQ(o.status, 0) << program << o.output << o.errors;
        totals t;
        t.cutlength = after(o.output, "cut length ");
        t.rapid = after(o.output, "rapid length ");
        t.time = after(o.output, "time ");
        t.pierces = static_cast<int>(after(o.output, "pierces "));
        return t;
    }
    static std::vector<std::string> names(const fs::path& f) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(f)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Every move of `a` has its own counterpart in `b`, whatever order the generator chose: the same
// kind and kerf side, ends within `unit`, an arc's centre within two (a centre re-fitted to a
// word moves along the chord's bisector), and a feed.
// The output program's origin is where it starts, which need not be the input's: both sets are
// taken from the corner of their extents.
std::vector<cut> fromcorner(std::vector<cut> moves) {
    double x = 1e30, y = 1e30;
    for (const cut& m : moves) x = std::min({x, m.x1, m.x2}), y = std::min({y, m.y1, m.y2});
    for (cut& m : moves) {
        m.x1 -= x, m.x2 -= x, m.xc -= x;
        m.y1 -= y, m.y2 -= y, m.yc -= y;
    }
    return moves;
}

void expectsamecuts(const std::vector<cut>& original, const std::vector<cut>& read, double unit, const std::string& what) {
    const std::vector<cut> a = fromcorner(original), b = fromcorner(read);
    ASSERT_EQ(a.size(), b.size()) << what;
    std::vector<bool> used(b.size(), false);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const cut& m = a[i];
        std::size_t found = b.size();
        for (std::size_t j = 0; j < b.size() && found == b.size(); ++j) {
            const cut& n = b[j];
            if (used[j] || n.kind != m.kind || n.kerf != m.kerf) continue;
            if (std::fabs(n.x2 - m.x2) > unit || std::fabs(n.y2 - m.y2) > unit) continue;
            if (std::fabs(n.x1 - m.x1) > unit || std::fabs(n.y1 - m.y1) > unit) continue;
            if ((m.kind == 2 || m.kind == -2) && (std::fabs(n.xc - m.xc) > 2 * unit || std::fabs(n.yc - m.yc) > 2 * unit)) continue;
            found = j;
        }
        EXPECT_LT(found, b.size()) << what << ": move " << i << " kind " << m.kind << " (" << m.x1 << ", " << m.y1 << ") to (" << m.x2 << ", "
                                   << m.y2 << ") centre (" << m.xc << ", " << m.yc << ") has no counterpart";
        if (found == b.size()) continue;
        used[found] = true;
        EXPECT_GT(b[found].feed, 0) << what << ": move " << i << " without a feed";
        // A feed word keeps its last digit: 17.7 in/min is 449.58 mm/min, which a reader that
        // takes whole feeds reads as 449.
        EXPECT_NEAR(b[found].feed, m.feed, 1.0) << what << ": feed of move " << i;
    }
}

// The program with each R arc given by its centre (I, J seen from the start), which the
// simulator reads: the short arc for a positive radius, the long one for a negative. Absolute
// coordinates, as the samples are written.
std::vector<std::string> withcentres(std::vector<std::string> program) {
    double x = 0, y = 0;
    int motion = 0;
    for (std::string& line : program) {
        if (line.empty() || line[0] == '(' || line[0] == '%' || line[0] == 'O') continue;
        auto word = [&](char letter, double& v) {
            const std::size_t at = line.find(letter);
            if (at == std::string::npos) return false;
            v = std::atof(line.c_str() + at + 1);
            return true;
        };
        double g = 0, nx = x, ny = y, r = 0;
        if (word('G', g) && g >= 0 && g <= 3) motion = static_cast<int>(g);
        word('X', nx);
        word('Y', ny);
        if ((motion == 2 || motion == 3) && word('R', r)) {
            const double dx = nx - x, dy = ny - y, chord = std::hypot(dx, dy), h = std::sqrt(std::max(0.0, r * r - chord * chord / 4));
            // Clockwise short arcs have their centre right of the chord.
            const double side = (motion == 2 ? -1.0 : 1.0) * (r > 0 ? 1.0 : -1.0);
            const double cx = x + dx / 2 - side * dy / chord * h, cy = y + dy / 2 + side * dx / chord * h;
            line = line.substr(0, line.find('R')) + "I" + fixedtext(cx - x, 6) + "J" + fixedtext(cy - y, 6);
        }
        x = nx, y = ny;
    }
    return program;
}

// The contours a program cuts, as its own words give them: each pierce's cut without its
// first move (the lead-in) and its last (the lead-out).
std::vector<ncsim::contour> contoursof(const std::vector<std::string>& program, const ncsim::machine& m) {
    std::vector<ncsim::finding> unread;
    std::vector<ncsim::contour> out;
    std::vector<ncsim::move> cut;
    auto close = [&] {
        if (cut.size() >= 3) {
            ncsim::contour c;
            for (std::size_t k = 1; k + 1 < cut.size(); ++k)
                c.push_back({cut[k].arc ? (cut[k].dir > 0 ? 2 : -2) : 1, cut[k].from, cut[k].to, cut[k].centre});
            out.push_back(c);
        }
        cut.clear();
    };
    for (const ncsim::move& mv : ncsim::run(program, m, unread)) {
        if (mv.pierce) close();
        if (mv.on && !mv.rapid) cut.push_back(mv);
        else close();
    }
    close();
    EXPECT_TRUE(unread.empty()) << ncsim::describe(unread);
    return out;
}

using translatetest::noDcontrol;

struct sample {
    const char* name;
    double word;  // the program's last digit in millimetres
};

const sample samples[] = {
    {"FLANGE.NC", 0.001},   // the demo program: metric, 3 decimals, I/J full circles
    {"HM1001.NC", 0.00254}, // inch, 4 decimals, I/J arcs whose ends miss their centre by most of a word
    {"PLATE3.NC", 0.001},   // metric, 3 decimals, R arcs above and below a half circle
    {"RING4.NC", 0.0001},   // metric, 4 decimals, I/J full circles in one block
    {"BRACKET.NC", 0.0254}, // inch, 3 decimals, R arcs
};

TEST_F(TranslatePrograms, OutsideProgramsGoThereAndBackWithEveryCutHoleAndFeed) {
    for (const sample& s : samples)
        if (std::string(s.name) != "FLANGE.NC") take(s.name);
    machines(1, "TXT");
    std::vector<std::vector<cut>> originals;
    std::vector<totals> before;
    for (const sample& s : samples) {
        originals.push_back(readback(1, folder / "in" / s.name));
        ASSERT_FALSE(originals.back().empty()) << s.name;
        for (const cut& c : originals.back()) ASSERT_GT(c.feed, 0) << s.name << " is read with its feeds";
        before.push_back(plotted(folder / "in" / s.name));
    }
    // The drawing each program cuts, from its own words, and where its first pierce is: the
    // generator's program starts there.
    std::vector<std::vector<ncsim::contour>> drawings;
    std::vector<ncsim::point> starts;
    for (const sample& s : samples) {
        ncsim::machine m;
        m.resolution = s.word;
        const std::vector<std::string> text = withcentres(textlines(folder / "in" / s.name));
        drawings.push_back(contoursof(text, m));
        std::vector<ncsim::finding> unread;
        const std::vector<ncsim::point> pierces = ncsim::pierces(ncsim::run(text, m, unread));
        ASSERT_EQ(pierces.size(), drawings.back().size()) << s.name;
        starts.push_back(pierces.front());
        // The samples are sound programs themselves.
        const std::vector<ncsim::finding> found = ncsim::check(drawings.back(), text, m);
        ASSERT_TRUE(ncsim::faultless(found)) << s.name << "\n" << ncsim::describe(found);
    }
    usemachine(1);
    const double rapidspeed = nc.controlsettings.rapidfeed > 0 ? nc.controlsettings.rapidfeed : 4000.0 / 60;
    struct Target {
        int type;
        const char* extension;
        const char* control;  // the second machine's control file; the demo's when null
        double word;          // the output's last digit in millimetres
    };
    const Target targets[] = {
        // Type 21 opens with its numbered line (";0001"), once written as the bare digits its
        // own reader refuses ("Address ?"), which skipped every program on the way back.
        {1, "CNC", noDcontrol, 0.001}, {15, "X15", nullptr, 0.001}, {21, "X21", nullptr, 0.001},
        {26, "X26", readback::essicontrol, 0.01}, {28, "PGM", nullptr, 0.001},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE("control type " + inttext(t.type));
        machines(t.type, t.extension, t.control);
        for (const char* f : {"there", "back"}) {
            fs::remove_all(folder / f);
            fs::create_directories(folder / f);
        }
        trn("THERE.TRN", 1, 2, folder / "in", folder / "there");
        trn("BACK.TRN", 2, 1, folder / "there", folder / "back");
        const Outcome there = translate({"THERE.TRN"});
        ASSERT_EQ(there.status, 0) << there.output << there.errors;
        EXPECT_EQ(there.output.find("not written"), std::string::npos) << there.output;
        const Outcome back = translate({"BACK.TRN"});
        ASSERT_EQ(back.status, 0) << back.output << back.errors;
        for (std::size_t k = 0; k < std::size(samples); ++k) {
            const sample& s = samples[k];
            const std::string base = std::string(s.name).substr(0, std::string(s.name).find('.'));
            SCOPED_TRACE(base);
            // Each leg rounds to the coarser of its two words, and the second leg once more.
            const double there1 = std::max(s.word, t.word) + 1e-4, back1 = 2 * std::max(s.word, t.word) + 1e-4;
            const fs::path therefile = folder / "there" / (base + "." + t.extension), backfile = folder / "back" / s.name;
            expectsamecuts(originals[k], readback(2, therefile), there1, "there");
            expectsamecuts(originals[k], readback(1, backfile), back1, "back");
            // Run as the machines run them: every contour cut once and whole, every pierce on a
            // lead-in off the part, the kerf on the scrap side, each arc's ends on one circle.
            // The drawing is the input's own words, whose arcs may miss their circle by most of
            // a word and which the output rounds again: the cuts are run against it at two of
            // the coarser words, and each written arc's ends must lie on one circle within the
            // output's own word.
            const double within = 2 * std::max(s.word, t.word);
            auto runs = [&](const fs::path& program, double word, const char* leg, bool essi) {
                ncsim::machine m;
                if (essi) m.fam = ncsim::family::essi, m.unit = t.word;
                m.start = starts[k];
                m.resolution = within;
                const std::vector<ncsim::finding> found = ncsim::check(drawings[k], textlines(program), m);
                EXPECT_TRUE(ncsim::faultless(found)) << leg << "\n" << ncsim::describe(found);
                m.resolution = word;
                for (const ncsim::finding& f : ncsim::check(drawings[k], textlines(program), m))
                    EXPECT_NE(f.kind, ncsim::what::arcends) << leg << ": " << f.text;
            };
            runs(therefile, t.word, "there", t.type == 26);
            runs(backfile, t.type == 26 ? 2 * t.word : 0.001, "back", false);
            const totals after = plotted(folder / "back" / s.name);
            // Each move's length may change by the rounding of its ends to the coarser word.
            EXPECT_NEAR(after.cutlength, before[k].cutlength, 0.02 + static_cast<double>(originals[k].size()) * std::max(s.word, t.word));
            EXPECT_EQ(after.pierces, before[k].pierces);
            // The generator chooses its own rapids between the contours; the cutting time stays,
            // within what rounding the feed word to its last digit gives.
            const double cuttime = before[k].time - before[k].rapid / rapidspeed, cutafter = after.time - after.rapid / rapidspeed;
            EXPECT_GT(cutafter, 0);
            EXPECT_NEAR(cutafter, cuttime, 0.002 * cuttime + 0.02);
        }
    }
}

// One machine of each reader family: the demo's (Fanuc family), a generic word-address one, an
// ESSI one counting hundredths, and one whose control file sets the always-absolute switch
// (SWITCHES value 16). Programs go from the demo machine to each, then between every pair and
// back to the demo machine: each leg is read under its input machine and written under its
// output machine. CI runs a fixed sample of the pairs; CNC_FULLSWEEP=1 (tools/translatesweep.sh)
// runs them all.
TEST_F(TranslatePrograms, EveryPairOfReaderFamiliesAndBack) {
    for (const sample& s : samples)
        if (std::string(s.name) != "FLANGE.NC") take(s.name);
    // A damaged copy of the flange: its hole arcs hold an X word out of range.
    {
        std::string text = readall(folder / "in" / "FLANGE.NC");
        for (std::size_t at = 0; (at = text.find("\nG2X", at)) != std::string::npos; ++at) {
            const std::size_t end = text.find('Y', at);
            text.replace(at + 4, end - at - 4, "99999999999999999999999999999");
        }
        std::ofstream(folder / "in" / "DAMAGED.NC", std::ios::binary) << text;
    }
    // A copy cut short in the middle of a block.
    {
        const std::string text = readall(folder / "in" / "PLATE3.NC");
        std::ofstream(folder / "in" / "CUTSHORT.NC", std::ios::binary) << text.substr(0, text.size() / 2 - 3);
    }
    struct Machine {
        int type;
        const char* extension;
        std::string control;  // empty: the demo's
        double word;          // mm of the last written digit
        bool essi;
    };
    const std::string absolutecontrol = readall(folder / "CONTROL.DAT") + "SWITCHES,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0\r\n";
    const std::vector<Machine> set = {
        {2, "NC", "", 0.001, false},
        {1, "CNC", noDcontrol, 0.001, false},
        {26, "X26", readback::essicontrol, 0.01, true},
        {2, "ABS", absolutecontrol, 0.001, false},
    };
    {
        std::ofstream list(folder / "MACHINES.DAT", std::ios::binary);
        for (std::size_t m = 0; m < set.size(); ++m) {
            const fs::path home = m == 0 ? folder : folder / ("m" + inttext(static_cast<int>(m + 1)));
            if (m > 0) {
                fs::create_directories(home);
                for (const auto& entry : fs::directory_iterator(folder))
                    if (entry.is_regular_file() && entry.path().extension() == ".DAT" && entry.path().filename() != "MACHINES.DAT")
                        fs::copy_file(entry.path(), home / entry.path().filename(), fs::copy_options::overwrite_existing);
                std::string setup = readall(folder / "SETUP.DAT");
                for (auto [from, to] : {std::pair<std::string, std::string>{"CONTROL,2,CONTROL.DAT", "CONTROL," + inttext(set[m].type) + ",CONTROL.DAT"},
                                        {"EXTENSION,NC,N", std::string("EXTENSION,") + set[m].extension + ",N"}}) {
                    const std::size_t at = setup.find(from);
                    ASSERT_NE(at, std::string::npos) << from;
                    setup.replace(at, from.size(), to);
                }
                std::ofstream(home / "SETUP.DAT", std::ios::binary) << setup;
                if (!set[m].control.empty()) std::ofstream(home / "CONTROL.DAT", std::ios::binary) << set[m].control;
            }
            list << " " << set[m].type << " ,SETUP.DAT,CONTROL.DAT," << home.string() << "/,Machine " << m + 1 << ",\r\n";
        }
    }
    std::vector<std::vector<cut>> originals;
    std::vector<std::vector<ncsim::contour>> drawings;
    std::vector<ncsim::point> starts;
    for (const sample& s : samples) {
        originals.push_back(readback(1, folder / "in" / s.name));
        ASSERT_FALSE(originals.back().empty()) << s.name;
        ncsim::machine m;
        m.resolution = s.word;
        const std::vector<std::string> text = withcentres(textlines(folder / "in" / s.name));
        drawings.push_back(contoursof(text, m));
        std::vector<ncsim::finding> unread;
        starts.push_back(ncsim::pierces(ncsim::run(text, m, unread)).front());
    }
    auto base = [](const char* name) { return std::string(name).substr(0, std::string(name).find('.')); };
    auto leg = [&](int from, int to, const fs::path& in, const fs::path& out) {
        fs::remove_all(out);
        fs::create_directories(out);
        trn("LEG.TRN", from, to, in, out);
        return translate({"LEG.TRN"});
    };
    // Every written program as the machine runs it, and as its reader reads it back.
    auto check = [&](int m, const fs::path& out, double word, const std::string& what) {
        const Machine& mm = set[static_cast<std::size_t>(m - 1)];
        for (std::size_t k = 0; k < std::size(samples); ++k) {
            const sample& s = samples[k];
            SCOPED_TRACE(what + " " + s.name);
            const fs::path file = out / (base(s.name) + "." + mm.extension);
            ASSERT_TRUE(fs::exists(file));
            const double within = std::max(s.word, word);
            expectsamecuts(originals[k], readback(m, file), 2 * within + 1e-4, what);
            ncsim::machine sim;
            if (mm.essi) sim.fam = ncsim::family::essi, sim.unit = mm.word;
            sim.start = starts[k];
            sim.resolution = 2 * within;
            const std::vector<ncsim::finding> found = ncsim::check(drawings[k], textlines(file), sim);
            EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
            // The material the input names stays named.
            const std::string source = readall(folder / "in" / s.name), written = readall(file);
            if (source.find("MATERIAL MILD STEEL") != std::string::npos) EXPECT_NE(written.find("MATERIAL MILD STEEL"), std::string::npos) << written.substr(0, 400);
            EXPECT_EQ(written.find("GRADE MILD"), std::string::npos);
        }
    };
    // First legs: from the demo machine to each of the others; the damaged and the cut-short
    // programs are skipped, each named with its cause.
    for (int m = 2; m <= static_cast<int>(set.size()); ++m) {
        SCOPED_TRACE("1 to " + inttext(m));
        const Outcome o = leg(1, m, folder / "in", folder / ("on" + inttext(m)));
        EXPECT_EQ(o.status, 2) << o.output << o.errors;
        EXPECT_NE(o.errors.find("skipped " + (folder / "in" / "DAMAGED.NC").string() + ": 7 blocks not read; block "), std::string::npos) << o.errors;
        EXPECT_NE(o.errors.find("Number out of range"), std::string::npos) << o.errors;
        EXPECT_NE(o.errors.find("skipped " + (folder / "in" / "CUTSHORT.NC").string() + ": its last block"), std::string::npos) << o.errors;
        EXPECT_NE(o.output.find("5 of 7 files translated"), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("FLANGE.NC: no feed rate"), std::string::npos) << o.output;
        check(m, folder / ("on" + inttext(m)), set[static_cast<std::size_t>(m - 1)].word, "1 to " + inttext(m));
    }
    std::vector<std::pair<int, int>> pairs;
    const char* full = std::getenv("CNC_FULLSWEEP");
    if (full && std::string(full) == "1") {
        for (int a = 2; a <= static_cast<int>(set.size()); ++a)
            for (int b = 2; b <= static_cast<int>(set.size()); ++b)
                if (a != b) pairs.push_back({a, b});
    } else {
        // ESSI to always-absolute and back: the pair whose switches the run once mixed up.
        pairs = {{3, 4}, {4, 3}};
    }
    for (auto [a, b] : pairs) {
        const std::string what = inttext(a) + " to " + inttext(b);
        SCOPED_TRACE(what);
        const fs::path out = folder / ("pair" + inttext(a) + inttext(b));
        const Outcome o = leg(a, b, folder / ("on" + inttext(a)), out);
        ASSERT_EQ(o.status, 0) << o.output << o.errors;
        EXPECT_EQ(o.output.find("not written"), std::string::npos) << o.output;
        const double word = std::max(set[static_cast<std::size_t>(a - 1)].word, set[static_cast<std::size_t>(b - 1)].word);
        check(b, out, word, what);
        const Outcome back = leg(b, 1, out, folder / "back");
        ASSERT_EQ(back.status, 0) << back.output << back.errors;
        check(1, folder / "back", word, what + " to 1");
    }
}

// A square of 100 mm cut with the left kerf, its feed given or not, and a hole whose closing arc
// ends `miss` millimetres off its circle.
std::string squareprogram(bool feed, double miss = 0) {
    std::string p = "%\r\nO2001\r\nG21\r\nG90\r\nG0X-5.Y30.\r\nG41D1\r\nM07\r\n";
    if (feed) p += "F1300\r\n";
    p += "G1X0.Y30.\r\nX0.Y100.\r\nX100.Y100.\r\nX100.Y0.\r\nX0.Y0.\r\nX0.Y30.\r\nX-5.Y35.\r\nM08\r\nG40\r\n";
    p += "G0X50.Y50.\r\nG42D1\r\nM07\r\n";
    if (feed) p += "F900\r\n";
    p += "G1X60.Y50.\r\nG2X40.Y50.I-10.J0.\r\nX" + fixedtext(60 + miss, 3) + "Y50.I10.J0.\r\nG1X55.Y50.\r\nM08\r\nG40\r\nM30\r\n%\r\n";
    return p;
}

TEST_F(TranslatePrograms, AnArcOffByTheInputsWordIsRefittedAndAWorseOneSkipsItsFile) {
    take("HM1001.NC");
    std::ofstream(folder / "in" / "BADARC.NC", std::ios::binary) << squareprogram(true, 0.05);
    machines(15, "X15");
    trn("THERE.TRN", 1, 2, folder / "in", folder / "there");
    const Outcome o = translate({"THERE.TRN"});
    EXPECT_EQ(o.status, 2) << o.output << o.errors;
    // The small hole of HM1001 has arc ends 0.0024 mm off its centre's circle, within its word.
    EXPECT_NE((o.output + o.errors).find("translated " + (folder / "in" / "HM1001.NC").string()), std::string::npos) << o.output;
    EXPECT_NE((o.output + o.errors).find("translated " + (folder / "in" / "FLANGE.NC").string()), std::string::npos) << o.output;
    EXPECT_NE((o.output + o.errors).find("Arc entity"), std::string::npos) << o.output;
    EXPECT_NE((o.output + o.errors).find("skipped " + (folder / "in" / "BADARC.NC").string() + ": an entity or a path of it could not be written"),
              std::string::npos)
        << o.output;
    EXPECT_NE((o.output + o.errors).find("2 of 3 files translated"), std::string::npos) << o.output;
    EXPECT_EQ(names(folder / "there"), (std::vector<std::string>{"FLANGE.X15", "HM1001.X15"}));
}

TEST_F(TranslatePrograms, FeedsComeFromTheOutputTableOrElseFromTheProgramsOwnWords) {
    std::ofstream(folder / "in" / "SQUARE.NC", std::ios::binary) << squareprogram(true);
    std::ofstream(folder / "in" / "NOFEED.NC", std::ios::binary) << squareprogram(false);
    machines(15, "X15");
    trn("THERE.TRN", 1, 2, folder / "in", folder / "there");
    const Outcome o = translate({"THERE.TRN"});
    EXPECT_EQ(o.status, 2) << o.output << o.errors;
    // MATERIAL MILD STEEL is the demo table's material: its feed comes from the output machine.
    EXPECT_EQ((o.output + o.errors).find("FLANGE.NC: no feed rate"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("translated " + (folder / "in" / "FLANGE.NC").string()), std::string::npos) << o.output;
    EXPECT_NE((o.output + o.errors).find("SQUARE.NC: no feed rate in the output machine's feed table for no material"), std::string::npos) << o.output;
    EXPECT_NE((o.output + o.errors).find("skipped " + (folder / "in" / "NOFEED.NC").string() + ": no feed rate for process PLASMA"), std::string::npos)
        << o.output;
    EXPECT_EQ(names(folder / "there"), (std::vector<std::string>{"FLANGE.X15", "SQUARE.X15"}));
    const std::string flange = readall(folder / "there" / "FLANGE.X15"), square = readall(folder / "there" / "SQUARE.X15");
    EXPECT_NE(flange.find("\nF1100\r\n"), std::string::npos) << flange;
    // The header names the material as the input did, not taken apart.
    EXPECT_NE(flange.find("( MATERIAL MILD STEEL )"), std::string::npos) << flange;
    EXPECT_EQ(flange.find("GRADE"), std::string::npos) << flange;
    // Each contour keeps its own feed.
    EXPECT_NE(square.find("F1300"), std::string::npos) << square;
    EXPECT_NE(square.find("F900"), std::string::npos) << square;
}

TEST_F(TranslatePrograms, TheOutputMachineIsCheckedBeforeAnythingIsRead) {
    struct Case {
        int type;
        const char* map;
        const char* says;
    };
    const Case cases[] = {
        {99, " 1, 2, 3", "FLANGE.NC: Unknown CONTROL # 99 in SETUP.DAT="},
        {-3, " 1, 2, 3", "FLANGE.NC: Unknown CONTROL #-3 in SETUP.DAT="},
        {15, " 9, 9, 9", "FLANGE.NC: the process map sends process 1 to process 9, which machine 2 does not have (3 processes)"},
        {15, " 1, 0, 3", "translated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(inttext(c.type) + c.map);
        machines(c.type, "X15");
        fs::remove_all(folder / "there");
        fs::create_directories(folder / "there");
        trn("THERE.TRN", 1, 2, folder / "in", folder / "there", c.map);
        const Outcome o = translate({"THERE.TRN"});
        const bool written = std::string(c.says) == "translated";
        EXPECT_EQ(o.status, written ? 0 : 1) << o.output << o.errors;
        EXPECT_NE((o.output + o.errors).find(c.says), std::string::npos) << o.output << o.errors;
        EXPECT_EQ(names(folder / "there"), written ? std::vector<std::string>{"FLANGE.X15"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace cnc
