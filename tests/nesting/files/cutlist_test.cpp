// The cut list: its reader and writer on real part files, the CAD program's short form, bad
// input, the lead and contour-order blocks and Save As.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "nesting/files/cutlist.h"
#include "nesting/files/nestfiles.h"
#include "nesting/shell/filetypesform.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/files/filesstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Writes small cut lists and DXF parts into a temporary folder, has the program read or write
// them, and checks the global state that results. The list reader and writer take their input from
// globals such as nest.cutlistname and leave results in the part table, the drawing store
// core.DWG2, the settings and core.statusflag, so a test sets those first and inspects them after.
// Questions the program asks are answered from a queue in the headless interface, which has to be
// filled before the call that asks. Tests that read more than once clear the loaded parts in
// between.
std::string readfile(const std::string& path) {
    // Binary mode keeps the \r\n line ends as they stand in the file, so a comparison with
    // expected text covers them too.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CutList : public PartFolder {
protected:
    void SetUp() override {
        PartFolder::SetUp();
        // Tests give the lists bare names. write puts them under root, and the working directory
        // has to be the same folder for the reader and writer to meet them there.
        core.workdir = root;
        // One cutting process, so parts loaded with add pierce get their paths and leads.
        nc.processcount = 1;
        // The process tables count from 1: selectedprocesses[1] = 1 below picks the process stored
        // in slot 1 here.
        nc.processname[1] = "PLASMA";
        nc.processclass[1] = 2;
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
        pth.outlinemode = 0;
        pth.tagmode = 0;
    }
    // A DXF square of side `side` at the origin, with a square hole for each hole corner given.
    std::string square(const std::string& name, float side = 40, const std::vector<float>& holes = {}) {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        // Draws four LINE entities, corner i to corner i + 1. The remainder takes the last one
        // back to corner 0, so the outline closes on exactly the same coordinates.
        auto rect = [&](float x0, float y0, float w) {
            const float xs[] = {x0, x0 + w, x0 + w, x0}, ys[] = {y0, y0, y0 + w, y0 + w};
            for (int i = 0; i < 4; ++i) {
                const int j = (i + 1) % 4;
                s += "0\nLINE\n8\nCUT\n10\n" + exact(xs[i]) + "\n20\n" + exact(ys[i]) + "\n11\n" + exact(xs[j]) + "\n21\n" + exact(ys[j]) + "\n";
            }
        };
        rect(0, 0, side);
        // One number serves as both x and y of a hole's lower left corner, and holes have side 4:
        // 10 gives a hole from (10, 10) to (14, 14). Holes therefore lie on the diagonal and must
        // be at least 4 apart to stay separate.
        for (float h : holes) rect(h, h, 4);
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(root + name, std::ios::binary) << s;
        return root + name;
    }
    // Default stream formatting, so 40 is written as 40 without trailing zeros, and at most six
    // significant digits are kept. Coordinates needing more digits would not reach the file
    // unchanged.
    static std::string exact(float v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(root + name, std::ios::binary) << text; }
    void read(const std::string& name, int16_t plate = 1) {
        nest.cutlistname = name;
        readcutlist(plate);
    }
    // Clears what a read fills, as a fresh program would have it.
    void forget() {
        // Only the loaded parts, their paths and the stored contour orders are cleared. Settings,
        // trim values, core.cancelflag and nest.entriesloaded keep their values, so a test that
        // depends on those sets them itself.
        core.DWG2.NLS = 0;
        core.DWG2.pathcount = 0;
        eng.partcount = 0;
        nest.parttable = parttablerecord{};
        // The fresh record has to be sized again before the next read fills it by part number.
        nest.parttable.size(nest.partlimit);
        // Leaves the single empty entry at index 0; parts count from 1, so no part has an order
        // until a read makes room for it.
        filesroom.partinnerorder.assign(1, {});
    }
    const parttablerecord& t() const { return nest.parttable; }
    static std::string logtext() {
        std::string s;
        for (const std::string& l : headlessui().log()) s += l + "\n";
        return s;
    }
};

// Every header value in writing order; value 23 (add pierce) 1 so the parts are pathed.
const char* const fullheader =
    "3,3000,1500,10,0,3000,1500,1,0,\"\",1,200,15,5,1,1,0,0,0,1,0,12.5,1,0,1,0,.5,8,10,1,0,1,1,25,0,0\r\n";

