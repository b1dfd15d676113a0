// The Build dispatcher, the axis rotation of the machine setup, and the frame texts of
// programs and subroutines.
#include "config/controltraits.h"
#include "nc/nc.h"

#include "config/config.h"
#include "core/core.h"
#include "platform/ui.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nc/arcwords.h"

namespace cnc {

namespace {

using builderfn = void (*)(int16_t&);

// Control types are grouped by the builder named in their traits. A type marked generic, or a
// builder value without a case here, ends in buildgeneric, so there is always a function to call.
builderfn builderof(int16_t type) {
    switch (traitsof(type).builder) {
    case ncbuilder::essi: return buildessi;
    case ncbuilder::wordaddress: return buildwordaddress;
    case ncbuilder::cm56: return buildcm;
    case ncbuilder::allenbradley: return buildallenbradley;
    case ncbuilder::fichep: return buildfichep;
    case ncbuilder::dynapath: return builddynapath;
    case ncbuilder::sectionlaser: return buildsectionnc;
    case ncbuilder::lstlaser: return buildtrumpfnc;
    case ncbuilder::generic: break;
    }
    return buildgeneric;
}

void waitingbox() { ui().messagebox(msg(177, 1, "Waiting"), MB_OK); }

// A number as text without the blank of a non-negative value.
std::string plain(double v) { return dropleadingspace(strdouble(v)); }

// Writes one frame line through the line writer.
void frameline(const std::string& text) {
    // The text travels in the shared uis.strreg2. Whatever a caller kept there is overwritten, so
    // a name from lstsubname has to be copied before a second line is written.
    uis.strreg2 = text;
    ncoutputstep(4);
}

// The same with block numbering switched off for the line.
void unnumberedline(const std::string& text) {
    const int16_t kept = settings.blocknumbermode;
    settings.blocknumbermode = 0;
    frameline(text);
    settings.blocknumbermode = kept;
}

// Base name of a file name: no folder, no extension.
std::string basename(const std::string& name) {
    // The folder is cut first so that a dot in a folder name cannot be taken for the extension.
    // Only the last extension goes: "jobs/v1.2/arm.left.dxf" gives "arm.left".
    std::size_t slash = name.find_last_of("\\/");
    std::string b = slash == std::string::npos ? name : name.substr(slash + 1);
    std::size_t dot = b.rfind('.');
    if (dot != std::string::npos) b.erase(dot);
    return b;
}

// Part name of a frame: the drawing's part name (nest placements take the placement's part
// once the nest part table is reachable here; the index stands in for it meanwhile).
std::string framepartname() {
    if (nc.nestprogram == 1 || core.nestmode) {
        if (!core.DWG1.partname.empty()) return core.DWG1.partname;
        return strsingle(static_cast<float>(nc.placementindex));
    }
    return core.DWG1.partname;
}

}  // namespace


// Sends one request through a row of gates and then to the builder of the current control type. As
// runbuildstep divides them, steps 0 and 1 start a program, 2 writes text, 3 makes a move and 4
// builds a word. An out-of-range control type shows a message and leaves core.statusflag at 1.
void buildnc(int16_t step) {
    core.statusflag = 0;
    // Text in a nest program with inactive output is reported here; the test further down would
    // drop it silently.
    if (nc.nestprogram == 1 && nc.ncoutputactive == 0 && step == 2) {
        core.qntext = msg(177, 6, "Build");
        showerrormsg();
        return;
    }
    pnumfile();
    // Text and moves are dropped while output is inactive. Start and word requests still pass,
    // since they set up state or hand back a text.
    if (nc.ncoutputactive == 0 && (step == 2 || step == 3)) return;
    if (nc.readsubdefinition) return;
    if (nc.camoutputmode) {
        writecamfile(step);
        return;
    }
    if (step < 2) nc.blocknumber = 0;
    // The turn comes before the range check and is undone after both branches. A return added
    // between the two would leave the shared registers turned.
    if (step == 3) rotateaxes();
    if (settings.currentcontrol > maxcontroltype || settings.currentcontrol < 0) {
        core.qntext = "BUILD " + strsingle(static_cast<float>(settings.currentcontrol));
        showerrormsg();
        waitingbox();
        core.statusflag = 1;
    } else {
        if (nc.buildobserver) nc.buildobserver(step);
        // Builders take the step by reference. The copy keeps `step` intact for the tests that
        // follow the call.
        int16_t s = step;
        if (step < 2) nc.cutpoints.clear();
        builderof(settings.currentcontrol)(s);
        // This has to follow the builder, which leaves the new position and remainders. It also
        // has to precede unrotateaxes, because arcwordsofcut compares these points with positions
        // in the turned frame.
        if (step == 3) notecutpoint();
    }
    if (step == 3) unrotateaxes();
}

// A quarter turn by swapping components has no sine or cosine rounding, so the two functions undo
// each other exactly: (3, 1) becomes (-1, 3) and comes back as (3, 1).
void rotateccw90(vector2& v) { v = {-v.y, v.x}; }
void rotatecw90(vector2& v) { v = {v.y, -v.x}; }

// The direction is the opposite of rotateaxes: an axesturn of 1 turns clockwise here and
// counterclockwise there. Values other than 1 and -1 leave the vector alone.
void rotatebyaxes(vector2& v) {
    if (settings.axesturn == 1) rotatecw90(v);
    else if (settings.axesturn == -1) rotateccw90(v);
}

// Turns the move, the centre offset, the running position and the pen position together, so that a
// builder sees one consistent frame. unrotateaxes must turn the same four back.
void rotateaxes() {
    if (settings.axesturn != 1 && settings.axesturn != -1) return;
    void (*turn)(vector2&) = settings.axesturn == 1 ? rotateccw90 : rotatecw90;
    turn(core.preg);
    turn(core.qreg);
    turn(nc.ncposition);
    turn(core.penpos);
    if (settings.absoluteoutput) {
        // There is one saved origin, so a second rotateaxes before unrotateaxes would overwrite it
        // with a turned one.
        nc.savedorigin = nc.ncorigin;
        turn(nc.ncorigin);
    }
}

// The position advanced by the builder is turned back too, so between requests nc.ncposition is in
// the unturned frame.
void unrotateaxes() {
    if (settings.axesturn != 1 && settings.axesturn != -1) return;
    void (*turn)(vector2&) = settings.axesturn == 1 ? rotatecw90 : rotateccw90;
    turn(core.preg);
    turn(core.qreg);
    turn(nc.ncposition);
    turn(core.penpos);
    // The origin is restored from the copy, not turned back. A change made to nc.ncorigin during
    // the step is therefore lost in absolute output.
    if (settings.absoluteoutput) nc.ncorigin = nc.savedorigin;
}

// The strip width is added after the turn. With axesturn 1 and a width of 10, (2, 5) turns to (5,
// -2) and ends at (5, 8).
void rotatenestposition(vector2& position, float stripwidth) {
    if (settings.axesturn == 0) return;
    rotatebyaxes(position);
    position.y += stripwidth;
}

// Pads with zeros on the left: 7 at width 4 gives "0007". A negative or too long number shows a
// message, yet its unpadded text is still returned and callers write it.
std::string formatzeronum(int16_t value, int16_t width) {
    std::string text = strsingle(static_cast<float>(value));
    if (value < 0) {
        core.qntext = "-value " + text;
        showerrormsg();
        waitingbox();
        return text;
    }
    text = dropleadingspace(text);
    if (static_cast<int>(text.size()) > width) {
        core.qntext = "Too many" + text;
        showerrormsg();
        return text;
    }
    // The subtraction cannot wrap below zero, because a text longer than the width has already
    // returned.
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

// Writes what already stands in uis.strreg2; an empty register gives no line.
void writecodeline() {
    if (!uis.strreg2.empty()) ncoutputstep(4);
}

// Removes one blank at most, and a text that is a single blank stays as it is.
std::string dropleadingspace(std::string text) {
    if (text.size() >= 2 && text[0] == ' ') text.erase(0, 1);
    return text;
}

// The text to show must stand in core.qntext before the call.
void showerrormsg() { qn(5); }

// Reports and nothing more: the value is not clamped, and nctext goes on to write it.
void checkrmax(double value) {
    // Only the message is in output units; the scale itself stays as the builders set it.
    const double scale = settings.ncfactor < 1 ? 1.0 : settings.ncfactor;
    core.qntext = strdouble(value / scale) + msg(177, 7, " exceeds RMAX machine limit in setup.dat") +
             strdouble(nc.radiuslimit / scale);
    qn(7);
}

// Leaves the name in uis.strreg2. The program head and the call both take it from here, which
// keeps them identical. A number below -1 leaves the register untouched.
void lstsubname() {
    if (nc.progno == 0) {
        uis.strreg2 = "CUTOFF";
        return;
    }
    if (nc.progno == -1) {
        uis.strreg2 = "GASAXE";
        return;
    }
    if (nc.progno < 0) return;
    std::string name = basename(framepartname());
    // The number in front keeps nested parts of the same name apart: program 3 with part "left
    // arm.dxf" becomes "3left_arm" once blanks are replaced.
    if (nc.nestprogram == 1 || core.nestmode) name = plain(nc.progno) + name;
    for (char& c : name)
        if (c == ' ') c = '_';
    uis.strreg2 = name;
}

// Opens a subroutine in the form the control's traits ask for. The number widths differ by form:
// program 12 is written O0012 or :0012, but %012.
void buildproghead() {
    const int16_t t = settings.currentcontrol;
    if (!islaserfile(t)) frameline("");
    const std::string n = plain(nc.progno);
    switch (traitsof(t).subhead) {
    case subheadform::g57:
        frameline("G57R" + n);
        break;
    case subheadform::oword:
        frameline("O" + formatzeronum(nc.progno, 4));
        break;
    case subheadform::percent:
        frameline("%" + formatzeronum(nc.progno, 3));
        break;
    case subheadform::g92b:
        frameline("G92B2-" + n);
        break;
    case subheadform::allenbradley:
        // Level 1 pairs with the H...E call in writesubcall, the DM form with the CM call of level
        // 2.
        if (settings.subroutinelevels == 1) frameline(msg(177, 8, "; loop ") + n);
        else frameline("(DM,PART" + n + ")");
        break;
    case subheadform::colon:
        frameline(":" + formatzeronum(nc.progno, 4));
        break;
    case subheadform::subpt:
        frameline("SUB PT" + n);
        break;
    case subheadform::program:
        frameline("PROGRAM " + n);
        frameline("NAME '" + basename(framepartname()) + "'");
        break;
    case subheadform::lstpart: {
        lstsubname();
        // Copied because the next lines reuse uis.strreg2.
        const std::string name = uis.strreg2;
        unnumberedline("DA, 'SP" + name + "','UP', '" + name + "', ' '");
        unnumberedline("START_TEXT");
        uis.strreg2 = "G91";
        writecodeline();
        // Emptied so that a later writecodeline does not write G91 again.
        uis.strreg2.clear();
        // The part is called wherever the sheet places it: its moves are increments.
        nc.relativeframe = 1;
        break;
    }
    case subheadform::none:
        break;
    }
}

// Writes the call that matches the head from buildproghead. The two switches use separate traits,
// so a change to one form usually needs a look at the other.
void writesubcall() {
    const int16_t t = settings.currentcontrol;
    const std::string n = plain(nc.progno);
    // A repeat count of 0 means one pass wherever a count is written.
    if (nc.subrepeat == 0) nc.subrepeat = 1;
    switch (traitsof(t).subcall) {
    case subcallform::g59:
        frameline("G59R" + n + "C" + plain(static_cast<double>(nc.subrepeat)));
        break;
    case subcallform::m98:
        frameline("M98P" + n);
        break;
    case subcallform::q3:
        // The last two digits hold the passes after the first: program 12 run three times gives
        // Q301202, and a single pass ends in 00.
        frameline("Q3" + formatzeronum(nc.progno, 3) + formatzeronum(static_cast<int16_t>(nc.subrepeat - 1), 2));
        break;
    case subcallform::bminus:
        frameline("B-" + n);
        break;
    case subcallform::allenbradley:
        if (settings.subroutinelevels == 2) frameline("(CM,PART" + n + ")");
        else if (settings.subroutinelevels == 1) frameline("H" + plain(nc.sublabel) + "E");
        else writecodeline();
        break;
    case subcallform::calls:
        frameline("CALLS \"PT" + n + "\"");
        break;
    case subcallform::callprog: {
        float angle = nc.placementangle;
        // Brings a negative angle up to zero or more, so -90 becomes 270. The guard ends the loop
        // when adding 360 no longer changes the value, as with minus infinity. Angles above 360
        // are not reduced.
        for (int guard = 0; angle < 0 && guard < 1000; ++guard) angle += 360;
        frameline("CALL PROG" + n + " X" + ncnumber(core.penpos.x) + " Y" + ncnumber(core.penpos.y) + " TH" + ncnumber(angle));
        break;
    }
    case subcallform::lstpart:
        lstsubname();
        frameline("SP" + uis.strreg2);
        break;
    case subcallform::code:
        writecodeline();
        break;
    }
}

// Closes what buildproghead opened. Some control types write no end at subroutine level 1 and
// leave at once.
void buildprogend() {
    const int16_t t = settings.currentcontrol;
    if (skipsendinsubroutine(t) && settings.subroutinelevels == 1) return;
    switch (traitsof(t).subend) {
    case subendform::g58:
        frameline("G58");
        break;
    case subendform::m99:
        frameline("M99");
        break;
    case subendform::m02:
        frameline("M02");
        break;
    case subendform::code:
        writecodeline();
        break;
    case subendform::g93:
        frameline("G93");
        break;
    case subendform::em:
        frameline("(EM)");
        break;
    case subendform::subend:
        frameline("SUBEND");
        break;
    case subendform::closeprogram:
        frameline("END & CLOSE PROGRAM");
        break;
    case subendform::lstpart:
        // Ends the incremental frame set by the program head, in step with the G90 written next;
        // absolutewords follows the setting again from here.
        nc.relativeframe = 0;
        frameline("G90");
        frameline("M17");
        frameline("M02");
        unnumberedline("STOP_TEXT");
        break;
    case subendform::none:
        // Returns rather than breaks, so a control without an end line does not get the spacing
        // line below either.
        return;
    }
    if (hassubspaceline(t) && settings.blocknumbermode == 0) frameline(" ");
}

}  // namespace cnc
