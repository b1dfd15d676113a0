// Expanded programs read back with the machine's own interpreter: every move is the original's
// scaled, every arc's ends lie on one circle, and rapids, cuts, directions and pierces are kept,
// on word-address and generic machines of thousandths and an ESSI machine of tenths.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <filesystem>
#include <string>
#include <vector>

#include "../nc/ncfixture.h"
#include "../ncread/ncreadfixture.h"
#include "../nesting/readbackmoves.h"
#include "config/setup.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nctools/ncutils.h"
#include "platform/headless/headless.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

using readback::essicontrol;
using readback::move;

struct machinecase {
    int16_t type;
    const char* control;  // null: the demo's own
    const char* extension;
    const char* pierce;   // the line that switches the plasma on
    double word;          // one output word, mm
};

const machinecase wordaddress{2, nullptr, "NC", "M07", 0.001};
const machinecase essi{0, essicontrol, "ESI", "7", 0.1};
const machinecase generic{1, nullptr, "CNC", "M07", 0.001};

// Full circles, arcs of a few tenths and an arc whose centre lies off the word grid, with a
// rapid and a lead-in to each.
const std::vector<std::string> smallarcs = {
    "%",          "G21",         "G90",          "G50X0.Y0.",        "G0X10.Y10.", "M07",          "G1X15.Y10.", "G2X15.Y10.I-5.J0.",
    "G3X16.Y11.I0.J1.", "G2X16.6Y11.I0.3J0.", "G3X17.23Y11.37I0.315J0.185", "M08", "G0X40.Y5.", "M07", "G1X40.Y8.35",
    "G3X40.Y8.35I0.J3.65", "G2X41.05Y9.4I1.05J0.", "M08", "M30", "%"};

class ExpandReadBack : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.workdir = root;
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        fs::copy_file(sourcefolder() + "/tests/cad/data/expected/FLANGE.NC", root + "FLANGE.NC");
        core.plotmode = 1;
        core.nestmode = 0;
        readsetup();
        core.entitycapacity = 2000;
        core.pathcapacity = 200;
        initcapacities();
        redimtables();
        uis.quietmessages = 1;
        gfx.devicewidth = 800, gfx.deviceheight = 600;
        gfx.devicesizex = 421, gfx.devicesizey = 280;
        usemachine(wordaddress);
    }
    void usemachine(const machinecase& m) {
        settings.currentcontrol = m.type;
        settings.ncextension = m.extension;
        settings.controlfilename = m.control ? "ESSI.DAT" : "CONTROL.DAT";
        if (m.control) write("ESSI.DAT", m.control);
        nc.controlfileloaded = 0;
        readcontrolfile();
        ASSERT_EQ(nc.controlfileloaded, 1);
        interp(2);
    }
    std::vector<std::string> filelines(const std::string& name) const {
        std::vector<std::string> out;
        const std::string text = read(name);
        std::size_t p = 0;
        while (p < text.size()) {
            std::size_t e = text.find('\n', p);
            if (e == std::string::npos) e = text.size();
            std::string l = text.substr(p, e - p);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
            p = e + 1;
        }
        return out;
    }
    // The moves of a program as the current machine's interpreter reads them.
    std::vector<move> interpreted(const std::string& name) {
        const int16_t keptunits = settings.ncunitsper;
        std::vector<move> out = readback::interpret(filelines(name), settings.currentcontrol);
        settings.ncunitsper = keptunits;
        return out;
    }
    int count(const std::string& name, const std::string& line) const {
        int n = 0;
        for (const std::string& l : filelines(name)) n += l == line;
        return n;
    }
    // The program on machine `m`: the word-address program read as a drawing and written again
    // by the machine's sorted output, its one operation in place.
    void rewrite(const std::string& from, const std::string& to, const machinecase& m) {
        usemachine(wordaddress);
        ASSERT_TRUE(ncprogramtocam(root + from, root + "SORT.CAM"));
        usemachine(m);
        nctools.sortcount = 1;
        nctools.sortlist[1] = 1;
        nctools.progname = root + to + ".NC";
        writesorted();
        ASSERT_EQ(core.statusflag, 0);
        fs::rename(root + to + ".SRT", root + to + "." + m.extension);
        fs::remove(root + "SORT.CAM");
    }
    // Expands `name` by the popup choice and its entries; No keeps the original.
    void expand(const std::string& name, int16_t choice, const std::vector<double>& entries) {
        std::vector<Answer> script = {Answer::yes(), Answer::withtext(root + name), Answer::withchoice(choice)};
        for (double v : entries) script.push_back(Answer::withnumber(v));
        script.push_back(Answer::no());
        for (const Answer& a : script) headlessui().queue(a);
        int16_t f = 2;
        sortexpand(f);
    }
};

