// NC functions: process functions through the started/on state of each process, every other
// function through its section of the control file.
#include "config/controltraits.h"
#include "nc/nc.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr auto operationsnpos = std::string::npos;

// Matches anywhere in the text, not whole words, so "BEVEL" is found in "OXY BEVEL ON" and "G1" in
// "G10".
bool operationshas(const std::string& s, const char* w) { return s.find(w) != operationsnpos; }

// ncoperation takes its function from nc.ncfunction, and writecode reads the burner function there
// too. The caller's name is therefore put back once the inner function has run.
void nested(const std::string& name) {
    const std::string kept = nc.ncfunction;
    nc.ncfunction = name;
    ncoperation();
    nc.ncfunction = kept;
}

// substncvars takes no argument: the line is handed over in uis.strreg2, which expand uses as
// well, so whatever stood there is lost.
void lineout(const std::string& text) {
    uis.strreg2 = text;
    substncvars();
}

// Expands a template line; false when it came back empty.
bool expand(std::string& text) {
    uis.strreg2 = text;
    fillcodes();
    text = uis.strreg2;
    return !text.empty();
}

std::size_t operationsat(int16_t p) { return static_cast<std::size_t>(p); }

// Bit 1 of a process's on flag; bits 2 and 4 are its left and right burners.
bool ison(int16_t p) { return (nc.processison[operationsat(p)] & 1) != 0; }

// The oxy bevel head: "OXY BEVEL ON" lights the burner whose bit the current
// entity's joint option has and notes it in p's on flag; "OXY BEVEL OFF" puts out a burner that
// is noted there.
void oxyburner(const std::string& name, int16_t p, int16_t jointbit, int16_t onbit, const char* on, const char* off) {
    if (!hasoxybevelhead(settings.currentcontrol) || settings.weldprepmode <= 0 || !nc.oxybevelmode || !processexists(p)) return;
    int16_t& state = nc.processison[operationsat(p)];
    if (name == "OXY BEVEL ON") {
        // Joint bits and noted bits are separate numberings. Lighting looks at the current entity,
        // while putting out looks only at the noted bit, so a burner still goes out when the
        // current entity is by then a different one.
        const bool joint = core.NL >= 1 && core.NL <= core.DWG1.NLS && core.DWG1.entities.valid(core.NL) && (core.DWG1.entities[core.NL].weldjoint.ImpOpt & jointbit) != 0;
        if (!joint) return;
        // The inner name is a burner function, neither "OXY BEVEL ON" nor "OXY BEVEL OFF", so when
        // ncoperation reaches the burner calls again they do nothing and the nesting ends there.
        nested(on);
        state = static_cast<int16_t>(state | onbit);
    } else if (name == "OXY BEVEL OFF") {
        if ((state & onbit) == 0) return;
        nested(off);
        state = static_cast<int16_t>(state & ~onbit);
    }
}

// The right burner goes before the process code and the left one after it, both when lighting and
// when putting out. With ImpOpt 5 an on flag of 1 becomes 5, then 7; switchoff leaves 6, the right
// burner makes it 2 and the left one 0.
void rightburner(const std::string& name, int16_t p) { oxyburner(name, p, 4, 4, "RIGHT BURNER ON", "RIGHT BURNER OFF"); }
void leftburner(const std::string& name, int16_t p) { oxyburner(name, p, 1, 2, "LEFT BURNER ON", "LEFT BURNER OFF"); }

}  // namespace

// Writes one process code, which may hold several output lines parted by backslashes: "M7\M8" goes
// out as M7 and then M8. The code is a copy because expand rewrites it in place, and an empty code
// writes nothing and touches no burner.
void writecode(std::string code, int16_t p) {
    if (code.empty()) return;
    const std::string name = nc.ncfunction;
    rightburner(name, p);
    const int16_t t = settings.currentcontrol;
    // Expansion comes before the split, so a backslash brought in by a substituted value also
    // starts a new line.
    if (!passescodes(t)) {
        if (!expand(code)) return;
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        const std::size_t end = code.find('\\', start);
        pieces.push_back(code.substr(start, end == operationsnpos ? operationsnpos : end - start));
        if (end == operationsnpos) break;
        start = end + 1;
    }
    for (std::string piece : pieces) {
        // ESSI pieces are expanded one by one here. Other dialects lose their apostrophes at this
        // point, unless they take the pieces raw.
        if (isessi(t)) {
            if (!expand(piece)) return;
        } else if (!writesrawpieces(t)) {
            piece.erase(std::remove(piece.begin(), piece.end(), '\''), piece.end());
        }
        lineout(piece);
    }
    leftburner(name, p);
}

