// DXF Restore and DWG Restore: a selection converted into CAM files in an output folder, a
// drawing that cannot be read reported and passed over, and a single file left for editing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/shell/cadmenus.h"
#include "cad/shell/importers.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "exchange/dxfoptions.h"
#include "platform/headless/headless.h"
#include "ui/findfile.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

std::string dxfsquare(float size, float at = 0) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    const float p[5][2] = {{at, at}, {at + size, at}, {at + size, at + size}, {at, at + size}, {at, at}};
    for (int k = 0; k < 4; ++k)
        s += "0\nLINE\n8\nCUT\n10\n" + strsingle(p[k][0]) + "\n20\n" + strsingle(p[k][1]) + "\n11\n" + strsingle(p[k + 1][0]) +
             "\n21\n" + strsingle(p[k + 1][1]) + "\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

class ImportBatch : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        fs::create_directories(root + "in");
        fs::create_directories(root + "out");
        headlessui().reset();
        cad.commandline.clear();
        Main();
        headlessui().clearlog();
        write("in/SQUARE.DXF", dxfsquare(100));
        write("in/BROKEN.DXF", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
        write("in/PLATE.DWG", "not a drawing the test can read");
        write("in/BAD.DWG", "the converter refuses this one");
        write("content.dxf", dxfsquare(50));
        // The converter stands in for the outside one: it copies a DXF to the name it is given.
        const std::string script = root + "converter.sh";
        std::ofstream(script) << "#!/bin/sh\ncase \"$1\" in *BAD.DWG) exit 3;; esac\ncp '" << root << "content.dxf' \"$2\"\n";
        fs::permissions(script, fs::perms::owner_all);
        exch.dwgconverter = script;
    }
    // The options dialog with multiple files chosen, the three files, the job data, the
    // overwrite answer and the output folder.
    void chooseall(bool cancelfolder = false) {
        headlessui().queue({Answer::withaction([](Form& f) {
                                auto& d = static_cast<DXFoptions&>(f);
                                d.bulk_Click();
                                d.Enter_Click();
                            }),
                            Answer::withaction([this](Form& f) {
                                write("FILELIST.$$$", "0,\"" + root + "in/\"\r\n1,\"SQUARE.DXF\"\r\n1,\"BROKEN.DXF\"\r\n1,\"PLATE.DWG\"\r\n1,\"BAD.DWG\"\r\n");
                                static_cast<findfileform&>(f).findfile_exit();
                            }),
                            Answer::ok(), Answer::yes(), cancelfolder ? Answer::cancel() : Answer::withtext(root + "out")});
        // The reader's own report and the batch's line on the broken drawing, then the
        // converter's report and the batch's line on the DWG it refuses, each acknowledged.
        if (!cancelfolder) headlessui().queue({Answer::ok(), Answer::ok(), Answer::ok(), Answer::ok()});
    }
    static int logged(const std::string& text) {
        int n = 0;
        for (const std::string& line : headlessui().log()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(ImportBatch, SelectionOfDxfBrokenDxfAndDwg) {
    for (auto command : {dxfbatch, dwgbatch}) {
        fs::remove_all(root + "out");
        fs::create_directories(root + "out");
        headlessui().clearlog();
        chooseall();
        command();
        EXPECT_TRUE(exists("out/SQUARE.CAM"));
        EXPECT_TRUE(exists("out/PLATE.CAM")) << "the DWG went through the converter\n" << [] {
            std::string all;
            for (const std::string& l : headlessui().log()) all += l + "\n";
            return all;
        }();
        EXPECT_FALSE(exists("out/BROKEN.CAM"));
        EXPECT_EQ(logged("Error in "), 2) << "one line for each drawing that cannot be read";
        EXPECT_EQ(logged("Error in " + root + "in/BROKEN.DXF at line  7"), 1);
        EXPECT_EQ(logged("Error in BAD.DXF at line  0"), 1) << "a DWG is named by the DXF made from it";
        EXPECT_FALSE(exists("out/BAD.CAM"));
        EXPECT_TRUE(headlessui().scriptempty());
        EXPECT_FALSE(exists("FILELIST.$$$"));
        EXPECT_FALSE(exists("dxf.LST"));
        EXPECT_FALSE(exists("dwg.LST")) << "the list goes at the end of the run";
        EXPECT_EQ(cad.batchmode, 0);
        EXPECT_EQ(exch.multiplefiles, 0);
    }
    EXPECT_NE(read("out/PLATE.CAM").find("50"), std::string::npos);
}

// A user who holds the stop key from the moment the list is chosen: every message line the run
// shows finds it down.
struct StopKeyUi : HeadlessUi {
    bool pressed = false;
    void showmessageline(MessageLine line, const std::string& text, bool visible, int back, int fore) override {
        HeadlessUi::showmessageline(line, text, visible, back, fore);
        if (pressed) gfx.keycode = 3;
    }
};

// The stop key during a selection: "Exit" answered Yes after the first file keeps that file's
// CAM file and leaves the list on disk for the rest.
TEST_F(ImportBatch, ExitHalfwayKeepsTheFilesDoneAndTheList) {
    StopKeyUi stopping;
    setui(&stopping);
    stopping.queue({Answer::withaction([](Form& f) {
                            auto& d = static_cast<DXFoptions&>(f);
                            d.bulk_Click();
                            d.Enter_Click();
                        }),
                        Answer::withaction([this, &stopping](Form& f) {
                            write("FILELIST.$$$", "0,\"" + root + "in/\"\r\n1,\"SQUARE.DXF\"\r\n1,\"BROKEN.DXF\"\r\n1,\"PLATE.DWG\"\r\n");
                            static_cast<findfileform&>(f).findfile_exit();
                            stopping.pressed = true;
                        }),
                        Answer::ok(), Answer::yes(), Answer::withtext(root + "out"), Answer::yes()});
    dxfbatch();
    setui(&headlessui());
    gfx.keycode = 0;
    EXPECT_TRUE(exists("out/SQUARE.CAM"));
    EXPECT_FALSE(exists("out/PLATE.CAM")) << "the run ended before the DWG";
    EXPECT_FALSE(stopping.logged("Error in ")) << "nor did it read the broken drawing";
    EXPECT_TRUE(stopping.logged("Exit"));
    EXPECT_TRUE(exists("dxf.LST")) << "a run stopped halfway keeps its list";
    EXPECT_TRUE(stopping.scriptempty());
    EXPECT_EQ(cad.batchmode, 0);
}

// One file is loaded and left in the drawing unsaved; a cancel anywhere ends without a file.
TEST_F(ImportBatch, SingleFileAndCancels) {
    headlessui().queue({Answer::ok(), Answer::withtext(root + "in/SQUARE.DXF")});
    dxfbatch();
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_EQ(core.DWG1.partname, "SQUARE");
    EXPECT_TRUE(fs::is_empty(root + "out"));
    EXPECT_FALSE(exists("in/SQUARE.CAM"));

    headlessui().queue({Answer::ok(), Answer::withtext(root + "in/BROKEN.DXF")});
    dxfbatch();
    EXPECT_EQ(core.statusflag, 1) << "a single file that cannot be read is a failure";
    EXPECT_EQ(logged("Error in "), 1);

    core.statusflag = 0;
    headlessui().queue({Answer::cancel()});
    dxfbatch();
    headlessui().queue({Answer::ok(), Answer::cancel()});
    dwgbatch();
    chooseall(true);
    dxfbatch();
    EXPECT_TRUE(fs::is_empty(root + "out")) << "no output folder, no file";
    EXPECT_EQ(logged("Error in "), 1);
}

// "Overwrite" answered Yes writes over an existing CAM file without asking; answered No, the
// CAM writer asks for each existing file, and a No there keeps the old file.
TEST_F(ImportBatch, OverwriteAnswerDecidesTheQuestionPerFile) {
    for (bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "ask");
        write("out/SQUARE.CAM", "old");
        headlessui().clearlog();
        headlessui().queue({Answer::withaction([](Form& f) {
                                auto& d = static_cast<DXFoptions&>(f);
                                d.bulk_Click();
                                d.Enter_Click();
                            }),
                            Answer::withaction([this](Form& f) {
                                write("FILELIST.$$$", "0,\"" + root + "in/\"\r\n1,\"SQUARE.DXF\"\r\n");
                                static_cast<findfileform&>(f).findfile_exit();
                            }),
                            Answer::ok(), overwrite ? Answer::yes() : Answer::no(), Answer::withtext(root + "out")});
        if (!overwrite) headlessui().queue({Answer::no(), Answer::cancel()});
        dxfbatch();
        EXPECT_EQ(logged(" exists.  Overwrite"), overwrite ? 0 : 1);
        EXPECT_EQ(read("out/SQUARE.CAM") == "old", !overwrite);
        EXPECT_TRUE(headlessui().scriptempty());
    }
}

// CAD Clean in a selection tidies every drawing and erases what it marked without a question.
TEST_F(ImportBatch, CadCleanInASelectionAsksNothing) {
    std::string twice = dxfsquare(100);
    const std::size_t lines = twice.find("0\nLINE");
    const std::size_t second = twice.find("0\nLINE", lines + 1);
    twice.insert(lines, twice.substr(lines, second - lines));
    write("in/TWICE.DXF", twice);
    headlessui().queue({Answer::withaction([](Form& f) {
                            auto& d = static_cast<DXFoptions&>(f);
                            d.bulk_Click();
                            d.cadclean.value = true;
                            d.Enter_Click();
                        }),
                        Answer::withaction([this](Form& f) {
                            write("FILELIST.$$$", "0,\"" + root + "in/\"\r\n1,\"TWICE.DXF\"\r\n");
                            static_cast<findfileform&>(f).findfile_exit();
                        }),
                        Answer::ok(), Answer::yes(), Answer::withtext(root + "out")});
    dxfbatch();
    EXPECT_TRUE(exists("out/TWICE.CAM"));
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_EQ(core.DWG1.NLS, 4) << "the line drawn twice is left once";
    EXPECT_EQ(logged("MSGBOX"), 1) << "only the Overwrite question";
}

// A selection whose list the dialog did not write: the message, then the options again.
TEST_F(ImportBatch, MissingSelectionListAsksForTheOptionsAgain) {
    headlessui().queue({Answer::withaction([](Form& f) {
                            auto& d = static_cast<DXFoptions&>(f);
                            d.bulk_Click();
                            d.Enter_Click();
                        }),
                        Answer::withaction([](Form& f) { static_cast<findfileform&>(f).findfile_exit(); }), Answer::ok(),
                        Answer::cancel()});
    dxfbatch();
    EXPECT_EQ(logged("FILELIST.$$$ Not found"), 1);
    EXPECT_EQ(logged("FORM DXFoptions"), 2);
    EXPECT_TRUE(fs::is_empty(root + "out"));
}

// A drawing restored far from the view the window had: the view is fitted to it, or the window
// would show nothing of it.
TEST_F(ImportBatch, ARestoredDrawingIsShownWhole) {
    write("in/FAR.DXF", dxfsquare(100, 5000));
    core.viewwindow[0] = -10, core.viewwindow[1] = -10, core.viewwindow[2] = 10, core.viewwindow[3] = 10;
    headlessui().queue({Answer::ok(), Answer::withtext(root + "in/FAR.DXF")});
    dxfbatch();
    ASSERT_EQ(core.DWG1.NLS, 4);
    float xmin = 1e30f, xmax = -1e30f;
    for (int e = 1; e <= core.DWG1.NLS; ++e)
        for (float x : {core.DWG1.entities[e].x1, core.DWG1.entities[e].x2}) xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    ASSERT_GT(xmin, 400.f) << "the drawing lies away from the origin";
    EXPECT_LE(core.viewwindow[0], xmin);
    EXPECT_GE(core.viewwindow[2], xmax);
    EXPECT_LT(core.viewwindow[2] - core.viewwindow[0], 10 * (xmax - xmin)) << "fitted, not merely somewhere around it";
    // The readout under the picture names the part drawn.
    const std::string label = gfx.PLOTAREA.plotlabel.caption;
    EXPECT_EQ(label.substr(0, label.find('\r')), "Part     FAR") << label;
}

// After a selection wrote SQUARE.CAM and PLATE.CAM, DXF Restore of SQUARE.DXF: Save proposes
// SQUARE.CAM beside the drawing, never the last part of the selection, and Enter on the
// overwrite question keeps a file the drawing was not read from; over the CAM file the drawing
// was read from, Enter writes.
TEST_F(ImportBatch, SaveAfterARestoreProposesTheDrawingsOwnNameAndKeepsOtherFiles) {
    headlessui().queue({Answer::withaction([](Form& f) {
                            auto& d = static_cast<DXFoptions&>(f);
                            d.bulk_Click();
                            d.Enter_Click();
                        }),
                        Answer::withaction([this](Form& f) {
                            write("FILELIST.$$$", "0,\"" + root + "in/\"\r\n1,\"SQUARE.DXF\"\r\n1,\"PLATE.DWG\"\r\n");
                            static_cast<findfileform&>(f).findfile_exit();
                        }),
                        Answer::ok(), Answer::yes(), Answer::withtext(root + "out")});
    dxfbatch();
    ASSERT_TRUE(exists("out/SQUARE.CAM"));
    ASSERT_TRUE(exists("out/PLATE.CAM"));
    ASSERT_TRUE(headlessui().scriptempty());

    const auto saves = [] {
        std::vector<std::string> lines;
        for (const std::string& line : headlessui().log())
            if (line.rfind("SAVEFILE ", 0) == 0) lines.push_back(line);
        return lines;
    };
    const auto restoreandsave = [&](const std::string& drawing, std::vector<Answer> answers) {
        headlessui().clearlog();
        headlessui().queue({Answer::ok(), Answer::withtext(drawing)});
        dxfbatch();
        ASSERT_EQ(core.DWG1.NLS, 4);
        core.DWG1.material = "MILD STEEL";
        core.statusflag = 0;
        for (const Answer& a : answers) headlessui().queue(a);
        core.pendingitem = 1;
        filemenu();
        EXPECT_TRUE(headlessui().scriptempty());
    };

    // The proposal taken as it stands: SQUARE.CAM beside the DXF, a new file.
    restoreandsave(root + "in/SQUARE.DXF", {Answer::ok()});
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_NE(saves()[0].find("[SQUARE.CAM]"), std::string::npos) << saves()[0];
    EXPECT_TRUE(exists("in/SQUARE.CAM"));

    // Saved into the output folder over the selection's SQUARE.CAM, which this drawing was not
    // read from: Enter is No, and the name prompt comes back.
    write("out/SQUARE.CAM", "old");
    restoreandsave(root + "in/SQUARE.DXF", {Answer::withtext(root + "out/SQUARE.CAM"), Answer::ok(), Answer::cancel()});
    EXPECT_EQ(read("out/SQUARE.CAM"), "old");
    EXPECT_EQ(saves().size(), 2u) << "declined, the name is asked again";
    EXPECT_EQ(logged(" exists.  Overwrite"), 1);

    // A drawing read from a CAM file and saved back under its own name: Enter writes.
    headlessui().clearlog();
    core.fullpathreg = root + "in/SQUARE.CAM";
    int16_t load = 3;
    camfileio(load);
    ASSERT_EQ(core.DWG1.NLS, 4);
    const std::string before = read("in/SQUARE.CAM");
    write("in/SQUARE.CAM", before + "\r\n");
    headlessui().queue({Answer::ok(), Answer::ok()});
    core.statusflag = 0;
    core.pendingitem = 1;
    filemenu();
    EXPECT_EQ(logged(" exists.  Overwrite"), 1);
    EXPECT_NE(read("in/SQUARE.CAM"), before + "\r\n") << "written over with the drawing";
    EXPECT_TRUE(headlessui().scriptempty());
}

}  // namespace
}  // namespace cnc
