// List Setup: the machine setup in force, as lines of the list window. Nothing is checked or
// changed except the two scratch file names, which are completed as the program uses them.
#include <cmath>
#include <cstdint>
#include <string>

#include "cad/cadstate.h"
#include "cad/variants/setupdisplay.h"
#include "cad/shell/utilities.h"
#include "config/configstate.h"
#include "config/controltraits.h"
#include "config/listpaging.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/plotent.h"
#include "platform/ui.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Writes the listing line by line through the register core.qntext: setupdisplaylist loads it,
// lets pagepause act first and then prints it. Because the register keeps its text, a line can be
// built on the one before. The small helpers turn codes, version numbers and flags into words, and
// setupdisplay calls them in the fixed order of the listing. Settings that are off or at their
// ordinary value often get no line at all. The scratch names are completed just before they are
// listed, and the listing ends by waiting for a key.
void completescratch(std::string& name, const char* fallback) {
    if (name.empty()) name = fallback;
    // Runs after the fallback, so that gets the extension too: an empty name becomes EDITOR and
    // then EDITOR.$$$. A name that already has a dot is kept.
    if (name.find('.') == std::string::npos) name += ".$$$";
}

// The register as it is, listed as the next line.
void setupdisplaylist() {
    // The pause comes before the print, so the new line is still in the register and not yet shown
    // while the operator reads the page.
    pagepause();
    listprint();
}

void setupdisplaylist(const std::string& line) {
    core.qntext = line;
    setupdisplaylist();
}

// A code string one character at a time, each followed by a blank, so that control characters
// can be counted on the screen.
std::string spaced(const std::string& codes) {
    std::string out;
    for (char c : codes) {
        out += c;
        out += ' ';
    }
    return out;
}

// "major.minor" with each part in number form.
std::string versionnumbers(const std::string& version) {
    // The parts are converted separately because the minor part is a whole number, not a decimal
    // fraction: 5.10 keeps its 10, where reading it as one number would give 5.1.
    const std::size_t dot = version.find('.');
    const std::string major = dot == std::string::npos ? version : version.substr(0, dot);
    const std::string minor = dot == std::string::npos ? std::string() : version.substr(dot + 1);
    return strsingle(static_cast<float>(val(major))) + "." + strsingle(static_cast<float>(val(minor)));
}

// Input and output units are separate flags, so this is called once for each and the two may
// differ.
std::string units(int16_t inch) { return inch != 0 ? msg(33, 106, "Inch") : msg(33, 105, "Metric"); }

// Any number other than 1 to 3, 0 included, reads as top left.
std::string corner(int16_t c) {
    switch (c) {
        case 1: return msg(56, 155, "Bottom left");
        case 2: return msg(56, 156, "Bottom right");
        case 3: return msg(56, 157, "Top right");
        default: return msg(56, 154, "Top left");
    }
}

}  // namespace

// Changes the setting itself, not a copy, so the completed name stays in force after the listing.
// A second call finds the dot and changes nothing.
void seteditorfile() { completescratch(settings.setupvalues.editorfile1, "EDITOR"); }
void settempfile() { completescratch(settings.setupvalues.editorfile2, "TEMP"); }