// Reads a list with every value present, checks samples of it in the globals, then writes it under
// another name. The copy must equal the source byte for byte, so the source is spelled just as the
// writer spells it, for example .5 without a leading zero.
TEST_F(CutList, AWrittenCutListReadsBackToTheSameText) {
    const std::string a = square("A.DXF"), b = square("B.DXF", 60), c = square("C.DXF", 30);
    // The values after the name begin with the required count, the priority and the rotation
    // option. Part A asks for 4 pieces at priority 5 with option 3; its 45 further on is the
    // preset angle in degrees.
    const std::string text = std::string(fullheader) + "\"" + a + "\",4,5,3,1,2,1,45,6,1,0,0,0\r\n" + "\"" + b +
                             "\",1,9,0,0,0,0,0,0,0,0,0,0\r\n" + "\"" + c + "\",2,0,5,0,0,1,-22.5,0,0,0,0,0\r\n";
    write("JOB.LST", text);
    read("JOB.LST");
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(eng.partcount, 3) << logtext();
    EXPECT_EQ(t().partfile[1], a);
    EXPECT_EQ(t().nreq[1], 4);
    EXPECT_EQ(t().priority[2], 9);
    EXPECT_EQ(t().rotoption[1], 3);
    EXPECT_EQ(filesroom.partarray[1], 1);
    EXPECT_EQ(t().nprev[1], 2);
    // The file holds degrees and the table radians: 45 becomes 0.7853982, and the -22.5 of part C
    // becomes -0.3926991, sign kept.
    EXPECT_NEAR(t().preangle[1], 0.7853982f, 1e-6f);
    EXPECT_NEAR(t().preangle[3], -0.3926991f, 1e-6f);
    EXPECT_EQ(eng.partsearchstep[1], 6);
    EXPECT_EQ(t().flipok[1], 1);
    EXPECT_EQ(nest.trimsettings.trimtype, 1);
    EXPECT_FLOAT_EQ(nest.trimsettings.minremnantwidth, 200);
    EXPECT_FLOAT_EQ(eng.plateseparation, 12.5f);
    EXPECT_FLOAT_EQ(nest.cornerradius2, .5f);
    EXPECT_EQ(nest.norotateplates, 1);
    EXPECT_FLOAT_EQ(settings.approachdistance, 25);

    nest.cutlistname = "COPY.LST";
    writecutlist(1);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(readfile(root + "COPY.LST"), text);

    // Without clearing first, the checks below would pass on what the first read left behind.
    forget();
    read("COPY.LST");
    ASSERT_EQ(eng.partcount, 3);
    EXPECT_EQ(t().partfile[3], c);
    EXPECT_EQ(t().nreq[3], 2);
    EXPECT_NEAR(t().preangle[1], 0.7853982f, 1e-6f);
}

TEST_F(CutList, TheShortFormOfTheCadProgramGivesThePlateAndSpacingOnly) {
    const std::string a = square("A.DXF"), b = square("B.DXF");
    // These two values are not in the short header. They are set to something recognisable
    // beforehand so that the checks can tell "left alone" from "reset to a default".
    nest.trimsettings.trimtype = 2;
    eng.plateseparation = 7;
    write("SHORT.LST", "2,2500,1250,8,0,2500,1250,1\r\n\"" + a + "\",3,5,R\r\n\"" + b + "\",1,5,3\r\n");
    read("SHORT.LST");
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(eng.partcount, 2);
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 2500);
    EXPECT_FLOAT_EQ(nest.curnest.platewidth, 1250);
    EXPECT_FLOAT_EQ(nest.partspacing, 8);
    EXPECT_EQ(nest.curnest.ntorches, 1);
    EXPECT_EQ(nest.trimsettings.trimtype, 2) << "later settings are left alone";
    EXPECT_FLOAT_EQ(eng.plateseparation, 7);
    // The letter R in the rotation column reads as option 0, while the digit 3 on the next part is
    // taken as it is.
    EXPECT_EQ(t().rotoption[1], 0);
    EXPECT_EQ(t().rotoption[2], 3);
    EXPECT_EQ(t().nreq[1], 3);
    EXPECT_EQ(t().priority[1], 5);
}

