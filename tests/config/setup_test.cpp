/*
 * Checks how SETUP.DAT turns into settings. The lines are first read into a store, then worked
 * through in file order on top of the defaults, so a keyword can change or undo what an earlier
 * one set. One test runs a complete setup file through readsetup and compares a dump of the
 * settings; the others feed a few lines at a time through the SetupLines fixture. Values are
 * compared as text, and messages through the headless interface's log. Program state is global, so
 * tables of cases reset it wherever an earlier case could show through.
 */
#include <cctype>
#include <functional>
#include <utility>
#include <vector>

#include "configfixture.h"
#include "graphics/graphicsstate.h"
#include "nc/ncroutines.h"
#include "exchange/dwg.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "config/programstate.h"

namespace cnc {
namespace {

// A setting held as float is widened to double here, so 25.4 appears as 25.3999996185303 and the
// expected texts must carry those digits. A fraction has no zero before its point, as in .5.
std::string n(double v) { return numtextd(v); }

// Every setting the keywords reach, as name and text.
std::vector<std::pair<std::string, std::string>> settingsdump() {
    std::vector<std::pair<std::string, std::string>> d;
    // Names and values are copied into the list, so the temporary strings whose c_str is passed in
    // below need to last only for the call. The order of the calls is part of the result: the
    // comparison goes by position.
    auto add = [&](const char* name, const std::string& value) { d.emplace_back(name, value); };
    add("programname", settings.programname);
    add("customertext", settings.customertext);
    add("workdir", core.workdir);
    // The pens count from 1, so slot 0 is left out of the dump. The pen colours further down are
    // handled the same way.
    for (int k = 1; k <= 6; ++k) add(("ncplotpens" + cnc::inttext(k)).c_str(), n(settings.ncplotpens[static_cast<std::size_t>(k)]));
    add("markinglayer", settings.markinglayer);
    add("hiddenlayer", settings.hiddenlayer);
    add("plateoutlinepen", n(settings.plateoutlinepen));
    add("letteringsize", settings.setupvalues.letteringsize);
    add("labelsize", settings.setupvalues.labelsize);
    add("screentextsize", n(settings.screentextsize));
    // Settings that one keyword sets together are joined with bars into one entry, so a value that
    // lands in the wrong field shows up at once.
    add("rpunch", settings.setupvalues.rpunchdevice + "|" + settings.setupvalues.rpunchcode + "|" + settings.setupvalues.rpunchvalue);
    add("punchstartcode", settings.punchstartcode);
    add("punchendcode", settings.punchendcode);
    add("punchblockchar", settings.punchblockchar);
    add("diagnosticlevel", n(settings.diagnosticlevel));
    add("currentcontrol", n(settings.currentcontrol));
    add("controlfilename", settings.controlfilename);
    add("controllername", settings.controllername);
    add("verifymode", n(settings.verifymode));
    add("gecontroller", n(settings.gecontroller));
    add("digitizer", settings.setupvalues.digitizername + "|" + settings.setupvalues.digitizerport + "|" + n(settings.setupvalues.digitizerdelay) + "|" +
                         n(settings.setupvalues.digitizercalibration));
    add("neststartcorner", n(settings.neststartcorner));
    add("decimalplaces", n(settings.decimalplaces));
    add("ncresolution", n(settings.ncresolution));
    add("com3", n(settings.setupvalues.com3address) + "|" + n(settings.setupvalues.com4address));
    add("maxstoredblocks", n(settings.maxstoredblocks));
    add("inchinput", n(settings.inchinput));
    add("inchoutput", n(settings.inchoutput));
    add("absoluteoutput", n(settings.absoluteoutput));
    add("ncunitsper", n(settings.ncunitsper));
    add("ncintegerout", n(settings.ncintegerout));
    add("ncfactor", n(settings.ncfactor));
    add("unitfactor", n(settings.unitfactor));
    add("lengthlabel", cfg.lengthlabel);
    add("printername", settings.printername);
    add("monoprint", n(settings.monoprint));
    add("subroutinelevels", n(settings.subroutinelevels));
    add("maxtorches", n(settings.maxtorches));
    add("torchoption", n(settings.torchoption));
    add("axesturn", n(settings.axesturn));
    add("sortoutput", n(settings.sortoutput));
    add("nccomments", n(settings.nccomments));
    add("trinitymode", n(settings.trinitymode));
    add("blocknumbers", n(settings.blocknumbermode) + "|" + n(settings.blocknumberstep) + "|" + n(settings.absoluterapids));
    add("maxarcradius", n(settings.maxarcradius));
    add("strokefontname", settings.setupvalues.strokefontname);
    add("strokecolour", n(settings.strokecolour));
    add("editorfile2", settings.setupvalues.editorfile2);
    add("quorellfolder", settings.setupvalues.quorellfolder);
    add("platedbmode", n(settings.platedbmode));
    add("nestdatabase", n(settings.nestdatabase));
    add("ncextension", settings.ncextension);
    add("ncprefix", settings.ncprefix);
    add("speciallayers", n(settings.speciallayers));
    std::string colours;
    // Commas go between the sixteen colours but not after the last, as the expected text has it.
    for (int k = 1; k <= 16; ++k) colours += n(settings.pencolours[static_cast<std::size_t>(k)]) + (k < 16 ? "," : "");
    add("pencolours", colours);
    add("processslots", n(settings.processslots));
    add("fontfilename", settings.fontfilename);
    add("stroketext", n(settings.stroketext));
    add("pipemode", n(settings.pipemode));
    add("pathslocked", n(settings.pathslocked));
    add("undolevels", n(settings.undolevels));
    add("xptheme", n(settings.xptheme));
    add("showclock", n(settings.showclock));
    add("protectlayer", settings.protectlayer);
    add("weldprep", n(settings.weldprepmode) + "|" + n(settings.weldprepvalues[1]) + "|" + n(settings.weldprepvalues[2]));
    add("screen", n(settings.screenwidth) + "x" + n(settings.screenheight));
    add("tribonmode", n(settings.tribonmode));
    add("joindistance", n(settings.joindistance));
    add("router", n(settings.routerretract) + "|" + n(settings.routerallowance));
    add("dxfcolours", n(settings.dxfcolours));
    add("materialsok", n(cfg.materialsok));
    add("setuplinecount", n(settings.setuplinecount));
    return d;
}

TEST_F(ConfigFolder, EveryKeywordParsesIntoTheSettings) {
    copyfixture("SETUP.DAT", "SETUP.DAT");
    settings.nestdatabase = 1;  // the nesting start-up's value, which a DATABASE line keeps
    readsetup();

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"programname", "TEST PROGRAM"},  // lines beyond the 500th are not read
        {"customertext", "ACME STEEL"},
        {"workdir", "D:"},  // the DRIVE line found the working folder empty; SUBDIRECTORY did not
        {"ncplotpens1", "3"}, {"ncplotpens2", "4"}, {"ncplotpens3", "5"},
        {"ncplotpens4", "6"}, {"ncplotpens5", "7"}, {"ncplotpens6", "8"},
        {"markinglayer", "SCRIBE"}, {"hiddenlayer", "INVISIBLE"},
        {"plateoutlinepen", "12"},
        {"letteringsize", "2.5"}, {"labelsize", "40"},
        {"screentextsize", "3"},
        {"rpunch", "COM1|X|Y"},
        {"punchstartcode", "\r\n%"}, {"punchendcode", "M30\r"}, {"punchblockchar", ";"},
        {"diagnosticlevel", "0"},
        {"currentcontrol", "12"},
        {"controlfilename", "MYCTL.DAT"},
        {"controllername", "Allen Bradley"},  // five fields: the fourth is not a name
        {"verifymode", "1"},
        {"gecontroller", "0"},
        {"digitizer", "CALCOMP|COM1|1|1"},
        {"neststartcorner", "1"},  // bottom right turned by AXES 1
        {"decimalplaces", "2"},    // PLACES 0 gives 1, inch output raises it to 2
        {"ncresolution", "100"},
        {"com3", "1016|760"},
        {"maxstoredblocks", "32000"},
        {"inchinput", "0"}, {"inchoutput", "1"},
        {"absoluteoutput", "0"},  // UNITS after SUBROUTINES,1 forces incremental output
        {"ncunitsper", "100"}, {"ncintegerout", "0"},
        {"ncfactor", "25.3999996185303"},
        {"unitfactor", "1"}, {"lengthlabel", " mm"},
        {"printername", "HP LASERJET"}, {"monoprint", "1"},
        {"subroutinelevels", "1"},  // the SUBROUTINES line before CONTROL was undone by it
        {"maxtorches", "4"}, {"torchoption", "2"},
        {"axesturn", "1"}, {"sortoutput", "1"}, {"nccomments", "0"}, {"trinitymode", "-1"},
        {"blocknumbers", "2|5|1"},
        {"maxarcradius", "5000"},
        {"strokefontname", "ROMAN"}, {"strokecolour", "11"},
        {"editorfile2", "C:\\TMP\\ED2.TXT"},
        {"quorellfolder", "\\PLATES\\"}, {"platedbmode", "3"},
        {"nestdatabase", "1"},
        {"ncextension", "NC"}, {"ncprefix", "P"},
        {"speciallayers", "1"},
        {"pencolours", "3,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0"},
        {"processslots", "40"},
        {"fontfilename", "ISO.CAM"}, {"stroketext", "1"},
        {"pipemode", "1"}, {"pathslocked", "1"},
        {"undolevels", "11"},
        {"xptheme", "1"}, {"showclock", "0"},
        {"protectlayer", "KEEP"},
        {"weldprep", "2|1|3"},
        {"screen", "520x320"},
        {"tribonmode", "1"},
        {"joindistance", ".0500000007450581"},
        {"router", "8|.5"},
        {"dxfcolours", "1"},
        {"materialsok", "0"},
        {"setuplinecount", "0"},
    };
    auto got = settingsdump();
    // Stops the test when an entry was added to only one of the two lists; the loop would
    // otherwise pair the wrong names or index past the shorter list.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first);
        EXPECT_EQ(got[i].second, expected[i].second) << expected[i].first;
    }
    // Kept out of the table because its value contains the test's own folder. The name in the file
    // has no path and is looked up in the program folder.
    EXPECT_EQ(settings.setupvalues.editorfile1, root + "ED1");
    EXPECT_TRUE(logged("Parameter  28 not defined in SETUP"));
    EXPECT_TRUE(logged("Maximum  500"));
    EXPECT_FALSE(logged("Key word"));  // the DIAGNOSTIC,1 line lies beyond the store
}