void setupdisplay() {
    // A reference, not a copy: the scratch names completed further down are seen through v when
    // they are listed.
    const setupvaluesrecord& v = settings.setupvalues;
    setcurrentpen(15);
    uis.listlines = 0;
    pagepause();
    ui().showform(listform());

    // The product name takes precedence; the program name stands in when it is empty.
    const std::string name = cad.productname.empty() ? settings.programname : cad.productname;
    setupdisplaylist(name + versionnumbers(cad.versiontext));
    setupdisplaylist(settings.customertext);
    setupdisplaylist(msg(35, 24, "Drive ") + core.workdir);
    // The line before is still in the register and is repeated.
    const int16_t width = settings.pixelwidth > 0 ? settings.pixelwidth : 800;
    // Tests the width, not the height, so that both fall back together: without a stored width the
    // listing says 800 and 600, never a mix of stored and assumed sizes.
    const int16_t height = settings.pixelwidth > 0 ? settings.pixelheight : 600;
    setupdisplaylist(core.qntext + msg(35, 25, " Res ") + strsingle(width) + strsingle(height));
    // A size of 0 or less is listed as 1 and small; large begins at 2.
    const int16_t textsize = std::max<int16_t>(settings.screentextsize, 1);
    setupdisplaylist((textsize >= 2 ? msg(35, 27, "large") : msg(35, 26, "small")) + "x" + strsingle(textsize) + msg(35, 28, " text"));
    setupdisplaylist(msg(35, 29, "Reader/punch ") + v.rpunchdevice + msg(35, 30, " Code ") + v.rpunchcode + msg(56, 66, " On ") + v.rpunchvalue);
    setupdisplaylist(msg(34, 16, " Start ") + spaced(settings.punchstartcode));
    setupdisplaylist(msg(34, 18, " End") + spaced(settings.punchendcode));
    setupdisplaylist(msg(35, 31, " Block char ") + spaced(settings.punchblockchar));
    setupdisplaylist(msg(35, 32, "NC Control #") + strsingle(settings.currentcontrol) + " " + settings.controllername);
    if (!settings.ncextension.empty()) setupdisplaylist(msg(35, 33, "Default NC file extension .") + settings.ncextension);
    setupdisplaylist(msg(79, 19, " Control file ") + settings.controlfilename);
    // Listed only for a control that has this mode and has it switched on; the sign tells block
    // start (positive) from block end (negative).
    if (hastrinitymode(settings.currentcontrol) && settings.trinitymode != 0)
        setupdisplaylist(settings.trinitymode > 0 ? msg(35, 34, "Trinity.  R at block start") : msg(35, 35, "R at block end"));
    if (settings.verifymode != 0) setupdisplaylist(msg(35, 36, " CAM file nesting enabled"));
    setupdisplaylist(msg(35, 37, "Name: ") + (v.labelfullpath != 0 ? msg(35, 38, "Full path") : msg(35, 39, "No Path")));
    setupdisplaylist(msg(35, 40, "Digitizer ") + v.digitizername + msg(35, 41, " attached ") + v.digitizerport + msg(35, 42, " delay factor") +
         strsingle(v.digitizerdelay) + msg(35, 43, " calibration ") + strsingle(v.digitizercalibration));
    // 0 gives no line, 2 and above is automatic numbering, and other values are part block
    // numbers.
    if (settings.blocknumbermode != 0)
        setupdisplaylist(settings.blocknumbermode < 2 ? msg(35, 44, "Part Block numbers") : msg(35, 45, "Auto Block numbers "));
    // A step of 1 is the ordinary case and is left out.
    if (settings.blocknumberstep > 1) setupdisplaylist(msg(35, 46, "Step ") + strsingle(settings.blocknumberstep));
    if (settings.absoluterapids != 0) setupdisplaylist(msg(35, 47, "Absolute G0 with each block"));
    setupdisplaylist(msg(35, 48, "Nest start ") + corner(settings.neststartcorner));
    // Left out for controls that show no decimals, where the number of places would mean nothing.
    if (!showsnodecimals(settings.currentcontrol)) setupdisplaylist(msg(35, 49, "Decimal places") + strsingle(settings.decimalplaces));
    setupdisplaylist("COM3=" + hextext(static_cast<uint32_t>(v.com3address)) + " COM4=" + hextext(static_cast<uint32_t>(v.com4address)));
    // A constant of the listing, not read from the settings, so no change of the setup alters this
    // line.
    setupdisplaylist(msg(35, 50, "Maximum blocks ") + strsingle(32000));
    setupdisplaylist(msg(71, 24, "Input") + " " + units(settings.inchinput));
    setupdisplaylist(msg(35, 53, "Output ") + units(settings.inchoutput) + " " +
         (settings.absoluteoutput != 0 ? msg(35, 52, "Absolute") : msg(35, 51, "Incremental")));
    setupdisplaylist(msg(35, 54, "Printer ") + settings.printername);
    setupdisplaylist(strsingle(settings.subroutinelevels) + msg(35, 55, " level subroutines") +
         (v.nestrapidsabsolute != 0 ? msg(35, 56, ". Nest rapids in ABSOLUTE") : std::string()));
    if (settings.sortoutput != 0) setupdisplaylist(msg(35, 57, "Sorting"));
    if (settings.nccomments != 0) setupdisplaylist(msg(35, 58, "Commented"));
    setupdisplaylist(msg(35, 59, "Max torches ") + strsingle(settings.maxtorches));
    setupdisplaylist(msg(35, 60, "X across bed"));
    // The radius is held in millimetres and converted for display only: 2540 is listed as 100 with
    // inch input and as 2540 with metric.
    const float inputfactor = settings.inchinput != 0 ? 25.4f : 1.0f;
    setupdisplaylist(msg(35, 61, "Max radius ") + strsingle(settings.maxarcradius / inputfactor) +
         (settings.inchinput != 0 ? std::string("\"") : msg(7, 31, "mm")));
    setupdisplaylist(msg(35, 62, "Stroke font ") + v.strokefontname + msg(83, 22, " Size ") + strsingle(v.stroketextsize) + msg(35, 63, " Colour") +
         strsingle(settings.strokecolour));
    if (val(v.letteringsize) != 0) setupdisplaylist(msg(35, 64, "Auto nest labels, size ") + strsingle(static_cast<float>(val(v.labelsize))));
    // Both names must be completed before the next line reads them, or an empty setting would be
    // listed as blank instead of the name in use.
    seteditorfile();
    settempfile();
    setupdisplaylist(msg(35, 65, "Scratch files ") + v.editorfile1 + " " + v.editorfile2);
    setupdisplaylist(msg(35, 66, "Quorell data ") + v.quorellfolder + (v.quorellarea != 0 ? msg(35, 67, " based on AREA") : std::string()));
    setupdisplaylist(msg(35, 68, "CAD Marking Layer ") + settings.markinglayer);
    setupdisplaylist(msg(35, 68, "CAD Marking Layer ") + settings.hiddenlayer);
    setupdisplaylist((cfg.materialsok != 0 ? msg(35, 69, "List controlled") : msg(35, 70, "Uncontrolled")) + msg(35, 71, " material"));

    // The last listed line is still in the register; clearing it keeps that text from being there
    // when presskey runs.
    core.qntext.clear();
    presskey();
    gio(18);
}

}  // namespace cnc
