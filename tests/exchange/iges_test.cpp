// IGES reader and writer: records and line ends, the global section, directory and parameter
// entries, matrices, units, bad input, the writer's sections and the round trip.
#include "exchange/iges.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "config/setup.h"
#include "exchange/camfile.h"
#include "graphics/plotarea.h"
#include "tests/exchange/igestesthelp.h"
#include "ui/filehelpers.h"
#include "ui/listwindow.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// Reading goes through readpreview(), which avoids the dialogs, and writing through
// writedrawing(). Many tests compare two reads of the same data in different layouts; readout()
// turns all that a read leaves behind into one string for this purpose.
class IgesTest : public DxfTest {
protected:
    void SetUp() override {
        DxfTest::SetUp();
        core.homedir = folder.string() + "/";
        core.workdir = core.homedir;
        initjobdefaults();
    }
    // Reads `content` as the file dialog does; returns statusflag.
    int16_t readpreview(const std::string& content, const std::string& name = "PART.IGS") {
        core.filenamereg = write(name, content);
        // previewbusy is 1 only during the read: it makes readiges() take the file in filenamereg
        // without questions. Tests of the dialogs call readiges() directly with queued answers
        // instead.
        uis.previewbusy = 1;
        readiges();
        uis.previewbusy = 0;
        return core.statusflag;
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t e = text.find("\r\n", i);
            // A last line without a line end still counts, while a text that ends in CR LF yields
            // no empty line after it.
            if (e == std::string::npos) e = text.size();
            out.push_back(text.substr(i, e - i));
            i = e + 2;
        }
        return out;
    }
    std::string readback(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What a read leaves: status, counts and registers, the last progress line, the directory
    // entries, every entity row to the bit, and the messages.
    std::string readout(const std::string& text) {
        // The log and the progress label are emptied first, so the string holds only what this
        // read produced and two reads can be compared.
        headlessui().clearlog();
        gfx.PLOTAREA.Label3.caption.clear();
        const int16_t status = readpreview(text);
        std::string out = inttext(status) + " " + inttext(core.DWG1.NLS) + " " + inttext(exch.igesrecordnumber) + " " +
                          inttext(exch.igesdirectorylines) + " " + inttext(exch.igesparameterlines) + " " +
                          inttext(exch.igeslastdirectory) + " " + inttext(exch.igesdirectorycount) + " " + inttext(exch.recordlength) +
                          " [" + gfx.PLOTAREA.Label3.caption + "]\n";
        for (int i = 1; i <= exch.igesdirectorycount; ++i) {
            const igesdirectoryrecord& d = exch.igesdirectory[static_cast<std::size_t>(i)];
            out += inttext(d.parameter) + "/" + inttext(d.matrix) + " ";
        }
        out += "\n";
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            out += inttext(e.kind);
            // The bits are printed rather than the numbers: a difference in the last place, or
            // between 0 and -0, would vanish in rounded text.
            for (float v : {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc}) {
                uint32_t b;
                std::memcpy(&b, &v, sizeof b);
                out += " " + inttext(b);
            }
            out += "\n";
        }
        return out + log();
    }
    // The same text with its first record short of its sequence number: such a file is split
    // line by line from the start.
    static std::string splitform(std::string text) {
        // Index 72 holds the section letter and the seven columns after it the sequence number.
        // Six of those are removed, leaving "S" and the last digit, so the record is 74 characters
        // long and its number still reads as 1.
        text.erase(73, 6);
        return text;
    }
    // Writes DWG1 without questions under `name` in the test folder; the file's text.
    std::string writedrawing(const std::string& name = "OUT.CAM") {
        exch.camname = folder.string() + "/" + name;
        // The value 2 makes the writer run without questions. It goes back to 0 so that later
        // calls start as single files. The writer derives camfile from camname, which is why the
        // result is read from camfile.
        exch.multiplefiles = 2;
        writeiges();
        exch.multiplefiles = 0;
        return readback(exch.camfile);
    }
};

bool close(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b)); }

// The values are in the order start, end, centre. A shorter list checks only the leading ones, so
// a point is given as two numbers; there can be no more than six.
void expectentity(const entityrecord& e, int kind, std::initializer_list<float> xy) {
    const float* v = xy.begin();
    EXPECT_EQ(e.kind, kind);
    const float got[6] = {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc};
    for (std::size_t k = 0; k < xy.size(); ++k) EXPECT_TRUE(close(got[k], v[k])) << "value " << k << ": " << got[k] << " not " << v[k];
}

// Each item has the entity type, its parameter text without a delimiter and, where needed, the
// place of its matrix in the list, counted from 1. An arc lists its plane, centre, start and end,
// while the drawing keeps start and end before the centre.
const std::vector<igesentity> sample = {
    {110, "110,0.,0.,0.,10.,0.,0."},
    {100, "100,0.,5.,5.,10.,5.,5.,10."},   // quarter arc about (5,5) from (10,5) to (5,10)
    {116, "116,1.5D1,-2.5E0,0."},
};

TEST_F(IgesTest, LineEndsAndShortLinesReadAlike) {
    struct row {
        const char* what;
        igesshape shape;
        // The expected record length is 80 columns plus the line end: 82, 81 or 80. Files whose
        // lines stop at column 73 report the same lengths as full ones.
        int16_t length;
    };
    const row rows[] = {
        {"CR LF", {"\r\n"}, 82},
        {"LF", {"\n"}, 81},
        {"CR", {"\r"}, 81},
        {"none", {""}, 80},
        {"73-column lines", {"\n", true}, 81},
        {"73-column lines, CR LF", {"\r\n", true}, 82},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        headlessui().clearlog();
        ASSERT_EQ(readpreview(igesfile(sample, igesglobal(2), r.shape)), 0) << log();
        EXPECT_EQ(exch.recordlength, r.length);
        ASSERT_EQ(core.DWG1.NLS, 3) << log();
        expectentity(core.DWG1.entities[1], 1, {0, 0, 10, 0});
        expectentity(core.DWG1.entities[2], 2, {10, 5, 5, 10, 5, 5});
        // 1.5D1 is 15 and -2.5E0 is -2.5: D marks an exponent just as E does.
        expectentity(core.DWG1.entities[3], 0, {15, -2.5f});
        EXPECT_FALSE(logged("MSGBOX")) << log();
    }
}

TEST_F(IgesTest, EntriesOverSeveralRecords) {
    // A line wrapped after every value, commas ending the records; an arc whose delimiter
    // stands in column 65, directly after the 64 data columns.
    std::string arc = "100,0.,0.,0.,1.0000000000000000,0.0000000000000000,1.,0.";
    // The zeros only lengthen the last value, "0.", so the entry grows without changing the arc.
    arc += std::string(63 - arc.size(), '0');
    const std::vector<igesentity> entities = {
        {110, "110,1.,2.,0.,3.,4.,0."},
        {100, arc},
    };
    igesshape narrow;
    // A width of 8 breaks the parameter text into many records, which the reader has to join
    // before it can take the values.
    narrow.wrap = 8;
    std::string file = igesfile(entities, igesglobal(2), narrow);
    ASSERT_EQ(readpreview(file), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 2) << log();
    expectentity(core.DWG1.entities[1], 1, {1, 2, 3, 4});
    EXPECT_EQ(core.DWG1.entities[2].kind, 2);
}