void startprocess(int16_t p) {
    if (!processexists(p) || nc.processstarted[operationsat(p)]) return;
    // Such a dialect hands the started state over from the running process to p. No stop, off or
    // start code is written, and the early return keeps stopall from being reached.
    if (swapsstartedprocess(settings.currentcontrol)) {
        for (int q = 1; q <= nc.processcount; ++q)
            if (nc.processstarted[operationsat(static_cast<int16_t>(q))]) {
                nc.processstarted[operationsat(static_cast<int16_t>(q))] = 0;
                nc.processison[operationsat(static_cast<int16_t>(q))] = 0;
                nc.processstarted[operationsat(p)] = 1;
                return;
            }
    }
    // The others are stopped before p is marked; marked first, p would be stopped by the same
    // loop.
    stopall();
    nc.processstarted[operationsat(p)] = 1;
    // The process still counts as started, so a later stopprocess writes its stop code even though
    // no start code went out.
    if (nc.ignorestart[operationsat(p)]) return;
    // A tool's bracketed text is written after its tool word where the dialect has one.
    const std::string& text = nc.starttext[operationsat(p)];
    // Text of one or two characters, such as an empty pair of brackets, is left out.
    if (writestooltext(settings.currentcontrol) && text.size() > 2) writecode(nc.startcode[operationsat(p)] + text, p);
    else writecode(nc.startcode[operationsat(p)], p);
}

// Starts the process if need be, sets the on flag and writes the on code. A process already on is
// left alone, so a repeated call writes nothing. The edge code replaces the on code only where one
// is given, and then the class 6 text marking is passed over as well.
void switchon(int16_t p, bool edge) {
    if (!processexists(p) || ison(p)) return;
    startprocess(p);
    nc.processison[operationsat(p)] = static_cast<int16_t>(nc.processison[operationsat(p)] | 1);
    const int16_t t = settings.currentcontrol;
    const int16_t cls = nc.processclass[operationsat(p)];
    if (restartsmotionaton(t) && cls >= 1 && cls <= 7) {
        nc.motionnumber = 1;
        nc.lastmotionnumber = -99;
    }
    std::string code = nc.oncode[operationsat(p)];
    if (edge && !nc.edgecode[operationsat(p)].empty()) {
        code = nc.edgecode[operationsat(p)];
    } else if (cls == 6) {
        std::string file = settings.controlfilename;
        for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (markstextbym105(t) && file.find("KESTCNC") != operationsnpos) {
            lineout("M105");
            // The angle is brought into the range from 0 up to but not including a full turn: a
            // quarter turn backwards, -pi/2, becomes 3*pi/2 and is written as 270 degrees. The
            // guards end the loops after 100 turns. twodecimals is given its value in
            // core.realreg, and the text is then taken from core.strreg.
            double a = nc.ncwords.textangle;
            for (int guard = 0; a < 0 && guard < 100; ++guard) a += 2 * core.pi;
            for (int guard = 0; a >= 2 * core.pi && guard < 100; ++guard) a -= 2 * core.pi;
            core.realreg = a * 180 / core.pi;
            twodecimals();
            lineout(core.strreg);
        } else if (mayhaveburnyheader(t) && nc.burnyheader) {
            marktextessi();
            writecode(code, p);
            return;
        } else if (markstextbylaser(t)) {
            marktextlaser();
            return;
        } else if (!nc.alternatetextword.empty() && file.find(nc.alternatetextword) != operationsnpos) {
            marktextalternate();
            return;
        }
    }
    writecode(code, p);
    // Kerf comes on only after the on code, and only if none is active. Only the sign of the
    // path's side counts: -1 gives KERF LEFT and state -1. The state is set here too, since
    // ncoperation can return before it sets it.
    if (haskerfsection(t) && cls == 2 && !kerfingeometry() && nc.kerfstate == 0) {
        int16_t side = 0;
        if (pth.curpath >= 1 && pth.curpath <= core.DWG1.pathcount && core.DWG1.paths.valid(pth.curpath)) side = core.DWG1.paths[pth.curpath].kerfside;
        if (side != 0) {
            nested(side < 0 ? "KERF LEFT" : "KERF RIGHT");
            nc.kerfstate = side < 0 ? -1 : 1;
        }
    }
}