class SetupLines : public ConfigFolder {
protected:
    // Defaults, then the given lines as the setup file.
    void parse(const std::string& text) {
        write("SETUP.DAT", text);
        setsetupdefaults();
        settings.setupfilename = root + "SETUP.DAT";
        // Reading only fills the store of lines and parsing works through that store, so the two
        // calls belong together in this order.
        readsetuplines();
        parsesetup();
    }
};

TEST_F(SetupLines, KeywordRules) {
    struct Case {
        const char* lines;
        // A function and not a value, because the setting has to be read after the case's lines
        // were parsed.
        std::function<std::string()> setting;
        const char* expected;
    };
    // The corners are numbered 0 top left, 1 bottom left, 2 bottom right and 3 top right. AXES,1
    // turns the corner back by one, so top right goes from 3 to 2; AXES,-1 turns it on by one, so
    // top left goes from 0 to 1.
    auto corner = [] { return n(settings.neststartcorner); };
    // A CONTROL line without a file name gives CONTROL.DAT. A given name loses its blanks, is put
    // in capitals and gets .DAT if it has no extension, so "my ctl.con" becomes MYCTL.CON.
    auto controlfile = [] { return settings.controlfilename; };
    // The resolution is ten to the power of the decimal places. PLACES,0 still gives 1 place and
    // so 10; inch output asks for at least 2 and so 100; the 3 places of the last such case are
    // enough already and stay at 1000.
    auto places = [] { return n(settings.decimalplaces) + "|" + n(settings.ncresolution); };
    // Several pairs differ only in the order of their lines. A CONTROL line clears the subroutine
    // levels set before it, and a UNITS line that follows SUBROUTINES,1 turns absolute output off,
    // while one ahead of it keeps it on. DRIVE fills in the working folder only while that is
    // empty, so E: stays when DRIVE,F follows. Some expected texts are several numbers run
    // together: "320" is pen 1 with 3, pen 2 still at its 2 because 20 is refused, and pen 16 with
    // 0.
    const Case cases[] = {
        {"NEST,BOTTOM RIGHT\n", corner, "2"},
        {"NEST,TOP RIGHT\n", corner, "3"},
        {"NEST,BOTTOM LEFT\n", corner, "1"},
        {"NEST,TOP LEFT\n", corner, "0"},
        {"NEST,TOP RIGHT\nAXES,1\n", corner, "2"},
        {"NEST,BOTTOM RIGHT\nAXES,-1\n", corner, "3"},
        {"NEST,TOP LEFT\nAXES,-1\n", corner, "1"},
        {"CONTROL,5\n", controlfile, "CONTROL.DAT"},
        {"CONTROL,5,myctl\n", controlfile, "MYCTL.DAT"},
        {"CONTROL,5,my ctl.con\n", controlfile, "MYCTL.CON"},
        {"CONTROL,12,MYCTL,MY NAME\n", [] { return settings.controllername; }, "MY NAME"},
        {"CONTROL,12,MYCTL,NAME,1\n", [] { return settings.controllername + "|" + n(settings.verifymode); }, "Allen Bradley|1"},
        {"CONTROL,2,X,GE FANUC\n", [] { return n(settings.gecontroller); }, "1"},
        {"CONTROL,2,X,FANUCNTC GENERAL\n", [] { return n(settings.fanucntccontroller) + n(settings.generalcontroller) + n(settings.amadacontroller); }, "110"},
        {"SUBROUTINES,1\nCONTROL,5\n", [] { return n(settings.subroutinelevels); }, "0"},
        {"SUBROUTINES,1\nUNITS,0,0,1\n", [] { return n(settings.absoluteoutput); }, "0"},
        {"UNITS,0,0,1\nSUBROUTINES,1\n", [] { return n(settings.absoluteoutput); }, "1"},
        {"UNITS,1\n", [] { return n(settings.inchinput) + "|" + n(settings.unitfactor) + "|" + cfg.lengthlabel; }, "1|25.3999996185303| in"},
        {"PLACES,0\n", places, "1|10"},
        {"PLACES,0\nUNITS,0,1\n", places, "2|100"},
        {"PLACES,3\nUNITS,0,1\n", places, "3|1000"},
        {"CONTROL,8\n", [] { return n(settings.ncfactor); }, "10"},
        {"CONTROL,8\nUNITS,0,1\n", [] { return n(settings.ncfactor); }, "25.3999996185303"},
        {"COLOR,X,3,20\n", [] { return n(settings.pencolours[1]) + n(settings.pencolours[2]) + n(settings.pencolours[16]); }, "320"},
        {"OOPS\n", [] { return n(settings.undolevels); }, "11"},
        {"OOPS,4\n", [] { return n(settings.undolevels); }, "4"},
        {"CLOCK\n", [] { return n(settings.showclock); }, "0"},
        {"CLOCK,1\n", [] { return n(settings.showclock); }, "1"},
        {"SUBROUTINES,40000\n", [] { return n(settings.subroutinelevels); }, "0"},
        {"TORCHES,32000\n", [] { return n(settings.maxtorches); }, "32000"},
        {"TORCHES,32000.4\n", [] { return n(settings.maxtorches); }, "0"},
        {"BLOCKNUMBERS,2.5\n", [] { return n(settings.blocknumbermode); }, "2"},
        {"RMAX,50000\n", [] { return n(settings.maxarcradius); }, "50000"},
        {"RMAX\n", [] { return n(settings.maxarcradius); }, "999000"},
        {"DRIVE,E\nDRIVE,F\n", [] { return core.workdir; }, "E:"},
        {"SUBDIRECTORY,jobs\nDRIVE,F\n", [] { return core.workdir; }, "\\JOBS\\"},
        {"FONT,0\n", [] { return settings.fontfilename + "|" + n(settings.stroketext); }, "0|0"},
        {"FONT,ROMAN.FNT\n", [] { return settings.fontfilename; }, "ROMAN.FNT"},
        {"PRINTER,LASER,MONO,X\n", [] { return settings.printername + "|" + n(settings.monoprint); }, "LASER|0"},
        {"WELDPREP\n", [] { return n(settings.weldprepmode) + "|" + n(settings.weldprepvalues[1]); }, "1|0"},
        {"REMARK,(ALL OF IT)\nPROGRAM,A (B)\n", [] { return settings.programname; }, "A"},
        {"( a comment line\nEND\nNOTAKEYWORD,1\nPROGRAM,X\n", [] { return settings.programname; }, "X"},
    };
    for (const auto& c : cases) {
        // Without the reset a line such as DRIVE would find the folder left by the case before.
        // The reset also makes it necessary to name the program folder again.
        resetprogramstate();
        core.homedir = root;
        parse(c.lines);
        EXPECT_EQ(c.setting(), c.expected) << c.lines;
    }
}

