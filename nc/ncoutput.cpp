// The NC output steps: the NC file, its head, the units and modes block, the closing block of
// the section-structured dialect and the code-word scanner of the control-file reader.
#include "config/controltraits.h"
#include "nc/nc.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "config/config.h"
#include "core/filenames.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "nctools/nceditor.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Turns an NC program into a file through numbered steps: ncoutputstep resets the output state,
// opens the file, runs a named operation or writes one line, and closes. Opening fills a pending
// file object with the head, start sections and modes. Text mostly travels through shared
// registers such as uis.strreg2 and core.strreg, so a value needed later must be copied before the
// next call. Step 1 has to precede any file writing, because ncfilewrite returns false without an
// open file. The target is replaced when closencfile commits, and a cancelled run abandons the
// pending file. The scanner at the end is separate: it splits a code text into the word registers.
constexpr auto ncoutputnpos = std::string::npos;

// The NC file being written: a temporary file beside the target, renamed into place at close.
std::unique_ptr<AtomicFile> ncfile;

// Leaves nc.ncfunction set to the given name after the operation has run; a caller that still
// needs the earlier name must keep and restore it, as the closing step does.
void ncoutputoperation(const std::string& name) {
    nc.ncfunction = name;
    ncoperation();
}

// Overwrites uis.strreg2 and does not clear it afterwards, so text waiting in that register is
// lost.
void ncoutputline(const std::string& text) {
    uis.strreg2 = text;
    substncvars();
}

bool contains(const std::string& text, const char* part) { return text.find(part) != ncoutputnpos; }

std::string ncoutputupper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Commits when neither cancel flag is set, otherwise abandons. Both a failed commit and a
// cancelled run end with core.statusflag = 1, but just the failed commit shows a message. With no
// file open it returns at once and leaves the status alone.
void closencfile() {
    if (!ncfile) return;
    const bool keep = nc.ncoutputcancelled == 0 && core.cancelflag == 0;
    bool ok = false;
    if (keep) ok = ncfile->commit();
    else ncfile->abandon();
    // The error code is read before the reset, which destroys the object holding it.
    const int why = ncfile->error();
    ncfile.reset();
    if (keep && !ok) {
        core.qntext = msg(177, 20, "Cannot write ") + nc.ncoutputfile + writefailure(why);
        qn(7);
        core.statusflag = 1;
    } else if (!keep) {
        core.statusflag = 1;
    }
}

// Control type 24 shows the program it wrote in the NC data window.
void showncoutputtext() {
    nclistshow();
    nc.nclistshown = 1;
}

}  // namespace

// The listing text is extended before the file is checked, so a listing control collects the line
// even when the result is false. True means that both the text and its CR LF were accepted by the
// file.
bool ncfilewrite(const std::string& text) {
    if (listsoutput(settings.currentcontrol)) {
        nc.ncoutputtext += text + "\r\n";
        nclistappend(text);
    }
    if (!ncfile) return false;
    return ncfile->write(text) && ncfile->write("\r\n");
}

