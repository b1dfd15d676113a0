// DSTV Restore and StruCAD Restore: one plate file loaded as the reader reads it, a selection
// saved as CAM files in an output folder with its part list workbook, and the cancels.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/shell/cadmenus.h"
#include "cad/shell/importers.h"
#include "core/core.h"
#include "ncread/ncread.h"
#include "platform/headless/headless.h"
#include "ui/findfile.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// The geometry of every entity, as the reader leaves it.
struct drawnentity {
    int16_t kind;
    float x1, y1, x2, y2, xc, yc;
    bool operator==(const drawnentity&) const = default;
};
std::vector<drawnentity> drawn() {
    std::vector<drawnentity> all;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        all.push_back({e.kind, e.x1, e.y1, e.x2, e.y2, e.xc, e.yc});
    }
    return all;
}

const char* const strucadplate =
    "* Contract : C-7   Mark : S1   Revision :    Date : 1/1/99\n"
    "Quantity\n2\nGrade\ns275\nShape\nPLT\nSize\n200 10 10 10\nLength\n400\n"
    "Contour data\n4,outline,v\n0 0 0\n400 0 0\n400 200 0\n0 200 0\n";

class DstvTranslate : public ConfigFolder {
protected:
    std::string plate;  // the plate file as written from the format
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        fs::create_directories(root + "in");
        fs::create_directories(root + "in2");
        fs::create_directories(root + "out");
        headlessui().reset();
        cad.commandline.clear();
        Main();
        headlessui().clearlog();
        plate = readpath(sourcefolder() + "/tests/cad/data/dstv/P101.NC1");
        write("in/P101.NC1", plate);
        write("in/p102.nc1", plate);
        write("in2/P103.NC1", plate);
        write("in/BROKEN.NC1", "ST\r\n  4711\r\nEN\r\n");
        write("partlist.xls", "template workbook");
    }
    static std::string readpath(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static int logged(const std::string& text) {
        int n = 0;
        for (const std::string& line : headlessui().log()) n += line.find(text) != std::string::npos;
        return n;
    }
    void restore(int16_t item) {
        core.pendingmenu = 1;
        core.pendingitem = item;
        filemenu();
    }
    // Bulk with the output folder and a selection list written by the chooser.
    void bulk(const std::string& list, const std::string& book = "parts") {
        // The File menu first asks to clear a drawing that has entities.
        if (core.DWG1.NLS > 0) headlessui().queue(Answer::yes());
        headlessui().queue({Answer::withchoice(2), Answer::withtext(root + "out"), Answer::withaction([this, list](Form& f) {
                                write("FILELIST.$$$", list);
                                static_cast<findfileform&>(f).findfile_exit();
                            }),
                            Answer::withtext(book)});
    }
};

// The plate through DSTV Restore is the plate the reader gives: the drawing is cleared on Yes
// and filled with the outline, the arc corner, the inner contour, the holes that go through,
// the slot and the text position; the empty header value keeps the later ones in place.
TEST_F(DstvTranslate, RestoreGivesTheReadersDrawing) {
    core.inputfilereg = root + "in/P101.NC1";
    uis.quietload = 1;
    readdstv();
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<drawnentity> want = drawn();
    ASSERT_EQ(want.size(), 5u + 4 + 1 + 8 + 1) << "outline, inner contour, hole, slot, text";
    EXPECT_EQ(want[1].kind, 2) << "the corner of radius 50";
    EXPECT_NEAR(want[1].xc, 450, 1e-3);
    EXPECT_NEAR(want[1].yc, 50, 1e-3);
    uis.quietload = 0;

    for (int16_t item : {int16_t{9}, int16_t{9}}) {
        headlessui().clearlog();
        headlessui().queue({Answer::yes(), Answer::withchoice(1), Answer::withtext(root + "in/P101.NC1")});
        restore(item);
        EXPECT_TRUE(headlessui().scriptempty());
        EXPECT_EQ(logged("Bad data"), 0);
        EXPECT_EQ(drawn(), want);
        EXPECT_EQ(core.DWG1.partname, "P101");
        EXPECT_EQ(core.DWG1.job, "4711");
        EXPECT_EQ(core.DWG1.drawing, "P101");
        EXPECT_EQ(ncread.dstvread.dstvheader[3], "");
        EXPECT_EQ(core.DWG1.quantity, 3);
        EXPECT_FLOAT_EQ(core.DWG1.thickness, 15);
        EXPECT_EQ(core.filenamereg, "P101.NC1");
        EXPECT_EQ(cad.batchmode, 0);
        EXPECT_EQ(settings.inputfiletype, 0) << "the file kind is the one before the command";
    }
    EXPECT_FALSE(exists("out/P101.CAM"));
    EXPECT_FALSE(exists("in/P101.CAM")) << "Single writes no CAM file";
}

