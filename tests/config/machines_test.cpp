/*
 * Checks how the machine list in MACHINES.DAT, the number in MACHINE.DAT and a machine's own setup
 * file together decide which machine is current and whose data files are read. The tests write
 * small files into the fixture's folder, call the free functions, and then look at the shared
 * state (settings, core, cfg, gfx, uis, bevel), which those functions fill in instead of returning
 * a result. That state outlives a call, so the loops that load a whole machine reset it and set
 * core.homedir again before each case. Records and the table that holds them count from 1, and
 * machine number 0 stands for no choice from the list.
 */
#include "configfixture.h"

#include "bevel/bevelregisters.h"
#include "config/files/neighbours.h"
#include "graphics/plotsetup.h"
#include "bevel/bevelstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/programstate.h"

namespace cnc {
namespace {

// The arguments do not follow the order of a line in MACHINES.DAT: here the description comes
// before the home folder, in the file the home folder comes first. Both are strings, so a swap
// would compile.
machinerecord machinesrecord(int16_t type, const std::string& setup, const std::string& control = "", const std::string& description = "",
                      const std::string& home = "", int16_t row = 0) {
    machinerecord m;
    m.controltype = type;
    m.setupfile = setup;
    m.controlfile = control;
    m.description = description;
    m.homefolder = home;
    m.rowno = row;
    return m;
}

TEST_F(ConfigFolder, MakeFolderName) {
    const std::pair<const char*, const char*> cases[] = {
        {"MACH1", "\\MACH1\\"},  {"C:\\JOBS", "C:\\JOBS\\"}, {"", "\\"},          {"  X\\  ", "\\X\\"},
        {"\\A\\B\\", "\\A\\B\\"}, {"/srv/m1", "/srv/m1\\"},  {"D:", "D:\\"},
    };
    for (const auto& [in, out] : cases) {
        core.strreg = in;
        makefoldername();
        EXPECT_EQ(core.strreg, out) << in;
    }
}

TEST_F(ConfigFolder, ReadMachines) {
    // Seven lines give four records: the blank line and those starting with a star or a bracket
    // take no number. The fractional type 12.5 is cut to 12, blanks around a field go, two blanks
    // inside the description shrink to one, and an empty setup name becomes SETUP.DAT.
    write("MACHINES.DAT",
          "* machine list\r\n"
          " 5 ,SETUP.DAT,CONTROL.DAT,\\MACH1\\,Plasma 1,\r\n"
          "\r\n"
          "( second bay )\r\n"
          "3,,,,\r\n"
          "12.5, MY.DAT , PLASMA.CON ,mach3,Oxy  fuel\r\n"
          "7\r\n");
    readmachines();
    // Has to stop the test on a mismatch, because the loop below runs to machinecount and would
    // index past the four expected rows.
    ASSERT_EQ(settings.machinecount, 4);
    struct Row {
        int16_t controltype;
        const char *setup, *control, *home, *description;
    };
    const Row rows[] = {
        {5, "SETUP.DAT", "CONTROL.DAT", "\\MACH1\\", "Plasma 1"},
        {3, "SETUP.DAT", "", "", ""},  // an empty home folder stays empty: the program folder
        {12, "MY.DAT", "PLASMA.CON", "\\mach3\\", "Oxy fuel"},
        {7, "SETUP.DAT", "", "", ""},  // a short line leaves the missing fields empty
    };
    // The table counts from 1 and the expected rows from 0, hence rows[i - 1]. The stored rowno
    // has to equal the table index.
    for (int i = 1; i <= settings.machinecount; ++i) {
        const Row& r = rows[i - 1];
        const machinerecord& m = settings.machines[i];
        EXPECT_EQ(m.rowno, i);
        EXPECT_EQ(m.controltype, r.controltype) << i;
        EXPECT_EQ(m.setupfile, r.setup) << i;
        EXPECT_EQ(m.controlfile, r.control) << i;
        EXPECT_EQ(m.homefolder, r.home) << i;
        EXPECT_EQ(m.description, r.description) << i;
    }
}

TEST_F(ConfigFolder, MachineListCapacity) {
    std::string text;
    // One line more than the table holds. The surplus line must be dropped and logged while the
    // count stays at the capacity. The expected message spells out 2000, so it does not follow the
    // constant by itself.
    for (int i = 0; i < machinecapacity + 1; ++i) text += "1,SETUP.DAT,,,M\n";
    write("MACHINES.DAT", text);
    readmachines();
    EXPECT_EQ(settings.machinecount, machinecapacity);
    EXPECT_TRUE(logged("Machine number exceeds  2000"));
}

TEST_F(ConfigFolder, MachineListRoundTrip) {
    settings.machinecount = 2;
    settings.machines[1] = machinesrecord(5, "SETUP.DAT", "CONTROL.DAT", "Plasma 1", "\\MACH1\\", 1);
    // This home folder ends in a forward slash. It has to come back from the file just so, with no
    // backslash added, or the comparison after reading fails.
    settings.machines[2] = machinesrecord(42, "LASER.DAT", "TRUMPF.CON", "Laser", root + "M2/", 2);
    savemachines();
    EXPECT_EQ(core.statusflag, 0);
    // The saved form has the type between blanks, the home folder ahead of the description, a
    // comma after the last field too, and a carriage return with each line feed.
    EXPECT_EQ(read("MACHINES.DAT"), " 5 ,SETUP.DAT,CONTROL.DAT,\\MACH1\\,Plasma 1,\r\n"
                                    " 42 ,LASER.DAT,TRUMPF.CON," + root + "M2/,Laser,\r\n");
    auto saved = settings.machines;
    readmachines();
    EXPECT_EQ(settings.machinecount, 2);
    EXPECT_EQ(settings.machines[1], saved[1]);
    EXPECT_EQ(settings.machines[2], saved[2]);
    EXPECT_EQ(filecount(), 1);  // no temporary file left beside it
}

// A comma separates the fields of a line, so a name holding one would shift every later field when
// the list is read back. Record 1 is fine and record 2 is not, yet nothing of record 1 reaches the
// disk: the old file must survive whole.
TEST_F(ConfigFolder, MachineNameWithCommaIsRefused) {
    write("MACHINES.DAT", "old list\r\n");
    settings.machinecount = 2;
    settings.machines[1] = machinesrecord(5, "SETUP.DAT", "CONTROL.DAT", "Plasma 1", "\\MACH1\\", 1);
    settings.machines[2] = machinesrecord(5, "SETUP.DAT", "CONTROL.DAT", "Laser", "C:\\JOBS,OLD\\", 2);
    savemachines();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("A machine list name cannot hold a comma: C:\\JOBS,OLD\\"));
    EXPECT_EQ(read("MACHINES.DAT"), "old list\r\n");
    // The same rule put to a single record without saving: one comma in any of the names tried,
    // here the setup file's, is enough for a refusal.
    EXPECT_FALSE(machinetextsok(machinesrecord(1, "A,B.DAT")));
    EXPECT_TRUE(machinetextsok(machinesrecord(1, "A.DAT", "B.CON", "Plasma 2", "\\M\\")));
}

TEST_F(ConfigFolder, MachineNumberFile) {
    settings.currentmachine = 4;
    readmachineno();  // missing file
    EXPECT_EQ(settings.currentmachine, 4);
    savemachineno();
    EXPECT_EQ(read("MACHINE.DAT"), " 4 \r\n");
    // Text with no number in it leaves the current machine as it was, which is the 9 set before
    // each read. "0" is a number and is taken, so reading accepts a zero that saving refuses to
    // write.
    const std::pair<const char*, int16_t> cases[] = {{" 3 \r\n", 3}, {"12", 12}, {"", 9}, {"abc\n", 9}, {"0", 0}};
    for (const auto& [text, expected] : cases) {
        write("MACHINE.DAT", text);
        settings.currentmachine = 9;
        readmachineno();
        EXPECT_EQ(settings.currentmachine, expected) << text;
    }
    settings.currentmachine = 0;
    write("MACHINE.DAT", " 2 \r\n");
    savemachineno();  // machine 0 is never written
    EXPECT_EQ(read("MACHINE.DAT"), " 2 \r\n");
}

// Three machines that differ in what they bring along. Machine 1 has only a setup file, machine 2
// has the data files and a state file as well, and machine 3 has no home folder but a setup name
// that carries its own path. SetUp writes neither MACHINE.DAT nor a SETUP.DAT in the program
// folder; a test adds these to steer which way the choice goes.
class MachineSite : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        write("MACHINES.DAT", " 2 ,SETUP.DAT,CONTROL.DAT," + root + "M1/,Plasma,\r\n" +
                                  " 42 ,SETUP.DAT,TRUMPF.CON," + root + "M2/,Laser,\r\n" +
                                  " 7 ," + root + "M3/SETUP.DAT,,," + "With folder,\r\n");
        write("M1/SETUP.DAT", "PROGRAM,MACHINE ONE\r\nCONTROL,2,CONTROL.DAT\r\n");
        write("M2/SETUP.DAT", "PROGRAM,MACHINE TWO\r\nCONTROL,42,TRUMPF.CON\r\nUNITS,1,1\r\n");
        write("M2/TRUMPF.CON", "OPERATIONS\r\nCUT,2\r\n");
        write("M2/MATERIAL.DAT", "MILD STEEL,250,7850,1.1\r\n");
        write("M2/PROCESS.DAT", "1,2\r\nMILD STEEL,MS,T1,T2\r\n");
        write("M2/FEEDS.DAT", "\\1,CUT\\\r\n{1}\r\n1,1000,0.2\r\n");
        write("M2/LUMETRA.TMP", "\"D:\\JOBS\\\",3\r\n");
        write("M3/SETUP.DAT", "PROGRAM,MACHINE THREE\r\n");
    }
};