TEST_F(IgesTest, DelimiterInColumn65ClosesTheEntry) {
    // 64 characters of data, the delimiter in column 65, the back pointer after it.
    std::string text = "110,1.,2.,0.,3.,4.,0.0000000000000000000000000000000000000000000";
    // The length is asserted because the case depends on it: one character fewer and the delimiter
    // would fall inside the data columns.
    ASSERT_EQ(text.size(), 64u);
    // A directory entry is two records of eight-column fields. The second field of the first
    // record gives the number of the parameter record that belongs to it, and the seventh names a
    // matrix, here 0 for none.
    const std::string d1 = "     110       1       0       1       0       0       0       0       0";
    const std::string d2 = "     110       0       0       1       0       0       0       0       0";
    // The "1" after the delimiter is the pointer back to the directory. It must not be taken for a
    // further value of the line.
    std::string file = igesline("", 'S', 1) + "\n" + igesline("1H,,1H;;", 'G', 1) + "\n" + igesline(d1, 'D', 1) + "\n" +
                       igesline(d2, 'D', 2) + "\n" + igesline(text + ";      1", 'P', 1) + "\n" +
                       igesline("S      1G      1D      2P      1", 'T', 1) + "\n";
    ASSERT_EQ(readpreview(file), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectentity(core.DWG1.entities[1], 1, {1, 2, 3, 4});
}

TEST_F(IgesTest, MatricesMoveTurnAndMirror) {
    struct row {
        const char* what;
        std::string matrix;  // R11,R12,R13,T1,R21,R22,R23,T2,...
        float sx, sy, ex, ey, cx, cy;
        int kind;
    };
    // The arc about (0,0) from (1,0) to (0,1); T moves it by (10, 20).
    const row rows[] = {
        {"identity", "1.,0.,0.,10.,0.,1.,0.,20.,0.,0.,1.,0.", 11, 20, 10, 21, 10, 20, 2},
        {"mirror in X", "-1.,0.,0.,10.,0.,1.,0.,20.,0.,0.,1.,0.", 9, 20, 10, 21, 10, 20, -2},
        {"half turn", "-1.,0.,0.,10.,0.,-1.,0.,20.,0.,0.,1.,0.", 9, 20, 10, 19, 10, 20, 2},
        {"quarter turn", "0.,-1.,0.,10.,1.,0.,0.,20.,0.,0.,1.,0.", 10, 21, 9, 20, 10, 20, 2},
        {"quarter turn mirrored", "0.,1.,0.,10.,1.,0.,0.,20.,0.,0.,1.,0.", 10, 21, 11, 20, 10, 20, -2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The trailing 1 names the first item, the matrix. The matrix adds no entity of its own,
        // so three entries leave two rows.
        const std::vector<igesentity> entities = {
            {124, "124," + r.matrix},
            {100, "100,0.,0.,0.,1.,0.,0.,1.", 1},
            {110, "110,1.,0.,0.,0.,1.,0.", 1},
        };
        ASSERT_EQ(readpreview(igesfile(entities, igesglobal(2))), 0) << log();
        ASSERT_EQ(core.DWG1.NLS, 2) << log();
        // A point goes to R11 x + R12 y + T1 and R21 x + R22 y + T2. For the quarter turn, (1,0)
        // gives (0 + 10, 1 + 20) = (10,21). Where R11 R22 - R12 R21 is negative the matrix
        // mirrors, and the arc's kind becomes -2.
        expectentity(core.DWG1.entities[1], r.kind, {r.sx, r.sy, r.ex, r.ey, r.cx, r.cy});
        // The line runs between the arc's end points, so it must land on the same places. Its kind
        // stays 1 under a mirror, as a line has no sense of turning.
        expectentity(core.DWG1.entities[2], 1, {r.sx, r.sy, r.ex, r.ey});
    }
}

TEST_F(IgesTest, EntitiesSharingMatricesEachGetTheirMatrix) {
    // Two matrices named in turn, and an entry named as a matrix that is none, named twice.
    const std::vector<igesentity> entities = {
        {124, "124,1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0."},   // move by (10, 0)
        {124, "124,-1.,0.,0.,0.,0.,1.,0.,5.,0.,0.,1.,0."},   // mirror in X, move by (0, 5)
        {110, "110,1.,1.,0.,2.,2.,0.", 1},
        {110, "110,1.,1.,0.,2.,2.,0.", 2},
        {100, "100,0.,0.,0.,1.,0.,0.,1.", 1},
        {100, "100,0.,0.,0.,1.,0.,0.,1.", 2},
        {116, "116,3.,4.,0.", 3},
        {116, "116,3.,4.,0.", 3},
    };
    EXPECT_EQ(readpreview(igesfile(entities, igesglobal(2))), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 6) << log();
    expectentity(core.DWG1.entities[1], 1, {11, 1, 12, 2});
    // The matrices alternate from entity to entity, so one kept from the entity before would show
    // at once. Here x becomes -1 and y becomes 1 + 5 = 6.
    expectentity(core.DWG1.entities[2], 1, {-1, 6, -2, 7});
    expectentity(core.DWG1.entities[3], 2, {11, 0, 10, 1, 10, 0});
    expectentity(core.DWG1.entities[4], -2, {-1, 5, 0, 6, 0, 5});
    // The line's fields are taken as the matrix all the same: (1 1 | 2) over (2 0 | 0).
    expectentity(core.DWG1.entities[5], 0, {9, 6});
    // With (3,4) the borrowed fields give 3 + 4 + 2 = 9 and 2 * 3 + 0 = 6. Both points get this
    // result, and each of them is reported.
    expectentity(core.DWG1.entities[6], 0, {9, 6});
    int said = 0;
    for (const std::string& line : headlessui().log()) said += line.find("not 124") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 2) << "each entity under the wrong matrix is reported";
}

TEST_F(IgesTest, UnitFlagScalesEveryPathAndTheFactorIsGivenBack) {
    struct row {
        int flag;
        int16_t inch;
        float scale;
    };
    // The scale turns the file's unit into millimetres: flag 1 is inches, 5 miles and 9 microns.
    // Flag 0 names no unit, so the inch setting decides between 25.4 and 1.
    const row rows[] = {{1, 0, 25.4f}, {2, 0, 1}, {3, 0, 1}, {5, 0, 1609344}, {9, 0, 0.001f}, {0, 1, 25.4f}, {0, 0, 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.flag);
        settings.inchinput = r.inch;
        // The value 3 must neither enter the scaling nor be lost: a line end at 2 inches comes out
        // as 50.8, and the 3 is there again after the read.
        exch.dxfscale = 3;  // the factor of the last DXF import
        ASSERT_EQ(readpreview(igesfile({{110, "110,0.,0.,0.,2.,1.,0."}}, igesglobal(r.flag))), 0) << log();
        ASSERT_EQ(core.DWG1.NLS, 1);
        EXPECT_TRUE(close(core.DWG1.entities[1].x2, 2 * r.scale)) << core.DWG1.entities[1].x2;
        EXPECT_TRUE(close(core.DWG1.entities[1].y2, r.scale));
        EXPECT_EQ(exch.dxfscale, 3);
        EXPECT_FALSE(logged("POPUP")) << "the file dialog asks nothing";
    }
}

TEST_F(IgesTest, EachStoredEntityScalesTheRadiusRegisterOnce) {
    // The unit factor multiplies every value as the entity is stored, and the radius register
    // with it, once per entity: a later caller relies on the register's value.
    const std::vector<igesentity> entities = {
        {110, "110,0.1,0,0,2.5,1,0"},
        {100, "100,0,1,1,2,1,1,2"},
        {116, "116,0.7,3"},
    };
    core.radius = 2;
    ASSERT_EQ(readpreview(igesfile(entities, igesglobal(1))), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 3);
    // The expected value is multiplied step by step in single precision, as 2 * 25.4 * 25.4 *
    // 25.4, because the check is for equality and another order of rounding could differ in the
    // last bit.
    float expected = 2;
    for (int i = 0; i < 3; ++i) expected *= 25.4f;
    EXPECT_EQ(core.radius, expected);
    // Exact equality also requires that the value is first rounded to a float and then multiplied
    // once, not scaled in a higher precision and rounded at the end.
    EXPECT_EQ(core.DWG1.entities[1].x1, 0.1f * 25.4f);
    EXPECT_EQ(core.DWG1.entities[1].x2, 2.5f * 25.4f);
    EXPECT_EQ(core.DWG1.entities[2].xc, 25.4f);
    EXPECT_EQ(core.DWG1.entities[3].x1, 0.7f * 25.4f);
}

TEST_F(IgesTest, SingleFileListsTheGlobalSectionAndAsksUndefinedUnits) {
    const std::string path = write("DRAWING.IGS", igesfile({{110, "110,0.,0.,0.,2.,0.,0."}}, igesglobal(0, "BRACKET")));
    // The queue follows the order of the questions: single file, the path, then the unit, which is
    // asked because the flag is 0. The second choice means inches, so the end at 2 becomes 50.8.
    headlessui().queue({Answer::withchoice(1), Answer::withtext(path), Answer::withchoice(2)});
    readiges();
    EXPECT_EQ(core.statusflag, 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_TRUE(close(core.DWG1.entities[1].x2, 50.8f));
    EXPECT_TRUE(logged("Undefined Drawing units")) << log();
    EXPECT_EQ(exch.camname, folder.string() + "/DRAWING.CAM");
    // The CAM name gets the new extension, while the part name keeps that of the file which was
    // read.
    EXPECT_EQ(core.DWG1.partname, "DRAWING.IGS");
    EXPECT_EQ(exch.multiplefiles, 0);
    const auto& listed = listform().lines;
    // The listing is searched line by line for an exact match, so the wording of each entry is
    // part of the check, but not its place.
    auto has = [&](const std::string& l) { return std::find(listed.begin(), listed.end(), l) != listed.end(); };
    EXPECT_TRUE(has("Product identification BRACKET"));
    EXPECT_TRUE(has("Unit flag=0 or Inches"));
    EXPECT_TRUE(has("Organization WORKS, LTD (2)"));
    EXPECT_TRUE(has("Version of iges Default 2.0"));

    // A cancelled unit question ends the reader.
    headlessui().queue({Answer::withchoice(1), Answer::withtext(path), Answer::cancel()});
    // The answers run out at the unit question. The mode set by the first answer must still be
    // back at 0, or the next read would start in it.
    readiges();
    EXPECT_EQ(exch.multiplefiles, 0);
}

TEST_F(IgesTest, BulkTranslationSavesACamFileBesideEachFile) {
    const std::string path = write("BATCH.IGS", igesfile(sample, igesglobal(1)));
    // The stale list file must be gone afterwards and must not add names to this batch.
    write("IGES.LST", "left over by an earlier batch");
    headlessui().queue({Answer::withchoice(2), Answer::withtext(path), Answer::ok(), Answer::yes()});
    readiges();
    EXPECT_EQ(core.statusflag, 0) << log();
    EXPECT_EQ(exch.multiplefiles, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "BATCH.CAM")) << log();
    EXPECT_FALSE(std::filesystem::exists(folder / "IGES.LST"));
    EXPECT_FALSE(logged("Unit flag=")) << "a batch lists nothing";
    ASSERT_EQ(core.DWG1.NLS, 3);
    // The batch takes the unit from the file: flag 1 turns 10 inches into 254 mm without a
    // question.
    EXPECT_TRUE(close(core.DWG1.entities[1].x2, 254));
    EXPECT_EQ(exch.dxfscale, 0);
}

TEST_F(IgesTest, OtherProducersFilesReadWithoutFalseMessages) {
    // Commas, brackets and the record delimiter inside global texts; a composite curve whose
    // members are separate entities; a property entry, a spline and a colour definition that
    // produce nothing; D exponents.
    const std::string global = igesglobal(1, "FLANGE, REV (B); 12", "ACME CAD (R2), BUILD 7");
    // A text is delimited by its count, not by its content: 7H covers the seven characters
    // "A,B:C(D", so the comma inside it separates nothing. Forty of them also spread the property
    // over many records.
    std::string property = "406,40";
    for (int i = 0; i < 40; ++i) property += ",7HA,B:C(D";
    const std::vector<igesentity> entities = {
        {314, "314,50.,50.,50.,5HGREEN"},
        {110, "110,0.,0.,0.,1.D0,0.,0."},
        {100, "100,0.,1.,1.,1.,0.,2.,1."},
        {102, "102,2,3,5"},
        {406, property},
        {126, "126,1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,1.,0.,0.,1.,0.,0.,1.,0.,0.,0.,0."},
        {116, "116,.5D-1,2.5D+1,0."},
    };
    // The three line ends give records of 82, 81 and 80 characters, so the long property crosses
    // record limits in each of these layouts.
    for (const std::string eol : {"\r\n", "\n", ""}) {
        igesshape shape;
        shape.eol = eol;
        ASSERT_EQ(readpreview(igesfile(entities, global, shape)), 0) << log();
        ASSERT_EQ(core.DWG1.NLS, 3) << log();
        expectentity(core.DWG1.entities[1], 1, {0, 0, 25.4f, 0});
        expectentity(core.DWG1.entities[2], 2, {25.4f, 0, 50.8f, 25.4f, 25.4f, 25.4f});
        // .5D-1 is 0.05 and 2.5D+1 is 25; times 25.4 they give 1.27 and 635. Row 3 being the point
        // also shows that the composite curve, the property and the spline left no rows.
        expectentity(core.DWG1.entities[3], 0, {1.27f, 635});
        EXPECT_FALSE(logged("MSGBOX")) << log();
    }
}

TEST_F(IgesTest, FlatPatternFromASolidModeller) {
    // Inch units, brackets and commas in every global text, a composite curve over a line, an
    // arc under a translation and another line, a point, entity labels and status fields.
    const std::filesystem::path data = std::filesystem::path(std::getenv("CNC_TESTDATA")) / "iges" / "flatpattern.igs";
    // The environment variable CNC_TESTDATA must name the test data folder before the tests are
    // run.
    std::ifstream in(data, std::ios::binary);
    ASSERT_EQ(readpreview(std::string(std::istreambuf_iterator<char>(in), {})), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 4) << log();
    expectentity(core.DWG1.entities[1], 1, {0, 0, 101.6f, 0});
    // In inches this arc runs from (6,3) to (5,4) about (5,3), already moved by its translation.
    expectentity(core.DWG1.entities[2], 2, {152.4f, 76.2f, 127, 101.6f, 127, 76.2f});
    expectentity(core.DWG1.entities[3], 1, {101.6f, 50.8f, 0, 50.8f});
    expectentity(core.DWG1.entities[4], 0, {6.35f, 12.7f});
    EXPECT_FALSE(logged("MSGBOX")) << log();
}

TEST_F(IgesTest, ParameterEntriesOutOfDirectoryOrderAreFound) {
    igesshape reversed;
    // Only the parameter entries change places. Each is matched to its directory entry by number,
    // so the rows follow the parameter section: the point, the arc, then the line.
    reversed.reversed = true;
    ASSERT_EQ(readpreview(igesfile(sample, igesglobal(2), reversed)), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 3);
    // In file order of the parameter entries.
    EXPECT_EQ(core.DWG1.entities[1].kind, 0);
    EXPECT_EQ(core.DWG1.entities[2].kind, 2);
    EXPECT_EQ(core.DWG1.entities[3].kind, 1);
    EXPECT_FALSE(logged("No Directory entry")) << log();
}

// Directory entries after parameter entries, each group out of order: an entry is found
// however late its directory entry came.
TEST_F(IgesTest, DirectorySectionsResumedAfterParameterEntries) {
    // Builds the two records of a point's directory entry. The number is padded to eight columns,
    // because a field is found by its place and one blank too few would shift all that follow.
    auto entry = [](int pointer) {
        const std::string p = inttext(pointer);
        return igesline("     116" + std::string(8 - p.size(), ' ') + p +
                            "       0       1       0       0       0       0       0",
                        'D', 1) +
               "\n" + igesline("     116       0       0       1       0       0       0       0       0", 'D', 2) + "\n";
    };
    auto point = [](int x, int sequence) { return igesline("116," + inttext(x) + ",0,0;", 'P', sequence) + "\n"; };
    // The directory names parameter records 2, 1, then 4, 3, with the parameters of each pair in
    // between. Records 3 and 4 therefore refer to entries that did not exist when the first
    // parameters were read.
    const std::string file = igesline("", 'S', 1) + "\n" + igesline("1H,,1H;;", 'G', 1) + "\n" + entry(2) + entry(1) +
                             point(1, 1) + point(2, 2) + entry(4) + entry(3) + point(3, 3) + point(4, 4) +
                             igesline("S      1G      1D      8P      4", 'T', 1) + "\n";
    ASSERT_EQ(readpreview(file), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 4) << log();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(core.DWG1.entities[i].x1, static_cast<float>(i));
    // The entry for record 4 is the third in the directory, so the last search ends at 3. A reader
    // that assumed file order would look for it in fourth place.
    EXPECT_EQ(exch.igeslastfound, 3);
    EXPECT_FALSE(logged("No Directory entry")) << log();
}

TEST_F(IgesTest, WhatIsNoIgesFileIsRefused) {
    const std::string s = igesline("", 'S', 1) + "\n";
    const std::string g = igesline("1H,,1H;,4HPART;", 'G', 1) + "\n";
    // The last row cuts 82 characters, one record with its CR LF, from a good file, so a global
    // record stands where the start record belongs. The others lack a directory or IGES records
    // altogether.
    const std::pair<const char*, std::string> rows[] = {
        {"empty", ""},
        {"blank lines", "\n\n\n"},
        {"start and global only", s + g},
        {"a DXF file", "0\nSECTION\n2\nENTITIES\n0\nEOF\n"},
        {"no start record", g + igesfile(sample, igesglobal(2)).substr(82)},
    };
    for (const auto& [what, content] : rows) {
        SCOPED_TRACE(what);
        headlessui().clearlog();
        // A refusal is reported by statusflag 1 and a message, and the drawing stays empty.
        EXPECT_EQ(readpreview(content), 1);
        EXPECT_EQ(core.DWG1.NLS, 0);
        EXPECT_TRUE(logged("Not IGES file")) << log();
    }
}

TEST_F(IgesTest, BrokenPointersAndValuesGiveMessagesNotReads) {
    struct row {
        const char* what;
        std::vector<igesentity> entities;
        const char* message;
        int16_t count;
    };
    // A bad matrix reference costs only a message, and the entity is kept, giving counts of 1 and
    // 2. A value such as 1.E60, beyond the roughly 3.4E38 a float can hold, drops its entity: of
    // two entries only the point remains.
    const row rows[] = {
        {"matrix pointer past the directory", {{110, "110,0.,0.,0.,1.,0.,0.", 40}}, "Matrix Reference in ", 1},
        {"matrix entry that is no matrix", {{110, "110,0.,0.,0.,1.,0.,0.", 2}, {116, "116,1.,1.,0."}}, "not 124", 2},
        {"number beyond single precision", {{110, "110,0.,0.,0.,1.E60,0.,0."}, {116, "116,1.,1.,0."}}, "Number out of range", 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        headlessui().clearlog();
        EXPECT_EQ(readpreview(igesfile(r.entities, igesglobal(2))), 0);
        EXPECT_EQ(core.DWG1.NLS, r.count);
        EXPECT_TRUE(logged(r.message)) << log();
    }

    // An entry that never ends stops the file; what was read stays.
    const std::string d1 = "     110       1       0       1       0       0       0       0       0";
    const std::string d2 = "     110       2       0       1       0       0       0       0       0";
    std::string file = igesline("", 'S', 1) + "\n" + igesline("1H,,1H;;", 'G', 1) + "\n" + igesline(d1, 'D', 1) + "\n" +
                       igesline(d2, 'D', 2) + "\n" + igesline(d1, 'D', 3) + "\n" + igesline(d2, 'D', 4) + "\n" +
                       igesline("110,0.,0.,0.,1.,0.,0.;", 'P', 1) + "\n";
    // Ninety records of 64 digits without a delimiter make one entry of 5760 characters. The
    // reader has to give up on its length instead of collecting on.
    for (int i = 0; i < 90; ++i) file += igesline(std::string(64, '7') + "       3", 'P', 2 + i) + "\n";
    file += igesline("S      1G      1D      4P     91", 'T', 1) + "\n";
    headlessui().clearlog();
    EXPECT_EQ(readpreview(file), 1);
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_TRUE(logged("Line too long")) << log();
}

TEST_F(IgesTest, MalformedFilesGiveAMessageAndWriteNothing) {
    const std::filesystem::path data = std::filesystem::path(std::getenv("CNC_TESTDATA")) / "iges" / "malformed";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        headlessui().clearlog();
        std::ifstream in(entry.path(), std::ios::binary);
        readpreview(std::string(std::istreambuf_iterator<char>(in), {}), "BAD.IGS");
        bool told = false;
        // Any one of these messages is enough, since the files are broken in different ways and
        // the test does not tie a file to a message.
        for (const char* message : {"Not IGES file", "Line too long", "Matrix Reference in ", "No Directory entry",
                                    "Number out of range"})
            told = told || logged(message);
        EXPECT_TRUE(told) << log();
        int written = 0;
        // readpreview() itself stores the input as BAD.IGS, so that name is left out. Anything
        // else in the folder would be output from a failed import.
        for (const auto& f : std::filesystem::directory_iterator(folder)) written += f.path().filename() != "BAD.IGS";
        EXPECT_EQ(written, 0);
        EXPECT_EQ(exch.dxfscale, 0) << "the import factor is given back";
    }
    // Without a lower limit the test would pass on an empty folder, having checked nothing.
    EXPECT_GE(files, 10);
}

TEST_F(IgesTest, TablesAtCapacity) {
    std::vector<igesentity> entities(6, {110, "110,0.,0.,0.,1.,0.,0."});
    // The limit holds for the directory as well as for the drawing. Four of the six entries are
    // kept, so the parameter records of the last two find no directory entry, and both messages
    // appear while the status stays 0.
    core.entitycapacity = 4;
    core.capacitiesset = 1;
    EXPECT_EQ(readpreview(igesfile(entities, igesglobal(2))), 0);
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_TRUE(logged("Directory entries beyond  4 ignored")) << log();
    EXPECT_TRUE(logged("No Directory entry for parameter #")) << log();
}

TEST_F(IgesTest, HollerithCounts) {
    // The count must be digits at the front, with blanks allowed before it. "HOLLOW" and "X5HAB"
    // have none there and stay whole. Only the prefix goes: "2HTOOLONG" keeps all its text though
    // the count says 2.
    const std::pair<const char*, const char*> rows[] = {
        {"5HHELLO", "HELLO"}, {" 3HA,B", "A,B"}, {"1H;", ";"},      {"HOLLOW", "HOLLOW"},
        {"X5HAB", "X5HAB"},   {"12", "12"},      {"2HTOOLONG", "TOOLONG"}, {"", ""},
    };
    for (const auto& [in, out] : rows) {
        core.qntext = in;
        striphollerith();
        EXPECT_EQ(core.qntext, out) << in;
    }
}

TEST_F(IgesTest, LowerCaseParameterDataReadsAsUpperCase) {
    // Exponents in d and e, Hollerith counts in h, a signed type between blanks.
    const std::vector<igesentity> entities = {
        {110, "110,1.5d1,2.5e-1,0.,1h7,4.,0."},
        {116, " +116 ,2h-3,1.d1,0."},
    };
    ASSERT_EQ(readpreview(igesfile(entities, igesglobal(2))), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 2) << log();
    // 1.5d1 gives 15 and 2.5e-1 gives 0.25, and 1h7 is a counted text whose content, 7, is taken
    // as the number.
    expectentity(core.DWG1.entities[1], 1, {15, 0.25f, 7, 4});
    expectentity(core.DWG1.entities[2], 0, {-3, 10});
}

// An entry on one record is read straight into its points when it is plain; the same entry
// over two records always takes the general way. Both must give the same bits, whatever the
// entry holds.
TEST_F(IgesTest, OddParameterEntriesReadOnOneRecordAsOverTwo) {
    // The list mixes plain numbers with forms that strain them: empty fields, exponents, counted
    // texts, misplaced signs and points, bytes above 127, values past the precision of a float,
    // types written with blanks or a leading zero, and entries with too few fields or one too
    // many.
    const char* const entries[] = {
        "110,1.5,-2.25,0,3,4,0",
        "110,1.5D1,2.5d-1,0,1E2,-4e0,0",
        "110, 12.5 ,2,0,3 ,4,0",
        "110,,2,0,3,,0",
        "110,2H-3,1h7,0,3,4,0",
        "110,+3,.5,0,5.,-0,0",
        "110,1,2",
        "110,1,2,0,3,4",
        "110,12345678901234567890,1.00000000000000000001,0,1,2,0",
        "110,9007199254740993,3.4028236E38,0,1,2,0",
        "110,1E39,2,0,3,4,0",
        "110,1.2.3,4,0,5-,6,0",
        "110,0.1,0.7,0,4.35,1e22,0",
        "110,-0,-.5,0,1234567,1234.567,0",
        "110,0.000001,9999999,0,12345678,-123456.,0",
        "110,.,-.,0,-,5..,0",
        "110,1.2,3.4 ,0,5.6E,-7.8,0",
        "116,-1234.5,7.,0",
        "116,5.,-.5,0",
        "116,.1234567,-1234567.,0",
        "110,1\xB9,\xB9,0,3\xAE" "5,-\xB0,0",
        "116,0000001.,-0.0000,0",
        "110,12345678,-1234567,0,1234.5678,-.1234567,0",
        "100,0,99999999,-99999999,0.0000001,-12345.67,9.9999999,123456789",
        " 110,1,2,0,3,4,0",
        "0110,1,2,0,3,4,0",
        "110 ,1,2,0,3,4,0",
        "100,0,1.5,2.5,3,4,3,4",
        "100,0,1.5,2.5,3,4,3",
        "116,7.25,-8.5,0",
        "116,7.25",
        "110,.0007071,-.009693,0,262143.9,-.9975079,0",
        "100,0,-0.,.02807,-3.997033,99999999,-.0159,16777217",
        "124,1,0,0,0,0,1,0,0,0,0,1,0",
    };
    // Only these three things are compared. The record counts must differ between the two layouts,
    // so the full readout() would not do here.
    struct result {
        int count = 0;
        std::vector<uint32_t> bits;
        bool outofrange = false;
    };
    // Builds a file with one directory entry and the given parameter records, reads it and
    // collects the rows. The line end is put before each record and not after it, so the text
    // stops right behind the last one.
    auto readentry = [&](const std::string& global, const std::vector<std::string>& plines, bool ends) {
        const std::string d1 = "     110       1       0       1       0       0       0       0       0";
        const std::string d2 = "     110       0       0       1       0       0       0       0       0";
        std::string file = igesline("", 'S', 1) + "\n" + igesline(global, 'G', 1) + "\n" + igesline(d1, 'D', 1) +
                           "\n" + igesline(d2, 'D', 2);
        long long n = 0;
        for (const std::string& l : plines) file += "\n" + igesline(l, 'P', ++n);
        // Without the terminate record, the sequence number and the last line end, the entry's
        // record ends the file at its section letter.
        if (ends) file += "\n" + igesline("S      1G      1D      2P      1", 'T', 1) + "\n";
        else file.resize(file.size() - 7);
        // Without the closing record, the seven columns cut off are the sequence number, and the
        // file's last character is the letter P.
        headlessui().clearlog();
        readpreview(file);
        result r;
        r.count = core.DWG1.NLS;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            // The kind goes in with the coordinates, so a difference between a line and a point
            // shows even where all the numbers agree.
            r.bits.push_back(static_cast<uint32_t>(e.kind));
            for (float v : {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc}) {
                uint32_t b;
                std::memcpy(&b, &v, sizeof b);
                r.bits.push_back(b);
            }
        }
        r.outofrange = logged("Number out of range");
        return r;
    };
    // The record delimiter is the file's own choice. With '0' it is a digit that also occurs
    // inside values, so an entry can end early, and both layouts must then end it at the same
    // place.
    for (const char delimiter : {';', '$', '0'}) {
        // The global text names its delimiters first: a counted text for the comma, another for
        // the record delimiter, which then also closes the section.
        const std::string global = std::string("1H,,1H") + delimiter + "," + delimiter;
        for (const char* entry : entries) {
            for (const bool ends : {true, false}) {
                SCOPED_TRACE(std::string(entry) + " " + delimiter + (ends ? "" : " at the end of the file"));
                const std::string text = entry;
                const result one = readentry(global, {text + delimiter}, ends);
                // The split falls after the last comma: "110,1,2" becomes "110,1," and "2", with
                // the delimiter added to the second part. No value is torn in two, so only the
                // number of records differs.
                const std::size_t comma = text.rfind(',');
                const result two = readentry(global, {text.substr(0, comma + 1), text.substr(comma + 1) + delimiter}, ends);
                EXPECT_EQ(one.count, two.count) << log();
                EXPECT_EQ(one.bits, two.bits);
                EXPECT_EQ(one.outofrange, two.outofrange);
            }
        }
    }
    // A few values as they must come out.
    const std::string global = "1H,,1H;,;";
    ASSERT_EQ(readentry(global, {"110,1.5D1,2.5d-1,0,1E2,-4e0,0;"}, true).count, 1);
    expectentity(core.DWG1.entities[1], 1, {15, 0.25f, 100, -4});
    // The empty field and the missing last one both read as 0, and 2H-3 gives -3, so the line runs
    // from (0,-3) to (3,0).
    ASSERT_EQ(readentry(global, {"110,,2H-3,0,3;"}, true).count, 1);
    expectentity(core.DWG1.entities[1], 1, {0, -3, 3, 0});
    // With ';' as the delimiter the '$' is only a stray character after the 4, and the value still
    // reads as 4.
    ASSERT_EQ(readentry(global, {"100,0,1.5,2.5,3,4,3,4$;"}, true).count, 1);
    expectentity(core.DWG1.entities[1], 2, {3, 4, 3, 4, 1.5f, 2.5f});
}

