/*
 * Drives the machine list dialog, the NC display and the Fichep form without a screen, by loading
 * a form, setting its grid row or text boxes and calling the click handlers directly. Answers to
 * dialogs are queued in headlessui before the handler that asks for them, and are used up in
 * order. Results are read from the shared settings, nc and core state, and from MACHINES.DAT in
 * the test folder. Sorting reorders the grid but not settings.machines, so a row number and a
 * machine number can differ, and several tests depend on that.
 */
#include "configfixture.h"

#include "config/fichepform.h"
#include "config/machinelistform.h"
#include "config/ncdisplay.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// homefolder stays empty, which the grid shows as the program folder.
machinerecord machine(int16_t row, int16_t type, const std::string& description) {
    machinerecord m;
    m.rowno = row;
    m.controltype = type;
    m.setupfile = "SETUP.DAT";
    m.controlfile = "CONTROL.DAT";
    m.description = description;
    return m;
}

class MachineList : public ConfigFolder {
protected:
    // `count` machines in the list, machine `current` in use.
    void machines(int count, int16_t current) {
        // Machines are numbered from 1, and the control types cycle through 1, 2, 3, 0. The number
        // in the description stays with the machine, so it still identifies it after a sort or a
        // removal has changed its place.
        for (int i = 1; i <= count; ++i)
            settings.machines[i] = machine(static_cast<int16_t>(i), static_cast<int16_t>(i % 4), "Machine " + std::to_string(i));
        settings.machinecount = static_cast<int16_t>(count);
        settings.currentmachine = current;
        settings.translationstate = 2;  // no state files written by the loads
    }
    // Skips row 0, which holds the headings, so element 0 of the result is grid row 1 and element
    // 8 is row 9.
    std::vector<std::string> column(ncmachineform& f, int c) {
        std::vector<std::string> out;
        for (int r = 1; r < f.mgrid.rows(); ++r) out.push_back(f.mgrid.cell(r, c));
        return out;
    }
};

TEST_F(MachineList, TheGridShowsEveryMachineUnderItsHeadings) {
    machines(3, 2);
    settings.machines[3].homefolder = "/srv/m3/";
    ncmachineform form;
    form.load();
    ASSERT_EQ(form.mgrid.rows(), 4);
    const std::vector<std::string> headers{"#", "Desciption", "Setup file", "Control", "NC Control Type", "Home directory"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(form.mgrid.cell(0, c), headers[static_cast<std::size_t>(c)]);
        EXPECT_EQ(form.sortbtn[static_cast<std::size_t>(c)].caption, headers[static_cast<std::size_t>(c)]);
    }
    // Each sort button lies over its heading cell.
    double x = form.mgrid.left;
    for (int c = 0; c < 6; ++c) {
        EXPECT_DOUBLE_EQ(form.sortbtn[static_cast<std::size_t>(c)].left, x);
        EXPECT_DOUBLE_EQ(form.sortbtn[static_cast<std::size_t>(c)].width, form.mgrid.colwidth[static_cast<std::size_t>(c)]);
        x += form.mgrid.colwidth[static_cast<std::size_t>(c)];
    }
    // x has now moved past all six columns, so the difference is their total width.
    EXPECT_LE(x - form.mgrid.left, form.mgrid.width) << "the columns fit the grid";
    EXPECT_EQ(form.mgrid.cell(2, 0), " 2");
    EXPECT_EQ(form.mgrid.cell(1, 5), root) << "an empty home folder shows the program folder";
    EXPECT_EQ(form.mgrid.cell(3, 5), "/srv/m3/");
    EXPECT_EQ(form.mgrid.row, 2) << "the machine in use is selected";
    EXPECT_EQ(settings.previousmachine, 2);
    // machines() set translationstate to 2, which turns the button off; the test of the empty list
    // does not call it and finds the button enabled.
    EXPECT_FALSE(form.addcontrol.enabled) << "no adding during a batch translation";
    EXPECT_FALSE(form.cmdCopy.visible);
}