void switchoff(int16_t p) {
    if (!processexists(p) || !ison(p)) return;
    // The burners stay noted until the off code puts them out.
    nc.processison[operationsat(p)] = static_cast<int16_t>(nc.processison[operationsat(p)] & ~1);
    const int16_t t = settings.currentcontrol;
    // Kerf is cancelled ahead of the off code, while the process's own output is still to be
    // closed.
    if (keepskerf(t) && nc.processkerfside[operationsat(p)] != 0 && nc.kerfstate != 0) {
        nested("KERF OFF");
        nc.kerfstate = 0;
    }
    writecode(nc.offcode[operationsat(p)], p);
}

// The off code comes before the stop code. Both flags are tested separately, so a process that is
// on but not marked started gets its off code alone.
void stopprocess(int16_t p) {
    if (!processexists(p)) return;
    if (ison(p)) switchoff(p);
    if (nc.processstarted[operationsat(p)]) {
        nc.processstarted[operationsat(p)] = 0;
        writecode(nc.stopcode[operationsat(p)], p);
    }
}

void stopall() {
    const int16_t kept = nc.currentprocess;
    for (int16_t q = 1; q <= nc.processcount; ++q) {
        if (ison(q)) switchoff(q);
        if (nc.processstarted[operationsat(q)]) stopprocess(q);
        // The tilt is cleared before the function runs, which also keeps a later class 2 process
        // in this loop from asking for it again.
        if (isbevelkerfdialect(settings.currentcontrol) && nc.processclass[operationsat(q)] == 2 && nc.beveltilt > core.tolerance) {
            nc.beveltilt = 0;
            nested("BEVEL AUTO OFF");
        }
    }
    // Callers find the same current process as before, whatever the calls in the loop did to it.
    nc.currentprocess = kept;
}

// Copies the named section of the control file to the output, line by line, expanding each. An
// unknown name gives index 0 and writes nothing, though the state changes made by ncoperation
// around the call still happen.
void writesection(const std::string& name) {
    const int16_t first = findcontrolsection(name);
    if (first == 0) return;
    const int16_t t = settings.currentcontrol;
    for (int16_t n = static_cast<int16_t>(first + 1); n <= nc.controllinecount; ++n) {
        std::string text = nc.controllines[n];
        if (operationshas(text, "*") && !keepsstarlines(t) && !(keepsstarfirstlines(t) && text[0] != '*')) continue;
        // A blank line is written as it is. It has to be caught before expand, whose empty result
        // ends the section.
        if (text.empty()) {
            lineout("");
            continue;
        }
        // A line with a second slash, like "/NAME/", is the next heading and ends the section;
        // "/M5" has only one and is written out.
        if (text.size() > 1 && text[0] == '/' && text.find('/', 1) != operationsnpos) break;
        // The line may carry a motion word of its own, so the remembered word and number no longer
        // describe the output.
        if (operationshas(text, "G")) {
            nc.lastmotionword.clear();
            nc.lastmotionnumber = 1000;
        }
        if (name == "BEVEL ROTATE" && isbevelrotatedialect(t) && !operationshas(text, "G1")) {
            // No turn is written when the rotation has not changed. Because the last rotation is
            // updated after each line, a second line without G1 ends the section here too.
            if (std::fabs(nc.currentbevelrotation - nc.lastbevelrotation) < core.tolerance) break;
            text = "G1" + text;
            nc.lastmotionnumber = -1;
        } else if (name == "BEVEL TILT" && !isessicodes(t)) {
            // ESSI lines are function numbers: a G word in front would leave them unread.
            text = "G1" + text;
            nc.lastmotionnumber = -1;
        }
        if (!expand(text)) return;
        lineout(text);
        // The last values move on only after the line is out, so expansion still works with the
        // previous ones. Bevel functions other than tilt and rotate update both.
        if (operationshas(name, "BEVEL")) {
            if (name == "BEVEL TILT") {
                nc.lastbeveltilt = nc.beveltilt;
            } else if (name == "BEVEL ROTATE") {
                nc.lastbevelrotation = nc.currentbevelrotation;
            } else {
                nc.lastbeveltilt = nc.beveltilt;
                nc.lastbevelrotation = nc.currentbevelrotation;
            }
        }
    }
}