// The two database modes are already set when the parse begins, and the setup lines decide whether
// they last. With no DATABASE line the nesting mode drops to 0, and with no QUORELL line the plate
// mode does. A number in the fifth field of QUORELL replaces the mode, here 2 by 1.
TEST_F(SetupLines, DatabasesNeedTheirKeywords) {
    struct Case {
        const char* lines;
        int16_t nestdb, platedb;
    };
    const Case cases[] = {
        {"REMARK\n", 0, 0},
        {"DATABASE\n", 1, 0},
        {"QUORELL,PLATES\n", 0, 2},  // no fifth field: the start-up's mode 2 stays
        {"QUORELL,C:\\STOCK,0,0,1\nDATABASE,X\n", 1, 1},
    };
    for (const auto& c : cases) {
        // Set again in each round, because the parse before may have cleared or changed both.
        settings.nestdatabase = 1;
        settings.platedbmode = 2;
        parse(c.lines);
        EXPECT_EQ(settings.nestdatabase, c.nestdb) << c.lines;
        EXPECT_EQ(settings.platedbmode, c.platedb) << c.lines;
    }
}

TEST_F(SetupLines, UnknownControlTypeIsRefused) {
    // 51 is the first number past the highest known type, as the 50 at the end of this test is
    // accepted. 70000 does not fit into 16 bits, so it has to be refused before it is narrowed,
    // and the message must still show it in full.
    for (const char* line : {"CONTROL,51,OTHER.DAT\n", "CONTROL,-1,OTHER.DAT\n", "CONTROL,70000\n"}) {
        resetprogramstate();
        core.homedir = root;
        // Type and file name are preset to show that a refused line changes neither, not even the
        // file name it gives itself. The defaults set at the start of parse leave the two alone as
        // well.
        settings.currentcontrol = 7;
        settings.controlfilename = "BURNY.DAT";
        parse(line);
        EXPECT_EQ(settings.currentcontrol, 7) << line;
        EXPECT_EQ(settings.controlfilename, "BURNY.DAT") << line;
        EXPECT_TRUE(logged("Unknown CONTROL #")) << line;
    }
    EXPECT_TRUE(logged("Unknown CONTROL # 70000 in SETUP.DAT="));
    resetprogramstate();
    core.homedir = root;
    // Emptied so that the refusals above cannot be mistaken for one of type 50.
    headlessui().clearlog();
    parse("CONTROL,50\n");
    EXPECT_EQ(settings.currentcontrol, 50);
    EXPECT_EQ(settings.controllername, "KOIKE FANUC");
    EXPECT_FALSE(logged("Unknown CONTROL #"));
}