TEST_F(CutList, APlatePathHoldingABracketKeepsTheLaterValues) {
    // The header announces 0 parts, so this line is the whole list. It has one bracket inside the
    // quoted plate name and one after the 20; only the second may cut the line, or the values 2,
    // 150 and 20 would be lost.
    write("PLATE.LST", "0,3000,1500,10,0,3000,1500,1,1,\"C:\\PLATES\\R(2).CAM\",2,150,20 (old style remark\r\n");
    nest.trimsettings.trimtype = 0;
    read("PLATE.LST");
    EXPECT_EQ(nest.curnest.platename, "C:\\PLATES\\R(2).CAM");
    EXPECT_EQ(nest.irregular, 1);
    EXPECT_EQ(nest.trimsettings.trimtype, 2);
    EXPECT_FLOAT_EQ(nest.trimsettings.minremnantwidth, 150);
    EXPECT_FLOAT_EQ(nest.trimsettings.trimclearance, 20) << "a bracket outside quotes still starts a remark";
}

// Each row is one faulty list with the number of parts that should still load. A bad part line
// costs only that part: ONEVALUE.LST keeps its first part and reports the second line, which has a
// name but no count.
TEST_F(CutList, BadInputIsReportedAndLoadsNothing) {
    const std::string a = square("A.DXF");
    struct row {
        const char* name;
        std::string text;  // empty with `create` false: no file
        bool create;
        std::string message;  // logged fragment, empty none
        int16_t parts;
    } rows[] = {
        {"MISSING.LST", "", false, "", 0},
        {"EMPTY.LST", "", true, "", 0},
        {"NEST1.NST.LST", "1,3000,1500,10\r\n", true, "Attempt to load layout NST file NEST1.NST.LST", 0},
        {"THREE.LST", "1,3000,1500\r\n", true, " 3 wrong # parameters 1,3000,1500", 0},
        {"ONEVALUE.LST", "2,3000,1500,10\r\n\"" + a + "\",1\r\n\"" + a + "\"\r\n", true, "Error in line \"" + std::string(root) + "A.DXF\"", 1},
        {"TOOMANY.LST", "501,3000,1500,10\r\n\"" + a + "\",1\r\n", true, "More than  500Files ", 0},
        {"GONE.LST", "2,3000,1500,10\r\n\"" + root + "X.DXF\",1\r\n\"" + root + "Y.DXF\",1\r\n", true, "GONE.LST finished", 0},
    };
    for (const row& r : rows) {
        forget();
        // The log is emptied for each row so that a message from an earlier row cannot satisfy the
        // check of this one.
        headlessui().clearlog();
        if (r.create) write(r.name, r.text);
        read(r.name);
        EXPECT_EQ(eng.partcount, r.parts) << r.name;
        // GONE.LST is excepted because its header is good and only its part files are missing: the
        // load runs to its end and logs "finished", though no part came in.
        if (r.parts == 0 && std::string(r.name) != "GONE.LST") EXPECT_EQ(core.statusflag, 1) << r.name;
        if (!r.message.empty()) EXPECT_TRUE(headlessui().logged(r.message)) << r.name << ": " << (headlessui().log().empty() ? "" : headlessui().log().back());
    }
}

TEST_F(CutList, AFourValueHeaderIsEnough) {
    const std::string a = square("A.DXF");
    // The fourth value is the part spacing. Its 0 stands for "not given", so the default
    // separation is expected instead of parts that touch.
    write("FOUR.LST", "1,2000,1000,0\r\n\"" + a + "\",2\r\n");
    read("FOUR.LST");
    ASSERT_EQ(eng.partcount, 1);
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 2000);
    EXPECT_FLOAT_EQ(nest.partspacing, nest.defaultpartsep) << "no spacing takes the default";
    EXPECT_EQ(t().nreq[1], 2);
}