// Steps: 0 resets, 1 resets and opens, 2 runs the operation named in nc.ncfunction, 3 closes, 4
// writes the line waiting in uis.strreg2. Any other number just leaves a message in core.qntext.
// The register is cleared after every step, so a caller of step 4 must fill it again for each
// line.
void ncoutputstep(int16_t step) {
    switch (step) {
    case 0:
        resetncoutput();
        if (listsoutput(settings.currentcontrol)) {
            nc.ncoutputtext.clear();
            nclistclear();
        }
        if (!nc.controlfileloaded) readcontrolfile();
        // The first burner set-up of a program is always written.
        nc.setupheld = (core.nestmode || core.cadmode) ? std::array<float, 4>{80, 80, 40, 40} : std::array<float, 4>{};
        nc.setupwritten = {};
        break;
    case 1:
        resetncoutput();
        if (!nc.controlfileloaded) readcontrolfile();
        // Without the machine's codes the program would be missing its head and end.
        if (!nc.controlfileloaded || settings.controlfilename.empty()) {
            core.statusflag = 1;
            break;
        }
        opennc();
        break;
    case 2:
        ncoperation();
        break;
    case 3: {
        // The caller's operation name is put back at the end of the step, since closing replaces
        // it with its own section name.
        const std::string kept = nc.ncfunction;
        nc.ncfunction = (core.nestmode || nc.nestprogram) ? "END OF NEST" : "CLOSING STATEMENTS";
        // Without the section a nest program stops with no program end: the machine is told
        // nothing, so the operator is, once per run.
        if (nc.ncfunction == "END OF NEST" && findcontrolsection(nc.ncfunction) == 0 && nc.nestendmissing == 0) {
            // Set before the notice goes out, so a later close with the flag still set stays
            // quiet. The text in core.qntext is saved around the notice because the message
            // borrows that register.
            nc.nestendmissing = 1;
            const std::string keptmsg = core.qntext;
            core.qntext = settings.controlfilename + msg(25, 61, " has no END OF NEST section: nest programs have no program end");
            if (nc.batchoutput) std::fputs(("lumetra: " + core.qntext + "\n").c_str(), stderr);
            else ncnotice(7);
            core.qntext = keptmsg;
        }
        ncoperation();
        if (writessections(settings.currentcontrol)) writesectionclose();
        if (writeslstprogram(settings.currentcontrol)) writelstend();
        nc.ncfileopen = 0;
        // Comes after the closing operation and the dialect endings: once ncfile is released,
        // ncfilewrite refuses further lines.
        closencfile();
        if (listsoutput(settings.currentcontrol)) showncoutputtext();
        nc.ncfunction = kept;
        break;
    }
    case 4:
        substncvars();
        break;
    default:
        core.qntext = "Call NCIO ifn2=" + strsingle(static_cast<float>(step));
        break;
    }
    uis.strreg2.clear();
}

// Drops the pending file at once. A closing step that follows finds no file, so closencfile
// returns without a commit or a message. The cancelled mark stays until opennc gets past its file
// name check.
void cancelncoutput() {
    nc.ncoutputcancelled = 1;
    if (ncfile) ncfile->abandon();
    ncfile.reset();
    nc.ncfileopen = 0;
}

// Brings the output registers to the state of a program in which nothing has been written yet. It
// runs in both step 0 and step 1, so state from an earlier run does not suppress words in the next
// one.
void resetncoutput() {
    nc.holestate = 0;
    nc.subprogramflag = 0;
    nc.kerfstate = 0;
    nc.lastkerf = 0;
    nc.rapidmode = 0;
    nc.lastfeed = 0;
    nc.foundprocess = 0;
    // The process tables are counted from 1; element 0 is left as it is.
    for (int p = 1; p <= processtablesize; ++p) {
        const auto i = static_cast<std::size_t>(p);
        nc.processcounter1[i] = 0;
        nc.processcounter2[i] = 0;
        nc.processcounter3[i] = 0;
    }
    nc.moveprocess = 0;
    nc.lastmoveprocess = 0;
    // Zero means the mode word has not been written yet. setunitsmodes tests these flags and
    // leaves out a word whose flag is set.
    nc.modalg90 = nc.modalg91 = nc.modalg70 = nc.modalg71 = nc.modalg20 = nc.modalg21 = 0;
    nc.currentbevelrotation = 0;
    nc.bevelforce = 0;
    nc.bevelheld = 0;
    // The machine undoes the sign of the moves' tilt word as the control's reader does (the head
    // templates of these controls negate their angle too): the word is written negated so that
    // the head leans as the drawing holds the pass.
    nc.bevelnegate = negatestilt(settings.currentcontrol) && !cfg.relativebevel ? 1 : 0;
    nc.heldkerfline.clear();
    if (core.DWG1.feedrate < core.tolerance || cfg.materialcount == 0) nc.feedrate = 0;
    // Relative bevel angles go to a B/C head: B tilts, C rotates.
    nc.bevelrotateword = rotatesbyr(settings.currentcontrol) && !cfg.relativebevel ? "R" : "C";
    nc.beveltiltword = cfg.relativebevel ? "B" : "A";
    headwordsofcontrolfile();
    nc.stationcount = hasfiftystations(settings.currentcontrol) ? 50 : 9;
    nc.preheatasked = 0;
}

