// The report template: its file found by the plot settings' name, its marked rectangles taken
// out of the sheet, and the sheet printed with its "@key" fields filled around the drawing.
#include "graphics/plottemplate.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/shell/utilities.h"
#include "config/jobdefaults.h"
#include "config/settings.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "graphics/gioroutines.h"
#include "graphics/printdriver.h"
#include "nctools/nctoolsroutines.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Builds small drawings in the shared working drawing, saves them as CAM files in a temporary
// folder, and checks what loading and printing make of them. The helpers append entities to DWG1,
// and save() writes them out and empties DWG1, so a test makes its sheet first and the drawing to
// print afterwards. The state is global: each test starts with its own folder as program and work
// folder and with fresh job defaults. The derived fixture adds A4 preview pages and reads the
// printed items back from them.
class PlotTemplate : public ::testing::Test {
protected:
    std::filesystem::path folder;

    // mkdtemp replaces the X characters in place, so it gets the string's own writable buffer and
    // the folder name is read from it afterwards. The folder name ends in a slash in homedir
    // because file names are appended to it directly.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "plottemplateXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        core.homedir = folder.string() + "/";
        core.workdir = core.homedir;
        initjobdefaults();
    }
    // The print surface is dropped first, then the folder. The error_code form of remove_all is
    // used so that a folder that cannot be removed does not throw out of the teardown.
    void TearDown() override {
        setprintsurface(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Entities count from 1, so NLS is raised before it is used as the index. The slot is reset
    // because it may still hold an entity from an earlier drawing. The returned reference points
    // into DWG1 itself, so the caller fills in the stored entity.
    static entityrecord& add(int16_t kind) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = kind;
        return e;
    }
    // A line, on a path chained to the path's last line; the path is added to the table.
    static void line(float x1, float y1, float x2, float y2, int16_t path = 0) {
        // Path 0 means no path: the line is stored without links and the path table stays as it
        // is. For other paths the search runs backwards from the new line, so it links to the
        // latest line of that path even when other entities lie between them.
        entityrecord& e = add(1);
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
        e.path = path;
        if (path == 0) return;
        const int16_t self = core.DWG1.NLS;
        for (int16_t i = self - 1; i >= 1; --i)
            if (core.DWG1.entities[i].path == path) {
                core.DWG1.entities[i].next = self;
                e.prev = i;
                break;
            }
        while (core.DWG1.pathcount < path) core.DWG1.paths[++core.DWG1.pathcount] = pathrecord{};
    }
    // Four lines run round the corners, each starting where the one before ended. With a path
    // number they are chained in that order; the last line is not linked back to the first.
    static void box(float x1, float y1, float x2, float y2, int16_t path) {
        line(x1, y1, x2, y1, path);
        line(x2, y1, x2, y2, path);
        line(x2, y2, x1, y2, path);
        line(x1, y2, x1, y1, path);
    }
    static void text(float x, float y, const std::string& t) {
        entityrecord& e = add(3);
        e.x1 = x, e.y1 = y, e.x2 = x + 10, e.y2 = y;
        e.xc = 0, e.yc = 3;
        e.text = t;
    }
    // Writes DWG1 as the CAM file `name` in the folder and empties DWG1.
    std::string save(const std::string& name) {
        // The full path goes into the shared exchange state, where camfileio finds it, and is also
        // what the caller gets back for settings.plottemplate. multiplefiles is 2 for the write
        // alone and goes back to 0 before anything else runs.
        exch.camfile = (folder / name).string();
        int16_t mode = 4;
        exch.multiplefiles = 2;
        camfileio(mode);
        exch.multiplefiles = 0;
        EXPECT_EQ(core.statusflag, 0);
        initjobdefaults();
        return exch.camfile;
    }
    // An A4 sheet: its frame, the drawing area (path 1), the index area marked by two lines
    // only (path 2), the drill area (path 3), and three fields.
    std::string sheet(const std::string& name = "SHEET.CAM") {
        // The sheet holds 17 entities: 4 frame lines, 4 + 2 + 4 marking lines on paths 1 to 3, and
        // 3 texts. Taking the 10 marking lines out leaves the 7 that the tests below count.
        box(0, 0, 297, 210, 0);
        box(10, 10, 200, 200, 1);
        line(210, 120, 290, 120, 2);
        line(250, 200, 220, 150, 2);
        box(210, 10, 290, 90, 3);
        text(210, 105, "@JOB");
        // The trailing blanks belong to the test: the printed text is later compared whole with
        // "78.5 kg", so the padding must neither hide the key nor reach the paper.
        text(210, 100, "@weight   ");
        text(250, 100, "@utilization");
        return save(name);
    }
    // Counts lines of either sign of the path number, so a marking line left behind as -2 would
    // still show up under 2.
    static int countpath(const drawingrecord& d, int p) {
        int n = 0;
        for (int i = 1; i <= d.NLS; ++i)
            if (d.entities[i].kind == 1 && std::abs(d.entities[i].path) == p) ++n;
        return n;
    }
};

