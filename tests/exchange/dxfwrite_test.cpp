// DXF writer: the file's layout, numbers and layers, the three entity layouts, and a drawing
// that comes back the same through the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "config/setup.h"
#include "config/statefiles.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "graphics/gio.h"
#include "nc/processtable.h"
#include "tests/exchange/dxftesthelp.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

// Each test builds a drawing in the global core.DWG1, has it written to a file in the test folder
// and compares the file's lines. Rows of the entity table are used from 1 up, and NLS is both the
// count and the last row in use.
class DxfWriteTest : public DxfTest {
protected:
    void SetUp() override {
        DxfTest::SetUp();
        // The limits are in place before cleardrawing() runs. Rows added by hand must stay within
        // the 200 set here, because add() makes no check of its own.
        core.entitycapacity = core.pathcapacity = core.blockcapacity = core.bevelcapacity = 200;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 200;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
    }

    static int16_t add(int16_t kind, float x1, float y1, float x2, float y2, float xc = 0, float yc = 0,
                       const std::string& layer = "") {
        // NLS is raised first, so the first entity lands in row 1 and row 0 stays unused. The row
        // is then reset, because a path or a text left by an earlier use would change what is
        // written.
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = kind;
        e.x1 = x1;
        e.y1 = y1;
        e.x2 = x2;
        e.y2 = y2;
        e.xc = xc;
        e.yc = yc;
        e.layer = layer;
        return core.DWG1.NLS;
    }

    // Writes DWG1 and returns the file's lines (CR LF checked and dropped).
    std::vector<std::string> writelines() {
        exch.camfile = (folder / "OUT.DXF").string();
        writedxffile();
        // Binary mode keeps the carriage returns, which a text stream drops on some platforms.
        std::ifstream in(exch.camfile, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        std::vector<std::string> lines;
        std::size_t from = 0;
        // Each pass cuts one line. With "A", CR, LF, "B", CR, LF the first line feed is at 2, so
        // one character is taken and the next search starts at 3.
        for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
            EXPECT_TRUE(at > from && text[at - 1] == '\r') << "line " << lines.size() + 1 << " not ended by CR LF";
            lines.push_back(text.substr(from, at - from - 1));
        }
        // Equality means that nothing follows the last line feed, so the final line is ended like
        // the others.
        EXPECT_EQ(from, text.size());
        return lines;
    }

    // The lines after the ENTITIES header, up to the ENDSEC group.
    static std::vector<std::string> entitylines(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        std::size_t i = 0;
        while (i < lines.size() && lines[i] != "ENTITIES") ++i;
        // The first step passes the header name itself. The end is recognised by two lines
        // together, since a lone " 0 " opens each entity as well. Without a header the result is
        // empty.
        for (++i; i + 1 < lines.size() && !(lines[i] == " 0 " && lines[i + 1] == "ENDSEC"); ++i) out.push_back(lines[i]);
        return out;
    }
};

TEST_F(DxfWriteTest, OneLineInMillimetres) {
    add(1, 0, 0, 10, 0, 0, 0, "CUT");
    const auto lines = writelines();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[1], "SECTION");
    EXPECT_EQ(lines[7], "AC1006");
    EXPECT_EQ(lines.back(), "EOF");
    // The blanks tell codes from values: " 10 " is the group code, while " 10" is the number ten
    // with a blank where a minus sign would stand. A comparison that trimmed the lines would lose
    // this difference.
    const std::vector<std::string> expected = {" 0 ", "LINE", " 8 ", "CUT", " 10 ", " 0", " 20 ", " 0", " 11 ", " 10",
                                               " 21 ", " 0"};
    EXPECT_EQ(entitylines(lines), expected);
}

TEST_F(DxfWriteTest, InchModeDividesLengths) {
    settings.unitfactor = 25.4f;
    add(1, 0, 0, 10, 0);
    const auto e = entitylines(writelines());
    ASSERT_GE(e.size(), 10u);
    EXPECT_EQ(e[3], "0");  // no layer, no path
    // 10 / 25.4 = 0.3937008, written without the zero before the point. Index 9 is the value after
    // code 11, the line's end in X.
    EXPECT_EQ(e[9], " .3937008");
}

TEST_F(DxfWriteTest, ClockwiseArcIsWrittenCounterClockwise) {
    // Clockwise from (0,10) to (10,0) about the origin is 90 down to 0 degrees. DXF arcs run
    // counter-clockwise, so the angles come out exchanged, 0 to 90, with radius 10.
    add(-2, 0, 10, 10, 0, 0, 0);
    // Equal start and end mean a whole turn, which becomes a CIRCLE with a centre and a radius but
    // no angles.
    add(2, -5, 0, -5, 0, 0, 0);  // full circle
    const auto e = entitylines(writelines());
    const std::vector<std::string> expected = {" 0 ", "ARC", " 8 ", "0", " 10 ", " 0", " 20 ", " 0", " 40 ", " 10",
                                               " 50 ", " 0", " 51 ", " 90",
                                               " 0 ", "CIRCLE", " 8 ", "0", " 10 ", " 0", " 20 ", " 0", " 40 ", " 5"};
    EXPECT_EQ(e, expected);
}