TEST_F(CutList, EscapeAsksWhetherToAbandonTheLoad) {
    const std::string a = square("A.DXF");
    write("ESC.LST", "2,3000,1500,10\r\n\"" + a + "\",1\r\n\"" + a + "\",1\r\n");
    // The flag is raised before the read, as if Escape had been pressed, so the question comes up
    // during the load. The answer must already be in the queue.
    core.cancelflag = 1;
    headlessui().queue(Answer::no());
    read("ESC.LST");
    EXPECT_TRUE(headlessui().logged("Load interrupted.  Abandon nest"));
    EXPECT_EQ(eng.partcount, 2) << "No goes on";
    forget();
    // Raised again for the second run, since forget does not touch it. After Yes no part remains
    // and the flag must be down, or the next load would be interrupted too.
    core.cancelflag = 1;
    headlessui().queue(Answer::yes());
    read("ESC.LST");
    EXPECT_EQ(eng.partcount, 0);
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(CutList, TheOrderOfAPartsPathsTakesTheUnlistedPathsAroundIt) {
    // One part of four paths; each path record and its entity carry the old number.
    drawingrecord& d = core.DWG2;
    std::vector<std::vector<entityrecord>> contours;
    // Four separate 5 mm lines starting at x = 0, 10, 20 and 30, so path k consists of entity k
    // alone.
    for (int k = 0; k < 4; ++k) contours.push_back({line(10.0f * k, 0, 10.0f * k + 5, 0)});
    const int p = addpart(contours);
    nest.parttable.npaths[1] = 4;
    nest.parttable.firstpath[1] = 1;
    d.pathcount = 4;
    for (int k = 1; k <= 4; ++k) {
        // Sequence and lead entity serve as markers: path 3 carries 3 and 30, so after a reorder
        // they show which old path, and whose leads, ended up at a position.
        d.paths[k].sequence = static_cast<int16_t>(k);
        d.paths[k].entrylead.leadentity = static_cast<int16_t>(10 * k);
        // Path 2 is marked with a negative number to check that renumbering changes the value and
        // keeps the sign.
        d.entities[k].path = static_cast<int16_t>(k == 2 ? -k : k);
    }
    struct row {
        // Unlisted paths numbered below the first listed one go in front, the others behind. With
        // order 3, 1 the unlisted paths are 2 and 4: 2 is below 3 and leads, 4 follows, giving 2,
        // 3, 1, 4. A repeated path (2, 2) or one outside the part (5) sets the status to 1 and
        // moves nothing.
        std::vector<int16_t> order;
        int16_t keepleads;
        std::vector<int16_t> paths;  // the old path at each position afterwards
        int16_t status;
    } rows[] = {
        {{4, 1, 2}, 0, {3, 4, 1, 2}, 0},
        {{3, 1}, 0, {2, 3, 1, 4}, 0},
        {{3, 1}, 1, {2, 3, 1, 4}, 0},
        {{2}, 0, {1, 2, 3, 4}, 0},
        {{2, 2}, 0, {1, 2, 3, 4}, 1},
        {{5, 1}, 0, {1, 2, 3, 4}, 1},
    };
    for (const row& r : rows) {
        // The markers are restored for each row, because the previous row has reordered them.
        for (int k = 1; k <= 4; ++k) {
            d.paths[k].sequence = static_cast<int16_t>(k);
            d.paths[k].entrylead.leadentity = static_cast<int16_t>(10 * k);
            d.entities[k].path = static_cast<int16_t>(k == 2 ? -k : k);
        }
        applyinternalresequence(static_cast<int16_t>(p), r.order, static_cast<int16_t>(r.order.size()), r.keepleads);
        EXPECT_EQ(core.statusflag, r.status);
        for (int k = 1; k <= 4; ++k) {
            const int old = r.paths[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(d.paths[k].sequence, old) << "position " << k;
            // With keepleads 0 the leads travel with their path, so position 1 holds 10 times the
            // old path's number. With keepleads 1 they stay at the position: for order 3, 1
            // position 1 then shows path 2 but still lead entity 10.
            EXPECT_EQ(d.paths[k].entrylead.leadentity, r.keepleads ? 10 * k : 10 * old) << "leads of position " << k;
            // The entity of old path `old` now names position k, its sign kept.
            EXPECT_EQ(d.entities[old].path, old == 2 ? -k : k) << "entity " << old;
        }
    }
}

// Parts pathed on load, with a changed lead and a stored contour order written and read back.
class CutListBlocks : public CutList {
protected:
    std::string a, b;
    void SetUp() override {
        CutList::SetUp();
        a = square("A.DXF");
        // The holes at 10, 30 and 45 fit in the 60 mm square without touching, so this part gets
        // four paths, enough for a contour order that leaves some unlisted.
        b = square("B.DXF", 60, {10, 30, 45});
    }
    // Swaps the part count at the front of the full header. substr(1) drops exactly one character,
    // so fullheader must keep a one-digit count: header(2) gives "2,3000,1500,...".
    std::string header(int n) {
        std::string h = fullheader;
        return std::to_string(n) + h.substr(1);
    }
};

// Changes a lead of part 1 and the contour order of part 2 in memory, writes the list, forgets the
// parts and reads it back. The reader loads and paths the plain DXF files again, so the changes
// can only come from the blocks at the end of the list.
TEST_F(CutListBlocks, LeadsAndContourOrdersSurviveTheRoundTrip) {
    write("JOB.LST", header(2) + "\"" + a + "\",1,5,0,0,0,0,0,0,0,0,0,0\r\n\"" + b + "\",1,5,0,0,0,0,0,0,0,0,0,0\r\n");
    read("JOB.LST");
    ASSERT_EQ(eng.partcount, 2);
    drawingrecord& d = core.DWG2;
    ASSERT_GT(d.pathcount, 0);
    const int f2 = t().firstpath[2], m2 = t().npaths[2];
    ASSERT_EQ(m2, 4) << "the outline and three holes";
    // Part 1's lead-in moved 10 mm along the contour entity it led to, as an entry move leaves
    // it; its lead-out's block with a stale distance, which the writer measures again.
    const int path1 = t().firstpath[1], first1 = t().dwgfirst[1];
    int in = 0, out = 0;
    for (int e = first1; e <= t().dwglast[1]; ++e) {
        // Role 1 marks a lead-in entity and role 2 a lead-out; contour entities have role 0. Part
        // 1 is a plain square with one path, so a single index for each is enough.
        if (d.entities[e].role == 1.0f) in = e;
        if (d.entities[e].role == 2.0f) out = e;
    }
    ASSERT_GT(in, 0);
    ASSERT_GT(out, 0);
    int profilein = 0, profileout = 0;  // the contour entities starting where the lead-in ends, ending where the lead-out starts
    for (int e = first1; e <= t().dwglast[1]; ++e) {
        if (d.entities[e].role != 0) continue;
        // Exact float comparison works here because the lead and the contour entity are expected
        // to share the very same end point.
        if (d.entities[e].x1 == d.entities[in].x2 && d.entities[e].y1 == d.entities[in].y2) profilein = e;
        if (d.entities[e].x2 == d.entities[out].x1 && d.entities[e].y2 == d.entities[out].y1) profileout = e;
    }
    ASSERT_GT(profilein, 0);
    ASSERT_GT(profileout, 0);
    const entityrecord& p = d.entities[profilein];
    const float len = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
    const float ux = (p.x2 - p.x1) / len, uy = (p.y2 - p.y1) / len;
    entityrecord& leadin = d.entities[in];
    // Both ends move by the same 10 mm along the contour's direction, so the lead keeps its length
    // and angle. The distance of 10 in the block below has to agree with this shift.
    leadin.x1 += 10 * ux, leadin.y1 += 10 * uy, leadin.x2 += 10 * ux, leadin.y2 += 10 * uy;
    // Entity numbers in a lead block count from 1 within the part, not within the store: with
    // first1 = 5, entity 7 is stored as 3. That keeps them valid wherever the part lands in the
    // store.
    d.paths[path1].entrylead = leadblock{1, 7.5f, .7853982f, static_cast<int16_t>(profilein - first1 + 1), 10,
                                         static_cast<int16_t>(in - first1 + 1)};
    d.paths[path1].exitlead = leadblock{1, 5, .7853982f, static_cast<int16_t>(profileout - first1 + 1), 0,
                                        static_cast<int16_t>(out - first1 + 1)};
    // The lead-out starts at the far end of its contour entity, so its distance from that entity's
    // start is the entity's whole length. The block above says 0, and this is what the writer
    // should put in the file.
    const float exitdistance = std::hypot(d.entities[profileout].x2 - d.entities[profileout].x1,
                                          d.entities[profileout].y2 - d.entities[profileout].y1);
    nest.entriesloaded = 1;
    nest.parttable.entrieschanged[1] = 1;
    filesroom.partinnerorder[2] = {4, 2};
    // Copied before the next read overwrites the store. The copy counts from 0, so path k is found
    // at before[k - 1].
    const std::vector<pathrecord> before(&d.paths[1], &d.paths[1] + d.pathcount);
    const entityrecord movedin = d.entities[in], keptout = d.entities[out];
    nest.cutlistname = "COPY.LST";
    writecutlist(1);
    ASSERT_EQ(core.statusflag, 0);
    const std::string text = readfile(root + "COPY.LST");
    EXPECT_NE(text.find("ENTRIES\r\n\"ENTRY\",1,"), std::string::npos) << text;
    // The record reads: part 2, two paths listed, namely 4 and 2. The unlisted paths are not
    // written; the reader places them again.
    EXPECT_NE(text.find("INTERNAL RESEQUENCE\r\n 2 , 2 , 4 , 2  \r\nEND RESEQUENCE\r\n"), std::string::npos) << text;

    forget();
    // Reading a list with an ENTRIES block asks whether to load the changed entries. Yes is needed
    // here, as No would leave the leads as pathed.
    headlessui().queue(Answer::yes());
    read("COPY.LST");
    ASSERT_EQ(eng.partcount, 2);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.entriesloaded, 1);
    EXPECT_EQ(nest.parttable.entrieschanged[1], 1);
    EXPECT_EQ(nest.parttable.entrieschanged[2], 0);
    EXPECT_EQ(filesroom.partinnerorder[2], (std::vector<int16_t>{4, 2}));
    const leadblock& entry = d.paths[path1].entrylead;
    EXPECT_EQ(entry.leadtype, 1);
    EXPECT_FLOAT_EQ(entry.leadlength, 7.5f);
    EXPECT_FLOAT_EQ(entry.leadangle, .7853982f);
    EXPECT_FLOAT_EQ(entry.distance, 10);
    EXPECT_EQ(entry.profileentity, profilein - first1 + 1);
    EXPECT_EQ(entry.leadentity, in - first1 + 1);
    EXPECT_NEAR(d.paths[path1].exitlead.distance, exitdistance, 1e-4f) << "measured again on writing";
    EXPECT_NEAR(d.entities[in].x1, movedin.x1, 1e-4f);
    EXPECT_NEAR(d.entities[in].y1, movedin.y1, 1e-4f);
    EXPECT_NEAR(d.entities[in].x2, movedin.x2, 1e-4f);
    EXPECT_NEAR(d.entities[in].y2, movedin.y2, 1e-4f);
    EXPECT_NEAR(d.entities[out].x1, keptout.x1, 1e-4f);
    EXPECT_NEAR(d.entities[out].y2, keptout.y2, 1e-4f);
    // Part 2's paths: 1 and 3 lie below 4 and stay in front of the order 4, 2; each entity
    // follows its path.
    for (int k = 0; k < m2; ++k) {
        const int old = std::vector<int>{1, 3, 4, 2}[static_cast<std::size_t>(k)];
        // One 1 comes off because path numbers start at f2, another because the copy counts from
        // 0: with f2 = 2, old path 1 is path 2 of the store and sits at index 1.
        const pathrecord& was = before[static_cast<std::size_t>(f2 + old - 2)];
        EXPECT_EQ(d.paths[f2 + k].entrylead.profileentity, was.entrylead.profileentity) << "position " << k + 1;
        // Turns the number within the part back into a store index: dwgfirst holds number 1, hence
        // the - 1. The check then ignores the sign of the entity's path number.
        const int e = t().dwgfirst[2] + was.entrylead.profileentity - 1;
        EXPECT_EQ(std::abs(d.entities[e].path), k + 1) << "entity of old path " << old;
    }
}

// A block that fails partway must not leave half its changes. The parts themselves stay loaded
// with status 0, only the message is logged, and the store must equal the one read without a
// block.
TEST_F(CutListBlocks, ABrokenBlockPutsThePartStoreBack) {
    const std::string parts = "\"" + a + "\",1,5,0,0,0,0,0,0,0,0,0,0\r\n\"" + b + "\",1,5,0,0,0,0,0,0,0,0,0,0\r\n";
    write("JOB.LST", header(2) + parts);
    read("JOB.LST");
    ASSERT_EQ(eng.partcount, 2);
    // A full copy of the store after a load without blocks. It can be compared with later loads
    // because they read the same two parts under the same header.
    const drawingrecord clean = core.DWG2;
    const int path1 = t().firstpath[1];
    // Each block has one fault. In "too few values" the count says 3 but two paths follow; in
    // "path of another part" the line names part 1 with the first path of part 2; "lead beyond the
    // part" refers to number 99, more entities than the square has.
    struct row {
        const char* name;
        std::string block;
        const char* message;
    } rows[] = {
        {"negative count", "INTERNAL RESEQUENCE\r\n 2 ,-2 , 4 , 2  \r\nEND RESEQUENCE\r\n", "Resequence Error in loading nest"},
        {"too few values", "INTERNAL RESEQUENCE\r\n 2 , 3 , 4 , 2  \r\nEND RESEQUENCE\r\n", "Resequence Error in loading nest"},
        {"path twice", "INTERNAL RESEQUENCE\r\n 2 , 2 , 3 , 3  \r\nEND RESEQUENCE\r\n", "Resequence Error in loading nest"},
        {"part outside", "INTERNAL RESEQUENCE\r\n 3 , 2 , 2 , 1  \r\nEND RESEQUENCE\r\n", "Resequence Error in loading nest"},
        {"lead beyond the part", "ENTRIES\r\n\"ENTRY\",1," + std::to_string(path1) + ",0,0,5,99,1,1,\"A.DXF\"\r\nEND ENTRIES\r\n",
         "Error in entry position for part # 1 A.DXF"},
        {"path of another part", "ENTRIES\r\n\"EXIT\",1," + std::to_string(t().firstpath[2]) + ",0,0,5,1,1,1,\"A.DXF\"\r\nEND ENTRIES\r\n",
         "Exit Error in loading nest"},
        {"entity without its lead mark", "ENTRIES\r\n\"ENTRY ENTITY\",1,1,0,0,1,1,0,0,\"A.DXF\"\r\nEND ENTRIES\r\n", " Error in loading nest"},
    };
    for (const row& r : rows) {
        write("BAD.LST", header(2) + parts + r.block);
        forget();
        headlessui().clearlog();
        headlessui().queue(Answer::yes());
        read("BAD.LST");
        EXPECT_EQ(eng.partcount, 2) << r.name;
        EXPECT_EQ(core.statusflag, 0) << r.name;
        EXPECT_TRUE(headlessui().logged(r.message)) << r.name;
        EXPECT_TRUE(core.DWG2 == clean) << r.name << ": the store is as before the blocks";
        EXPECT_TRUE(filesroom.partinnerorder[2].empty()) << r.name;
    }
}

TEST_F(CutListBlocks, AMissingPartLeavesAGapInTheLineTableAndTheBlocksAreStillFound) {
    // The header counts part lines, not parts that load. The reader has to step over all 3 lines,
    // including the one whose file does not exist, to arrive at the ENTRIES block.
    write("GAP.LST", header(3) + "\"" + a + "\",1\r\n\"" + root + "NONE.DXF\",1\r\n\"" + b +
                         "\",1\r\nENTRIES\r\nEND ENTRIES\r\n");
    headlessui().queue(Answer::no());
    read("GAP.LST");
    ASSERT_EQ(eng.partcount, 2);
    EXPECT_EQ(filesroom.partline, (std::vector<int16_t>{0, 1, 0, 2}));
    EXPECT_EQ(t().partfile[2], b);
    EXPECT_TRUE(headlessui().logged("Load changed entries"));
    EXPECT_EQ(nest.entriesloaded, 0) << "No leaves the entries alone";
}

// The file types a list carries hold for it, in the settings and in the file types dialog, so a
// later Accept or a later list without them does not turn them back; a choice left with Exit is
// never what a list is read under.
TEST_F(CutList, TheListsFileTypesTakeEffectInTheSettingsAndTheDialog) {
    const std::string a = square("A.DXF");
    struct row {
        // A pierce value of 0 depends on the output type: with output 0 the option in force
        // becomes 1, with output 1 it stays 0. Nonzero values are taken as given.
        int16_t input, output, pierce;  // as the list gives them
        int16_t shownpierce;            // the pierce option then in force
    } rows[] = {{1, 0, 1, 1}, {1, 0, 0, 1}, {3, 1, 0, 0}, {1, 1, 2, 2}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.input * 100 + r.output * 10 + r.pierce);
        settings.inputfiletype = settings.outputfiletype = settings.addentrymode = 0;
        nest.interactivemode = 0;  // an interactive nest keeps its own file types
        // The dialog is discarded after the settings are zeroed, so the new one starts from them,
        // with input option 0 selected. The reference is fetched anew in each row because the old
        // form is gone.
        nest.filetypesdialog.reset();
        setftypeform& f = filetypesdialog();
        ASSERT_EQ(f.Option1[0].value, 1);
        // Input and output type are header values 16 and 17 and add pierce is value 23, so the
        // values between have to be present to keep the positions.
        write("TYPES.LST", "1,3000,1500,10,0,3000,1500,1,0,\"\",1,200,15,5,0," + std::to_string(r.input) + "," +
                               std::to_string(r.output) + ",0,0,0,0,12.5," + std::to_string(r.pierce) + ",0\r\n\"" + a +
                               "\",1,0,0,0,0,0,0,0,0,0,0,0\r\n");
        forget();
        read("TYPES.LST");
        EXPECT_EQ(settings.inputfiletype, r.input);
        EXPECT_EQ(settings.outputfiletype, r.output);
        EXPECT_EQ(settings.addentrymode, r.shownpierce);
        EXPECT_EQ(f.Option1[static_cast<std::size_t>(r.input)].value, 1) << "the dialog shows the list's input";
        EXPECT_EQ(f.Option1[0].value, 0);
        EXPECT_EQ(f.Option2[static_cast<std::size_t>(r.output)].value, 1);
        EXPECT_EQ(f.optnone.value, r.shownpierce == 0 ? 1 : 0);
        EXPECT_TRUE(f.frmexisting.enabled) << "a drawing input may strip its entries";
        // Accept without a change, then a list that names no file types: nothing turns back.
        f.faccept_Click();
        write("PLAIN.LST", "1,3000,1500,10\r\n\"" + a + "\",1\r\n");
        forget();
        read("PLAIN.LST");
        EXPECT_EQ(settings.inputfiletype, r.input);
        EXPECT_EQ(settings.outputfiletype, r.output);
        EXPECT_EQ(settings.addentrymode, r.shownpierce);
    }
}