// With weld preparation the bevel calculation rebuilds the paths as their kerf contours from
// the drawing's kerf and marks the drawing so, even where the path settings hold no kerf: the
// machine must not add the kerf a second time.
bool kerfingeometry() {
    // A common-cut nest answers true by itself. Otherwise pth.adjustgeometry must be set before
    // either kerf source counts: with kerfwidth 0, weldprepmode 1 and kerfapplied 1 the answer is
    // true, but with adjustgeometry 0 it is false.
    return settings.commoncutnest != 0 ||
           (pth.adjustgeometry != 0 && (pth.kerfwidth > 0 || (settings.weldprepmode > 0 && core.DWG1.kerfapplied != 0)));
}

// A bevel-head type in the set-up, or weld preparation on a control whose programs carry head
// commands: what the builder writes there, the interpreters read back.
bool bevelheadson() { return nc.bevelheads > 0 || (settings.weldprepmode > 0 && hasbevelcommands(settings.currentcontrol)); }

// Checks the name, prepares any LST head, opens the temporary file and then writes the start of
// the program in a fixed order. On failure nc.ncfileopen is not raised and core.statusflag is set;
// a bad name or a file that cannot be opened also sets core.cancelflag.
void opennc() {
    // Keeps the estimated highest block number within 16383. With 2000 lines and a step of 10 the
    // product is 20000, so the step drops to 1; with 1600 lines it is 16000 and the step stays.
    // The change is made in the settings themselves, so it outlasts this program.
    if (settings.blocknumberstep > 1 && static_cast<long>(core.DWG1.NLS) * settings.blocknumberstep > 16383) settings.blocknumberstep = 1;
    std::string name = nc.ncoutputfile;
    trimspaces(name);
    nc.ncoutputfile = name;
    // An empty name, or one ending in a path separator, names no file.
    if (name.empty() || name.back() == '\\' || name.back() == '/') {
        core.qntext = "NCIO filename " + name;
        qn(5);
        core.statusflag = 1;
        core.cancelflag = 1;
        return;
    }
    core.qntext = msg(177, 21, "Opening output file ") + name;
    qn(5);
    nc.ncoutputcancelled = 0;
    ncfile.reset();
    std::string previous;
    if (writeslstprogram(settings.currentcontrol)) {
        // The head goes into the temporary file: a missing list leaves the old program alone.
        writelsthead();
        previous.swap(nc.lstheadtext);
        nc.lstheadtext.clear();
        if (core.statusflag) return;
    }
    auto file = std::make_unique<AtomicFile>(name);
    if (!file->isopen() || (!previous.empty() && !file->write(previous))) {
        // The system's cause goes with the name: a missing folder and a full or read-only
        // disk want different remedies.
        const int cause = file->error();
        file->abandon();
        core.qntext = "NCIO filename " + name + writefailure(cause);
        qn(5);
        core.statusflag = 1;
        core.cancelflag = 1;
        return;
    }
    // Ownership passes to ncfile after the open and the LST head have succeeded, so ncfilewrite
    // never sees a half-prepared file.
    ncfile = std::move(file);
    nc.ncfileopen = 1;

    const int16_t t = settings.currentcontrol;
    if (!hasnoheadsection(t) && !cfg.noprogramhead) writesectionhead();
    if (!islaserfile(t) && settings.nccomments != 0) ncheader();
    if (nc.nestprogram == 1 && nc.ncoutputactive && !core.cadmode) {
        ncoutputoperation("START OF NEST");
        if (writessections(t)) ncoutputline("SECTION PROGRAM");
    } else if (nc.ncoutputactive) {
        if (writessections(t)) {
            ncoutputline("SECTION PROGRAM");
            nc.progno = 1;
            buildproghead();
        } else if (writeslstprogram(t) && !core.nestmode) {
            // Block numbering is switched off for this one line and restored before the program
            // head is built.
            const int16_t kept = settings.blocknumbermode;
            settings.blocknumbermode = 0;
            ncoutputline("ZA,DA,2");
            settings.blocknumbermode = kept;
            nc.progno = 1;
            buildproghead();
        }
    }
    // Must follow writesectionhead, which sets nc.burnyheader and in that case has already run the
    // opening statements; without the test they would appear twice.
    if (!nc.burnyheader && !writeslstprogram(t)) ncoutputoperation("OPENING STATEMENTS");
    if (startswithfichephead(t)) writefichephead();
    if (!hasnounitsmodes(t)) setunitsmodes();
    // Without the modes block the reader starts incremental: absolute words must say so.
    else if (opensabsolutewithg90(t) && absolutewords() && !nc.modalg90) ncoutputline("G90");
}

