// The plot parameters dialog: what the screen and the plotter show, one setting per control,
// taken back only by Enter.
#include <algorithm>
#include <cmath>
#include <string>

#include "config/settings.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/gio.h"
#include "graphics/plotarea.h"
#include "nctools/ncverify.h"
#include "nctools/nctoolsroutines.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Shows one modal form that copies plot settings from the shared settings, nctools and gfx state
// into its controls and back again. runplotparms fills the form before showing it; Enter stores
// every control, while Cancel only undoes what clicks have already written to the label flags and
// the progress bar switch. The caller learns the outcome from core.cancelflag and
// nctools.dialogdone. The three label options act as one choice kept in two bits of
// settings.plotlabelflags, and a third bit of the same word holds the separate screen label tick.
constexpr int entrycolour = 0xFFFFFF;
constexpr int disabledcolour = 0xC0C0C0;
constexpr int headingcolour = 0x000080;
// These bits share one word: 3 is screen label plus standard, 5 is screen label plus template.
// Standard and template exclude each other, and neither bit set means None.
constexpr int16_t screenlabelbit = 1, standardbit = 2, templatebit = 4;

// Folds any non-zero setting to 1, so a stored -1 shows as ticked and is written back as 1 on
// Enter.
int tick(int16_t setting) { return setting != 0 ? 1 : 0; }