TEST_F(MachineSite, ReadSetupTakesTheCurrentMachine) {
    write("MACHINE.DAT", " 2 \r\n");
    core.nestmode = 1;
    readsetup();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(settings.machinecount, 3);
    EXPECT_EQ(settings.currentmachine, 2);
    EXPECT_EQ(core.machinedir, root + "M2/");
    EXPECT_EQ(settings.setupfilename, root + "M2/SETUP.DAT");
    EXPECT_EQ(settings.programname, "MACHINE TWO");
    EXPECT_EQ(settings.currentcontrol, 42);
    EXPECT_EQ(settings.controllername, "TRUMPF");
    // The first field of UNITS,1,1 in machine 2's setup file switches the input to inches, so an
    // input unit counts 25.4 mm.
    EXPECT_EQ(settings.inchinput, 1);
    EXPECT_FLOAT_EQ(settings.unitfactor, 25.4f);
    // The machine's data files come from its home folder.
    EXPECT_EQ(cfg.materialfile, root + "M2/MATERIAL.DAT");
    EXPECT_EQ(cfg.materialcount, 1);
    EXPECT_EQ(cfg.feedcount, 1);
    EXPECT_EQ(cfg.processrowcount, 1);
    // So does its state file.
    EXPECT_EQ(core.workdir, "D:\\JOBS\\");
    EXPECT_EQ(settings.plotlabelflags, 3);
}