// Runs the function named in nc.ncfunction. Process functions are dealt with first and return; the
// rest adjust the kerf, rapid and bevel state, which may drop a repeated request, and then write
// their section.
void ncoperation() {
    std::string name = nc.ncfunction;
    // Bevel keys go with a fixed-bevel process only; a process's own function (a process
    // named "OXY BEVEL" switched ON or OFF) is no bevel key.
    bool processfunction = false;
    // The split is at the last space, since process names may hold spaces themselves: "OXY BEVEL
    // ON" gives the process "OXY BEVEL".
    if (const std::size_t cut = name.rfind(' '); cut != operationsnpos && cut > 0) {
        const std::string process = name.substr(0, cut);
        for (int16_t p = 1; p <= nc.processcount && !processfunction; ++p)
            processfunction = !nc.processname[operationsat(p)].empty() && nc.processname[operationsat(p)] == process;
    }
    if (operationshas(name, "BEVEL") && !processfunction) {
        // After a rapid no move has a process yet: the path's process is the one the head
        // command is for, or a ramp's automatic bevel would never be switched on.
        const int16_t mp = nc.moveprocess != 0 ? nc.moveprocess : nc.currentprocess;
        if (!processexists(mp) || nc.processclass[operationsat(mp)] != 3) return;
    }
    nc.swordflag = 1;
    // In this mode nothing is written and the kerf and rapid states below stay as they were.
    if (cfg.controlmode == 2) return;
    if (!nc.ncfileopen) {
        core.qntext = msg(177, 40, "Output not open.") + name;
        qn(7);
        core.statusflag = 1;
        return;
    }
    const int16_t t = settings.currentcontrol;
    const std::size_t space = name.rfind(' ');
    if (space != operationsnpos && space > 0) {
        const std::string word = name.substr(space + 1);
        const std::string process = name.substr(0, space);
        for (int16_t p = 1; p <= nc.processcount; ++p) {
            if (nc.processname[operationsat(p)].empty() || nc.processname[operationsat(p)] != process) continue;
            nc.foundprocess = p;
            if (word == "START") startprocess(p);
            else if (word == "ON") switchon(p);
            else if (word == "EDGE") switchon(p, true);
            else if (word == "OFF") switchoff(p);
            else if (word == "STOP") stopprocess(p);
            else core.qntext = msg(177, 41, "Unknown ") + name + msg(177, 42, " for operation ") + process;
            return;
        }
    }
    // Only the local name changes, so "BEVEL ON" looks up the section "OXY BEVEL ON" and also
    // triggers the burners. The comparisons with plain bevel names further down then no longer
    // match.
    if (nc.oxybevelmode && name.compare(0, 5, "BEVEL") == 0) name = "OXY " + name;
    // These dialects write no section for the three functions: the tilt is held in nc.bevelheld
    // and flagged by nc.bevelforce. With relative bevels, switching off holds the opposite of the
    // last tilt, so 0.5 gives -0.5.
    if (isbevelvaluedialect(t) && (name == "BEVEL ON" || name == "BEVEL OFF" || name == "BEVEL CHANGE")) {
        if (operationshas(name, "OFF")) {
            nc.bevelheld = 0;
            if (name == "BEVEL OFF" && cfg.relativebevel && !cfg.versionbevel && nc.lastbeveltilt != 0) {
                nc.bevelheld = -nc.lastbeveltilt;
                nc.bevelforce = 1;
            }
            nc.currentbevelrotation = 0;
            if (nc.lastbevelrotation > core.tolerance) {
                // Turned back by the machine's own rotation word, which its reader takes.
                std::string text = cfg.versionbevel ? "G1BXXCXX" : "G1" + nc.bevelrotateword + "XX";
                if (expand(text)) lineout(text);
                nc.lastbevelrotation = 0;
            }
        } else {
            nc.bevelheld = nc.beveltilt;
        }
        nc.bevelforce = 1;
        return;
    }
    if (name == "KERF LEFT" || name == "KERF LEFT INSIDE" || name == "KERF RIGHT" || name == "KERF RIGHT INSIDE") {
        const int16_t side = operationshas(name, "LEFT") ? -1 : 1;
        // A side already active is not written again. With bevel kerf or weld preparation it is,
        // if the kerf value has changed and weldprepvalues[2] is zero.
        if (nc.kerfstate == side) {
            if (isbevelkerfdialect(t) || settings.weldprepmode != 0) {
                const float kerf = bevelkerf();
                if (std::fabs(kerf - nc.lastkerf) < core.tolerance || settings.weldprepvalues[2] != 0) return;
            } else {
                return;
            }
        }
        if (isbevelkerfdialect(t) || settings.weldprepmode != 0) nc.lastkerf = bevelkerf();
        nc.kerfstate = side;
    } else if (name == "KERF OFF") {
        if (nc.kerfstate == 0 && !isbevelkerfdialect(t)) return;
        nc.kerfstate = 0;
        nc.lastkerf = 0;
    } else if (name == "RAPID OFF") {
        if (!nc.rapidmode) return;
    } else if (name == "RAPID ON") {
        if (nc.rapidmode) return;
        // Processes go off before the rapid mode is set, so their off codes are written while it
        // is still 0.
        for (int16_t p = 1; p <= nc.processcount; ++p)
            if (ison(p)) switchoff(p);
        nc.rapidmode = 1;
    } else if (name == "HALT" || name == "END OF NEST" || name == "CLOSING STATEMENTS") {
        // Stopping may already have cancelled the kerf through switchoff, hence the test that
        // follows. All this is written ahead of the function's own section.
        stopall();
        if (nc.kerfstate != 0) {
            nested("KERF OFF");
            nc.kerfstate = 0;
        }
        resetncoutput();
    } else if (name == "PREPIERCE") {
        nc.swordflag = 0;
    } else if (name == "HEAD UP" || name == "HEAD DOWN") {
        nc.headmove = 1;
    }
    // The oxy head's burners go with its section as they go with a process code.
    rightburner(name, nc.currentprocess);
    // A head command of a bevel dialect tells the head the tilt the bevel writers have set,
    // not the angle the path started with.
    const bool tiltcommand = hasbevelcommands(t) && (name == "BEVEL TILT" || name == "BEVEL ON" || name == "BEVEL CHANGE" ||
                                                     name == "BEVEL CORNER" || name == "BEVEL OFF");
    const float keptangle = nc.ncwords.bevelangle;
    if (tiltcommand) nc.ncwords.bevelangle = nc.beveltilt / core.degree;
    // The code that closes a comment is no comment itself: wrapped in the dialect's comment form
    // it would leave the rest of the program in the header.
    if (name == "COMMENT OFF") nc.commentmode = 0;
    writesection(name);
    if (tiltcommand) nc.ncwords.bevelangle = keptangle;
    leftburner(name, nc.currentprocess);
    if (!isessimotion(t)) {
        // This follows the section because writesection may have set the last number to 1000.
        // Rapid is motion 0 and cutting motion 1.
        if (name == "RAPID ON") nc.motionnumber = 0, nc.lastmotionnumber = -99;
        if (name == "RAPID OFF") nc.motionnumber = 1, nc.lastmotionnumber = -99;
    }
    // Set only after the section, so the code that opens a comment is not treated as one.
    if (name == "COMMENT ON") nc.commentmode = 1;
    if (name == "COMMENT OFF") nc.commentmode = 0;
    // Cleared last: the section's own lines are still written in rapid mode.
    if (name == "RAPID OFF") nc.rapidmode = 0;
}

}  // namespace cnc