TEST_F(PlotTemplate, MarkedRectanglesAreFoundAndTheirLinesTakenOut) {
    // save() has emptied DWG1 by now, so what the checks find there afterwards came from the load.
    settings.plottemplate = sheet();
    loadplottemplate();
    ASSERT_EQ(gfx.templatefound, 1);
    EXPECT_EQ(gfx.templateloaded, 1);
    // Each area is left, bottom, right, top. The index area comes from the ends (210,120),
    // (290,120), (250,200) and (220,150): x runs from 210 to 290 and y from 120 to 200, although
    // no rectangle is drawn there.
    const struct {
        int16_t flag;
        const float* area;
        float want[4];
    } areas[] = {
        {gfx.drawareaset, gfx.templatedrawarea, {10, 10, 200, 200}},
        {gfx.indexareaset, gfx.templateindexarea, {210, 120, 290, 200}},  // the box of all end points
        {gfx.drillareaset, gfx.templatedrillarea, {210, 10, 290, 90}},
    };
    for (const auto& a : areas) {
        EXPECT_EQ(a.flag, 1);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a.area[i], a.want[i]) << i;
    }
    // The frame and the fields stay; the marking lines are gone from the kept copy and DWG1.
    for (const drawingrecord* d : {&gfx.templatedrawing, &core.DWG1}) {
        EXPECT_EQ(d->NLS, 4 + 3);
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(countpath(*d, p), 0) << p;
    }
    EXPECT_FLOAT_EQ(gfx.templateextents[2], 297);
    EXPECT_FLOAT_EQ(gfx.templateextents[3], 210);
    // A path number counts by its size; arcs and texts on the paths mark nothing.
    initjobdefaults();
    // The line is added without a path and gets -2 directly, so it has no links and no table
    // entry. The areas are found from the path numbers of the entities alone, here without any
    // file being loaded.
    line(5, 5, 15, 25);
    core.DWG1.entities[1].path = -2;
    entityrecord& arc = add(2);
    arc.x1 = 0, arc.y1 = 0, arc.x2 = 100, arc.y2 = 0, arc.xc = 50, arc.yc = 0;
    arc.path = 1;
    findtemplateareas();
    EXPECT_EQ(gfx.indexareaset, 1);
    EXPECT_EQ(gfx.drawareaset, 0);
    EXPECT_FLOAT_EQ(gfx.templateindexarea[3], 25);
    EXPECT_EQ(core.DWG1.NLS, 1) << "the arc stays";
}

TEST_F(PlotTemplate, ASheetWithoutMarksKeepsAllItsLines) {
    box(0, 0, 297, 210, 0);
    line(0, 20, 297, 20, 4);  // a path number that marks nothing
    settings.plottemplate = save("PLAIN.CAM");
    // The three flags are set beforehand, as if an earlier sheet had marked its areas. A load must
    // clear them, or the drawing would be placed in areas this sheet does not have.
    gfx.drawareaset = gfx.indexareaset = gfx.drillareaset = 1;
    loadplottemplate();
    ASSERT_EQ(gfx.templatefound, 1);
    EXPECT_EQ(gfx.drawareaset + gfx.indexareaset + gfx.drillareaset, 0);
    // Four frame lines and the one on path 4: a path number outside 1 to 3 does not cause its line
    // to be taken out.
    EXPECT_EQ(gfx.templatedrawing.NLS, 5);
}