TEST_F(CutList, AFileTypeLeftWithExitIsNotTheOneAListIsReadUnder) {
    const std::string a = square("A.DXF");
    settings.inputfiletype = 1, settings.outputfiletype = 1, settings.addentrymode = 1, settings.existingentries = 0;
    setftypeform& f = filetypesdialog();
    // These picks differ from the settings and are dropped by Exit. If they leaked into the load,
    // the list would be read with NC input and the DXF square would not be taken as a drawing.
    f.pickinput(0);  // NC input picked, then left
    f.pickoutput(3);
    f.keptpierce = 1, f.keptstrip = 0;
    f.fexit_Click();
    write("PLAIN.LST", "1,3000,1500,10\r\n\"" + a + "\",2\r\n");
    read("PLAIN.LST");
    EXPECT_EQ(settings.inputfiletype, 1);
    EXPECT_EQ(settings.outputfiletype, 1);
    EXPECT_EQ(settings.addentrymode, 1);
    EXPECT_EQ(eng.partcount, 1) << "the drawing loads as a drawing";
    EXPECT_EQ(f.Option1[1].value, 1) << "the dialog shows the settings again";
    EXPECT_EQ(f.Option2[1].value, 1);
}

TEST_F(CutList, ANameHoldingADoubleQuoteIsNotWritten) {
    write("KEEP.LST", "old\r\n");
    // The part is entered in the table directly, without a file, since the writer is to refuse its
    // name. List names stand between double quotes, so one inside would end the name early.
    eng.partcount = 1;
    nest.parttable.partfile[1] = root + "A\"B.DXF";
    nest.cutlistname = "KEEP.LST";
    writecutlist(1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("holds a double quote"));
    // The old content must survive, which means the name has to be checked before the file is
    // opened for writing.
    EXPECT_EQ(readfile(root + "KEEP.LST"), "old\r\n");
}