// Every move within a word of the original's scaled; each arc's ends within a word of one circle.
void expectscaled(const std::vector<move>& before, const std::vector<move>& after, double factor, double word) {
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const move &a = before[i], &b = after[i];
        SCOPED_TRACE("move " + std::to_string(i));
        EXPECT_EQ(b.kind, a.kind) << "rapid, line or arc";
        EXPECT_EQ(b.dir, a.dir);
        const double allowed = word + 1e-4;
        EXPECT_NEAR(b.ex, a.ex * factor, allowed);
        EXPECT_NEAR(b.ey, a.ey * factor, allowed);
        if (a.kind != 2) continue;
        EXPECT_NEAR(b.cx, a.cx * factor, allowed) << "centre";
        EXPECT_NEAR(b.cy, a.cy * factor, allowed) << "centre";
        const double rs = std::hypot(b.sx - b.cx, b.sy - b.cy), re = std::hypot(b.ex - b.cx, b.ey - b.cy);
        EXPECT_LE(std::fabs(rs - re), word + 1e-4) << "start on radius " << rs << ", end on " << re;
    }
}

TEST_F(ExpandReadBack, EveryMoveIsTheOriginalScaledOnEachMachine) {
    write("SMALL.NC", [] {
        std::string t;
        for (const std::string& l : smallarcs) t += l + "\r\n";
        return t;
    }());
    for (const machinecase* m : {&essi, &generic}) {
        rewrite("FLANGE.NC", "FLANGE", *m);
        rewrite("SMALL.NC", "SMALL", *m);
    }
    struct expansion {
        const char* what;
        int16_t choice;
        std::vector<double> entries;
        double factor;
    } expansions[] = {{"10 %", 1, {10}, 1.1}, {"5 mm over 100 mm", 2, {5, 100}, 1.05}, {"Factor 2", 3, {2}, 2}};
    for (const machinecase* m : {&wordaddress, &essi, &generic}) {
        for (const char* base : {"FLANGE", "SMALL"}) {
            const std::string program = std::string(base) + "." + m->extension, output = std::string(base) + ".EXP";
            for (const expansion& x : expansions) {
                SCOPED_TRACE(program + " by " + x.what);
                usemachine(*m);
                fs::remove(root + output);
                const std::vector<move> before = interpreted(program);
                ASSERT_GT(before.size(), 5u);
                headlessui().clearlog();
                expand(program, x.choice, x.entries);
                ASSERT_TRUE(exists(output));
                EXPECT_EQ(nctools.expandfactor, static_cast<float>(x.factor));
                const std::vector<move> after = interpreted(output);
                expectscaled(before, after, x.factor, m->word);
                EXPECT_EQ(count(output, m->pierce), count(program, m->pierce)) << "pierces";
                int named = 0;
                for (std::string l : filelines(output)) {
                    if (l.rfind("( ", 0) == 0) l.erase(0, 2);
                    if (l.size() > 2 && l.compare(l.size() - 2, 2, " )") == 0) l.resize(l.size() - 2);
                    named += l == "PART " + output;
                }
                EXPECT_EQ(named, 1) << "the head names the program by its own name";
                for (const std::string& f : files()) EXPECT_EQ(f.find("$$$"), std::string::npos) << f;
                if (HasFailure()) {
                    std::cout << read(output);
                    return;
                }
            }
        }
    }
}

}  // namespace
}  // namespace cnc