TEST_F(MachineList, AnEmptyListSaysSo) {
    ncmachineform form;
    headlessui().clearlog();
    form.load();
    EXPECT_TRUE(headlessui().logged("Check MACHINES.DAT"));
    EXPECT_TRUE(form.addcontrol.enabled);
}

TEST_F(MachineList, SortsDescendingFirstAndNumbersByValue) {
    // Ten machines are needed to tell the two orders apart: by value 10 is above 9, as text "10"
    // comes below "9".
    machines(10, 1);
    ncmachineform form;
    form.load();
    form.sortbtn_Click(0);
    EXPECT_EQ(column(form, 0).front(), " 10") << "10 above 9 when descending";
    EXPECT_EQ(column(form, 0).back(), " 1");
    // A second click on the same column reverses the direction.
    form.sortbtn_Click(0);
    EXPECT_EQ(column(form, 0).front(), " 1");
    EXPECT_EQ(column(form, 0)[8], " 9");
    EXPECT_EQ(column(form, 0)[9], " 10");
    // A first click on another column starts descending again. "Machine 9" leads because text is
    // compared character by character and 9 is greater than the 1 of "Machine 10".
    form.sortbtn_Click(1);
    EXPECT_EQ(column(form, 1).front(), "Machine 9") << "text columns sort as text";
    // Only the rows move: the table and the numbers stay.
    EXPECT_EQ(settings.machines[1].description, "Machine 1");
}

TEST_F(MachineList, ChoosingFollowsTheMachineTheRowShows) {
    machines(3, 2);
    ncmachineform form;
    form.visible = true;
    form.load();
    form.sortbtn_Click(0);  // rows now 3, 2, 1
    form.mgrid.row = 2;     // machine 2, the current one
    form.mgrid_DblClick();
    EXPECT_TRUE(form.visible) << "the current machine's row leaves the dialog open";
    // Row 1 shows machine 3 after the sort, so a handler that used the row number as the machine
    // number would pick machine 1 here.
    form.mgrid.row = 1;
    settings.translationstate = 2;
    form.mgrid_DblClick();
    EXPECT_FALSE(form.visible);
    EXPECT_EQ(settings.currentmachine, 3);

    // Cancel goes back to the machine of the loading.
    form.visible = true;
    // Loading notes the machine in use, here 1, as the one to return to. Cancel must restore that
    // one, whatever row is selected by then.
    settings.currentmachine = 1;
    form.load();
    form.mgrid.row = 3;
    form.reject_Click();
    EXPECT_EQ(settings.currentmachine, 1);
    EXPECT_EQ(core.cancelflag, 1);
}

TEST_F(MachineList, RemoveTakesTheMachineOfTheRowAndKeepsTheCurrentOne) {
    machines(3, 3);
    // The file has to contain Machine 1 beforehand, or its absence at the end would not show that
    // the removal rewrote the list.
    savemachines();
    ncmachineform form;
    form.load();
    form.sortbtn_Click(0);  // rows 3, 2, 1
    form.mgrid.row = 3;     // shows machine 1
    headlessui().queue(Answer::yes());
    form.removecontrol_Click();
    ASSERT_EQ(settings.machinecount, 2);
    EXPECT_EQ(settings.machines[1].description, "Machine 2");
    EXPECT_EQ(settings.machines[2].description, "Machine 3");
    EXPECT_EQ(settings.machines[2].rowno, 2);
    // Machine 3 was in use and slid from slot 3 to slot 2 when slot 1 was removed. currentmachine
    // has to move with it, otherwise it would point past the end of the list.
    EXPECT_EQ(settings.currentmachine, 2) << "the machine in use moved up with the list";
    EXPECT_NE(read("MACHINES.DAT").find("Machine 3"), std::string::npos);
    EXPECT_EQ(read("MACHINES.DAT").find("Machine 1,"), std::string::npos);

    // No: nothing changes; a single machine is never removed.
    form.mgrid.row = 1;
    headlessui().queue(Answer::no());
    form.removecontrol_Click();
    EXPECT_EQ(settings.machinecount, 2);
    machines(1, 1);
    form.load();
    form.removecontrol_Click();
    EXPECT_EQ(settings.machinecount, 1);
}