// Writes either a program number line or a HEADER section, never both, then the PRECOMMENTS
// operation and, for some controls, a further number or comment. A control file with a header
// section, or a nest on a control that does not number nests, stops after PRECOMMENTS.
void writesectionhead() {
    const int16_t t = settings.currentcontrol;
    const bool header = nc.sectionflags.header != 0;
    const bool file611 = contains(ncoutputupper(settings.controlfilename), "611");
    if (!header && (nc.controlsettings.switchvalues[7] != 0 || hasnumberline(t))) {
        nextprogramnumber();
        // A preset nest number replaces the one just drawn. Both nc.programnumber and core.strreg
        // are rewritten, because the forms below read the number from one or the other.
        if (core.nestmode && nest.presetprogramnumber > 0 && !file611) {
            nc.programnumber = nest.presetprogramnumber;
            core.strreg = numberword(nc.programnumber);
        }
        const std::string number = numberword(nc.programnumber);
        std::string text;
        // True while text holds just a prefix that still needs the number. With number 12, the
        // percentp form writes a line "%" and then "P12"; forms that already contain the number
        // set this to false.
        bool append = true;
        switch (traitsof(t).numberline) {
        case numberlineform::asgiven:
            text = core.strreg;
            append = false;
            break;
        case numberlineform::alone:
            // The number's own text, in the type's template (";0012"): the digits alone are
            // no word the controller knows.
            programnumberformat();
            uis.strreg2.clear();
            writeoutline();
            uis.strreg2 = core.strreg;
            writeoutline();
            text.clear();
            append = false;
            break;
        case numberlineform::mpf: {
            text = "MPF    ";
            // Places the number at the right end of a seven-character word: 12 gives "MPF"
            // followed by two blanks and "12". The minimum keeps the start position from going
            // below zero; of a longer number, the last seven characters remain.
            const std::size_t n = std::min(number.size(), text.size());
            text.replace(text.size() - n, n, number.substr(number.size() - n));
            append = false;
            break;
        }
        case numberlineform::percentp:
            ncoutputline("%");
            text = "P";
            break;
        case numberlineform::formatted:
            ncoutputline("%");
            programnumberformat();
            text = core.strreg;
            append = false;
            break;
        case numberlineform::bracketed:
            programnumberformat();
            text = "[" + core.strreg + "]";
            append = false;
            break;
        case numberlineform::pipe:
            if (cfg.compensationrapid) text = "%MPF ";
            else if (!file611) text = exch.pipeoutput ? "%FENNOK,MX," : settings.nccomments ? "%KORVANE,MX," : "%, MX,";
            else text = "%";
            // In this form the number is added just for a control file whose name contains 611:
            // without compensationrapid, number 12 gives "%12". For other files the prefix stands
            // alone.
            append = file611;
            break;
        case numberlineform::percent:
            text = "%";
            break;
        }
        if (!writesnumberalone(t)) {
            if (append) text += number;
            ncoutputline(text);
        }
    } else if (header && nc.ncoutputactive) {
        if (writessections(t)) {
            uis.strreg2 = "SECTION HEADER";
            writeoutline();
            ncheader();
        }
        // The value is 2 while the HEADER operation runs and 1 once it is done, so code called
        // from the operation can tell the two apart.
        nc.headersection = 2;
        ncoutputoperation("HEADER");
        nc.headersection = 1;
        if (writessections(t)) ncoutputline("END & HEADER");
    }
    nc.burnyheader = (mayhaveburnyheader(t) && contains(ncoutputupper(settings.controllername), "BURNY")) ? 1 : 0;
    if (nc.burnyheader) ncoutputoperation("OPENING STATEMENTS");
    ncoutputoperation("PRECOMMENTS");
    if ((core.nestmode && !numbersnestprograms(t)) || header) return;
    if (hascountedprogram(t) && !cfg.noprogramhead) {
        nextprogramnumber();
        if (nc.programnumber != 0) ncoutputline(core.strreg);
        return;
    }
    if (mayhaveburnyheader(t) && nc.burnyheader) {
        nextprogramnumber();
        std::string name = nc.nestprogram ? nc.ncoutputfile : core.DWG1.filename;
        ncoutputline(core.strreg + " (" + name + ")");
        return;
    }
    if (!isessi(t)) return;
    if (nc.ncoutputactive && !header) {
        askninedigitnumber();
        if (!core.strreg.empty()) {
            // Copied first, because the COMMENT ON operation runs before the digits are written
            // and core.strreg is a shared register.
            const std::string digits = core.strreg;
            ncoutputoperation("COMMENT ON");
            ncoutputline(digits);
            ncoutputoperation("COMMENT OFF");
        }
    }
}