// Coordinates next to a rounding boundary of a float, the point at each place, and the longest
// forms: each reads to the float of its value, with either sign, in every field of an arc.
TEST_F(IgesTest, ValuesNextToFloatBoundariesReadAsTheirQuotients) {
    const std::vector<std::string> values = {
        ".3",       ".09",     ".017",     ".0159",   ".02807",   ".009693",  ".0007071", ".0028284", "262143.9",
        "8191.99",  "2047.987", "63.9993", "3.99921", "3.997033", ".9975079", "9999999",  "99999999", "16777217",
        "0.",       "1234.567", "5",       "0.5",     "12.",      "0000.001",
    };
    // There are 24 values. The step of 5 used below shares no factor with 24, so the six fields of
    // an arc get six different values, and each value passes through each field once.
    const std::size_t n = values.size();
    std::vector<igesentity> entities;
    std::vector<std::array<std::string, 6>> texts;
    for (std::size_t i = 0; i < n; ++i) {
        std::array<std::string, 6> t;
        std::string params = "100,0";
        for (std::size_t j = 0; j < 6; ++j) {
            t[j] = ((i + j) % 2 ? "-" : "") + values[(i + 5 * j) % n];
            params += "," + t[j];
        }
        texts.push_back(t);
        entities.push_back({100, params});
    }
    ASSERT_EQ(readpreview(igesfile(entities, igesglobal(2))), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, static_cast<int>(n));
    // Comparing bits also tells -0 from 0 and leaves no room for an error in the last place.
    // 16777217, for example, lies exactly between two floats, and its rounding must be the same as
    // that of val().
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (std::size_t i = 0; i < n; ++i) {
        const entityrecord& e = core.DWG1.entities[static_cast<int>(i) + 1];
        // The order is that of the parameter text, centre, start, end, so that index j fits
        // texts[i][j].
        const float got[6] = {e.xc, e.yc, e.x1, e.y1, e.x2, e.y2};
        for (std::size_t j = 0; j < 6; ++j)
            EXPECT_EQ(bits(got[j]), bits(static_cast<float>(val(texts[i][j])))) << texts[i][j];
    }
}