TEST_F(MachineList, AddReadsTheControlLineOfTheChosenSetup) {
    // The rows cover how the CONTROL line is found and read. A remark that mentions CONTROL does
    // not count, and a line with type 101 is passed over for the next one. A missing name gives
    // CONTROL.DAT, a name without extension gets .CON, and text after a blank is dropped, so "Y
    // (the new one)" becomes Y.CON.
    struct Case {
        const char* setup;
        int16_t control;
        const char* file;
    } cases[] = {
        {"REMARK CONTROL\r\nCONTROL,5,PLASMA\r\n", 5, "PLASMA.CON"},
        {"CONTROL,5\r\n", 5, "CONTROL.DAT"},
        {"CONTROL,5,X.DAT\r\n", 5, "X.DAT"},
        {"CONTROL,101,X\r\nCONTROL,60,Y (the new one)\r\n", 60, "Y.CON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = "M" + std::to_string(++n) + "/";
        write(folder + "SETUP.DAT", c.setup);
        write(folder + c.file, "/ RAPID ON\r\n");
        ncmachineform form;
        // The first answer is the chosen setup file, the second the description. The order matters
        // because each question takes the next answer in the queue.
        headlessui().queue({Answer::withtext(root + folder + "SETUP.DAT"), Answer::withtext("Bay " + std::to_string(n) + ", north")});
        form.addcontrol_Click();
        // The list is not emptied between cases, so each added machine goes to slot n and becomes
        // the current one.
        ASSERT_EQ(settings.machinecount, n) << c.setup;
        const machinerecord& m = settings.machines[n];
        EXPECT_EQ(m.controltype, c.control) << c.setup;
        EXPECT_EQ(m.controlfile, c.file) << c.setup;
        EXPECT_EQ(m.setupfile, "SETUP.DAT");
        EXPECT_EQ(m.homefolder, root + folder);
        // The fields of MACHINES.DAT are separated by commas, so one inside a description would
        // split it. "Bay 1, north" ends up with two blanks, one from the comma and one that was
        // typed.
        EXPECT_EQ(m.description, "Bay " + std::to_string(n) + "  north") << "a comma becomes a blank";
        EXPECT_EQ(settings.currentmachine, n);
    }
    // The list file reads back as it was written (the reader packs runs of blanks).
    EXPECT_NE(read("MACHINES.DAT").find(",Bay 1  north,"), std::string::npos);
    for (int i = 1; i <= settings.machinecount; ++i) {
        std::string& d = settings.machines[i].description;
        // Removes one blank of a pair until no pair is left, so "Bay 1  north" becomes "Bay 1
        // north", the form in which the reader returns it.
        for (std::size_t k; (k = d.find("  ")) != std::string::npos;) d.erase(k, 1);
    }
    // The copy is needed because readmachines overwrites settings.machines. It counts from 0 while
    // the machines count from 1, hence the i - 1 below.
    std::vector<machinerecord> written;
    for (int i = 1; i <= settings.machinecount; ++i) written.push_back(settings.machines[i]);
    readmachines();
    ASSERT_EQ(settings.machinecount, static_cast<int16_t>(written.size()));
    for (int i = 1; i <= settings.machinecount; ++i) {
        EXPECT_EQ(settings.machines[i].controltype, written[static_cast<std::size_t>(i - 1)].controltype);
        EXPECT_EQ(settings.machines[i].controlfile, written[static_cast<std::size_t>(i - 1)].controlfile);
        EXPECT_EQ(settings.machines[i].homefolder, written[static_cast<std::size_t>(i - 1)].homefolder);
        EXPECT_EQ(settings.machines[i].description, written[static_cast<std::size_t>(i - 1)].description);
    }
}

TEST_F(MachineList, AddEndsQuietlyWithoutAUsableSetup) {
    struct Case {
        const char* setup;
        bool writecontrol;
        const char* message;
    } cases[] = {
        {"REMARK CONTROL\r\nUNITS,MM\r\n", false, ""},
        {"CONTROL,101,X\r\n", false, ""},
        {"CONTROL,5,MISSING\r\n", false, "MISSING.CON not found"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Starts every case with machine 1 in use, so the 0 found afterwards comes from the add
        // itself.
        machines(1, 1);
        const std::string folder = "B" + std::to_string(++n) + "/";
        write(folder + "SETUP.DAT", c.setup);
        // Sets the working folder and keeps a copy in one step; the add must leave core.workdir as
        // it was even when it gives up.
        const std::string keptworkdir = core.workdir = root;
        headlessui().clearlog();
        // The second answer is there to show whether a description is asked for: if not, it is
        // still in the queue at the end.
        headlessui().queue({Answer::withtext(root + folder + "SETUP.DAT"), Answer::withtext("Never asked")});
        ncmachineform form;
        form.addcontrol_Click();
        EXPECT_EQ(settings.machinecount, 1) << c.setup;
        EXPECT_EQ(settings.currentmachine, 0) << "no machine current until a row is taken";
        EXPECT_EQ(core.workdir, keptworkdir);
        EXPECT_EQ(core.statusflag, 0);
        // The message waits for a key, which takes the answer meant for the description.
        if (*c.message) {
            EXPECT_TRUE(headlessui().logged(c.message)) << c.setup;
        } else {
            EXPECT_EQ(headlessui().scriptleft(), 1u) << c.setup << ": no description asked";
        }
        // Drops an answer left over from this case, which would otherwise be taken as the file
        // choice of the next one.
        headlessui().reset();
    }
    // A cancelled file choice ends the same way.
    machines(1, 1);
    headlessui().queue(Answer::cancel());
    ncmachineform form;
    form.addcontrol_Click();
    EXPECT_EQ(settings.machinecount, 1);
    // Cancelling the file choice ends only the add, so the flag that Cancel on the dialog sets to
    // 1 must be 0 here.
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(MachineList, TheDisplayShowsTheMachineAndItsProcesses) {
    settings.currentcontrol = 5;
    settings.machinecount = 0;
    settings.currentmachine = 0;
    settings.fontfilename = "NOFONT.CAM";
    settings.stroketext = 0;
    settings.neststartcorner = 3;
    settings.absoluteoutput = 1;
    // This folder and the remnant folder start empty because load writes the defaults back into
    // the shared state, not just into the captions.
    settings.ncoutputfolder.clear();
    core.workdir = root;
    core.remnantdir.clear();
    nc.processcount = 3;
    // Process 1 pairs a known class with an unknown kerf side and process 2 does the reverse, so
    // each lookup shows its own fallback to "Undefined". Process 3 covers a negative class.
    nc.processname[1] = "CUT";
    nc.processclass[1] = 4;
    nc.processkerfside[1] = 2;
    nc.processcolour[1] = 12;
    nc.processclass[2] = 11;
    nc.processkerfside[2] = -1;
    nc.processcolour[2] = 0;
    nc.processclass[3] = -1;
    NCDISPLAYform d;
    d.load();
    EXPECT_EQ(d.controldata[0].caption, " 5");
    EXPECT_EQ(d.controldata[14].caption, " 0/ 0");
    EXPECT_EQ(d.controldata[11].caption, "Top right");
    EXPECT_EQ(d.controldata[16].caption, "ABS");
    EXPECT_EQ(d.controldata[6].caption, root) << "an empty NC output folder becomes the working folder";
    EXPECT_EQ(settings.ncoutputfolder, root);
    EXPECT_EQ(core.remnantdir, "Plates");
    EXPECT_EQ(d.controldata[15].backcolour, 12) << "a missing font file shows red";
    EXPECT_EQ(d.controldata[15].tooltip, root + "NOFONT.CAM missing");
    EXPECT_EQ(d.controldata[15].forecolour, 15) << "stroke text off: white";
    // One heading row and one row for each of the three processes.
    EXPECT_EQ(d.ncdata.rows(), 4);
    EXPECT_EQ(d.ncdata.cols, 11);
    EXPECT_EQ(d.ncdata.cell(1, 1), "Plasma Bevel");
    EXPECT_EQ(d.ncdata.cell(1, 2), "Undefined");
    // Only the colour cell takes the process colour; the row's first cell stays grey.
    EXPECT_EQ(d.ncdata.at(1, 3).backcolour, 12);
    EXPECT_EQ(d.ncdata.at(1, 0).backcolour, 0xC0C0C0);
    EXPECT_EQ(d.ncdata.cell(2, 1), "Undefined");
    EXPECT_EQ(d.ncdata.cell(2, 2), "Left");
    EXPECT_EQ(d.ncdata.at(2, 3).backcolour, 0xC0C0C0) << "colour 0 keeps the grey";
    EXPECT_EQ(d.ncdata.cell(3, 1), "Undefined");
    EXPECT_DOUBLE_EQ(d.ncdata.colwidth[3], d.ncdata.colwidth[0] / 2);

    // A font name of "0" stands for no font file, so nothing is reported as missing, unlike
    // NOFONT.CAM above.
    settings.fontfilename = "0";
    core.plotmode = 1;
    NCDISPLAYform plot;
    plot.load();
    EXPECT_EQ(plot.controldata[15].tooltip, "");
    EXPECT_EQ(plot.ncdata.cols, 10) << "no edge codes in the plotting program";
}

TEST_F(MachineList, DisplayButtonsToggleOneTextBox) {
    settings.setupfilename = root + "SETUP.DAT";
    write("SETUP.DAT", "CONTROL,5\r\n");
    // With no control lines loaded, the control button has no text to show and must leave the box
    // hidden.
    nc.controllinecount = 0;
    NCDISPLAYform d;
    d.load();
    d.btnshowcontrol_Click();
    EXPECT_FALSE(d.RichTextBox1.visible) << "an empty control file has nothing to show";
    d.btnshowsetup_Click();
    EXPECT_TRUE(d.RichTextBox1.visible);
    EXPECT_EQ(d.RichTextBox1.text, "CONTROL,5\r\n");
    EXPECT_DOUBLE_EQ(d.RichTextBox1.width, 0.7 * d.width);
    // The same button again hides the box.
    d.btnshowsetup_Click();
    EXPECT_FALSE(d.RichTextBox1.visible);
}

TEST_F(MachineList, FichepBoxesReadLeniently) {
    cfg.fichepjob = "J1";
    core.DWG1.thickness = 12.5f;
    fichepform f;
    f.load();
    EXPECT_EQ(f.caption, "FICHEP DATA");
    EXPECT_EQ(f.Text1[2].text, " 12.5");
    EXPECT_EQ(f.Text1[2].alignment, AlignRight);
    f.Text1_Click(0);
    // A click selects the whole text, here the two characters of "J1", so typing replaces it.
    EXPECT_EQ(f.Text1[0].sellength, 2);
    // The leading number counts and the rest is ignored, so "15mm" gives 15, and text without a
    // number gives 0. 1e30 still fits a float, but 1e300 does not and becomes 0, not infinity.
    struct Case {
        const char* typed;
        float value;
    } cases[] = {{"15mm", 15}, {"abc", 0}, {"", 0}, {" 12.5", 12.5f}, {"1e30", 1e30f}, {"1e300", 0}};
    for (const Case& c : cases) {
        f.load();
        f.Text1[4].text = c.typed;
        f.Command1_Click();
        EXPECT_FLOAT_EQ(core.DWG1.partwidth, c.value) << c.typed;
    }
    // The thickness went out to its box and back in each of the rounds above and must not have
    // changed on the way.
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 12.5f);

    // Cancel after editing leaves every value.
    f.load();
    f.Text1[0].text = "OTHER";
    f.Text1[2].text = "99";
    // Edits live only in the boxes until Command1_Click stores them, so leaving through this
    // button discards them.
    f.Command2_Click();
    EXPECT_EQ(cfg.fichepjob, "J1");
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 12.5f);
}

}  // namespace
}  // namespace cnc