// Strips spaces only, not tabs. Text made up of spaces returns early, because substr would throw
// when given npos as its start.
std::string trimmed(std::string s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

// Turns typed text into a usable width: a value of 2.5 rounds to 3, 0 is raised to 1 and 250 is
// cut to 100.
int16_t penwidthfromtext(const std::string& text) {
    // Rounded first, then held within the list's range: 40000 would wrap a 16-bit width.
    const double v = std::round(static_cast<double>(val(text)));
    return static_cast<int16_t>(std::clamp(v, 1.0, 100.0));
}

// Places the controls and names them, but gives them no captions or values; Form_Load and
// loadparms do that.
parmdata::parmdata() {
    formname = "parmdata";
    borderstyle = 3;
    width = 7200;
    height = 6600;
    auto heading = [](LabelControl& c, const char* n, double l, double t) {
        c.name = n;
        c.place(l, t, 3240, 330);
        c.fontsize = 12;
        c.forecolour = headingcolour;
    };
    // Boxes are 300 high and follow each other every 320, so a new one in a group needs everything
    // below it in that column moved down by 320.
    auto box = [](CheckControl& c, const char* n, double l, double t) {
        c.name = n;
        c.place(l, t, 3240, 300);
        c.fontsize = 9.75;
    };
    // Left edges of the two columns. Controls are 3240 wide, so the left column ends at 3480, 240
    // before the right one, and the right column ends at 6960, 240 inside the form's width of
    // 7200.
    const double L = 240, R = 3720;
    heading(generalheading, "generalheading", L, 120);
    box(autodim, "autodim", L, 480);
    box(axes, "axes", L, 800);
    box(direction, "direction", L, 1120);
    box(showdxf, "showdxf", L, 1440);
    box(showtoolbar, "showtoolbar", L, 1760);
    heading(screenheading, "screenheading", L, 2160);
    box(Path, "Path", L, 2520);
    box(Screenlabel, "Screenlabel", L, 2840);
    box(Control, "Control", L, 3160);
    box(nestlabel, "nestlabel", L, 3480);
    heading(programheading, "programheading", L, 3880);
    box(progressbars, "progressbars", L, 4240);
    box(Previewpart, "Previewpart", L, 4560);

    heading(simulationheading, "simulationheading", R, 120);
    box(Rapid, "Rapid", R, 480);
    box(Auxfun, "Auxfun", R, 800);
    box(Filenames, "Filenames", R, 1120);
    box(seqnumbers, "seqnumbers", R, 1440);
    box(Pierce, "Pierce", R, 1760);
    box(chkBevelRotation, "chkBevelRotation", R, 2080);
    heading(plotterheading, "plotterheading", R, 2480);
    box(nolabel, "nolabel", R, 2840);
    box(standard, "standard", R, 3160);
    // The member carries an underscore because template is a C++ keyword; the control's own name
    // does not need it.
    box(template_, "template", R, 3480);
    templatefile.name = "templatefile";
    templatefile.place(R, 3840, 3240, 600);
    templatefile.fontsize = 9.75;
    penwidthcaption.name = "penwidthcaption";
    penwidthcaption.place(R, 4560, 2040, 300);
    penwidth.name = "penwidth";
    penwidth.place(R + 2160, 4520, 1080, 315);
    Command1.name = "Command1";
    Command2.name = "Command2";
    // The button pair spans 2040 to 5160, which centres it on 3600, half the form width.
    Command1.place(2040, 5760, 1335, 435);
    Command2.place(3825, 5760, 1335, 435);
}

// Binds the click handlers and lists the controls. The handlers capture this and the list points
// at members, so both hold only while this form object stays alive at the same address. Check
// boxes without a handler have no effect until unloadparms reads them.
std::vector<cnc::Control*> parmdata::controls() {
    Command1.onclick = [this] { Command1_Click(); };
    Command2.onclick = [this] { Command2_Click(); };
    nolabel.onclick = [this] { nolabel_Click(); };
    standard.onclick = [this] { standard_Click(); };
    template_.onclick = [this] { template_Click(); };
    progressbars.onclick = [this] { progressbars_Click(); };
    templatefile.onclick = [this] { templatefile_Click(); };
    return {&generalheading, &autodim, &axes, &direction, &showdxf, &showtoolbar, &screenheading, &Path, &Screenlabel,
            &Control, &nestlabel, &programheading, &progressbars, &Previewpart, &simulationheading, &Rapid, &Auxfun,
            &Filenames, &seqnumbers, &Pierce, &chkBevelRotation, &plotterheading, &nolabel, &standard, &template_,
            &templatefile, &penwidthcaption, &penwidth, &Command1, &Command2};
}

// Sets captions and one tooltip only. It touches no value, text or enabled state, so it cannot
// disturb what loadparms put there.
void parmdata::Form_Load() {
    caption = msg(57, 1, "Plot parameters");
    generalheading.caption = msg(57, 24, "General");
    autodim.caption = msg(57, 11, "Auto Dimension");
    axes.caption = msg(57, 10, "Axes");
    direction.caption = msg(57, 19, "Direction");
    showdxf.caption = msg(57, 7, "DXF Layers");
    showtoolbar.caption = msg(57, 6, "Toolbar");
    screenheading.caption = msg(57, 17, "Screen Label");
    Path.caption = msg(7, 7, "Path");
    Screenlabel.caption = msg(57, 17, "Screen Label");
    Control.caption = msg(57, 13, "Controller");
    nestlabel.caption = msg(57, 12, "Nest Data");
    programheading.caption = msg(47, 8, "Lumetra");
    progressbars.caption = msg(57, 5, "Progress Bars");
    Previewpart.caption = msg(57, 3, "Preview part");
    Previewpart.tooltip = msg(57, 4, "Show next part to be nested");
    simulationheading.caption = msg(57, 23, "NC Simulation");
    Rapid.caption = msg(57, 15, "Rapid");
    Auxfun.caption = msg(57, 20, "Auxiliary Functions");
    Filenames.caption = msg(57, 18, "Filenames");
    seqnumbers.caption = msg(57, 16, "Sequence Numbers");
    Pierce.caption = msg(57, 14, "Pierce & Stop");
    chkBevelRotation.caption = msg(57, 2, "Bevel Rotation");
    plotterheading.caption = msg(57, 22, "Plotter Label");
    nolabel.caption = msg(45, 5, "None");
    standard.caption = msg(57, 9, "Standard");
    template_.caption = msg(57, 8, "Template");
    penwidthcaption.caption = msg(57, 21, "Plotter Pen Width");
    Command1.caption = msg(54, 6, "Enter");
    Command2.caption = msg(54, 5, "Cancel");
}

// Fills the controls from the current settings. It also clears dialogdone, which runplotparms
// tests afterwards to tell an answered dialog from one that was merely closed.
void parmdata::loadparms() {
    loading = true;
    nctools.dialogdone = 0;
    Pierce.value = tick(nctools.showpierce);
    Filenames.value = tick(settings.showfilenames);
    seqnumbers.value = tick(settings.showseqnumbers);
    progressbars.value = tick(settings.progressbars);
    chkBevelRotation.value = tick(settings.bevelrotation);
    // A disabled box still holds its value, so Enter writes the bevel setting back even when it
    // could not be changed here.
    chkBevelRotation.enabled = bevelheadson();
    Previewpart.value = settings.previewnextpart;

    penwidth.items.clear();
    for (int i = 1; i <= 100; ++i) penwidth.items.push_back(inttext(i));
    // The list index counts from 0, so width 1 is index 0 and width 100 is index 99. Only the
    // index is clamped: a stored 150 selects the last entry but shows as 150 until Enter brings it
    // to 100.
    penwidth.listindex = std::clamp<int>(settings.penwidth, 1, 100) - 1;
    penwidth.text = inttext(settings.penwidth);

    // A reference, so changes to flags below go straight into the settings.
    int16_t& flags = settings.plotlabelflags;
    // Taken before the template case below can drop the standard bit, so Cancel gives back the
    // word exactly as it was found.
    openedflags = flags;
    openedprogress = settings.progressbars;
    nolabel.value = standard.value = template_.value = 0;
    if ((flags & (standardbit | templatebit)) == 0) nolabel.value = 1;
    if (settings.plottemplate.empty()) settings.plottemplate = core.homedir + msg(57, 25, "template") + settings.drawingextension;
    templatefile.text = settings.plottemplate;
    templatefile.enabled = false;
    templatefile.backcolour = disabledcolour;
    // Template wins if both bits are set: 7 becomes 5 here, and the later test for the standard
    // bit then fails, so just one option is on.
    if (flags & templatebit) {
        flags = static_cast<int16_t>(flags & ~standardbit);
        templatefile.enabled = true;
        templatefile.backcolour = entrycolour;
        template_.value = 1;
    }
    Screenlabel.value = (flags & screenlabelbit) ? 1 : 0;
    if (flags & standardbit) standard.value = 1;

    Auxfun.value = nctools.showauxfun;
    // The axes box is locked only while nesting outside the CAD program.
    axes.enabled = core.cadmode != 0 || core.nestmode == 0;
    axes.value = gfx.frameoption;
    direction.value = settings.showdirections;
    // The setting is stored the other way round: rapidsoff 0 shows as a tick, and unloadparms
    // inverts it again.
    Rapid.value = nctools.rapidsoff == 0 ? 1 : 0;
    autodim.value = nctools.autodimoption;
    Path.value = nctools.showpath;
    Control.value = nctools.showcontrol;
    nestlabel.value = nctools.shownestlabel;
    showdxf.value = settings.showdxflayers;
    showtoolbar.value = settings.showtoolbar;
    uis.choicereg = 0;
    loading = false;
}

// Stores every control in its setting, the reverse of loadparms. A new control needs a line in
// both, or its changes are lost.
void parmdata::unloadparms() {
    nctools.showpierce = static_cast<int16_t>(Pierce.value);
    settings.showfilenames = static_cast<int16_t>(Filenames.value);
    settings.showseqnumbers = static_cast<int16_t>(seqnumbers.value);
    settings.progressbars = static_cast<int16_t>(progressbars.value);
    settings.bevelrotation = static_cast<int16_t>(chkBevelRotation.value);
    settings.previewnextpart = static_cast<int16_t>(Previewpart.value);
    nctools.showauxfun = static_cast<int16_t>(Auxfun.value);
    gfx.frameoption = static_cast<int16_t>(axes.value);
    settings.showdirections = static_cast<int16_t>(direction.value);
    nctools.rapidsoff = Rapid.value != 0 ? 0 : 1;
    nctools.autodimoption = static_cast<int16_t>(autodim.value);
    nctools.showpath = static_cast<int16_t>(Path.value);
    nctools.showcontrol = static_cast<int16_t>(Control.value);
    nctools.shownestlabel = static_cast<int16_t>(nestlabel.value);
    settings.showdxflayers = static_cast<int16_t>(showdxf.value);
    settings.showtoolbar = static_cast<int16_t>(showtoolbar.value);

    int16_t& flags = settings.plotlabelflags;
    // The screen label bit changes only here, on Enter, while the option clicks have already
    // written the other two bits.
    flags = static_cast<int16_t>(Screenlabel.value ? (flags | screenlabelbit) : (flags & ~screenlabelbit));
    if (nolabel.value) {
        flags = static_cast<int16_t>(flags & ~(standardbit | templatebit));
    } else if (standard.value) {
        // Sets one bit and clears its rival in one step: 5 with Standard chosen becomes 3, and the
        // screen label bit survives.
        flags = static_cast<int16_t>((flags | standardbit) & ~templatebit);
    } else if (template_.value) {
        const std::string name = trimmed(templatefile.text);
        if (!name.empty()) {
            // checkfile works on core.filenamereg and reports through core.statusflag, so the name
            // has to be placed there first. The template is accepted only when the flag comes back
            // 0.
            core.filenamereg = name;
            checkfile();
            if (core.statusflag == 0) {
                settings.plottemplate = name;
                flags = static_cast<int16_t>((flags | templatebit) & ~standardbit);
            } else {
                // The label stays as it was before the dialog opened, whatever was clicked.
                flags = static_cast<int16_t>((flags & ~(standardbit | templatebit)) | (openedflags & (standardbit | templatebit)));
                core.qntext = name + msg(33, 109, " not found ");
                uis.msgboxmode = 1;
                qn(7);
            }
            core.statusflag = 0;
        }
    }
    // Read from the text rather than the list index, so a typed width counts too. The two calls
    // after it run last, when all the settings are in place.
    settings.penwidth = penwidthfromtext(penwidth.text);
    showplotter();
    setplotarea();
}

// The controls are read before the form is hidden and unloaded. Clearing both flags afterwards
// means that a template that was not found still counts as an accepted dialog.
void parmdata::Command1_Click() {
    unloadparms();
    core.cancelflag = 0;
    core.statusflag = 0;
    nctools.dialogdone = 1;
    cancelled = false;
    ui().hideform(*this);
    unload();
}

void parmdata::Command2_Click() {
    // The option and Progress Bars clicks took effect at once: Cancel takes them back.
    settings.plotlabelflags = openedflags;
    settings.progressbars = openedprogress;
    core.cancelflag = 1;
    nctools.dialogdone = 1;
    cancelled = true;
    ui().hideform(*this);
    unload();
}

// Closing the window takes the Cancel path, so settings already written by clicks are restored
// here as well.
bool parmdata::queryclose() {
    Command2_Click();
    return true;
}

// Switches all three options off before setting the chosen one, which keeps them exclusive. Only
// the two label bits are replaced: flags 3 with bits 4 gives 5. The file field is open only for
// the template choice.
void parmdata::chooselabel(OptionControl& chosen, int16_t bits) {
    nolabel.value = standard.value = template_.value = 0;
    chosen.value = 1;
    settings.plotlabelflags = static_cast<int16_t>((settings.plotlabelflags & ~(standardbit | templatebit)) | bits);
    const bool file = bits == templatebit;
    templatefile.enabled = file;
    templatefile.backcolour = file ? entrycolour : disabledcolour;
}

void parmdata::nolabel_Click() { chooselabel(nolabel, 0); }

void parmdata::standard_Click() { chooselabel(standard, standardbit); }

void parmdata::template_Click() { chooselabel(template_, templatebit); }

// Written at once instead of on Enter; openedprogress holds the value that Cancel restores.
void parmdata::progressbars_Click() { settings.progressbars = static_cast<int16_t>(progressbars.value); }

// Lets the operator pick the template file with the form hidden meanwhile. The working directory
// is put back afterwards, so browsing elsewhere does not move it.
void parmdata::templatefile_Click() {
    ui().hideform(*this);
    const std::string keptdir = core.workdir;
    const std::string& t = settings.plottemplate;
    const std::size_t sep = t.find_last_of("\\/");
    // Splits the current template into folder and name, keeping the separator with the folder:
    // "C:\jobs\a.cam" gives "C:\jobs\" and "a.cam". A bare name uses the working directory, and no
    // name at all uses the home directory with a wildcard.
    std::string folder = t.empty() ? core.homedir : (sep == std::string::npos ? core.workdir : t.substr(0, sep + 1));
    std::string offered = t.empty() ? "*" + settings.drawingextension : (sep == std::string::npos ? t : t.substr(sep + 1));
    const std::string answer = ui().choosefile(msg(57, 26, "Template CAM file") + " - " + msg(57, 27, "CAM filename"),
                                               "*" + settings.drawingextension, folder, true, offered);
    core.workdir = keptdir;
    const std::string chosen = trimmed(answer);
    // An empty answer or the same name changes nothing. A new name also resets templatefound, so a
    // result for the former file is not carried over.
    if (!chosen.empty() && chosen != settings.plottemplate) {
        settings.plottemplate = chosen;
        gfx.templatefound = 0;
        templatefile.text = settings.plottemplate;
    }
    // Giving up the file choice must not count as cancelling the whole dialog.
    core.cancelflag = 0;
    ui().showform(*this);
}

// Lets a supplied answer stand in for the buttons. Other kinds return false and leave the form
// untouched.
bool parmdata::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: Command1_Click(); return true;
        case Answer::Kind::Cancel: Command2_Click(); return true;
        default: return false;
    }
}

// loadparms must run before the form is shown, since it both fills the controls and resets
// dialogdone.
void runplotparms() {
    parmdata form;
    form.loadparms();
    if (!ui().showmodal(form) && !nctools.dialogdone) {
        // Closed without Enter or Cancel: nothing is taken back.
        core.cancelflag = 1;
        nctools.dialogdone = 1;
    }
}

void initplotdev() { gio(12); }

// Issues the same request as screenplot but leaves gfx.plotdevice alone, so the device has to be
// set beforehand.
void setplotdev() { gio(11); }

}  // namespace cnc