// The reports of keywords found begin after the DIAGNOSTIC,1 line has taken effect. PROGRAM comes
// before it and DIAGNOSTIC itself is not reported, while SORT and DIR are. The reports of
// undefined parameters do not depend on that level, as the test of the whole file shows.
TEST_F(SetupLines, MessagesOfTheParse) {
    parse("PROGRAM,A\nDIAGNOSTIC,1\nSORT,1\nDIR,X\n,5\n");
    EXPECT_FALSE(logged("Key word PROGRAM found"));
    EXPECT_FALSE(logged("Key word DIAGNOSTIC found"));
    EXPECT_TRUE(logged("Key word SORT found"));
    EXPECT_TRUE(logged("Key word DIR found"));
    EXPECT_TRUE(logged("Parameter  28 not defined in SETUP"));
    EXPECT_TRUE(logged("Parameter  36 not defined in SETUP"));
}

// Both ways of having no file set the status flag, but only a name that cannot be found is worth a
// message. An empty name fails without one.
TEST_F(SetupLines, MissingSetupFile) {
    settings.setupfilename = root + "NONE.DAT";
    readsetuplines();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(settings.setuplinecount, 0);
    EXPECT_TRUE(logged("Setup file " + root + "NONE.DAT not found"));
    settings.setupfilename.clear();
    headlessui().clearlog();
    readsetuplines();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_FALSE(logged("Setup file"));
}