TEST_F(MachineSite, MachineNumberRules) {
    struct Case {
        const char* machinefile;
        int16_t expected;
        const char* program;
    };
    // The null entry means that there is no MACHINE.DAT at all. That and a stored 0 lead to
    // machine 1 without a message; a 9 in a list of three leads there too, but is reported.
    const Case cases[] = {
        {nullptr, 1, "MACHINE ONE"},
        {" 0 ", 1, "MACHINE ONE"},
        {" 1 ", 1, "MACHINE ONE"},
        {" 3 ", 3, "MACHINE THREE"},
        {" 9 ", 1, "MACHINE ONE"},  // outside the list: "NC Machine undefined.  Use first"
    };
    for (const auto& c : cases) {
        resetprogramstate();
        core.homedir = root;
        // The log collects messages across cases, so it is emptied here to keep one case's message
        // from counting for the next.
        headlessui().clearlog();
        // The folder stays the same through the loop, so the case without a file has to remove it.
        // The remove call accepts a file that is not there.
        if (c.machinefile) write("MACHINE.DAT", c.machinefile);
        else std::filesystem::remove(root + "MACHINE.DAT");
        readsetup();
        EXPECT_EQ(settings.currentmachine, c.expected) << (c.machinefile ? c.machinefile : "none");
        EXPECT_EQ(settings.programname, c.program) << (c.machinefile ? c.machinefile : "none");
        // Only the " 9 " case may log the message. Its digit sits at index 1 behind the blank, and
        // the null test has to come before the indexing.
        EXPECT_EQ(logged("NC Machine undefined.  Use first"), c.expected == 1 && c.machinefile && c.machinefile[1] == '9');
    }
}