TEST_F(DxfWriteTest, LayerTableFromProcessesOrLayerRows) {
    add(0, 1, 1, 0, 0);
    // The run must appear as consecutive lines, so a colour is matched together with the layer it
    // belongs to and not with a neighbour's.
    auto contains = [](const std::vector<std::string>& lines, const std::vector<std::string>& run) {
        return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
    };
    // Nothing defined: the one layer 0 in colour 7.
    auto lines = writelines();
    EXPECT_TRUE(contains(lines, {"0", "LAYER", "2", "0", "70", "0", "62", "7", "6", "CONTINUOUS"}));

    nc.processcount = 2;
    // The blank in this name turns into a hyphen in the file, both in the layer table and where an
    // entity names its layer.
    nc.processname[1] = "PLASMA CUT";
    nc.processcolour[1] = 4;
    nc.processname[2] = "MARK";
    nc.processcolour[2] = 0;  // no colour of its own
    // Process 2 has colour 0, so the 9 expected for MARK is the value of this pen entry.
    settings.pencolours[7] = 9;
    lines = writelines();
    EXPECT_TRUE(contains(lines, {"0", "TABLE", "2", "LAYER", "70", " 4"}));
    EXPECT_TRUE(contains(lines, {"2", "PLASMA-CUT", "70", "0", "62", " 4"}));
    EXPECT_TRUE(contains(lines, {"2", "MARK", "70", "0", "62", " 9"}));

    settings.speciallayers = 1;
    nc.dxflayercount = 1;
    // The colour expected for this row is 4, the value set in processcolour[1] above, and neither
    // the 0 nor the 12 held in the row.
    nc.dxflayertable[1] = {"OUTER", 1, 0, 12};
    lines = writelines();
    EXPECT_TRUE(contains(lines, {"2", "OUTER", "70", "0", "62", " 4"}));
}

TEST_F(DxfWriteTest, EntitiesWithoutLayerTakeTheirProcessName) {
    nc.processcount = 1;
    nc.processname[1] = "PLASMA CUT";
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 1;
    const int16_t l = add(1, 0, 0, 5, 0);
    // A negative path number still leads to its path: -1 gives path 1, that path gives process 1,
    // and so the name PLASMA-CUT is written for an entity that has no layer.
    core.DWG1.entities[l].path = -1;
    const auto e = entitylines(writelines());
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(e[3], "PLASMA-CUT");
}

TEST_F(DxfWriteTest, WrittenDrawingReadsBackAlike) {
    add(1, 0, 0, 100, 0, 0, 0, "CUT");
    add(2, 100, 0, 0, 100, 0, 0, "CUT");      // quarter arc, counter-clockwise
    add(-2, 0, 100, -50, 50, 0, 50, "CUT");   // half arc, clockwise
    add(2, 40, 20, 40, 20, 50, 20, "HOLE");   // circle
    add(0, 7.25f, -3.5f, 0, 0);
    const int16_t t = add(3, 12.5f, 30, 0, 0, 0.5f, 4, "NOTE");
    core.DWG1.entities[t].text = "Bracket 7, rev B";
    // A copy is taken because reading refills the same table. The + 1 skips the unused row 0.
    const std::vector<entityrecord> before(core.DWG1.entities.data() + 1, core.DWG1.entities.data() + 1 + core.DWG1.NLS);
    writelines();

    core.filenamereg = exch.camfile;
    readdxf();
    ASSERT_EQ(core.statusflag, 0) << log();
    ASSERT_EQ(core.DWG1.NLS, static_cast<int16_t>(before.size()));
    for (std::size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const entityrecord& a = before[k];
        const entityrecord& b = entity(static_cast<int>(k + 1));
        // Only the size of the kind is compared, as a clockwise arc (-2) returns as 2 with its
        // ends exchanged.
        EXPECT_EQ(std::abs(b.kind), std::abs(a.kind));
        EXPECT_EQ(b.layer, a.layer);
        EXPECT_EQ(b.text, a.text);
        if (a.kind == -2) {
            // Read back counter-clockwise from the other end.
            EXPECT_TRUE(near(b.x1, a.x2) && near(b.y1, a.y2) && near(b.x2, a.x1) && near(b.y2, a.y1));
        } else if (a.kind != 3) {
            EXPECT_TRUE(near(b.x1, a.x1) && near(b.y1, a.y1));
            // A point has a position only, so its second pair of coordinates is left out of the
            // comparison.
            if (a.kind != 0) {
                EXPECT_TRUE(near(b.x2, a.x2) && near(b.y2, a.y2));
            }
        }
        if (std::abs(a.kind) == 2) {
            EXPECT_TRUE(near(b.xc, a.xc) && near(b.yc, a.yc));
        }
        if (a.kind == 3) {
            EXPECT_TRUE(near(b.x1, a.x1) && near(b.y1, a.y1));
            EXPECT_TRUE(near(b.xc, a.xc) && near(b.yc, a.yc));
        }
    }
}

