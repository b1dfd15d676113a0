// Plate files as other producers write them (header values from column 1, blocks this reader
// does not know), the CAD program's reading of the same files, and StruCAD hole pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/core.h"
#include "ncread/dstvreader.h"
#include "ncread/ncread.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc::test {
namespace {

struct producerfolder {
    std::filesystem::path dir;
    producerfolder() : dir(std::filesystem::temp_directory_path() / ("dstvproducers_" + inttext(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~producerfolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::string folder() {
    static const producerfolder f;
    return f.dir.string() + "/";
}

// The header of a plate 400 by 200, 20 lines, each written as `indent` gives it.
std::string header(const std::string& indent = "  ") {
    const char* texts[] = {"0008", "-", "-", "P1", "S235JR", "2", "PL20", "B", "400.00", "200.00",
                           "0.00", "20.00", "20.00", "0.00", "12.56", "0.000", "0.000", "0.000", "0.000", "0.000"};
    std::string s = "ST\n";
    for (const char* t : texts) s += indent + t + "\n";
    return s;
}

const std::string outline = "AK\n"
                            "  v       0.00u      0.00       0.00\n"
                            "  v     400.00u      0.00       0.00\n"
                            "  v     400.00u    200.00       0.00\n"
                            "  v       0.00u    200.00       0.00\n"
                            "  v       0.00u      0.00       0.00\n";

class DstvProducers : public testing::Test {
protected:
    void SetUp() override {
        if (core.DWG1.entities.capacity() < dstvfeaturecapacity) initcapacities();
        uis.quietload = 1;
    }
    bool read(const std::string& content, const std::string& name = "p1.nc1") {
        const std::string path = folder() + name;
        std::ofstream(path, std::ios::binary) << content;
        core.inputfilereg = path;
        core.statusflag = 0;
        headlessui().clearlog();
        readdstv();
        return core.statusflag == 0;
    }
    // Lines of the log that hold `text`.
    static int logged(const std::string& text) {
        int n = 0;
        for (const std::string& line : headlessui().log()) n += line.find(text) != std::string::npos;
        return n;
    }
    const std::vector<dstvfeature>& f() { return ncread.dstvread.features; }
};

TEST_F(DstvProducers, ColumnOneHeaderCommentAndUnknownBlocksRead) {
    std::string file = "ST\n** written by another producer\n";
    const std::string h = header("");
    file += h.substr(3, h.find("S235JR") - 3) + "** grade follows\n" + h.substr(h.find("S235JR"));
    file += "PR\n  v 12.00 33.00\n-\nE1\n  0.00 1.00 2.00\nKA\n** a comment keeps the block read past\n  data\n" + outline +
            "BO\n  v     100.00s    100.00      22.00\n  v     300.00s    100.00      18.00\nPR\n  v 1\nEN\n";
    ASSERT_TRUE(read(file)) << (headlessui().log().empty() ? "" : headlessui().log().back());
    const auto& t = ncread.dstvread.dstvheader;
    EXPECT_EQ(t[1], "0008");
    EXPECT_EQ(t[2], "-");
    EXPECT_EQ(t[5], "S235JR") << "the comment in the header is no header line";
    EXPECT_EQ(t[20], "0.000");
    EXPECT_EQ(core.DWG1.job, "0008");
    EXPECT_EQ(core.DWG1.quantity, 2);
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 20);
    ASSERT_EQ(f().size(), 6u) << "four outline lines and two holes";
    for (int k = 0; k < 4; ++k) EXPECT_EQ(f()[static_cast<size_t>(k)].kind, 1);
    EXPECT_EQ(f()[4].kind, 2);
    EXPECT_FLOAT_EQ(f()[4].xc, 100);
    EXPECT_FLOAT_EQ(f()[5].x1, 309);
    EXPECT_EQ(core.DWG1.NLS, 6);
    EXPECT_EQ(logged("DSTV blocks not read: PR, E1, KA"), 1) << "one message names each block once";
    EXPECT_EQ(logged("Bad data"), 0);
}

// Where a line in column 1 belongs: a header value by position in the header, a block read
// past when it is a code of its own after the twenty header lines or outside the header.
TEST_F(DstvProducers, ColumnOneLinesInAndAfterTheHeader) {
    const std::string h = header("");
    const std::string indented = header();
    struct row {
        const char* what;
        std::string file;
        bool reads;
        const char* skipped;  // the message's list, or null for no message
    } rows[] = {
        {"indented header as before", indented + "EN\n", true, nullptr},
        {"one blank before the values", header(" ") + "EN\n", true, nullptr},
        {"a two-letter value among the twenty is a header line", [&] {
             std::string s = h;
             s.replace(s.find("PL20"), 4, "PL");
             return s + "EN\n";
         }(), true, nullptr},
        {"a value like a code is a header line", [&] {
             std::string s = h;
             s.replace(s.find("S235JR"), 6, "ST37");
             return s + "EN\n";
         }(), true, nullptr},
        {"lower-case code still ends the file", indented + "en\n", true, nullptr},
        {"unknown block after the header", h + "S1\n  v 1 2\nEN\n", true, "S1"},
        {"unknown block between known ones", indented + outline + "B1\n1\n2\nBO\n  v 10.00s 10.00 10.00\nEN\n", true, "B1"},
        {"19 header lines and a code", [&] {
             std::string s = h;
             s.erase(s.rfind("0.000\n"));
             return s + "PR\nEN\n";
         }(), true, nullptr},
        {"25 header lines from column 1", h + "a\nb\nc\nd\ne\nEN\n", false, nullptr},
        {"a longer line in column 1 outside the header", indented + outline + "XYZ\nEN\n", false, nullptr},
        {"bad data after a block read past", indented + "PR\n1\nBO\n  100.00s 50.00 22.00\nEN\n", false, nullptr},
        {"no end after a block read past", indented + "PR\n1\n", false, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(read(r.file), r.reads);
        EXPECT_EQ(logged("Bad data"), r.reads ? 0 : 1);
        if (r.skipped) EXPECT_EQ(logged(std::string("DSTV blocks not read: ") + r.skipped), 1);
        else EXPECT_EQ(logged("DSTV blocks not read"), 0);
    }
    // The nineteen lines and the lone code: the code is the twentieth header line.
    std::string s = h;
    s.erase(s.rfind("0.000\n"));
    ASSERT_TRUE(read(s + "PR\nEN\n"));
    EXPECT_EQ(ncread.dstvread.dstvheader[20], "PR");
}

// The CAD program reads the same file without processes, powder or punch marks and holes that
// stop short; arcs of both contours have their centres where the nesting program has them.
TEST_F(DstvProducers, CadEditionOfTheSameFile) {
    const std::string file = header() + outline +
                             "IK\n"
                             "  v     100.00u     80.00       0.00\n"
                             "  v     150.00u     80.00      25.00\n"
                             "  v     150.00u    130.00       0.00\n"
                             "  v     100.00u     80.00       0.00\n"
                             "PU\n  v 10.00u 10.00 0.00\n  v 20.00u 10.00 0.00\n"
                             "KO\n  v 30.00u 30.00 0.00\n  v 40.00u 30.00 0.00\n"
                             "BO\n"
                             "  v      50.00s     50.00      22.00      20.00\n"
                             "  v      60.00s     50.00      22.00       0.00\n"
                             "  v      70.00s     50.00      22.00\n"
                             "  v      80.00s     50.00g     12.00       8.00\n"
                             "  v      90.00s     50.00m      0.00\n"
                             "EN\n";
    ASSERT_TRUE(read(file));
    const std::vector<dstvfeature> nesting = f();
    ASSERT_EQ(nesting.size(), 4u + 3 + 2 + 5);
    EXPECT_EQ(core.DWG1.entities[10].layer, "DRILL");

    core.cadmode = 1;
    core.DWG1.partname.clear();
    ASSERT_TRUE(read(file, "p2.nc1"));
    core.cadmode = 0;
    const std::vector<dstvfeature>& cad = f();
    ASSERT_EQ(cad.size(), 4u + 3 + 3) << "no marks, and neither the 20 deep hole nor the 8 deep thread";
    for (std::size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cad[k].kind, nesting[k].kind);
        EXPECT_FLOAT_EQ(cad[k].xc, nesting[k].xc);
        EXPECT_FLOAT_EQ(cad[k].yc, nesting[k].yc);
    }
    EXPECT_FLOAT_EQ(cad[7].xc, 60);
    EXPECT_FLOAT_EQ(cad[8].xc, 70) << "a hole without a depth goes through";
    EXPECT_EQ(cad[9].kind, 0);
    for (int e = 1; e <= core.DWG1.NLS; ++e) EXPECT_TRUE(core.DWG1.entities[e].layer.empty()) << e;
    EXPECT_EQ(core.DWG1.partname, "P2");

    // Bad data in the CAD program: one message, the drawing as it was.
    core.cadmode = 1;
    const drawingrecord before = core.DWG1;
    EXPECT_FALSE(read(header() + "PU\n  10.00u 10.00 0.00\nEN\n", "p3.nc1"));
    core.cadmode = 0;
    EXPECT_EQ(logged("Bad data"), 1);
    EXPECT_TRUE(core.DWG1 == before);
}

// ---------------------------------------------------------------- StruCAD hole pairs

std::string dstvproducersstrucad(const std::string& drill) {
    return "* Contract : C-100   Mark : M12   Revision :    Date : 1/1/99\n"
           "Quantity\n1\nGrade\ns355\nShape\nPLT\nSize\n200 10\nLength\n400\n"
           "drill data\n" +
           drill;
}

std::string dstvproducersdrillline(float x, float y, char ref, float dia, const std::string& type, const std::string& slot = "",
                      char letter = ' ') {
    auto col = [](float v, std::size_t w) {
        std::string t = fixedtext(v, 1);
        return std::string(w > t.size() ? w - t.size() : 0, ' ') + t;
    };
    std::string t = type;
    t.resize(4, ' ');
    return col(x, 8) + " y" + col(y, 9) + ref + col(dia, 7) + " " + letter + " " + t + slot + "\n";
}

// The arc centres of the slots in the list: each slot's two ends.
std::vector<vector2> slotends(const std::vector<dstvfeature>& fs) {
    std::vector<vector2> ends;
    for (const dstvfeature& x : fs)
        if (x.kind == 2 && !(x.x1 == x.x2 && x.y1 == x.y2)) ends.push_back({x.xc, x.yc});
    return ends;
}

bool holds(const std::vector<vector2>& points, vector2 p) {
    for (const vector2& q : points)
        if (std::fabs(q.x - p.x) < 1e-3 && std::fabs(q.y - p.y) < 1e-3) return true;
    return false;
}

// A pair joins the two holes where each would stand alone: measured from the centre line of the
// plate 200 wide, Y 40 and 80 stand at 80 and 60 below it ("u"), 120 and 140 above it ("o").
TEST_F(DstvProducers, StrucadPairsJoinTheHolesAsPlaced) {
    struct row {
        char ref;
        float x2;
        std::vector<vector2> ends;
    } rows[] = {
        {'u', 100, {{100, 80}, {100, 60}}},
        {'o', 100, {{100, 120}, {100, 140}}},
        {'w', 100, {{100, 80}, {100, 60}, {100, 120}, {100, 140}}},
        {'u', 160, {{100, 80}, {160, 60}}},
        {' ', 160, {{100, 40}, {160, 80}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(1, r.ref) + " to X " + fixedtext(r.x2, 0));
        // The single holes first, as the reader places them.
        ASSERT_TRUE(read(dstvproducersstrucad("2\n" + dstvproducersdrillline(100, 40, r.ref, 20, "R") + dstvproducersdrillline(r.x2, 80, r.ref, 20, "R")), "s.cam"));
        std::vector<vector2> singles;
        for (const dstvfeature& x : f()) singles.push_back({x.xc, x.yc});
        for (const vector2& e : r.ends) EXPECT_TRUE(holds(singles, e)) << e.x << "," << e.y;
        ASSERT_TRUE(read(dstvproducersstrucad("2\n" + dstvproducersdrillline(100, 40, r.ref, 20, "R", "A1") + dstvproducersdrillline(r.x2, 80, r.ref, 20, "R", "A1")), "s.cam"));
        const std::vector<vector2> ends = slotends(f());
        ASSERT_EQ(ends.size(), 4 * r.ends.size() / 2);
        for (const vector2& e : r.ends) EXPECT_TRUE(holds(ends, e)) << e.x << "," << e.y;
    }
}

// Which holes each program draws: the CAD program every round hole but H and P without "m",
// the nesting program by its types; an unpaired hole keeps its own type in both.
TEST_F(DstvProducers, StrucadHoleTypesByProgram) {
    const std::string file = dstvproducersstrucad("5\n" + dstvproducersdrillline(10, 40, ' ', 10, "R") + dstvproducersdrillline(20, 40, ' ', 10, "H") +
                                     dstvproducersdrillline(30, 40, ' ', 10, "P", "", 'm') + dstvproducersdrillline(40, 40, ' ', 10, "X") +
                                     dstvproducersdrillline(50, 40, ' ', 10, "H", "LONE"));
    ASSERT_TRUE(read(file, "t.cam"));
    std::vector<float> nesting;
    for (const dstvfeature& x : f()) nesting.push_back(x.xc);
    EXPECT_EQ(nesting, (std::vector<float>{10, 20, 30, 50}));
    core.cadmode = 1;
    ASSERT_TRUE(read(file, "t.cam"));
    core.cadmode = 0;
    std::vector<float> cad;
    for (const dstvfeature& x : f()) cad.push_back(x.xc);
    EXPECT_EQ(cad, (std::vector<float>{10, 30, 40})) << "the lone H hole keeps its type and is left out";
}

}  // namespace
}  // namespace cnc::test