TEST_F(PlotTemplate, TheFileIsLookedForInTheProgramFolder) {
    sheet("TEMPLATE.CAM");
    sheet("A3.CAM");
    // The load writes the full path back into the setting, so each pass sets the name anew. The
    // last case repeats the first after another sheet was loaded, to show that the earlier choice
    // does not stick.
    const struct {
        const char* name;
        std::string loaded;
    } cases[] = {
        {"", core.homedir + "TEMPLATE.CAM"},
        {"A3.CAM", core.homedir + "A3.CAM"},
        {"", core.homedir + "TEMPLATE.CAM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.plottemplate = c.name;
        // Cleared before each load, so that a 1 left by the previous case cannot pass for a find.
        gfx.templatefound = 0;
        loadplottemplate();
        EXPECT_EQ(gfx.templatefound, 1);
        EXPECT_EQ(settings.plottemplate, c.loaded);
    }
}

TEST_F(PlotTemplate, AMissingOrUnreadableFileLoadsNothing) {
    settings.plottemplate = sheet();
    loadplottemplate();
    ASSERT_EQ(gfx.templateloaded, 1);
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the loop opens it.
    std::ofstream((folder / "JUNK.CAM").string(), std::ios::binary) << "\x01\x02 not a drawing";
    for (const char* name : {"NONE.CAM", "JUNK.CAM"}) {
        SCOPED_TRACE(name);
        initjobdefaults();
        // These four lines stand in DWG1 while the load fails. If the failing load copied DWG1
        // into the kept template, the count below would be 4 and not 7.
        box(0, 0, 5, 5, 0);
        settings.plottemplate = core.homedir + name;
        // The log gathers messages across calls; emptying it here ties the check for a message box
        // to this load.
        headlessui().clearlog();
        loadplottemplate();
        if (std::string(name) == "NONE.CAM") {
            EXPECT_FALSE(headlessui().logged("MSGBOX")) << "a missing file shows no message";
        }
        EXPECT_EQ(gfx.templatefound, 0);
        EXPECT_EQ(gfx.templateloaded, 1) << "the last load stays";
        EXPECT_EQ(gfx.drawareaset, 1);
        EXPECT_EQ(gfx.templatedrawing.NLS, 7);
    }
}

// Prints onto recorded A4 pages. The base set-up has to run first, since the current file name is
// built from the home folder it makes. Label flags are 4 for the template tests; the title block
// test sets 2 itself.
class PrintedTemplate : public PlotTemplate {
protected:
    void SetUp() override {
        PlotTemplate::SetUp();
        setprintsurface(nullptr);
        previewpages().clear();
        previewpages().setpapersize(PAPER_A4);
        previewpages().colourmode = 2;
        gfx.hardcopykind = 0;
        settings.plotlabelflags = 4;
        core.cadmode = 0;
        core.nestmode = 0;
        core.plotmode = 0;
        uis.currentfile = core.homedir + "PART.CAM";
    }
    // The drawing to print: one line, its job and its sizes.
    static void drawing() {
        // The defaults are loaded first, because they would otherwise replace the values set
        // below. The sheet's fields are worked out from these: 1,000,000 mm2 of parts x 10 mm x
        // 7850 kg/m3 gives 78.5 kg, and 1,000,000 of 2000 x 1000 mm2 gives 50 %.
        initjobdefaults();
        core.cadmode = 0;  // the plotting program's print
        line(0, 0, 100, 50);
        core.DWG1.job = "J-42";
        core.DWG1.thickness = 10;
        core.DWG1.partwidth = 2000;
        core.DWG1.partheight = 1000;
        nest.curnest.partsarea = 1000000;
        nest.curnest.density = 7850;
        core.viewwindow[0] = 0, core.viewwindow[1] = 0, core.viewwindow[2] = 100, core.viewwindow[3] = 50;
        core.viewcentre = {50, 25};
        core.viewscale = 1;
    }
    // Template fields reach the paper as Rotated items and title block lines as Text items, so
    // this list holds the fields without the standard block.
    static std::vector<std::string> rotatedtexts() {
        std::vector<std::string> out;
        for (const auto& page : previewpages().document().pages)
            for (const PrintedItem& i : page)
                if (i.kind == PrintedItem::Kind::Rotated) out.push_back(i.text);
        return out;
    }
    static int lines() {
        int n = 0;
        for (const auto& page : previewpages().document().pages)
            for (const PrintedItem& i : page) n += i.kind == PrintedItem::Kind::Line;
        return n;
    }
    static std::string dumplines() {
        std::string out;
        for (const auto& page : previewpages().document().pages)
            for (const PrintedItem& i : page)
                if (i.kind == PrintedItem::Kind::Line) out += " (" + std::to_string(i.x) + "," + std::to_string(i.y) + "-" + std::to_string(i.x2) + "," + std::to_string(i.y2) + ")";
        return out;
    }
    static bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
};

TEST_F(PrintedTemplate, FieldsArePrintedWithTheJobsValuesAndTheDrawingComesBack) {
    settings.plottemplate = sheet();
    drawing();
    printdrawing();
    const std::vector<std::string> t = rotatedtexts();
    EXPECT_TRUE(has(t, "J-42"));
    EXPECT_TRUE(has(t, "78.5 kg")) << "1 m2 of 10 mm steel, in the plotting program's case " << ::testing::PrintToString(t);
    EXPECT_TRUE(has(t, "50.%")) << "1 m2 of parts on a 2 x 1 m drawing";
    // A key that was not replaced would still carry its "@", so this covers all fields on the
    // sheet, whatever their values.
    for (const std::string& s : t) EXPECT_EQ(s.find('@'), std::string::npos) << s;
    EXPECT_GE(lines(), 4 + 1) << "the frame and the drawing";
    // The drawing, the plot window and the file names are as the print found them.
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.DWG1.job, "J-42");
    EXPECT_FLOAT_EQ(core.viewwindow[2], 100);
    EXPECT_EQ(uis.currentfile, core.homedir + "PART.CAM");
    EXPECT_EQ(gfx.plotdevice, 0);
    // The index and drill boxes are on paper, left of right and below top.
    for (const float* b : {gfx.indexbox, gfx.drillbox}) {
        EXPECT_LT(b[0], b[2]);
        EXPECT_LT(b[1], b[3]);
    }
    // The order follows the sheet, where the index area starts at y 120 and the drill area ends at
    // y 90; the boxes keep that order once they are placed on the paper.
    EXPECT_GT(gfx.indexbox[1], gfx.drillbox[3]) << "the index box sits above the drill box";
}