TEST_F(DxfWriteTest, PolylinesFollowThePathsWithBulges) {
    settings.polylineoutput = 1;
    settings.existingentries = 0;  // preserve
    // A closed path: line, half circle, line back.
    add(1, 0, 0, 10, 0, 0, 0, "CUT");
    // A half circle of radius 5 about (10,5). The bulge is the tangent of a quarter of the swept
    // angle, so 180 degrees give tan 45 = 1.
    add(2, 10, 0, 10, 10, 10, 5, "CUT");
    add(1, 10, 10, 0, 0, 0, 0, "CUT");
    for (int i = 1; i <= 3; ++i) {
        core.DWG1.entities[i].path = 1;
        // The links form a ring: next leads from 1 to 2, 2 to 3 and 3 to 1, and prev leads from 1
        // to 3, 2 to 1 and 3 to 2.
        core.DWG1.entities[i].next = static_cast<int16_t>(i % 3 + 1);
        core.DWG1.entities[i].prev = static_cast<int16_t>((i + 1) % 3 + 1);
    }
    core.DWG1.pathcount = 1;
    const auto e = entitylines(writelines());
    const std::vector<std::string> head = {" 0 ", "POLYLINE", "8", "CUT", "66", "1", "10", "0.0", "20", "0.0"};
    ASSERT_GE(e.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + static_cast<long>(head.size())), head);
    // The arc's bulge follows the vertex at its start.
    const std::vector<std::string> arcstart = {" 0 ", "VERTEX", " 8 ", "CUT", " 10 ", " 10", " 20 ", " 0", " 42 ", " 1"};
    EXPECT_NE(std::search(e.begin(), e.end(), arcstart.begin(), arcstart.end()), e.end());
    const auto seqend = std::find(e.begin(), e.end(), "SEQEND");
    ASSERT_NE(seqend, e.end());
    EXPECT_EQ(std::count(e.begin(), seqend, "VERTEX"), 4);  // the start and each entity's end
    // The search starts at SEQEND, so the text must come after the polyline and not before it.
    EXPECT_NE(std::find(seqend, e.end(), "Plate"), e.end());
}

TEST_F(DxfWriteTest, StrippedPolylineStartsAtTheProfile) {
    settings.polylineoutput = 1;
    settings.existingentries = 1;  // strip
    add(1, -5, -5, 0, 0, 0, 0, "CUT");  // lead-in
    add(1, 0, 0, 10, 0, 0, 0, "CUT");
    add(1, 10, 0, 0, 0, 0, 0, "CUT");
    // Role 1 marks the first row as the lead-in. Rows 2 and 3 form the profile that must remain
    // after stripping.
    core.DWG1.entities[1].role = 1;
    core.DWG1.entities[1].next = 2;
    core.DWG1.entities[2].prev = 1;
    core.DWG1.entities[2].next = 3;
    core.DWG1.entities[3].prev = 2;
    for (int i = 1; i <= 3; ++i) core.DWG1.entities[i].path = 1;
    core.DWG1.pathcount = 1;
    const auto e = entitylines(writelines());
    // The first vertex is the profile's start, not the lead-in's.
    const std::vector<std::string> first = {" 0 ", "VERTEX", " 8 ", "CUT", " 10 ", " 0", " 20 ", " 0"};
    ASSERT_GE(e.size(), 10u + first.size());
    // The polyline's head takes ten lines, so the first vertex starts at index 10.
    EXPECT_EQ(std::vector<std::string>(e.begin() + 10, e.begin() + 10 + static_cast<long>(first.size())), first);
    const auto seqend = std::find(e.begin(), e.end(), "SEQEND");
    EXPECT_EQ(std::find(e.begin(), seqend, "-5"), seqend);
}