TEST_F(CutList, SaveAsGivesTheExactExtension) {
    struct row {
        const char* typed;
        const char* written;
    } rows[] = {{"job.lst", "job.LST"}, {"job", "job.LST"}, {"job.txt", "job.LST"}, {"job.LST", "job.LST"}};
    for (const row& r : rows) {
        // All rows lead to the same job.LST. Removing it keeps the overwrite question from coming
        // up and makes the existence check below prove that this row wrote it.
        fs::remove(root + r.written);
        headlessui().queue(Answer::withtext(root + r.typed));
        nest.saveinplace = 0;
        cutlistsaveas(1);
        EXPECT_EQ(core.statusflag, 0) << r.typed;
        EXPECT_EQ(nest.cutlistname, root + r.written) << r.typed;
        EXPECT_TRUE(fs::exists(root + r.written)) << r.typed;
    }
    // A declined overwrite writes nothing.
    write("job.LST", "old\r\n");
    // Two answers in the order they are asked for: the file name, then No to overwriting.
    // Declining is a normal outcome, so the status stays 0.
    headlessui().queue({Answer::withtext(root + "job"), Answer::no()});
    cutlistsaveas(1);
    EXPECT_EQ(readfile(root + "job.LST"), "old\r\n");
    EXPECT_EQ(core.statusflag, 0);
}

}  // namespace
}  // namespace cnc