// Writes the units word, the absolute or incremental word, the program zero block and, where asked
// for, M52. An empty units text means that no units word is due, either because its modal flag is
// set or because the control does not take one.
void setunitsmodes() {
    const int16_t t = settings.currentcontrol;
    if (skipsunitsmodes(t) || settings.generalcontroller || cfg.nounitsmodes) return;
    const bool switch12 = nc.controlsettings.switchvalues[12] != 0;
    std::string units;
    if (settings.inchoutput) {
        if (!switch12 && !hasg2xunits(t)) {
            if (hasdynapathwords(t)) units = "SM0";
            else if (!writesnog70(t) && !nc.modalg70) units = "G70";
        } else if (!nc.modalg20) {
            units = "G20";
        }
    } else {
        if (switch12 || nc.sectionflags.g21 || hasg2xunits(t) || writesg21(t)) {
            if (!nc.modalg21) units = "G21";
        } else if (hasdynapathwords(t)) {
            units = "SM1";
        } else if (!writesnog71(t) && !nc.modalg71) {
            units = "G71";
        }
    }
    if ((dropsinchunits(t) && settings.inchoutput) || dropsunitscode(t)) units.clear();
    if (writesonlyg91(t)) {
        // These controls get one word at most: G91 takes the place of the units word when output
        // is incremental and G91 is not yet in effect.
        if (!settings.absoluteoutput && !nc.modalg91) units = "G91";
        if (!units.empty()) ncoutputline(units);
    } else {
        if (!units.empty() && !cfg.threepointarcs) ncoutputline(units);
        // A DYNAPATH value closed by "/" is incremental, any other absolute: no mode word.
        if (!hasdynapathwords(t)) {
            if (absolutewords() && !nc.modalg90) ncoutputline("G90");
            else if (!absolutewords() && !nc.modalg91) ncoutputline("G91");
        }
    }
    // Switch 10 chooses the G number of the origin block: 92 gives G92, 0 takes the control type's
    // own origincode, and -1 suppresses the block.
    const int16_t origin = static_cast<int16_t>(nc.controlsettings.switchvalues[10]);
    if (settings.absoluteoutput && nc.ncoutputactive && !exch.pipeoutput && origin != -1 && !islaserfile(t)) {
        nc.motionword = "G";
        nc.motionnumber = origin != 0 ? origin : traitsof(t).origincode;
        core.ic = 0;
        // Clears the position registers, so that step 3 of the builder works from zero and not
        // from values left by an earlier move.
        nc.ncposition = {};
        core.preg = {};
        core.qreg = {};
        nc.movekind = 2;
        // The block presets where the machine stands as program zero, which the generator
        // makes the program's start (the first pierce or the start point). The builders write
        // the pen position, and the drawing's pen stands wherever the last drawing step left
        // it: after the path pipeline, at the last lead-out's end.
        const vector2 keptpen = core.penpos;
        core.penpos = {};
        if (!writesnooriginblock(t)) buildnc(3);
        core.penpos = keptpen;
    }
    // M52 is written when more than one process is in use and at least one path has an existing
    // process of a class other than 2. The search ends at the first such path and is bounded by
    // the path table's capacity.
    if (writesm52(t) && nc.ncoutputactive && nc.processcount > 1) {
        bool other = false;
        for (int p = 1; p <= core.DWG1.pathcount && p <= core.DWG1.paths.capacity() && !other; ++p) {
            const int16_t proc = core.DWG1.paths[p].process;
            if (processexists(proc) && nc.processclass[static_cast<std::size_t>(proc)] != 2) other = true;
        }
        if (other) ncoutputline("M52");
    }
}