TEST_F(DxfWriteTest, ExportLeavesTheDrawingAsItWas) {
    add(1, 0, 0, 10, 0, 0, 0, "CUT");
    add(1, 10, 0, 0, 0, 0, 0, "CUT");
    core.DWG1.entities[1].path = 1;
    core.DWG1.entities[2].path = 1;
    core.DWG1.entities[1].next = 2;
    core.DWG1.entities[2].prev = 1;
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 3;
    settings.outputfiletype = 0;
    settings.polylineoutput = 0;
    core.workdir = folder.string() + "/";
    const std::string name = (folder / "SAVED.DXF").string();
    // The answer is queued before the call because savedxf() asks for the file name while it runs.
    headlessui().queue(Answer::withtext(name));
    // The whole drawing is copied, since the save dissolves the paths and has to restore them.
    // Links, path numbers, the process and the size of the table are all compared below.
    const drawingrecord before = core.DWG1;
    savedxf();
    EXPECT_TRUE(std::filesystem::exists(name)) << log();
    EXPECT_EQ(core.DWG1.NLS, before.NLS);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.entities[1].path, 1);
    EXPECT_EQ(core.DWG1.entities[1].next, 2);
    EXPECT_EQ(core.DWG1.entities[2].prev, 1);
    EXPECT_EQ(core.DWG1.paths[1].process, 3);
    EXPECT_EQ(core.DWG1.entities.capacity(), before.entities.capacity());
    // The file holds plain entities: the paths were dissolved for it only.
    std::ifstream in(name);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str().find("POLYLINE"), std::string::npos);
    EXPECT_TRUE(logged(" 2 Entities written to file ")) << log();
}

TEST_F(DxfWriteTest, EmptyDrawingWritesNothing) {
    savedxf();
    EXPECT_TRUE(logged("No entities")) << log();
}

TEST_F(DxfWriteTest, ExistingFileIsKeptWhenTheUserSaysNo) {
    add(1, 0, 0, 10, 0);
    const std::string name = write("KEEP.DXF", "mine");
    core.workdir = folder.string() + "/";
    // The answers are used in order: the name, No to overwriting, then Cancel for the request that
    // follows the refusal.
    headlessui().queue({Answer::withtext(name), Answer::no(), Answer::cancel()});
    savedxf();
    std::ifstream in(name);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "mine");
    EXPECT_TRUE(logged("already exists. Overwrite it")) << log();
}

TEST_F(DxfWriteTest, AdjustPointsSnapsNearEnds) {
    add(1, 0, 0, 10, 0);
    // This start lies 0.00005 and 0.00003 off the previous end and must take over exactly its
    // coordinates, so the checks use plain equality. The third line begins 10 units beyond the end
    // at 20 and stays put. The message counts the moved point once, not once per coordinate.
    add(1, 10.00005f, 0.00003f, 20, 0);
    add(1, 30, 0, 40, 0);
    adjustpoints();
    EXPECT_EQ(core.DWG1.entities[2].x1, core.DWG1.entities[1].x2);
    EXPECT_EQ(core.DWG1.entities[2].y1, core.DWG1.entities[1].y2);
    EXPECT_FLOAT_EQ(core.DWG1.entities[3].x1, 30);
    EXPECT_TRUE(logged(" 1 Points adjusted")) << log();
}

TEST_F(DxfWriteTest, DelemLayoutWritesTheOutlineAsOnePolyline) {
    settings.speciallayers = 2;
    nc.dxflayercount = 2;
    nc.dxflayertable[1] = {"HOLES", 1, 0, 0};
    nc.dxflayertable[2] = {"OUTER", 1, 0, 0};
    add(1, 0, 0, 10, 0, 0, 0, "OUTER");
    add(1, 10, 10, 10, 0, 0, 0, "OUTER");  // runs the wrong way: reversed for the chain
    add(1, 10, 10, 0, 0, 0, 0, "OUTER");
    add(2, 4, 5, 4, 5, 5, 5, "HOLES");
    add(0, 1, 1, 0, 0, 0, 0, "DATA");
    add(1, 0, 0, 1, 1, 0, 0, "OTHER");
    const auto e = entitylines(writelines());
    // The closing pair, 70 and 1, marks the polyline as closed. Its start is therefore not
    // repeated, and three lines give three vertices.
    const std::vector<std::string> head = {" 0 ", "POLYLINE", "8", "OUTLINE", "66", "1", "10", "0.0", "20", "0.0", "70", "1"};
    ASSERT_GE(e.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + static_cast<long>(head.size())), head);
    int vertices = 0;
    for (const auto& line : e) vertices += line == "VERTEX";
    EXPECT_EQ(vertices, 3);
    EXPECT_NE(std::find(e.begin(), e.end(), "CIRCLE"), e.end());
    EXPECT_NE(std::find(e.begin(), e.end(), "POINT"), e.end());
    EXPECT_EQ(std::find(e.begin(), e.end(), "LINE"), e.end());  // OTHER is not written
}

}  // namespace
}  // namespace cnc