// Machine 3 names its setup file with a path, so choosing it moves neither the working folder nor
// the machine folder. Machine 1 has a home folder and then replaces both, which shows that the
// first result was not just a call without effect.
TEST_F(MachineSite, SetupFileWithFolderKeepsTheFolders) {
    write("MACHINE.DAT", " 3 ");
    core.workdir = "C:\\KEEP\\";
    usemachinelist();
    EXPECT_EQ(settings.currentmachine, 3);
    EXPECT_EQ(core.workdir, "C:\\KEEP\\");
    EXPECT_EQ(core.machinedir, "");
    write("MACHINE.DAT", " 1 ");
    usemachinelist();
    EXPECT_EQ(core.workdir, root + "M1/");
    EXPECT_EQ(core.machinedir, root + "M1/");
}

// A SETUP.DAT in the program folder is used although MACHINES.DAT and MACHINE.DAT are both
// present. The count of 0 shows that the list plays no part then.
TEST_F(MachineSite, SingleSetupWinsOverTheMachineList) {
    write("SETUP.DAT", "PROGRAM,SINGLE\r\n");
    write("MACHINE.DAT", " 2 ");
    readsetup();
    EXPECT_EQ(settings.currentmachine, 0);
    EXPECT_EQ(settings.machinecount, 0);
    EXPECT_EQ(settings.programname, "SINGLE");
}

// Number 7 is outside the list of three, so the previous number, 2, is put back. Unlike the start
// through readsetup, this path logs no message and loads no setup.
TEST_F(MachineSite, SelectOutsideTheListFallsBack) {
    readmachines();
    settings.currentmachine = 7;
    settings.previousmachine = 2;
    selectncmachine();
    EXPECT_EQ(settings.currentmachine, 2);
    EXPECT_EQ(settings.programname, "");  // nothing loaded
    EXPECT_FALSE(logged("NC Machine undefined"));
}

// A type the program does not know leaves currentcontrol at 4 and is logged, but the rest of the
// record still applies: the setup file name is that of machine 1.
TEST_F(MachineSite, MachineWithUnknownControlType) {
    readmachines();
    settings.machines[1].controltype = 60;
    settings.currentmachine = 1;
    settings.currentcontrol = 4;
    applymachinerecord();
    EXPECT_EQ(settings.currentcontrol, 4);
    EXPECT_TRUE(logged("Unknown CONTROL # 60 in SETUP.DAT="));
    EXPECT_EQ(settings.setupfilename, root + "M1/SETUP.DAT");
}