// In the nest program Escape only stops the clock, so a message waiting for a key with no
// key scripted would wait for ever: it is acknowledged as the console edition answers it,
// and the log says so.
TEST_F(SetupLines, AcknowledgedMessagesWithNoKeyScriptedGoOn) {
    // The message is a std::string here, and not a plain pointer as in the tables above, because
    // the first one is put together with the test's folder.
    struct Case {
        const char* what;
        std::function<void()> step;
        std::string message;
    };
    const Case cases[] = {
        {"missing setup file", [&] { settings.setupfilename = root + "NONE.DAT"; readsetuplines(); }, "Setup file " + root + "NONE.DAT not found"},
        {"setup without a control file", [] { settings.controlfilename.clear(); readcontrolfile(); }, "CONTROL file not defined."},
        {"missing control file", [] { settings.controlfilename = "NONE.CTL"; readcontrolfile(); }, "NONE.CTL not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetprogramstate();
        headlessui().clearlog();
        core.homedir = root;
        // These two modes make the program the nest program, the setting in which the wait for a
        // key matters.
        core.nestmode = 1;
        core.cadmode = 0;
        // Both conditions have to hold for the case to prove anything. A key left in the script
        // would answer the message, and the note about the missing operator would not be logged.
        ASSERT_TRUE(gfx.PLOTAREA.enabled);
        ASSERT_TRUE(headlessui().scriptempty());
        c.step();
        EXPECT_TRUE(logged(c.message));
        EXPECT_TRUE(logged("(key needs an operator: answered Escape)"));
    }
}

TEST_F(SetupLines, MaterialsFileFoundBySetup) {
    write("MATERIAL.DAT", "MILD STEEL,250,7850,1.2\n");
    // A line that sets nothing is enough: the parse finds MATERIAL.DAT in the program folder by
    // itself and notes its full path, with no keyword asking for it.
    parse("REMARK\n");
    EXPECT_EQ(cfg.materialsok, 1);
    EXPECT_EQ(cfg.materialfile, root + "MATERIAL.DAT");
}

// An empty program folder is reported but is not treated as a failure: the status flag stays 0 and
// no machine is current.
TEST_F(ConfigFolder, NoSetupAndNoMachineList) {
    readsetup();
    EXPECT_TRUE(logged("No SETUP.DAT file or MACHINES.DAT file in " + root));
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(settings.currentmachine, 0);
}

// stripcomment works in place on core.qntext. It cuts the text at the opening bracket and then
// takes out every blank, inner ones included, so "MY CTL (x)" becomes "MYCTL" and a text that is
// all comment becomes empty.
TEST_F(ConfigFolder, StripComment) {
    const std::pair<const char*, const char*> cases[] = {
        {"MY CTL (x)", "MYCTL"}, {"(all)", ""}, {" A B ", "AB"}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        core.qntext = in;
        stripcomment();
        EXPECT_EQ(core.qntext, out) << in;
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// Adds nothing to SetupLines; it reuses parse under a test name of its own.
class DwgConverterLine : public SetupLines {};

// SETUP.DAT is upper-cased as it is read: the converter's path must still find the program.
TEST_F(DwgConverterLine, NamesTheConverterWhateverItsCase) {
    // The file has to exist, because the right spelling can only be learned from the names on
    // disk.
    write("tools/dwg2dxf.sh", "#!/bin/sh\n");
    // The whole path is put in capitals, the temporary folder included, so each folder on the way
    // has to be matched without regard to case and not just the file name.
    parse("DWGCONVERTER," + uppertext(root + "TOOLS/DWG2DXF.SH") + "\n");
    EXPECT_EQ(exch.dwgconverter, root + "tools/dwg2dxf.sh");
    // The program state is not reset between the two parses. The empty result therefore shows that
    // the keyword without a path clears the converter found before.
    parse("DWGCONVERTER\n");
    EXPECT_EQ(exch.dwgconverter, "");
}

}  // namespace
}  // namespace cnc