void writefichephead() {
    ncoutputline(msg(177, 22, ";Korvane output for FICHEP"));
    // A quantity of 0 or less is written as 1, giving "QT1".
    core.qntext = "QT" + numberword(std::max<int>(core.DWG1.quantity, 1));
    removespaces();
    ncoutputline(core.qntext);
    ncoutputline("N:" + cfg.fichepfitting);
    ncoutputline("G71");
    ncoutputline("D:" + cfg.fichepfilename + " C:" + cfg.fichepjob);
    core.realreg = core.DWG1.partwidth;
    realtostr(2);
    // Copied out of core.strreg because the width is used in two lines below, with other
    // conversions in between.
    const std::string wd = core.strreg;
    const std::string hw = numberword(fix32(core.DWG1.partheight));
    const std::string tw = numberword(fix32(core.DWG1.thickness));
    ncoutputline("P:PLAT" + hw + "X" + tw + " M:250 LP" + wd);
    ncoutputline("SA" + wd + " TA" + tw);
}

// Closes the blocks from the inside out, program before section, and then adds the plane section
// that calls the program at zero. Nest programs get none of these lines.
void writesectionclose() {
    if (core.nestmode || nc.nestprogram) return;
    ncoutputline("END & CLOSE PROGRAM 1");
    ncoutputline("END & CLOSE SECTION PROGRAM");
    ncoutputline("SECTION PLANE");
    writeplaneline();
    ncoutputline("CALL PROG1 X0. Y0. TH0.");
    ncoutputline("END & PLANE");
    ncoutputline("END & SECTION PLANE");
    ncoutputline("END & CLOSE FILE");
}

void writeplaneline() {
    // A factor at or below the tolerance counts as 1, which also prevents a division by zero.
    const double scale = settings.ncfactor > core.tolerance ? settings.ncfactor : 1.0;
    core.realreg = core.DWG1.partheight / scale;
    realtostr(2);
    const std::string length = core.strreg;
    core.realreg = core.DWG1.partwidth / scale;
    realtostr(2);
    // The part height goes to DIM_X and the width to DIM_Y: height 500 and width 300 with a factor
    // of 1 give 500 for X and 300 for Y.
    ncoutputline(core.DWG1.material + "PLANE " + " DIM_X " + length + " DIM_Y " + core.strreg);
}