// Records of 80 columns and one line end throughout are taken where they stand; a record that
// breaks that shape anywhere has the file split line by line instead. Each broken file must
// read as the same file split line by line from its first record on.
TEST_F(IgesTest, FilesBreakingTheirRecordShapeAnywhereReadAsSplitLineByLine) {
    // The matrix at the front is named by some of the lines below. The mix of lines, arcs and
    // points has fields of changing length, so the records are not all alike.
    std::vector<igesentity> entities = {{124, "124,0.,-1.,0.,5.,1.,0.,0.,7.,0.,0.,1.,0."}};
    for (int i = 0; i < 80; ++i) {
        const std::string a = inttext(i), b = inttext(i % 7) + ".25";
        if (i % 3 == 0) entities.push_back({110, "110," + a + "," + b + ",0," + b + ",-" + a + ",0", i % 2 ? 1 : 0});
        else if (i % 3 == 1) entities.push_back({100, "100,0," + a + "," + b + "," + a + "," + b + "," + a + "," + b});
        else entities.push_back({116, "116," + b + ",-" + a + "." + a + ",0"});
    }
    igesshape shape;
    shape.wrap = 40;  // some entries over two records
    const std::string file = igesfile(entities, igesglobal(2), shape);
    // All the offsets below rely on records of 80 columns and CR LF. If one had another length,
    // at() would point into the wrong record.
    ASSERT_EQ(file.size() % 82, 0u);
    const std::size_t records = file.size() / 82;
    // Record k (from 1) as it starts in the unbroken file.
    auto at = [](std::size_t k, std::size_t column) { return (k - 1) * 82 + column; };
    struct row {
        const char* what;
        std::string text;
    };
    // Replaces count characters at the given offset. A count of 0 inserts, and an empty text
    // removes, so each damage is one small edit of the good file.
    auto changed = [&](std::size_t from, std::size_t count, const std::string& with) {
        std::string s = file;
        s.replace(from, count, with);
        return s;
    };
    // Record 30 lies in the directory and the one 40 before the end among the parameters, so the
    // shape breaks in either section after many good records. The last record is the terminate
    // record.
    const std::size_t d = 30, p = records - 40, last = records;
    const row rows[] = {
        {"unbroken", file},
        {"a line feed alone in the directory", changed(at(d, 80), 2, "\n")},
        {"a carriage return alone among the parameters", changed(at(p, 80), 2, "\r")},
        {"a short line", changed(at(p, 74), 4, "")},
        {"a long line", changed(at(d, 80), 0, "  ")},
        {"a line end inside the columns", changed(at(p, 76), 1, "\r")},
        {"a line feed first in a record", changed(at(p + 1, 0), 0, "\n")},
        {"a tab among the columns", changed(at(d + 1, 20), 1, "\t")},
        {"the file cut inside a record", file.substr(0, at(p, 50))},
        {"the file cut just before the last line end", file.substr(0, file.size() - 2)},
        {"the file cut just before the last line feed", file.substr(0, file.size() - 1)},
        {"a blank line after the last record", file + "\r\n"},
        {"a broken last record", changed(at(last, 40), 1, "\n")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The first record without the blanks of its sequence number: the file is split line by
        // line from there on, and reads the same otherwise.
        const std::string got = readout(r.text);
        // The reference is the same damaged text with its first record shortened, not the unbroken
        // file: the damage may change the result, but both ways of reading must agree on it.
        EXPECT_EQ(got, readout(splitform(r.text)));
        // Two reads that both failed would also agree, so a fair number of entities is required.
        EXPECT_GT(core.DWG1.NLS, 20) << got;
    }
}

// A directory of many entries is read in runs where its records are taken where they stand;
// what it leaves must be what the same file split line by line leaves, entry by entry: across
// progress lines, at the directory's capacity, with sections resumed out of order, and with an
// entry whose second line is already a parameter record.
TEST_F(IgesTest, DirectoryRunsReadAsTheSameFileSplitLineByLine) {
    std::vector<igesentity> entities = {{124, "124,0.,1.,0.,3.,-1.,0.,0.,-2.,0.,0.,1.,0."}};
    for (int i = 1; i < 140; ++i) {
        const std::string a = inttext(i), b = inttext(i % 9) + ".5";
        if (i % 3 == 0) entities.push_back({110, "110," + a + "," + b + ",0," + b + ",-" + a + ",0", i % 4 == 0 ? 1 : 0});
        else if (i % 3 == 1) entities.push_back({100, "100,0," + a + "," + b + "," + a + "," + b + "," + a + "," + b});
        else entities.push_back({116, "116," + b + "," + a + ",0", i % 5 == 0 ? 1 : 0});
    }
    const std::string file = igesfile(entities, igesglobal(2));
    // Directory sections after parameter sections, each out of order.
    std::string resumed = igesline("", 'S', 1) + "\r\n" + igesline("1H,,1H;;", 'G', 1) + "\r\n";
    int dline = 0, pline = 0;
    // Four blocks of 30 entries: the directory lines of a block name its parameter records from 30
    // down to 1, and the records follow in rising order. That makes 240 directory lines and 120
    // parameter records, as the terminate record states.
    for (int block = 0; block < 4; ++block) {
        for (int k = 30; k >= 1; --k) {
            const std::string p = inttext(block * 30 + k);
            resumed += igesline("     116" + std::string(8 - p.size(), ' ') + p +
                                    "       0       1       0       0       0       0       0",
                                'D', ++dline) + "\r\n";
            resumed += igesline("     116       0       0       1       0       0       0       0       0", 'D', ++dline) + "\r\n";
        }
        for (int k = 1; k <= 30; ++k)
            resumed += igesline("116," + inttext(block * 30 + k) + ",0,0;", 'P', ++pline) + "\r\n";
    }
    resumed += igesline("S      1G      1D    240P    120", 'T', 1) + "\r\n";
    // The last directory line left out: the last entry takes the first parameter record.
    const std::size_t firstp = file.find("P      1\r\n") - 72;
    // The 82 characters before the first parameter record are the second line of the last
    // directory entry. With them gone, the parameter record stands where that line is expected.
    const std::string odd = file.substr(0, firstp - 82) + file.substr(firstp);
    struct row {
        const char* what;
        std::string text;
        int capacity;
    };
    // The long file has 140 entries, the matrix and 139 entities, so a capacity of 139 leaves out
    // just one and a capacity of 50 stops in the middle of the directory.
    const row rows[] = {
        {"a long directory", file, 2000},
        {"a directory beyond the capacity", file, 50},
        {"a directory of one entry more than the capacity", file, 139},
        {"directory sections resumed", resumed, 2000},
        {"an entry ending on a parameter record", odd, 2000},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row sets its own limit, since the one of the row before would otherwise still hold.
        core.entitycapacity = r.capacity;
        core.capacitiesset = 1;
        const std::string got = readout(r.text);
        EXPECT_EQ(got, readout(splitform(r.text)));
        EXPECT_GT(core.DWG1.NLS, 20) << got;
    }
}

// Parameter entries of the common form are read in runs where their records are taken where
// they stand; a run stops at anything else (a matrix, an entry over two records, a field that is
// no short number, a missing directory entry, the table full) and goes on after it. What a read
// leaves must be what the same file split line by line leaves, entry by entry: across progress
// lines, at the capacity, in inches (every value and the radius register scaled), and with the
// drawing's rows holding an earlier drawing.
TEST_F(IgesTest, ParameterRunsReadAsTheSameFileSplitLineByLine) {
    std::vector<igesentity> entities = {{124, "124,0.,-1.,0.,5.,1.,0.,0.,7.,0.,0.,1.,0."},
                                        {124, "124,-1.,0.,0.,2.,0.,1.,0.,3.,0.,0.,1.,0."}};
    // Nine forms for one field: exponents, a leading blank, nine and eight digits, a negative
    // zero, a counted text and numbers that start with the point. Taken in turn at every seventh
    // entry, each breaks a run at a different place.
    const char* odd[] = {"1.5D1", "-2.5E0", " 7", "123456789", "-0", "1H5", ".5", "-.25", "12345678"};
    for (int i = 1; i < 260; ++i) {
        const std::string a = inttext(i), b = inttext(i % 9) + "." + inttext(i % 7), m = "-" + inttext(i % 13);
        // Every seventh entry has one field the quick form does not take.
        const std::string c = i % 7 == 0 ? odd[(i / 7) % 9] : inttext(i % 5);
        // The matrices are used rarely, at multiples of 37 and 41, so long stretches without one
        // lie between and the reader has to switch there and back.
        const int matrix = i % 37 == 0 ? 1 : i % 41 == 0 ? 2 : 0;
        if (i % 3 == 0) entities.push_back({110, "110," + a + "," + b + ",0," + c + "," + m + ",0", matrix});
        else if (i % 3 == 1) entities.push_back({100, "100,0," + a + "," + b + "," + c + "," + m + "," + a + "," + b, matrix});
        else entities.push_back({116, "116," + c + "," + m + ",0", matrix});
        // Now and then an entry too long for one record.
        if (i % 29 == 0) entities.back().params += ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    }
    const std::string file = igesfile(entities, igesglobal(2)), inches = igesfile(entities, igesglobal(1));
    // A parameter entry whose directory entry names another record: "No Directory entry".
    std::string lost = file;
    const std::size_t d = lost.find("D     41\r\n") - 72;
    // Columns 9 to 16 hold the parameter pointer. Replacing eight characters by eight keeps the
    // record's length, so only the reference is lost and not the shape.
    lost.replace(d + 8, 8, "    9999");
    struct row {
        const char* what;
        std::string text;
        int capacity;
        bool earlier;  // an earlier drawing in the rows
    };
    // The file holds 259 entities besides the two matrices, so a limit of 258 is one short. The
    // rows with an earlier drawing fill the table up to the limit first.
    const row rows[] = {
        {"plain", file, 2000, false},
        {"inches", inches, 2000, true},
        {"beyond the capacity", file, 150, false},
        {"one entity beyond the capacity", file, 258, true},
        {"a missing directory entry", lost, 2000, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string got[2];
        // Both reads must start from the same state, so the limits, the drawing and the radius
        // register are set again in each pass. Otherwise the second would begin with what the
        // first one left.
        for (int k = 0; k < 2; ++k) {
            core.entitycapacity = r.capacity;
            core.capacitiesset = 1;
            cleardrawing();
            if (r.earlier) {
                core.DWG1.NLS = static_cast<int16_t>(r.capacity);
                for (int i = 1; i <= r.capacity; ++i) {
                    core.DWG1.entities[i].text = "OLD";
                    core.DWG1.entities[i].percent = 7;
                    core.DWG1.entities[i].x2 = 9;
                }
            }
            core.radius = 1.25f;
            got[k] = readout(k == 0 ? r.text : splitform(r.text));
            // These registers are not part of readout(), yet later code may use them. The radius
            // is added as bits, because each stored entity multiplies it and a single step more or
            // less must show.
            got[k] += "radius " + inttext(std::bit_cast<uint32_t>(core.radius)) + " mirror " + inttext(exch.igesmirror) +
                      " found " + inttext(exch.igeslastfound) + "\n";
            for (int i = 1; i <= core.DWG1.NLS; ++i) {
                // A new row gets only the kind and the coordinates of the one that was read. If
                // the rows still differ, another field, such as the text "OLD" or the percentage
                // 7, survived from the earlier drawing.
                entityrecord fresh;
                const entityrecord& e = core.DWG1.entities[i];
                fresh.kind = e.kind;
                fresh.x1 = e.x1, fresh.y1 = e.y1, fresh.x2 = e.x2, fresh.y2 = e.y2, fresh.xc = e.xc, fresh.yc = e.yc;
                if (!(e == fresh)) got[k] += "row " + inttext(i) + " keeps what it held\n";
            }
        }
        EXPECT_EQ(got[0], got[1]);
        // At least 100 entities must be there even at the limit of 150, so that the comparison
        // covers several runs.
        EXPECT_GT(core.DWG1.NLS, 100) << got[0];
    }
}

TEST_F(IgesTest, DirectoryPointersInAnyLayoutOfTheirColumns) {
    // Field 2 of the first directory line, eight columns; the one parameter entry is number 1.
    const std::pair<const char*, bool> rows[] = {
        {"       1", true},  {"1       ", true},  {"      +1", true},  {"00000001", true}, {"  1     ", true},
        {"     1.0", true},  {"     1E0", true},  {"        ", false}, {"      -1", false}, {"       2", false},
        {"10000001", false}, {"      1X", true},
    };
    // The field is read as a number wherever it stands in its columns: "1" at the left, "+1",
    // "1.0" and "1E0" all mean record 1, and "1X" is read up to the letter. A blank field, -1, 2
    // and 10000001 do not match the single record.
    for (const auto& [pointer, found] : rows) {
        SCOPED_TRACE(std::string("[") + pointer + "]");
        const std::string d1 = std::string("     110") + pointer + "       0       1       0       0       0       0       0";
        const std::string d2 = "     110       0       0       1       0       0       0       0       0";
        const std::string file = igesline("", 'S', 1) + "\n" + igesline("1H,,1H;;", 'G', 1) + "\n" + igesline(d1, 'D', 1) +
                                 "\n" + igesline(d2, 'D', 2) + "\n" + igesline("110,1,2,0,3,4,0;", 'P', 1) + "\n" +
                                 igesline("S      1G      1D      2P      1", 'T', 1) + "\n";
        headlessui().clearlog();
        readpreview(file);
        EXPECT_EQ(core.DWG1.NLS, found ? 1 : 0) << log();
        // The message must appear exactly when the entry is not found, so neither a silent loss
        // nor a false report passes.
        EXPECT_EQ(logged("No Directory entry for parameter #"), !found) << log();
    }
}

TEST_F(IgesTest, ImportLeavesNothingOfTheEarlierDrawingInItsRows) {
    // Two rows are filled but the file brings one entity, so the first row shows whether it is
    // overwritten fully and the second whether the rest of the table is emptied.
    core.DWG1.NLS = 2;
    for (int i = 1; i <= 2; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        e.kind = 3;
        e.text = "OLD";
        e.layer = "OLDLAYER";
        e.path = 5;
        e.xc = 9;
    }
    ASSERT_EQ(readpreview(igesfile({{110, "110,1.,2.,0.,3.,4.,0."}}, igesglobal(2))), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    // Only the line's own fields are set. The comparison covers the whole row, so a layer, text,
    // path or centre kept from before would fail it.
    entityrecord expected;
    expected.kind = 1;
    expected.x1 = 1, expected.y1 = 2, expected.x2 = 3, expected.y2 = 4;
    EXPECT_TRUE(core.DWG1.entities[1] == expected);
    EXPECT_TRUE(core.DWG1.entities[2] == entityrecord{});
}

// ---------------------------------------------------------------- writer

TEST_F(IgesTest, WriterSections) {
    struct row {
        const char* what;
        int16_t inch;
        const char* entry;
        const char* unit;
    };
    // The drawing is in millimetres. With the inch setting the same line is written as 100 / 25.4
    // = 3.937008 and 50 / 25.4 = 1.968504, and the unit in the global section changes with it.
    const row rows[] = {
        {"metric", 0, "110,0,0,0,100,50,0,0;", ",2,2HMM,"},
        {"inch", 1, "110,0,0,0,3.937008,1.968504,0,0;", ",1,4HINCH,"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        settings.inchinput = r.inch;
        // A text stands between two equal lines. It has no parameter record, yet it takes a pair
        // of directory lines, so six D records go with two P records.
        core.DWG1.NLS = 3;
        core.DWG1.entities[1] = entityrecord{};
        core.DWG1.entities[1].kind = 1;
        core.DWG1.entities[1].x2 = 100;
        core.DWG1.entities[1].y2 = 50;
        core.DWG1.entities[2] = entityrecord{};
        core.DWG1.entities[2].kind = 3;
        core.DWG1.entities[2].text = "NOTE";
        core.DWG1.entities[3] = core.DWG1.entities[1];
        const std::vector<std::string> l = lines(writedrawing());
        std::vector<std::string> d, p;
        std::string g;
        for (const std::string& x : l) {
            ASSERT_EQ(x.size(), 80u) << x;
            // Column 73, index 72, holds the section letter in each record of the file.
            if (x[72] == 'D') d.push_back(x);
            if (x[72] == 'P') p.push_back(x);
            // The columns before the letter are joined, because the global text is broken at
            // column 72 without regard to its fields, and a search in single lines could miss the
            // unit.
            if (x[72] == 'G') g += x.substr(0, 72);
        }
        ASSERT_EQ(d.size(), 6u);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].substr(0, 64), r.entry + std::string(64 - std::string(r.entry).size(), ' '));
        EXPECT_EQ(p[0].substr(64, 16), "        P      1");
        EXPECT_EQ(d[0], "     110       1       0       1       1       0       0       0       1D      1");
        EXPECT_EQ(d[1], "     110       2       8       1       0       0       0       0       0D      2");
        // The text's directory entry has type 0 and pointer 0, and the parameter count in its
        // second line is 0 too.
        EXPECT_EQ(d[2].substr(0, 16), "       0       0");
        EXPECT_EQ(d[3].substr(24, 8), "       0");
        // The third entity points to record 2 and not 3, since the text between used no parameter
        // record.
        EXPECT_EQ(d[4].substr(0, 16), "     110       2") << "the second line's pointer";
        EXPECT_NE(g.find(r.unit), std::string::npos) << g;
        EXPECT_EQ(g.substr(0, 8), "1H,,1H;,");
        // One S, six D, two P and one T record make ten, so the remaining lines are the global
        // section. The fixed blanks before the number fit a count of one digit.
        EXPECT_EQ(l.back(), "S      1G      " + inttext(static_cast<long long>(l.size() - 10)) +
                                "D      6P      2                                        T      1");
        EXPECT_EQ(exch.camfile, folder.string() + "/OUT.IGS");
    }
}

TEST_F(IgesTest, WriterEmptyDrawingAndGlobalLineBreaks) {
    core.DWG1.NLS = 0;
    std::vector<std::string> l = lines(writedrawing());
    ASSERT_GE(l.size(), 3u);
    // Without entities both counts are 0, but the start, global and terminate records are still
    // written.
    EXPECT_EQ(l.back().substr(16, 16), "D      0P      0");
    EXPECT_EQ(l.front()[72], 'S');

    // The global text fills its lines exactly: no empty G line after a full one.
    core.DWG1.customer.clear();
    std::string g;
    for (const std::string& x : l)
        if (x[72] == 'G') g += x.substr(0, 72);
    // The global text also has a ';' near its start, inside the counted text that names the
    // delimiter. The search therefore begins at the last comma, behind which only the final field
    // and the closing delimiter remain.
    const std::size_t length = g.find(';', g.rfind(',')) + 1;
    // The next multiple of 72 but one leaves at least 73 characters to fill. The second target is
    // one character longer and must need one line more.
    const std::size_t full = (length / 72 + 2) * 72;
    for (std::size_t target : {full, full + 1}) {
        // "1H0" becomes "nHCC..C": n and the digits of n make up the difference.
        std::size_t n = 1;
        while (inttext(static_cast<long long>(n)).size() + 1 + n - 3 != target - length) ++n;
        // An empty customer takes three characters, while n letters take their digits, an H and n
        // more. For n = 80 that is 83, so the text grows by 80.
        core.DWG1.customer = std::string(n, 'C');
        std::size_t glines = 0;
        for (const std::string& x : lines(writedrawing()))
            if (x[72] == 'G') ++glines;
        // This rounds up to whole lines of 72: a text of 216 characters needs 3 and one of 217
        // needs 4.
        EXPECT_EQ(glines, (target + 71) / 72) << target;
    }
}

TEST_F(IgesTest, WriterNamesAndOverwrite) {
    core.DWG1.NLS = 0;
    const std::string target = write("OLD.IGS", "keep me");
    exch.camname = folder.string() + "/OLD.CAM";
    // In this mode the writer takes the name from camname but still asks before it replaces a
    // file. No must leave the old content as it was, and Yes must replace it.
    exch.multiplefiles = 1;
    headlessui().queue(Answer::no());
    writeiges();
    EXPECT_EQ(readback(target), "keep me");
    headlessui().queue(Answer::yes());
    writeiges();
    EXPECT_NE(readback(target), "keep me");
    exch.multiplefiles = 0;
    // With multiplefiles back at 0 the writer starts with a question of its own. Cancelling it
    // ends the command, and the flag is cleared so that it does not affect the next one.
    headlessui().queue(Answer::cancel());
    writeiges();
    EXPECT_EQ(core.cancelflag, 0);
    // No other file is left in the folder.
    int files = 0;
    // The one file is OLD.IGS. Neither the refused nor the cancelled write may leave a partial or
    // temporary file behind.
    for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(IgesTest, RoundTrip) {
    // In the inch pass the values are divided by 25.4 on writing and multiplied again on reading,
    // so they return only within the tolerance of close().
    for (int16_t inch : {0, 1}) {
        SCOPED_TRACE(inch);
        settings.inchinput = inch;
        core.DWG1.NLS = 6;
        auto set = [](int i, int kind, float x1, float y1, float x2, float y2, float xc = 0, float yc = 0) {
            entityrecord& e = core.DWG1.entities[i];
            e = entityrecord{};
            e.kind = static_cast<int16_t>(kind);
            e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.xc = xc, e.yc = yc;
        };
        set(1, 1, 0.125f, -3, 1234.5f, 0.001f);
        set(2, 2, 110, 10, 100, 20, 100, 10);
        set(3, -2, 110, 10, 100, 20, 100, 10);
        set(4, 2, 60, 5, 60, 5, 50, 5);
        set(5, 3, 1, 1, 0, 0, 0, 2.5f);
        core.DWG1.entities[5].text = "DROPPED";
        set(6, 0, -7.25f, 8.5f, 0, 0);
        // The copy is needed because the read refills core.DWG1, and the rows could then no longer
        // be compared with what was written.
        const drawingrecord before = core.DWG1;
        const std::string text = writedrawing("TRIP.CAM");
        ASSERT_EQ(readpreview(text, "TRIP.IGS"), 0) << log();
        // Six rows are written and five return, as the text is left out. Rows 1 to 4 keep their
        // places and the point moves from row 6 to row 5.
        ASSERT_EQ(core.DWG1.NLS, 5);
        // An arc of kind -2 is expected back as 2 with its ends exchanged: (110,10) to (100,20)
        // clockwise is the same curve as (100,20) to (110,10) counter-clockwise.
        auto same = [&](int got, int was, bool exchanged) {
            const entityrecord& a = core.DWG1.entities[got];
            const entityrecord& b = before.entities[was];
            expectentity(a, b.kind == -2 ? 2 : b.kind,
                         {exchanged ? b.x2 : b.x1, exchanged ? b.y2 : b.y1, exchanged ? b.x1 : b.x2,
                          exchanged ? b.y1 : b.y2, b.xc, b.yc});
        };
        same(1, 1, false);
        same(2, 2, false);
        same(3, 3, true);
        same(4, 4, false);
        expectentity(core.DWG1.entities[5], 0, {-7.25f, 8.5f});
    }
}

}  // namespace
}  // namespace cnc