TEST_F(DstvTranslate, BulkSavesEachPartAndCountsTheFiles) {
    write("parts.xls", "the user's own workbook");
    bulk("0,\"" + root + "in/\"\r\n1,\"P101.NC1\"\r\n1,\"p102.nc1\"\r\n1,\"BROKEN.NC1\"\r\n0,\"" + root +
         "in2/\"\r\n1,\"P103.NC1\"\r\n");
    headlessui().queue({Answer::ok()});  // the bad-data message of the broken file
    restore(9);
    EXPECT_TRUE(headlessui().scriptempty());
    for (const char* name : {"out/P101.CAM", "out/P102.CAM", "out/P103.CAM"}) EXPECT_TRUE(exists(name)) << name;
    EXPECT_FALSE(exists("out/BROKEN.CAM"));
    EXPECT_EQ(logged("Bad data"), 1);
    EXPECT_EQ(logged(" 4 DSTV files read"), 1) << "a file that cannot be read counts as read";
    EXPECT_FALSE(exists("DSTV.LST"));
    EXPECT_FALSE(exists("FILELIST.$$$"));
    EXPECT_EQ(read("parts.xls"), "the user's own workbook") << "an existing workbook is opened, not replaced";
    EXPECT_EQ(core.DWG1.partname, "P103") << "the last part read stays";
    EXPECT_EQ(cad.batchmode, 0);

    // A new name is made from the template of the working folder.
    core.workdir = root;
    fs::remove_all(root + "out");
    fs::create_directories(root + "out");
    bulk("0,\"" + root + "in/\"\r\n1,\"P101.NC1\"\r\n", "newlist");
    restore(9);
    EXPECT_EQ(read("newlist.xls"), "template workbook");
    EXPECT_TRUE(exists("out/P101.CAM"));
}

// A StruCAD part saved into the folder it came from keeps the source file.
TEST_F(DstvTranslate, StrucadIntoItsOwnFolderKeepsTheSource) {
    write("in/S1.CAM", strucadplate);
    headlessui().queue({Answer::withchoice(2), Answer::withtext(root + "in"), Answer::withaction([this](Form& f) {
                            write("FILELIST.$$$", "0,\"" + root + "in/\"\r\n1,\"S1.CAM\"\r\n");
                            static_cast<findfileform&>(f).findfile_exit();
                        }),
                        Answer::withtext("parts"), Answer::ok()});
    restore(10);
    EXPECT_EQ(read("in/S1.CAM"), strucadplate);
    EXPECT_EQ(logged("Illegal file name"), 1);
    EXPECT_EQ(logged(" 1 DSTV files read"), 1);
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_EQ(cad.strucadswitch, 0);

    bulk("0,\"" + root + "in/\"\r\n1,\"S1.CAM\"\r\n");
    restore(10);
    EXPECT_TRUE(exists("out/S1.CAM")) << "the StruCAD part keeps its base name";
}

// Cancels end the command with nothing written; a missing selection list is reported and the
// menu comes back; a list pair without a name ends the run and keeps the list.
TEST_F(DstvTranslate, CancelsAndMissingList) {
    headlessui().queue({Answer::cancel()});
    dstvtranslate();
    headlessui().queue({Answer::withchoice(1), Answer::cancel()});
    dstvtranslate();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.statusflag, 0);
    headlessui().queue({Answer::withchoice(2), Answer::cancel()});
    dstvtranslate();
    EXPECT_TRUE(fs::is_empty(root + "out"));

    headlessui().clearlog();
    headlessui().queue({Answer::withchoice(2), Answer::withtext(root + "out"),
                        Answer::withaction([](Form& f) { static_cast<findfileform&>(f).findfile_exit(); }), Answer::ok(),
                        Answer::cancel()});
    fs::remove(root + "FILELIST.$$$");
    dstvtranslate();
    EXPECT_EQ(logged("FILELIST.$$$ Not found"), 1);
    EXPECT_TRUE(headlessui().scriptempty());

    core.DWG1.NLS = 0;
    bulk("0,\"" + root + "in/\"\r\n1,\"\"\r\n1,\"P101.NC1\"\r\n");
    dstvtranslate();
    EXPECT_FALSE(exists("out/P101.CAM"));
    EXPECT_TRUE(exists("DSTV.LST"));
    EXPECT_EQ(cad.batchmode, 0);
}

}  // namespace
}  // namespace cnc