// Reads core.qntext and stores the first word in wordletters, wordnumber and wordsecond, while
// each M code found within the table's range is marked in nc.mcodeused. "M07 G41" leaves M and 7
// and marks entry 7; G41 is read but not stored. The marks are not cleared here, so they add up
// over calls.
void scancodeword() {
    nc.wordletters.clear();
    nc.wordnumber = 0;
    nc.wordsecond = 0;
    const int16_t t = settings.currentcontrol;
    if (hasplaincodes(t)) return;
    std::string text = core.qntext;
    if (!keepsparentheses(t)) {
        const std::size_t open = text.find('(');
        if (open != ncoutputnpos) text.erase(open);
    }
    if (text.empty()) return;
    // Quoted text is a name or literal, not letter and number words, so it is kept whole and no M
    // codes are marked.
    if (text.find('"') != ncoutputnpos || text.find('\'') != ncoutputnpos) {
        nc.wordletters = text;
        if (callsbyname(t)) {
            std::size_t start = 0;
            for (int guard = 0; guard < 1000; ++guard) {
                const std::size_t end = text.find('\\', start);
                const std::string piece = text.substr(start, end == ncoutputnpos ? ncoutputnpos : end - start);
                const std::size_t calls = piece.find("CALLS");
                // Takes what follows CALLS and one separator character: the piece CALLS "P1" hands
                // on "P1" with its quotes. A piece ending in CALLS has no name, so the next
                // backslash-separated piece is tried. On a match core.qntext is overwritten too.
                if (calls != ncoutputnpos && calls + 5 < piece.size()) {
                    core.qntext = piece.substr(calls + 6 <= piece.size() ? calls + 6 : piece.size());
                    squeezespaces();
                    removespaces();
                    nc.wordletters = core.qntext;
                    break;
                }
                if (end == ncoutputnpos) break;
                start = end + 1;
            }
        }
        return;
    }
    const bool essi = isessi(t);
    // Scanning begins at the first "#", so text ahead of it is ignored; without one it begins at
    // the first character.
    std::size_t pos = text.find('#');
    if (pos == ncoutputnpos) pos = 0;
    bool first = true;
    const std::size_t n = text.size();
    while (pos < n) {
        // One word: letters, then digits.
        std::string letters;
        while (pos < n && (text[pos] == '#' || text[pos] == ' ')) ++pos;
        if (pos >= n) break;
        // Reached on controls that keep parentheses: the comment is skipped up to the next
        // backslash, and with none left the scan ends.
        if (text[pos] == '(') {
            const std::size_t end = text.find('\\', pos);
            if (end == ncoutputnpos) break;
            pos = end + 1;
            continue;
        }
        // ESSI codes are bare numbers, so each one is treated as an M word. "29+30" gives number
        // 29 and second number 30, and just 29 is marked as used.
        if (essi) {
            letters = "M";
        } else {
            auto startsword = [&](char c) {
                if (c == 'T') return !hasnotwords(t) && nc.controlsettings.switchvalues[1] != 0;
                if (c == 'P' && settings.generalcontroller) return true;
                if (settings.pa8000controller && (c == 'Q' || c == '=' || c == 'P')) return true;
                return c == 'G' || c == 'M' || c == 'S' || c == 'L' || c == 'Q' || c == 'C';
            };
            if (scansfroms(t) && text.find('S', pos) != ncoutputnpos && first) pos = text.find('S', pos);
            while (pos < n && !startsword(text[pos])) ++pos;
            if (pos >= n) break;
            // A run of these characters counts as one prefix, so "Q=P12" becomes letters "Q=P"
            // with number 12 and is marked like an M code.
            if (settings.pa8000controller && (text[pos] == 'Q' || text[pos] == '=' || text[pos] == 'P')) {
                while (pos < n && (text[pos] == 'Q' || text[pos] == '=' || text[pos] == 'P')) ++pos;
                letters = "Q=P";
            } else {
                letters = std::string(1, text[pos++]);
            }
        }
        int32_t number = 0, second = 0;
        bool digits = false;
        while (pos < n && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            // Stops adding digits at 100000 or more, so the value stays below 1000000 and cannot
            // overflow, while the remaining digits are still consumed. 1234567 stops at 123456,
            // which is stored as 32767 below.
            if (number < 100000) number = number * 10 + (text[pos] - '0');
            digits = true;
            ++pos;
        }
        if (essi && pos < n && text[pos] == '+') {
            ++pos;
            while (pos < n && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                if (second < 100000) second = second * 10 + (text[pos] - '0');
                ++pos;
            }
        }
        // "XNN" and "NXX" placeholders after the number belong to the template, not the word.
        if (pos + 2 < n && (text[pos] == 'X' || text[pos] == 'N') &&
            (text.compare(pos + 1, 2, "NN") == 0 || text.compare(pos + 1, 2, "XX") == 0))
            pos += 3;
        const bool mword = letters == "M" || (settings.pa8000controller && (letters == "Q" || letters == "Q=P"));
        // The range test protects the table index; M0 falls outside it and is not marked.
        if (mword && digits && number >= 1 && number <= mcodecapacity - 1)
            nc.mcodeused[static_cast<std::size_t>(number)] = 1;
        if (first) {
            nc.wordletters = letters;
            nc.wordnumber = static_cast<int16_t>(number > 32767 ? 32767 : number);
            nc.wordsecond = static_cast<int16_t>(second > 32767 ? 32767 : second);
            first = false;
        }
        if (!digits && !essi) ++pos;
        // ESSI consumes no letter, so without this step a character that is not a digit would be
        // met again and the loop would not end.
        if (essi && !digits) ++pos;
    }
}

}  // namespace cnc
