/*
 * Drives the path settings dialog and compares the pth, core, nc and settings state with what the
 * dialog leaves behind. Some tests run it modally: a scripted answer is queued, setplist() opens
 * the form, the answer edits controls and closes it, and the results are read from the shared
 * state or from a saved file. The others take the form from pathsettingsdialog(), call its event
 * handlers directly and look at the controls. Since that state is global, it has to be in place
 * before the form is made or setupform() fills it, and tables that loop over cases put back the
 * fields that an earlier case may have changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/nesttoolbar.h"
#include "paths/pathsettings.h"
#include "paths/settings/pathsettingsform.h"
#include "paths/pathsstate.h"
#include "platform/headless/headless.h"

using namespace cnc;

namespace {

struct formfolder {
    std::filesystem::path dir;
    formfolder() {
        // The process id separates test programs running side by side, and this counter separates
        // folders made within one of them, so two objects never share files.
        static int n = 0;
        dir = std::filesystem::temp_directory_path() / ("psf_" + inttext(::getpid()) + "_" + inttext(++n));
        std::filesystem::create_directories(dir);
        core.homedir = dir.string() + "/";
        core.workdir = core.homedir;
    }
    ~formfolder() { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

// Binary mode keeps line ends as they are on disk, so two files compare equal only if their bytes
// do. A file that cannot be opened gives an empty string.
std::string formreadfile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// PLASMA and OXY cut, MARK marks.
void formmachine() {
    // The process tables are used from index 1, so the count equals the highest index filled here.
    // Class 1 is the marking process; the dialog gives it neither a side nor a kerf.
    nc.processcount = 3;
    nc.processname[1] = "PLASMA";
    nc.processclass[1] = 2;
    nc.processname[2] = "OXY";
    nc.processclass[2] = 3;
    nc.processname[3] = "MARK";
    nc.processclass[3] = 1;
}

// Every field of the file at an in-range value that is not its default and that no rule of the
// dialog normalises.
void everyfield() {
    // The router depth of 3.3 set further down has to stay below this thickness, because the
    // dialog cuts a greater depth down to it.
    core.DWG1.thickness = 20;
    core.DWG1.kerf = 0;
    pth.exittype = 3;
    pth.entrytype = 2;
    pth.entrylength = 7.3f;
    pth.exitlength = 4.15f;
    pth.leadradius = pth.exitlength;  // the lead-out's arc wins
    pth.partstart = 5;
    pth.outlinemode = 2;
    pth.neststart = 2;
    pth.nestsweep = 0;
    pth.taglength = 1.7f;
    pth.contourgap = 0.33f;
    pth.cornerentryinternal = -1;
    pth.cornerentry = 0;
    pth.holeavoid = 2;
    pth.entryangle = 30;
    pth.exitangleexternal = 62.5f;
    pth.holeradius = 3.3f;
    pth.internalsweep = 2;
    pth.sortmark = 0;
    pth.prepierceradius = 1.1f;
    pth.prepierce = 0;
    pth.discrete = 0;
    pth.stitchdistance = 6.1f;
    pth.stitchwidth = 11.3f;
    pth.stitchmode = 5;
    pth.adjustgeometry = 1;
    pth.kerfwidth = 1.37f;
    pth.breaklongest = 0;
    pth.tagmode = 2;
    pth.smallholesize = 6.7f;
    pth.smallholefeed = 0.55f;
    pth.cutshort = 1;
    pth.partbypart = -1;
    pth.tabmode = 3;
    pth.tabsegments = 4;
    pth.tabwidth = 0.9f;
    pth.tabmincontour = 40.4f;
    pth.tableadout = 1;
    pth.edgestart = 3;
    pth.oppheight = 4.2f;
    pth.oppwidth = 1.3f;
    pth.nestsequence = 1;
    pth.opplength = 99.9f;
    pth.opportunities = 1;
    pth.opptype = 0;
    pth.platebreak = 1;
    pth.dualcut = 0;
    pth.bridgecolumns = 1;
    pth.avoidprotected = 1;
    pth.singlekerf = -1;
    pth.bridgerows = 0;
    pth.alignnextpierce = 1;
    pth.ramplength = 37.5f;
    pth.entryfeed = 0.25f;
    pth.extensionlength = 2.2f;
    pth.extensionlengthinternal = 1.9f;
    pth.extension = 1;
    pth.extensioninternal = 1;
    pth.cutshortdistance = 12.345f;
    pth.sameasexternal = 0;
    pth.entrytypeinternal = 3;
    pth.entryangleinternal = 15;
    pth.entrylengthinternal = 3.01f;
    pth.exittypeinternal = 2;
    pth.exitangleinternal = 75;
    pth.exitlengthinternal = 2.71f;
    // The inside leads follow the same pattern as the outside ones: an entry of type 3 and an exit
    // of type 2 are both arcs, so the radius is given as the exit length, 2.71.
    pth.leadradiusinternal = pth.exitlengthinternal;
    pth.routerdepth = 3.3f;
    settings.bridgewidth = 8.8f;
    pth.bridgeentry = 2.4f;
    pth.bridgetype = 4;
    pth.tabheight = 5.5f;
    pth.tabspacing = 77.7f;
    // In double arithmetic this sum is 0.30000000000000004 and not 0.3, a value that short decimal
    // text cannot hold exactly.
    pth.flareradius = 0.1 + 0.2;
    pth.selectedcount = 3;
    // The order 2, 3, 1 differs from the machine's own order, so sorting the list would show up in
    // the file. The kerf and side tables below are indexed by process number and not by position
    // in this list. Process 1 has side 1, outside, which keeps the correction for a list without
    // an outside process from stepping in.
    pth.selectedprocesses[1] = 2;
    pth.selectedprocesses[2] = 3;
    pth.selectedprocesses[3] = 1;
    pth.processkerf[1] = 1;
    pth.processkerf[2] = -1;
    pth.processkerf[3] = 0;
    pth.processside[1] = 1;
    pth.processside[2] = -1;
    pth.processside[3] = 0;
    pth.pathdescription = "Plasma and oxy, 20 mm";
}

// Writes the current settings under the given name and returns the bytes written. Callers compare
// results saved under different names, so the comparison also relies on the content not depending
// on the file name. The call leaves pth.pathfilename and pth.quietflag changed.
std::string savedas(const formfolder& f, const std::string& name) {
    pth.pathfilename = f.path(name);
    pth.quietflag = 1;
    savepathdefaults();
    return formreadfile(f.path(name));
}

// Opens the dialog with a scripted operator: the action edits, then the answer closes.
void opendialog(std::function<void(pathsettingsform&)> edit, bool accept = true) {
    // The answer has to be queued before setplist(), which runs it while the form is up. Both
    // arguments are captured by value, so the queued action does not depend on the caller's
    // variables. The cast presumes that the next form shown is the path settings form.
    headlessui().queue(Answer::withaction([edit, accept](Form& form) {
        auto& d = static_cast<pathsettingsform&>(form);
        // An empty function stands for an operator who changes nothing; calling it without this
        // test would throw std::bad_function_call.
        if (edit) edit(d);
        if (accept) d.cmdAccept_Click();
        else d.cmdCancel_Click();
    }));
    setplist();
}

}  // namespace

TEST(PathSettingsDialog, AcceptWithoutAnEditWritesTheFileItRead) {
    // Both units are run because lengths pass through text boxes: a value such as 7.3 mm has to
    // come back unchanged even when it was shown converted to inches.
    for (int16_t inch : {0, 1}) {
        formfolder f;
        pth = pathsstate{};
        formmachine();
        everyfield();
        settings.inchinput = inch;
        // The reference file is written before the first opening, under the same unit setting as
        // the later ones, so a difference can come only from the dialog.
        const std::string before = savedas(f, "BEFORE.PTH");
        opendialog(nullptr);
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(savedas(f, "AFTER.PTH"), before) << (inch ? "inch" : "mm");
        // A second opening moves nothing either.
        opendialog(nullptr);
        EXPECT_EQ(savedas(f, "AGAIN.PTH"), before) << (inch ? "inch" : "mm");
    }
}

TEST(PathSettingsDialog, OpeningAndAcceptNormalise) {
    // One row of the table. The order is given, open, edit, accept, expect: given prepares the
    // state the dialog reads, edit acts on the open form and may also check what it shows, and
    // expect looks at the stored result. Either of the first two may be empty.
    struct Case {
        const char* what;
        std::function<void()> given;
        std::function<void(pathsettingsform&)> edit;
        std::function<bool()> expect;
    };
    // Stored and typed values go through different rules. A part start of 8 matches no list entry
    // and is stored as -1, which a later opening turns into 3. A tab count of 99999 would become
    // -31073 if it were squeezed into 16 bits, so the old 3 has to stay, and 2.5 goes to the even
    // neighbour 2. In inch mode a tag length of 1 is stored as 25.4, while a cut-short distance of
    // 3.5 stays 3.5.
    const Case cases[] = {
        {"ramp 0 opens as 50", [] { pth.ramplength = 0; }, nullptr, [] { return pth.ramplength == 50; }},
        {"small-hole feed 0 shows and stores 100 %", [] { pth.smallholefeed = 0; },
         [](pathsettingsform& d) { EXPECT_EQ(d.txtfratemult.text, "100"); }, [] { return pth.smallholefeed == 1.0f; }},
        {"typed feed 250 counts as 100 %", nullptr, [](pathsettingsform& d) { d.txtfratemult.text = "250"; },
         [] { return pth.smallholefeed == 1.0f; }},
        {"part start 8 has no selection, read back -1", [] { pth.partstart = 8; },
         [](pathsettingsform& d) { EXPECT_EQ(d.cboPartStartPos.listindex, -1); }, [] { return pth.partstart == -1; }},
        {"part start -1 opens as Top right", [] { pth.partstart = -1; }, nullptr, [] { return pth.partstart == 3; }},
        {"part start 12 from a damaged file: no selection", [] { pth.partstart = 12; }, nullptr, [] { return pth.partstart == -1; }},
        {"outline 5 from a damaged file: None", [] { pth.outlinemode = 5; }, nullptr, [] { return pth.outlinemode == 0; }},
        {"bridge type 9 shows as Bridge", [] { pth.bridgetype = 9; }, nullptr, [] { return pth.bridgetype == 1; }},
        {"edge start Bottom with two torches is Left", [] { pth.edgestart = 2, nest.curnest.ntorches = 2; }, nullptr,
         [] { return pth.edgestart == 1; }},
        {"kerf 0 clears Adjust geometry", [] { pth.kerfwidth = 0, pth.adjustgeometry = 1; }, nullptr,
         [] { return pth.adjustgeometry == 0; }},
        {"contour gap 0 opens as twice the base tolerance", [] { pth.contourgap = 0; }, nullptr,
         [] { return pth.contourgap == 2 * core.gaptolerance; }},
        {"an entry switched off has type 0", [] { pth.entrytype = 1; }, [](pathsettingsform& d) { d.chkEntry.value = 0; },
         [] { return pth.entrytype == 0; }},
        {"an entry of length 0 is switched off", [] { pth.entrytype = 1, pth.entrylength = 0; }, nullptr,
         [] { return pth.entrytype == 0; }},
        {"an exit of type None is switched off", [] { pth.exittype = 1; }, [](pathsettingsform& d) { d.cboExitType.listindex = 0; },
         [] { return pth.exittype == 0; }},
        {"no bridge type ends bridge nesting", [] { pth.bridgenest = 1; }, [](pathsettingsform& d) { d.Bridgelist.listindex = -1; },
         [] { return pth.bridgetype == 0 && pth.bridgenest == 0; }},
        {"tab count of letters keeps its value", [] { pth.tabsegments = 3; }, [](pathsettingsform& d) { d.txtnsegs.text = "abc"; },
         [] { return pth.tabsegments == 3; }},
        {"tab count 99999 does not wrap", [] { pth.tabsegments = 3; }, [](pathsettingsform& d) { d.txtnsegs.text = "99999"; },
         [] { return pth.tabsegments == 3; }},
        {"tab count 1e30 does not wrap", [] { pth.tabsegments = 3; }, [](pathsettingsform& d) { d.txtnsegs.text = "1e30"; },
         [] { return pth.tabsegments == 3; }},
        {"tab count 2.5 rounds to even", nullptr, [](pathsettingsform& d) { d.txtnsegs.text = "2.5"; },
         [] { return pth.tabsegments == 2; }},
        {"cut-short text of no number keeps the distance", [] { pth.cutshortdistance = 4; },
         [](pathsettingsform& d) { d.cutshort.text = "far"; }, [] { return pth.cutshortdistance == 4; }},
        {"cut-short distance is taken as typed in inch mode", [] { settings.inchinput = 1; },
         [](pathsettingsform& d) { d.cutshort.text = "3.5"; }, [] { return pth.cutshortdistance == 3.5f; }},
        {"a typed length is read in the user's units", [] { settings.inchinput = 1; },
         [](pathsettingsform& d) { d.txtTagLgth.text = "1"; }, [] { return std::fabs(pth.taglength - 25.4f) < 1e-4f; }},
        {"processes beyond the machine are dropped", [] { pth.selectedcount = 2, pth.selectedprocesses[2] = 9; }, nullptr,
         [] { return pth.selectedcount == 1 && pth.selectedprocesses[1] == 1; }},
    };
    for (const Case& c : cases) {
        pth = pathsstate{};
        // The unit setting, the torch count and the drawing's kerf lie outside pth, so assigning a
        // new pathsstate does not restore them. The two-torch row would otherwise alter the rows
        // after it.
        settings.inchinput = 0;
        nest.curnest.ntorches = 1;
        core.DWG1.kerf = 0;
        formmachine();
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
        pth.kerfwidth = 1;
        // The row's preparation comes after the common values so that it can override them, as the
        // rows that set a kerf width of 0 or a second process do.
        if (c.given) c.given();
        opendialog(c.edit);
        EXPECT_TRUE(c.expect()) << c.what;
    }
}

TEST(PathSettingsDialog, CancelAfterEditsLeavesTheFileUnchanged) {
    formfolder f;
    formmachine();
    everyfield();
    const std::string before = savedas(f, "BEFORE.PTH");
    // Several of these handlers write to pth at the moment of the click, so Cancel cannot merely
    // skip the final read of the controls; it has to bring the earlier values back. The edits are
    // spread over stitches, tabs, leads, tags, sorting and the process list so that a group left
    // out of the restoring changes the saved file.
    opendialog(
        [](pathsettingsform& d) {
            d.selecttab(5);
            d.cboslit.value = 0;
            d.stitch_Click(4);
            d.cbotabinternal.value = 0;
            d.tabflag_Click(1);
            d.chkHoleAvoid.value = 0;
            d.chkHoleAvoid_Click();
            d.optblongest_Click();
            d.chksamease.value = 1;
            d.chksamease_Click();
            d.chkentryi.value = 0;
            d.chkentryi_Click();
            d.chkTag.value = 0;
            d.chkTag_Click();
            d.chkSortMark.value = 1;
            d.chkSortMark_Click();
            d.chkcutshort.value = 0;
            d.chkcutshort_Click();
            d.cboEntryType.listindex = 4;
            d.cboEntryType_Click();
            d.listAvailProc.listindex = 0;
            d.cmdResetList_Click();
        },
        false);
    EXPECT_EQ(core.cancelflag, 1);
    // everyfield() gives this switch no value, so it is checked directly and not left to the file
    // comparison. The edits above had unticked the inside entry.
    EXPECT_EQ(pth.intentryon, 1);
    EXPECT_EQ(savedas(f, "AFTER.PTH"), before);
    // The dialog is made anew: it opens on its first tab, not the one last shown.
    EXPECT_EQ(pathsettingsdialog().tab, 0);
}

TEST(PathSettingsDialog, ClosingEscapeAndRightClickCancel) {
    formmachine();
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    // Seven routes that have to end as Cancel does. Key code 27 is Escape and mouse button 2 is
    // the right one; they are tried on the process list, on the form itself and on both buttons,
    // since a key or click goes to the control that has it.
    const std::function<void(pathsettingsform&)> ways[] = {
        [](pathsettingsform& d) { d.queryclose(); },
        [](pathsettingsform& d) { d.listAvailProc_KeyDown(27); },
        [](pathsettingsform& d) { d.Form_MouseDown(2); },
        [](pathsettingsform& d) { d.cmdAccept_KeyPress(27); },
        [](pathsettingsform& d) { d.cmdAccept_MouseDown(2); },
        [](pathsettingsform& d) { d.cmdCancel_KeyDown(27); },
        [](pathsettingsform& d) { d.cmdCancel_MouseDown(2); },
    };
    for (const auto& way : ways) {
        // Starting at 0 makes a tick on the tag box that outlives the cancel visible as another
        // mode.
        pth.tagmode = 0;
        // Capturing the loop variable by reference works because setplist() runs the action before
        // this round of the loop ends.
        headlessui().queue(Answer::withaction([&way](Form& form) {
            auto& d = static_cast<pathsettingsform&>(form);
            d.chkTag.value = 1;
            d.chkTag_Click();
            way(d);
        }));
        setplist();
        EXPECT_EQ(core.cancelflag, 1);
        EXPECT_EQ(pth.tagmode, 0);
    }
    // Key code 13 is Enter. On the Cancel button it takes the accepting route, so the cancel flag
    // left at 1 by the loop has to return to 0.
    headlessui().queue(Answer::withaction([](Form& form) { static_cast<pathsettingsform&>(form).cmdCancel_KeyDown(13); }));
    setplist();
    EXPECT_EQ(core.cancelflag, 0) << "Enter on Cancel accepts";
}

TEST(PathSettingsDialog, NoProcessesAtAll) {
    // With no process on the machine, setplist() has to report and return before it shows the
    // form. No answer is queued for that reason, and the log must hold no entry for the form.
    nc.processcount = 0;
    setplist();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("No operations defined"));
    EXPECT_FALSE(headlessui().logged("FORM pathsettings"));
}

TEST(PathSettingsDialog, ProcessPage) {
    formmachine();
    pathsettingsform& d = pathsettingsdialog();
    pth.selectedcount = 0;
    pth.processkerf[1] = 2;  // a damaged code
    // The form already exists when these pth values are set, so setupform() is called to load them
    // into the lists.
    d.setupform();
    ASSERT_EQ(d.listAvailProc.count(), 3);
    d.listAvailProc_DblClick();  // nothing chosen
    EXPECT_EQ(d.listselproc.count(), 0);
    for (int i = 0; i < 3; ++i) {
        // The moved entry leaves the list, so the next process slides to index 0: PLASMA, OXY and
        // MARK go across in that order. The selection is set again for each move, because a move
        // with nothing selected does nothing.
        d.listAvailProc.listindex = 0;
        d.Moveprocess_Click();
    }
    EXPECT_EQ(d.listAvailProc.count(), 0);
    d.listAvailProc_KeyDown(13);  // empty list
    EXPECT_EQ(d.listselproc.items, (std::vector<std::string>{"PLASMA", "OXY", "MARK"}));
    // The process, side and kerf lists run in parallel, one row per selected process. The marking
    // row keeps its place with an empty side, so that an index means the same process in all
    // three.
    EXPECT_EQ(d.listside.items, (std::vector<std::string>{"Inside", "Outside", ""}));
    EXPECT_EQ(d.listkerf.items[0], "Undefined");
    EXPECT_TRUE(d.fraApply.enabled);
    // A kerf code outside the known ones shows as Undefined, and the first toggle leads back to
    // None. From there the cycle is Right, Left, None.
    d.toggle(0);
    EXPECT_EQ(d.listkerf.items[0], "None");
    const std::string kerfs[] = {"Right", "Left", "None"};
    for (const std::string& k : kerfs) {
        d.toggle(0);
        EXPECT_EQ(d.listkerf.items[0], k);
    }
    // Toggles on the marking row, on row 7, which does not exist, and on row -1 all have to be
    // without effect.
    const auto marking = d.listkerf.items[2];
    d.toggle(2);
    d.toggleside(2);
    d.toggle(7);
    d.toggleside(-1);
    EXPECT_EQ(d.listkerf.items[2], marking);
    EXPECT_EQ(d.listside.items[2], "");
    // Row 0 starts at Inside, so three steps go through Both and Outside and return to the start.
    const std::string sides[] = {"Both", "Outside", "Inside"};
    for (const std::string& s : sides) {
        d.toggleside(0);
        EXPECT_EQ(d.listside.items[0], s);
    }
    d.cmdResetList_Click();
    EXPECT_EQ(d.listselproc.count(), 0);
    EXPECT_EQ(d.listAvailProc.count(), 3);
}

TEST(PathSettingsDialog, NoOutsideProcessIsFixedUp) {
    struct Case {
        const char* what;
        // The two vectors run in parallel: sides[i] belongs to the process numbered processes[i].
        // A side of -1 is inside, 1 is outside and 0 is both, or none in the case of marking.
        std::vector<int16_t> processes, sides;
        int16_t fixed;  // process whose side the fix-up sets, 0 none
        int16_t side;
        bool named;
    };
    const Case cases[] = {
        {"empty list", {}, {}, 0, 0, false},
        {"one inside process becomes Both", {1}, {-1}, 1, 0, true},
        {"two inside processes: the last becomes Outside", {1, 2}, {-1, -1}, 2, 1, true},
        {"marking only", {3}, {0}, 0, 0, false},
    };
    for (const Case& c : cases) {
        pth = pathsstate{};
        // The log gathers messages until it is cleared, so text from one row could otherwise
        // satisfy the check of the next.
        headlessui().clearlog();
        formmachine();
        pth.selectedcount = static_cast<int16_t>(c.processes.size());
        for (std::size_t i = 0; i < c.processes.size(); ++i) {
            // List positions start at 1, hence i + 1, while the side is stored under the process
            // number. For the list 1, 2 with both inside, process 2 is changed to 1 and the log
            // names OXY.
            pth.selectedprocesses[i + 1] = c.processes[i];
            pth.processside[static_cast<std::size_t>(c.processes[i])] = c.sides[i];
        }
        opendialog(nullptr);
        EXPECT_TRUE(headlessui().logged("No outside process set")) << c.what;
        EXPECT_EQ(headlessui().logged(" used for outside cutting"), c.named) << c.what;
        if (c.fixed) {
            EXPECT_TRUE(headlessui().logged(nc.processname[static_cast<std::size_t>(c.fixed)] + " used for outside cutting")) << c.what;
            EXPECT_EQ(pth.processside[static_cast<std::size_t>(c.fixed)], c.side) << c.what;
        }
        // With two inside processes the first one has to go on cutting the inside; changing both
        // would leave the holes without a process.
        if (c.processes.size() == 2) {
            EXPECT_EQ(pth.processside[1], -1) << c.what;
        }
        EXPECT_EQ(pth.selectedcount, static_cast<int16_t>(c.processes.size())) << c.what;
    }
}

TEST(PathSettingsDialog, ControlRules) {
    formmachine();
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    pathsettingsform& d = pathsettingsdialog();
    d.setupform();

    // Same as external: checking copies the outside leads and locks the inside switches.
    pth.entrylength = 8;
    d.txtEntryLen.text = "8";
    d.chksamease.value = 1;
    d.chksamease_Click();
    EXPECT_EQ(pth.entrylengthinternal, 8);
    EXPECT_FALSE(d.chkentryi.enabled);
    EXPECT_FALSE(d.txtEntryLeni.enabled);
    EXPECT_EQ(d.txtEntryLeni.backcolour, greybackground);
    // The inside entry switch is turned off while it is locked. When the box is then unticked, the
    // length field has to open all the same.
    d.chkentryi.value = 0;
    d.chksamease.value = 0;
    d.chksamease_Click();
    EXPECT_TRUE(d.chkentryi.enabled);
    EXPECT_TRUE(d.txtEntryLeni.enabled) << "both inside groups follow the box, not their switches";
    EXPECT_EQ(d.txtEntryLeni.backcolour, whitebackground);

    // Switching on at None: the outside entry shows Straight, the inside exit keeps None.
    d.cboEntryType.listindex = 0;
    d.chkEntry.value = 1;
    d.chkEntry_Click();
    EXPECT_EQ(d.cboEntryType.listindex, 1);
    d.cboExitTypei.listindex = 0;
    d.chkexiti.value = 1;
    d.chkexiti_Click();
    EXPECT_EQ(d.cboExitTypei.listindex, 0);

    // Lead captions follow the type.
    const std::pair<int, std::string> captions[] = {{0, "Length"}, {1, "Length"}, {2, "Radius"}, {3, "Radius"}, {4, "Distance"}};
    for (const auto& [type, text] : captions) {
        d.cboEntryType.listindex = type;
        d.cboEntryType_Click();
        EXPECT_EQ(d.lblEntryLength.caption, text) << type;
        EXPECT_EQ(d.chkextlen.enabled, type == 2) << type;
    }

    // Columns only and Rows only exclude one another.
    d.chkbcolumns.value = 1;
    d.chkbcolumns_Click();
    d.chkbrows.value = 1;
    d.chkbrows_Click();
    EXPECT_EQ(d.chkbcolumns.value, 0);
    EXPECT_EQ(d.chkbrows.value, 1);

    // The opportunity switch.
    d.ChkMirabe.value = 0;
    d.ChkMirabe_Click();
    // The controls are of different types, so the list holds pointers to their common base. A
    // caption has no visible lock of its own and shows the state by colour, 7 when off and 0 when
    // on.
    for (const Control* c : std::initializer_list<const Control*>{&d.cmbedgestart, &d.txtoppheight, &d.chkdualcut, &d.chkbrows, &d.optsinglekerf})
        EXPECT_FALSE(c->enabled) << c->name;
    EXPECT_EQ(d.lbloppheight.forecolour, 7);
    // The kerf choice is stored as -1 but appears in the option as 1. Single kerf rules out the
    // dual cut, so switching opportunities on has to clear the tick set here and keep that box
    // locked until both kerfs are chosen.
    pth.singlekerf = -1;
    d.chkdualcut.value = 1;
    d.ChkMirabe.value = 1;
    d.ChkMirabe_Click();
    EXPECT_EQ(d.optsinglekerf.value, 1);
    EXPECT_EQ(d.chkdualcut.value, 0);
    EXPECT_FALSE(d.chkdualcut.enabled);
    EXPECT_TRUE(d.chkbrows.enabled);
    EXPECT_EQ(d.lbloppheight.forecolour, 0);
    d.optbothkerf_Click();
    EXPECT_TRUE(d.chkdualcut.enabled);

    // Stitches and tabs write at once and enable their boxes.
    pth.stitchmode = 0;
    d.cboslit.value = 1;
    d.stitch_Click(4);
    EXPECT_EQ(pth.stitchmode, 4);
    EXPECT_TRUE(d.txstitchdist.enabled);
    d.cboslit.value = 0;
    d.stitch_Click(4);
    EXPECT_FALSE(d.txstitchwidth.enabled);
    pth.tabmode = 0;
    d.cbotabexternal.value = 1;
    d.tabflag_Click(2);
    EXPECT_EQ(pth.tabmode, 2);
    EXPECT_TRUE(d.txtnsegs.enabled);

    // Pictures choose list entries.
    d.sweeppicture_Click(2);
    EXPECT_EQ(d.cboIntSweep.listindex, 2);
    d.tagpicture_Click(1);
    EXPECT_EQ(d.cboTagCont.listindex, 1);

    // Hole avoidance with no option chosen takes rectangular rapids.
    d.rapidrectopt.value = d.rapidstropt.value = 0;
    d.chkHoleAvoid.value = 1;
    d.chkHoleAvoid_Click();
    EXPECT_EQ(pth.holeavoid, 1);
    EXPECT_TRUE(d.rapidstropt.enabled);
}

TEST(PathSettingsDialog, CommonCutNestLocksCornerPierce) {
    formmachine();
    core.nestmode = 1;
    settings.commoncutnest = 1;
    pth.cornerentry = 0;
    // Making the form is enough to apply the rule, so setupform() is not called: a stored 0
    // becomes 1 and the box is locked. Ticking the entry afterwards must not unlock it.
    pathsettingsform& d = pathsettingsdialog();
    EXPECT_EQ(pth.cornerentry, 1);
    EXPECT_EQ(d.chkcornp.value, 1);
    EXPECT_FALSE(d.chkcornp.enabled);
    d.chkEntry.value = 1;
    d.chkEntry_Click();
    EXPECT_FALSE(d.chkcornp.enabled);
}

TEST(PathSettingsDialog, HoleAvoidanceMovesTheStartPosition) {
    formmachine();
    core.nestmode = 1;
    settings.addentrymode = 2;
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    // This sweep and start position 0, together with nest mode and the path tool setting of 2, are
    // the state in which switching avoidance on moves the start to 4. The list index and the
    // stored number are the same here.
    pth.nestsweep = 1;
    pth.partstart = 0;
    pth.holeavoid = 0;
    pathsettingsform& d = pathsettingsdialog();
    d.setupform();
    d.chkHoleAvoid.value = 1;
    d.chkHoleAvoid_Click();
    EXPECT_EQ(pth.partstart, 4);
    EXPECT_EQ(d.cboPartStartPos.listindex, 4);
    EXPECT_TRUE(headlessui().logged("Change start position to Top"));
}

TEST(PathSettingsDialog, OpportunitiesOnlyWithThePathTool) {
    formmachine();
    core.nestmode = 1;
    pth.opportunities = 1;
    // Mode 2 comes last, so its tick of 1 also shows that the two locked rounds left
    // pth.opportunities as it was, although the box appeared empty in them.
    for (int16_t mode : {0, 1, 2}) {
        settings.addentrymode = mode;
        pathsettingsform& d = pathsettingsdialog();
        d.setupform();
        EXPECT_EQ(d.ChkMirabe.enabled, mode == 2) << mode;
        EXPECT_EQ(d.ChkMirabe.value, mode == 2 ? 1 : 0) << mode;
    }
}

TEST(PathSettingsDialog, BridgeTypes) {
    formmachine();
    // A bridge nest needs a type and a width. Both are 0 here, so making the form has to supply
    // type 1 and width 10 and open the tab with index 8. The list counts from 0 and the type from
    // 1, hence list index 0 for type 1.
    pth.bridgenest = 1;
    pth.bridgetype = 0;
    settings.bridgewidth = 0;
    pathsettingsform& d = pathsettingsdialog();
    EXPECT_EQ(pth.bridgetype, 1);
    EXPECT_EQ(settings.bridgewidth, 10.0f);
    EXPECT_TRUE(d.SSTab1[8].enabled);
    d.setupform();
    EXPECT_EQ(d.Bridgelist.items.size(), 6u);
    EXPECT_EQ(d.Bridgelist.listindex, 0);
    // The six pictures are the nest-type indicator's, which the nesting program draws.
    const char* const kinds[6] = {"BRIDGE", "NEGBRIDGE", "SKIP", "SKIPPLUSENTRY", "TABCUT", "TABENTRY"};
    for (int k = 0; k < 6; ++k) {
        // The null check comes first because two missing pictures would pass the comparison below
        // as equal.
        EXPECT_NE(d.bridgepicture[static_cast<std::size_t>(k)].picture, nullptr) << kinds[k];
        EXPECT_EQ(d.bridgepicture[static_cast<std::size_t>(k)].picture, nestbitmap(kinds[k])) << kinds[k];
    }

    // Control 30 offers two more joint boxes, 2 and 4, for tab cut with entry; control 2 leaves
    // them locked. The border marks the chosen picture, here number 5.
    for (int16_t control : {30, 2}) {
        settings.currentcontrol = control;
        d.tabcutplus_Click();
        EXPECT_TRUE(d.Txtjoint[1].enabled);
        EXPECT_EQ(d.Txtjoint[2].enabled, control == 30) << control;
        EXPECT_EQ(d.Txtjoint[4].enabled, control == 30) << control;
        EXPECT_EQ(d.bridgepicture[5].borderstyle, 1);
        EXPECT_EQ(d.bridgepicture[0].borderstyle, 0);
        d.tabcut_Click();
        EXPECT_FALSE(d.Txtjoint[1].enabled);
        EXPECT_EQ(d.Txtjoint[1].backcolour, greybackground);
    }
    // The flare radius comes with the Bridge picture, not with the list.
    d.skip_Click();
    EXPECT_FALSE(d.Txtjoint[5].enabled);
    d.Bridgelist.listindex = 0;
    EXPECT_FALSE(d.Txtjoint[5].enabled);
    d.pos_Click();
    EXPECT_TRUE(d.Txtjoint[5].enabled);

    // A nest that has negative bridges keeps its type.
    pth.bridgetype = 2;
    // One bridge in the nest is enough to lock the type when the form is activated. The picture
    // click that follows would choose another type, so the handler has to refuse it as well and
    // leave 2.
    nest.bridgelist.count = 1;
    d.Form_Activate();
    EXPECT_FALSE(d.Bridgelist.enabled);
    EXPECT_EQ(d.Bridgelist.backcolour, greybackground);
    d.tabcut_Click();
    EXPECT_EQ(pth.bridgetype, 2);
}

TEST(PathSettingsDialog, BridgesTabNeedsABridgeNest) {
    formmachine();
    pth.bridgenest = 0;
    pathsettingsform& d = pathsettingsdialog();
    // The refused tab leaves the form where it was, on tab 0. The allowed one has to show its own
    // page and hide the previous one.
    d.selecttab(8);
    EXPECT_EQ(d.tab, 0);
    d.selecttab(3);
    EXPECT_EQ(d.tab, 3);
    EXPECT_TRUE(d.page[3].visible);
    EXPECT_FALSE(d.page[0].visible);
}

TEST(PathSettingsDialog, RouterDepthIsAtMostThePartThickness) {
    // With a thickness of 12, a depth of 20 is cut down to 12, and 0 counts as not set and also
    // becomes 12. A depth of 5 lies within the plate and stays.
    const std::pair<float, float> cases[] = {{0, 12}, {20, 12}, {5, 5}};
    for (const auto& [depth, expected] : cases) {
        pth = pathsstate{};
        core.DWG1.thickness = 12;
        pth.routerdepth = depth;
        pathsettingsdialog();
        EXPECT_EQ(pth.routerdepth, expected) << depth;
    }
}

TEST(PathSettingsDialog, KerfAndOpportunitySizes) {
    formmachine();
    pathsettingsform& d = pathsettingsdialog();
    d.setupform();
    // Seven differs from what a kerf of 1 gives, which is a height of 3 and a width of 1, so it
    // shows whether the sizes were worked out anew. Kerfs of 0 and -1 must not touch them. Enter
    // in the box has the same effect as leaving it.
    pth.oppheight = 7;
    pth.oppwidth = 7;
    for (const char* kerf : {"0", "-1"}) {
        d.txkerf.text = kerf;
        d.txkerf_LostFocus();
        EXPECT_EQ(pth.oppheight, 7) << kerf;
    }
    d.txkerf.text = "1";
    d.txkerf_KeyDown(13);
    EXPECT_EQ(pth.oppheight, 3);
    EXPECT_EQ(pth.oppwidth, 1);
    EXPECT_EQ(d.txtoppheight.text, "3");

    // Both outside leads arcs: the lead-out's length is the lead radius.
    pth.entrytype = 2;
    pth.exittype = 2;
    d.txtEntryLen.text = "6";
    d.txtExitLen.text = "4";
    d.readtexte();
    EXPECT_EQ(pth.leadradius, 4);
}

TEST(PathSettingsDialog, BevelControlsLockGeometryAdjustment) {
    struct Case {
        int16_t control, third;
        bool locked;
    };
    // Controls 43 and 49 lock here with a third weld preparation value of 0. For control 50 that
    // value decides: 0 locks, 1 does not. Locking also forces the adjustment to 1, so the rows
    // start from 0 to make that visible.
    const Case cases[] = {{43, 0, true}, {49, 0, true}, {50, 0, true}, {50, 1, false}, {44, 0, false}};
    for (const Case& c : cases) {
        pth = pathsstate{};
        formmachine();
        settings.currentcontrol = c.control;
        settings.weldprepvalues[2] = c.third;
        pth.adjustgeometry = 0;
        pathsettingsform& d = pathsettingsdialog();
        d.setupform();
        EXPECT_EQ(pth.adjustgeometry, c.locked ? 1 : 0) << c.control;
        EXPECT_EQ(d.cboadjgeom.enabled, !c.locked) << c.control;
        EXPECT_EQ(d.txkerf.enabled, !c.locked) << c.control;
    }
}

TEST(PathSettingsDialog, InchModeShowsFeetAndInches) {
    formmachine();
    settings.inchinput = 1;
    // Fourteen inches are 355.6 mm, which is one foot and two inches, so the text has to contain
    // the foot mark after a 1. A length under twelve inches would not show it.
    pth.taglength = 25.4f * 14;
    pth.cutshortdistance = 25.4f;
    pathsettingsform& d = pathsettingsdialog();
    d.setupform();
    EXPECT_NE(d.txtTagLgth.text.find("1'"), std::string::npos) << d.txtTagLgth.text;
    EXPECT_EQ(d.cutshort.text, "25.4") << "the cut-short distance is shown as stored";
    for (const auto& u : d.unitlabel)
        EXPECT_TRUE(u.caption == "in" || u.caption == "deg" || u.caption == "%") << u.caption;
}