// Choosing a machine forgets what belonged to the last one before anything is read, and only
// a machine that was actually loaded sets the NC units, the dialect switch of its type and,
// reading its path settings, the bevel mode of a bevel dialect set up for weld preparation.
TEST_F(MachineSite, SelectingAMachineResetsThenLoadsItsUnits) {
    write("MACHINES.DAT", " 41 ,SETUP.DAT,," + root + "K/,Kinetic,\r\n" + " 46 ,SETUP.DAT,," + root +
                              "G/,Global,\r\n" + " 2 ,SETUP.DAT,," + root + "P/,Plasma,\r\n");
    write("K/SETUP.DAT", "CONTROL,41\r\nWELDPREP,1\r\n");
    write("G/SETUP.DAT", "CONTROL,46\r\n");
    // No NC units of its own: the control type's table gives 1000 units per mm.
    write("P/SETUP.DAT", "CONTROL,2\r\nUNITS,0,0,1,0\r\n");
    struct Case {
        const char* name;
        int16_t machine, previous;
        bool list;
        float ncres;           // 77: setncunits did not run
        int16_t dialect;
        int16_t bevelmode;
    } cases[] = {
        {"type 41", 1, 0, true, 1, 1, 1},
        {"type 46 cutting plain parts", 2, 0, true, 1, 1, 0},
        {"type 2 with table units", 3, 0, true, 1000, 0, 0},
        {"outside the list, back to the previous", 9, 3, true, 77, 0, 0},
        {"single SETUP.DAT", 1, 0, false, 77, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetprogramstate();
        core.homedir = root;
        // After the reset the list is empty, so leaving out this read gives the state of a program
        // that runs from a single SETUP.DAT.
        if (c.list) readmachines();
        settings.currentmachine = c.machine;
        // In the case outside the list, machine 3 is a valid one to go back to. Only its number is
        // restored, so neither its 1000 units nor its dialect switch may show.
        settings.previousmachine = c.previous;
        uis.lastmask = "*.NC";
        // Leftovers of an earlier machine are planted from the mask down to gfx.ncres. The bevel
        // mode of 1 expected for type 41 therefore comes from its WELDPREP line, since type 46,
        // starting from the same 1, must end at 0.
        bevel.bevelmode = 1;
        cfg.materialcount = 4;
        gfx.ncres = 77;
        selectncmachine();
        EXPECT_EQ(uis.lastmask, "");
        EXPECT_EQ(bevel.bevelmode, c.bevelmode);
        EXPECT_EQ(cfg.materialcount, 0);
        EXPECT_FLOAT_EQ(gfx.ncres, c.ncres);
        EXPECT_EQ(ncread.genericoption, c.dialect);
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

TEST_F(ConfigFolder, MachineWithoutHomeFolderUsesTheProgramFolder) {
    // A line of fewer than four fields has no home folder: it stays empty through a save and
    // a read, and the machine's files are the program folder's (not the root's).
    copyfixture("shortline_MACHINES.DAT", "MACHINES.DAT");
    write("PLASMA.DAT", "PROGRAM,SHORT LINE\r\n");
    write("MACHINE.DAT", " 1 \r\n");
    readsetup();
    ASSERT_EQ(settings.machinecount, 1);
    EXPECT_EQ(settings.machines[1].homefolder, "");
    EXPECT_EQ(settings.programname, "SHORT LINE");
    EXPECT_EQ(core.machinedir, root);
    // A lone backslash is what makefoldername turns an empty name into, so finding it here would
    // mean that the empty home folder had been converted.
    EXPECT_NE(core.workdir, "\\");
    savemachines();
    // Saving fills the short line up to its five fields. The fourth is now present but empty, and
    // reading it must give the same empty home folder as the missing field did.
    EXPECT_EQ(read("MACHINES.DAT"), " 5 ,PLASMA.DAT,,,,\r\n");
    readmachines();
    EXPECT_EQ(settings.machines[1].homefolder, "");
}

}  // namespace
}  // namespace cnc