TEST_F(PrintedTemplate, ATemplateGoneSinceTheLastPrintGivesTheStandardDress) {
    // The drawing alone, before any template.
    settings.plottemplate = core.homedir + "SHEET.CAM";
    // The drawing is rebuilt before each of the three prints, and the setting names the same file
    // throughout. What differs is whether that file exists: not yet, present, removed.
    drawing();
    printdrawing();
    const int alone = lines();
    ASSERT_GT(alone, 0);
    sheet();
    previewpages().clear();
    drawing();
    printdrawing();
    EXPECT_GT(lines(), alone) << "the sheet's frame";
    std::filesystem::remove(folder / "SHEET.CAM");
    previewpages().clear();
    drawing();
    printdrawing();
    EXPECT_FALSE(has(rotatedtexts(), "J-42")) << "no fields without the sheet";
    // A failed load leaves the last template in memory, as the missing file test shows. The print
    // must therefore go by whether the file was found this time, or the old frame would add its
    // lines here.
    EXPECT_EQ(lines(), alone) << "no frame of the sheet loaded before";
    EXPECT_EQ(core.DWG1.NLS, 1);
}

// The plotting program prints its NC program: the redraw plots the program's blocks and the end
// of the picture gives the standard title block naming the program file. Its print has no CAM
// drawing to draw, as its file choices refuse CAM files.
TEST_F(PrintedTemplate, ThePlottingProgramPrintsItsProgramWithTheTitleBlock) {
    const std::filesystem::path program = folder / "PLATE.NC";
    {
        std::ofstream out(program, std::ios::binary);
        out << "G91\r\nG1X40.Y0.\r\nG1X0.Y20.\r\nM30\r\n";
    }
    core.plotmode = 1;
    settings.currentcontrol = 2;
    settings.ncunitsper = 1;
    settings.plotlabelflags = 2;
    uis.currentfile = program.string();
    nctools.progname = program.string();
    nctools.progsource = 0;
    nctools.nprogs = 0;
    nctools.currentpart = 1;
    // The window leaves room round the 40 x 20 path, and the centre is its middle: (-10 + 60) / 2
    // = 25 and (-10 + 40) / 2 = 15.
    core.viewwindow[0] = -10, core.viewwindow[1] = -10, core.viewwindow[2] = 60, core.viewwindow[3] = 40;
    core.viewcentre = {25, 15};
    core.viewscale = 1;
    printdrawing();
    // plotmode is shared state, so it is put back before the assertion below, which can leave the
    // test early.
    core.plotmode = 0;
    multi(3);
    ASSERT_EQ(previewpages().document().pages.size(), 1u);
    std::vector<std::string> texts;
    for (const PrintedItem& i : previewpages().document().pages[0])
        if (i.kind == PrintedItem::Kind::Text) texts.push_back(i.text);
    EXPECT_TRUE(has(texts, "Part     PLATE.NC")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(has(texts, "Path     " + folder.string() + "/")) << ::testing::PrintToString(texts);
    EXPECT_GE(lines(), 2) << "the program's two moves";
    EXPECT_EQ(gfx.plotdevice, 0);
}

}  // namespace
}  // namespace cnc
