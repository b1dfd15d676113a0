/*
 * Keeps the list of machines in MACHINES.DAT and the chosen number in MACHINE.DAT, and switches
 * the program's settings to a machine. usemachinelist loads both files and points the working
 * folders at the chosen machine. selectncmachine makes the full switch: it resets the setup, lets
 * applymachinerecord copy the record's file names and control type into the settings, then reads
 * the setup file found that way. Machine numbers are rows counted from 1, and
 * settings.currentmachine is checked against the count before it is used as an index.
 */
#include "bevel/bevelregisters.h"
#include "config/config.h"
#include "config/controls.h"
#include "config/controltraits.h"
#include "config/machines.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/plotsetup.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "nesting/nesting.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "bevel/bevelstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

#include <fstream>

namespace cnc {

namespace {


// A drive colon or either slash is enough; such a name is used as it stands, without a machine
// folder in front.
bool hasfolder(const std::string& name) {
    return name.find(':') != std::string::npos || name.find('\\') != std::string::npos || name.find('/') != std::string::npos;
}

}  // namespace

void makefoldername() {
    trimspaces(core.strreg);
    if (core.strreg.empty() || !isfolderseparator(core.strreg.back())) core.strreg += '\\';
    if (core.strreg.find(':') != std::string::npos) return;
    // The step above has appended a separator to an empty text, so a first character exists here.
    if (!isfolderseparator(core.strreg[0])) core.strreg.insert(0, 1, '\\');
}

// A list that cannot be opened leaves an empty table and sets core.statusflag to 1. Success does
// not clear the flag.
void readmachines() {
    settings.machines.clearrows(1, settings.machinecount);
    settings.machinecount = 0;
    std::ifstream in;
    if (!openinput(in, core.homedir + "MACHINES.DAT")) {
        core.statusflag = 1;
        return;
    }
    std::string line;
    while (readtextline(in, line)) {
        if (line.empty() || line[0] == '*' || line[0] == '(') continue;
        if (settings.machinecount >= machinecapacity) {
            core.qntext = msg(176, 10, "Machine number exceeds ") + strsingle(static_cast<float>(machinecapacity));
            qn(7);
            break;
        }
        ++settings.machinecount;
        core.qntext = line;
        analyse();
        machinerecord& m = settings.machines[settings.machinecount];
        m.controltype = cint16(val(field(1)));
        m.setupfile = field(2);
        trimspaces(m.setupfile);
        // A record without a setup file gets this default name, so later code can join folder and
        // name.
        if (m.setupfile.empty()) m.setupfile = "SETUP.DAT";
        m.controlfile = field(3);
        trimspaces(m.controlfile);
        // An empty home folder stays empty: it means the program folder, where the normalised
        // form ("\\") would make it the root.
        core.strreg = field(4);
        trimspaces(core.strreg);
        if (!core.strreg.empty()) {
            makefoldername();
            m.homefolder = core.strreg;
        }
        m.description = field(5);
        m.rowno = settings.machinecount;
    }
}

// The comma separates the fields in MACHINES.DAT, so one inside a name would shift the fields
// after it at the next read.
bool machinetextsok(const machinerecord& m) {
    for (const std::string* text : {&m.setupfile, &m.controlfile, &m.homefolder, &m.description}) {
        if (text->find(',') != std::string::npos) {
            core.qntext = msg(176, 11, "A machine list name cannot hold a comma: ") + *text;
            qn(7);
            core.statusflag = 1;
            return false;
        }
    }
    return true;
}

// Writes the five fields in the order readmachines takes them. The content comes from the table
// alone, so remark lines in the old file are not carried over.
void savemachines() {
    std::string content;
    for (int i = 1; i <= settings.machinecount; ++i) {
        const machinerecord& m = settings.machines[i];
        // All the text is built before anything is written, so a refused name leaves the file on
        // disk as it was.
        if (!machinetextsok(m)) return;
        content += strsingle(static_cast<float>(m.controltype)) + " ," + m.setupfile + "," + m.controlfile + "," +
                   m.homefolder + "," + m.description + ",\r\n";
    }
    core.statusflag = writefileatomic(core.homedir + "MACHINES.DAT", content) ? 0 : 1;
}

// When the file is missing, empty or does not start with a number, settings.currentmachine keeps
// its value.
void readmachineno() {
    std::ifstream in;
    std::string line;
    if (!openinput(in, core.homedir + "MACHINE.DAT") || !readtextline(in, line)) return;
    trimspaces(line);
    // A first item that is no number is taken like a missing file.
    std::size_t digit = line.find_first_not_of("+- ");
    if (digit == std::string::npos || !(std::isdigit(static_cast<unsigned char>(line[digit])) || line[digit] == '.')) return;
    settings.currentmachine = cint16(val(line));
}

void savemachineno() {
    // Zero means no machine is chosen, and the number stored earlier is left in the file.
    if (settings.currentmachine == 0) return;
    // Write errors are ignored: the number is simply not kept.
    writefileatomic(core.homedir + "MACHINE.DAT", strsingle(static_cast<float>(settings.currentmachine)) + " \r\n");
}

void usemachinelist() {
    readmachines();
    if (core.statusflag == 0 && settings.machinecount > 0) {
        readmachineno();
        if (settings.currentmachine == 0) settings.currentmachine = 1;
    }
    if (settings.currentmachine >= 1 && settings.currentmachine <= settings.machinecount) {
        const machinerecord& m = settings.machines[settings.currentmachine];
        std::string setup = m.setupfile;
        trimspaces(setup);
        // A setup file that names its own folder leaves both directories alone, and so does a
        // record without a home folder.
        if (!hasfolder(setup) && !m.homefolder.empty()) {
            core.workdir = m.homefolder;
            core.machinedir = m.homefolder;
        }
    }
    // A missing machine list is not an error here, so the flag set by readmachines is dropped.
    core.statusflag = 0;
}

void applymachinerecord() {
    if (settings.currentmachine < 1 || settings.currentmachine > settings.machinecount) return;
    const machinerecord& m = settings.machines[settings.currentmachine];
    settings.controlfilename = m.controlfile;
    // A control type that fails the check leaves the current one in place; controlname runs
    // afterwards, on whichever type is then in force.
    if (checkcontroltype(m.controltype)) settings.currentcontrol = m.controltype;
    controlname();
    settings.setupfilename = m.setupfile;
    cfg.materialsok = m.materialsfound;
    cfg.materialfile = m.materialsfile;
    if (!hasfolder(settings.setupfilename)) {
        core.machinedir = m.homefolder.empty() ? core.homedir : m.homefolder;
        // The folder must end in a separator, which makefoldername has ensured for home folders
        // read from the list.
        settings.setupfilename = core.machinedir + m.setupfile;
    }
}

void selectncmachine() {
    // The machine's own file types, bevel mode and materials come with it.
    uis.lastmask.clear();
    bevel.bevelmode = 0;
    showkerf();
    // A zero count makes the next user of the materials, such as calcfeedrate or pickmaterial,
    // load the list again from the new machine's file.
    cfg.materialcount = 0;
    if (settings.machinecount == 0) return;
    if (settings.currentmachine < 1 || settings.currentmachine > settings.machinecount) {
        // An invalid number with a previous machine on record goes back to that number and returns
        // without reloading its setup.
        if (settings.previousmachine != 0) {
            settings.currentmachine = settings.previousmachine;
            return;
        }
        ui().messagebox(msg(176, 12, "NC Machine undefined.  Use first"), MB_OK);
        settings.currentmachine = 1;
    }
    // The number is held across the reset of the setup defaults, because applymachinerecord needs
    // it to pick the record.
    int16_t keep = settings.currentmachine;
    setsetupdefaults();
    settings.currentmachine = keep;
    applymachinerecord();
    unitstitle();
    // Must follow applymachinerecord, which sets the setup file name and the machine folder for
    // this machine.
    readsetuplines();
    parsesetup();
    settolerances();
    nc.controlfileloaded = 0;
    // The switches a control file leaves as they were when it does not give them are the last
    // machine's: this machine starts without them (its always-absolute switch among them).
    for (const std::size_t v : {4u, 5u, 14u, 15u, 16u, 17u, 18u}) nc.controlsettings.switchvalues[v] = 0;
    ncoutputstep(0);
    readpathdefaults();
    setncunits();
    if (isbevelvaluedialect(settings.currentcontrol)) ncread.genericoption = 1;
}

}  // namespace cnc
