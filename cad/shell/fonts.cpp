/*
 * Edits the properties of a text entity in a dialog, loads the stroke font that draws texts, and
 * builds a small font of its own as CAM text. The dialog takes its values from the core registers
 * in load() and writes them back only in ENTER(), so a cancelled edit leaves them as they were.
 * The font is an ordinary drawing with one block per character: ensurefonts() checks whether it is
 * needed and loadfonts() reads it through core.DWG1 into core.fontdrawing. Both font builders
 * borrow core.DWG1, so they keep the user's drawing first and must put it back before they return.
 */
#include "cad/shell/fonts.h"

#include <cmath>
#include <utility>
#include <vector>

#include "cad/edit/cadlayers.h"
#include "config/machines.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "ui/helpers.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "exchange/sparestore.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "paths/pathidentify.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "platform/ui.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {


// ---------------------------------------------------------------- the text edit dialog

namespace {

// Millimetres per displayed unit: a stored height of 12.7 shows as 0.5 with inch input. load()
// divides by it and ENTER() multiplies.
float displayunit() { return settings.inchinput ? 25.4f : 1.0f; }

}  // namespace

// Sets only what stays the same for every use: places, names, kinds and font. Captions and values
// come from load(), so they follow the current messages and registers.
TEXTEDITFORM::TEXTEDITFORM() {
    formname = "TEXTEDIT";
    width = 6720;
    height = 2670;
    textcontentlabel.place(480, 360, 0, 0);
    textcontent.place(1320, 240, 5175, 0);
    textanglelabel.place(120, 1080, 0, 0);
    // Widths that keep each box clear of the label after it and the size box in line with the text.
    textangle.place(1680, 1080, 1935, 0);
    sizelabel.place(3720, 1080, 0, 0);
    textsize.place(5280, 1080, 1215, 0);
    layerlbl.place(135, 1575, 0, 0);
    cbolayername.kind = ControlKind::Combo;
    cbolayername.place(1665, 1530, 0, 0);
    ENTERbutton.kind = textcancelbutton.kind = ControlKind::Button;
    ENTERbutton.place(1890, 1935, 0, 0);
    textcancelbutton.place(3735, 1935, 0, 0);
    textcontentlabel.name = "textcontentlabel";
    textcontent.name = "textcontent";
    textanglelabel.name = "textanglelabel";
    textangle.name = "textangle";
    sizelabel.name = "sizelabel";
    textsize.name = "textsize";
    layerlbl.name = "layerlbl";
    cbolayername.name = "cbolayername";
    ENTERbutton.name = "ENTER";
    textcancelbutton.name = "textcancel";
    // A new control must be added to this list for its font and also to the one in controls() to
    // be shown.
    for (Control* c : std::vector<Control*>{&textcontentlabel, &textcontent, &textanglelabel, &textangle, &sizelabel, &textsize, &layerlbl,
                                            &cbolayername, &ENTERbutton, &textcancelbutton}) {
        c->fontname = "MS Sans Serif";
        c->fontsize = 9.75;
    }
}

std::vector<Control*> TEXTEDITFORM::controls() {
    // The handlers are bound here, to the form being shown: a form copied by the reset keeps
    // no handler of the one it was copied from.
    ENTERbutton.onclick = [this] { ENTER(); };
    textcancelbutton.onclick = [this] { textcancel(); };
    // ENTER() reads the layer from cbolayertext, so each choice in the list is copied there; an
    // index outside the list, such as -1 for no selection, is ignored.
    cbolayername.onchange = [this] {
        if (cbolayername.listindex >= 0 && cbolayername.listindex < static_cast<int>(cbolayername.items.size()))
            cbolayertext.text = cbolayername.items[static_cast<std::size_t>(cbolayername.listindex)];
    };
    return {&textcontentlabel, &textcontent, &textanglelabel, &textangle, &sizelabel, &textsize, &layerlbl, &cbolayername, &ENTERbutton, &textcancelbutton};
}

// Closing the window counts as a cancel, and true lets it close.
bool TEXTEDITFORM::queryclose() {
    close();
    return true;
}

// Fills the dialog from core.strreg, textangle, textheight and newlayer, which the caller must set
// before showing it.
void TEXTEDITFORM::load() {
    // Marks the time during which the boxes are filled by the program and not by the user.
    loading = true;
    caption = msg(178, 110, "Edit Text Entity");
    textcontentlabel.caption = msg(178, 111, "Text");
    textanglelabel.caption = msg(178, 112, "Text Angle");
    sizelabel.caption = msg(178, 113, "Text Size");
    layerlbl.caption = msg(178, 114, "Layer name");
    ENTERbutton.caption = msg(178, 115, "Enter");
    textcancelbutton.caption = msg(178, 116, "Cancel");
    // The word LOCKED in place of the text means that the content may not be edited: its box is
    // emptied and disabled, while angle, size and layer stay open.
    if (core.strreg == "LOCKED") {
        textcontent.enabled = false;
        textcontent.text.clear();
    } else {
        textcontent.enabled = true;
        textcontent.text = core.strreg;
    }
    // The register holds radians and the box shows degrees: 1.5708 appears as about 90.
    textangle.text = numtext(static_cast<float>(cnc::core.textangle * 180.0 / M_PI));
    textsize.text = numtext(core.textheight / displayunit());
    cbolayername.items.clear();
    cbolayername.items.push_back(core.newlayer);
    cbolayername.items.push_back(std::string());
    int selected = 0;
    // Layer names start at index 1; the second test keeps the loop inside the vector if the count
    // is larger than the list.
    for (int k = 1; k <= cad.cadlayercount && k < static_cast<int>(cad.cadlayernames.size()); ++k) {
        cbolayername.items.push_back(cad.cadlayernames[k]);
        if (cad.cadlayernames[k] == core.newlayer) selected = k;
    }
    cbolayername.listindex = selected;
    cbolayertext.text = cbolayername.items[static_cast<std::size_t>(selected)];
    loading = false;
}

// Accepts the edit and converts back to the stored units: 90 degrees becomes 1.5708, and a size of
// 0.5 with inch input becomes 12.7.
void TEXTEDITFORM::ENTER() {
    core.cancelflag = 0;
    core.strreg = textcontent.text;
    cnc::core.textangle = static_cast<float>(val(textangle.text) * M_PI / 180.0);
    core.textheight = static_cast<float>(val(textsize.text) * displayunit());
    core.newlayer = cbolayertext.text;
    cancelled = false;
    visible = false;
}

// Tells the caller through core.cancelflag; the text, angle, size and layer registers keep the
// values from before the dialog.
void TEXTEDITFORM::textcancel() {
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

void TEXTEDITFORM::close() {
    cancelled = true;
    visible = false;
}

// Lets an answer stand in for the buttons; false means that this form does not handle that kind of
// answer.
bool TEXTEDITFORM::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: ENTER(); return true;
        case Answer::Kind::Cancel: close(); return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- loading the font

namespace {

// The machine's folder is used when a machine is selected and has one, otherwise the home folder.
// The name is appended directly, so the folder must end with its separator.
std::string fontpath() {
    const std::string folder = settings.currentmachine > 0 && !core.machinedir.empty() ? core.machinedir : core.homedir;
    return folder + settings.fontfilename;
}

// Kind 3 is a text. Entities are numbered from 1, so the loop includes NLS itself.
bool drawinghastext() {
    for (int n = 1; n <= core.DWG1.NLS; ++n)
        if (core.DWG1.entities[n].kind == 3) return true;
    return false;
}

}  // namespace

// Loads the font at its first real need. statusflag is 0 when nothing had to be done or the load
// worked, and 1 when texts would be without strokes.
void ensurefonts() {
    core.statusflag = 0;
    if (settings.stroketext != 1 || core.fontsloaded != 0) return;
    if (!drawinghastext()) return;
    // A file name of "0" stands for no font and is not an error.
    if (settings.fontfilename == "0") return;
    core.filenamereg = fontpath();
    checkfile();
    const bool exists = core.answerflag != 0;
    if (exists && (core.cadmode != 0 || (core.nestmode != 0 && settings.inputfiletype == 1))) {
        saveplotwindow();
        savedxfstate();
        // Loading puts the font's path into these registers, so the names of the user's own file
        // are kept and restored around it.
        const std::string keptfull = core.fullpathreg, keptname = core.filenamereg, keptcurrent = uis.currentfile;
        loadfonts();
        // The result is held in a local because the restore calls that follow may change
        // statusflag.
        const int16_t result = core.statusflag;
        restoreplotwindow();
        core.fullpathreg = keptfull;
        core.filenamereg = keptname;
        uis.currentfile = keptcurrent;
        restoredxfstate();
        core.statusflag = result;
        return;
    }
    core.statusflag = 1;
    // The missing file is reported only when plotting is on; the status is set either way.
    if (!core.noplot) {
        core.strreg = fontpath();
        reportfilenotfound();
    }
}

void loadfonts() {
    saveplotwindow();
    // The font is read into core.DWG1 like any drawing, so the user's drawing waits in this copy
    // until the last line.
    drawingrecord kept = core.DWG1;
    initcapacities();
    cleardrawing();
    const std::string name = fontpath();
    // Each failing branch sets statusflag to 1 and runs on to the end. An early return here would
    // leave the user with an empty drawing or the font in place of the work.
    if (settings.fontfilename.empty()) {
        core.qntext = msg(178, 117, "No font name");
        qn(7);
        core.statusflag = 1;
    } else if (core.filenamereg = name, checkfile(), core.answerflag == 0) {
        core.qntext = name + msg(178, 102, " not found");
        qn(7);
        core.statusflag = 1;
    } else {
        core.fullpathreg = name;
        if (settings.screenheight < core.tolerance) gio(11);
        if (uppertext(name).find(".CAM") == std::string::npos) {
            // A font file must be a drawing: anything else would leave texts without strokes
            // while the output reported success.
            core.qntext = msg(178, 118, "Font file is not a CAM file: ") + name;
            qn(7);
            core.statusflag = 1;
        } else {
            core.qntext = msg(178, 119, "Loading fonts ") + name;
            qn(5);
            int16_t mode = 6;
            // These switches must be set before camfileio() runs, so that it knows this read is a
            // font and not the user's drawing.
            exch.fontloading = 1;
            exch.noreplot = 1;
            core.statusflag = 0;
            camfileio(mode);
            // Each character is one block, so the block count is the character count; a file
            // without blocks holds no font.
            core.fontcharcount = core.DWG1.blockcount;
            if (core.fontcharcount == 0) {
                core.qntext = msg(178, 120, "No fonts in ") + name;
                qn(7);
                core.statusflag = 1;
            } else {
                const int16_t keptnoplot = core.noplot;
                // Plotting is off while the paths are identified, so the font's strokes do not
                // appear on the screen.
                core.noplot = 1;
                identifypaths();
                // The sign of the path number is dropped, so every font entity carries a positive
                // one or zero.
                for (int n = 1; n <= core.DWG1.NLS; ++n) core.DWG1.entities[n].path = static_cast<int16_t>(std::abs(core.DWG1.entities[n].path));
                shrinktables();
                // The copy is made between shrinking and enlarging the tables: the stored font
                // stays small, while core.DWG1 gets its working size back.
                core.fontdrawing = core.DWG1;
                redimtables();
                core.noplot = keptnoplot;
                // Set only after a complete load, so a failed one is tried again by the next
                // ensurefonts().
                core.fontsloaded = 1;
                core.statusflag = 0;
            }
        }
    }
    restoreplotwindow();
    core.DWG1 = std::move(kept);
}

// ---------------------------------------------------------------- the demo font

namespace {

// Strokes on a grid 4 wide and 6 high (the cap height), baseline at 0: polylines of X,Y pairs
// separated by blanks, strokes separated by ";".
const std::pair<char, const char*> glyphs[] = {
    {'A', "0,0 0,4 2,6 4,4 4,0;0,3 4,3"},
    {'B', "0,0 0,6 3,6 4,5 4,4 3,3 0,3;3,3 4,2 4,1 3,0 0,0"},
    {'C', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1"},
    {'D', "0,0 0,6 3,6 4,5 4,1 3,0 0,0"},
    {'E', "4,0 0,0 0,6 4,6;0,3 3,3"},
    {'F', "0,0 0,6 4,6;0,3 3,3"},
    {'G', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,3 2,3"},
    {'H', "0,0 0,6;4,0 4,6;0,3 4,3"},
    {'I', "1,0 3,0;2,0 2,6;1,6 3,6"},
    {'J', "0,1 1,0 3,0 4,1 4,6"},
    {'K', "0,0 0,6;4,6 0,2;1,3 4,0"},
    {'L', "0,6 0,0 4,0"},
    {'M', "0,0 0,6 2,3 4,6 4,0"},
    {'N', "0,0 0,6 4,0 4,6"},
    {'O', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0"},
    {'P', "0,0 0,6 3,6 4,5 4,4 3,3 0,3"},
    {'Q', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0;2,2 4,0"},
    {'R', "0,0 0,6 3,6 4,5 4,4 3,3 0,3;2,3 4,0"},
    {'S', "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1"},
    {'T', "0,6 4,6;2,6 2,0"},
    {'U', "0,6 0,1 1,0 3,0 4,1 4,6"},
    {'V', "0,6 2,0 4,6"},
    {'W', "0,6 1,0 2,3 3,0 4,6"},
    {'X', "0,0 4,6;0,6 4,0"},
    {'Y', "0,6 2,3 4,6;2,3 2,0"},
    {'Z', "0,6 4,6 0,0 4,0"},
    {'0', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0;0,1 4,5"},
    {'1', "1,5 2,6 2,0;1,0 3,0"},
    {'2', "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
    {'3', "0,5 1,6 3,6 4,5 4,4 3,3 4,2 4,1 3,0 1,0 0,1;1,3 3,3"},
    {'4', "3,0 3,6 0,2 4,2"},
    {'5', "4,6 0,6 0,3 3,3 4,2 4,1 3,0 1,0 0,1"},
    {'6', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2 3,3 0,3"},
    {'7', "0,6 4,6 1,0"},
    {'8', "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"},
    {'9', "0,1 1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,4 1,3 4,3"},
    {'-', "1,3 3,3"},
    {'+', "1,3 3,3;2,2 2,4"},
    {'.', "2,0 2,0.5"},
    {',', "2,0.5 2,0 1.5,-1"},
    {'/', "0,0 4,6"},
    {'(', "3,6 2,5 2,1 3,0"},
    {')', "1,6 2,5 2,1 1,0"},
    {':', "2,1 2,1.5;2,4 2,4.5"},
    {'=', "1,2 3,2;1,4 3,4"},
    {'*', "0,3 4,3;1,1 3,5;1,5 3,1"},
    {'#', "1,0 1,6;3,0 3,6;0,2 4,2;0,4 4,4"},
    {'%', "0,0 4,6;0,6 0,5;4,1 4,0"},
    {'\'', "2,6 2,5"},
    {'"', "1,6 1,5;3,6 3,5"},
    {'!', "2,6 2,2;2,0 2,0.5"},
    {'?', "0,5 1,6 3,6 4,5 4,4 2,3 2,2;2,0 2,0.5"},
    {'<', "4,5 0,3 4,1"},
    {'>', "0,5 4,3 0,1"},
    {'_', "0,-1 4,-1"},
};

// Turns one stroke into its points: "0,6 2,0 4,6" gives (0,6), (2,0) and (4,6). A piece without a
// comma is skipped.
std::vector<std::pair<float, float>> strokepoints(const std::string& stroke) {
    std::vector<std::pair<float, float>> points;
    std::size_t at = 0;
    while (at < stroke.size()) {
        std::size_t end = stroke.find(' ', at);
        // The last pair has no blank after it and runs to the end of the string; the step past end
        // then finishes the loop.
        if (end == std::string::npos) end = stroke.size();
        const std::string pair = stroke.substr(at, end - at);
        const std::size_t comma = pair.find(',');
        if (comma != std::string::npos)
            points.emplace_back(static_cast<float>(val(pair.substr(0, comma))), static_cast<float>(val(pair.substr(comma + 1))));
        at = end + 1;
    }
    return points;
}

}  // namespace

// Builds the glyph table as a temporary drawing in core.DWG1 and returns it as CAM text; the
// user's drawing is put back before the return.
std::string demofonttext() {
    drawingrecord kept = core.DWG1;
    initcapacities();
    cleardrawing();
    core.DWG1.partname = "FONTS";
    for (const auto& [code, strokes] : glyphs) {
        blockrecord& b = core.DWG1.blocks[++core.DWG1.blockcount];
        b = blockrecord{};
        // The block is named after the character code in decimal, "65" for 'A'. The cast to
        // unsigned char keeps the code from being negative.
        b.blockname = inttext(static_cast<unsigned char>(code));
        // Taken before any stroke is added, so it points at the entity that will come next.
        b.firstentity = static_cast<int16_t>(core.DWG1.NLS + 1);
        std::string all = strokes;
        std::size_t at = 0;
        while (at <= all.size()) {
            std::size_t end = all.find(';', at);
            if (end == std::string::npos) end = all.size();
            const auto points = strokepoints(all.substr(at, end - at));
            // Each pair of neighbouring points becomes one line, so 5 points give 4 lines; a
            // stroke with fewer than two points adds nothing.
            for (std::size_t k = 1; k < points.size(); ++k) {
                entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
                e = entityrecord{};
                e.kind = 1;
                e.x1 = points[k - 1].first;
                e.y1 = points[k - 1].second;
                e.x2 = points[k].first;
                e.y2 = points[k].second;
                e.layer = "FONT";
                e.block = core.DWG1.blockcount;
            }
            at = end + 1;
        }
        // The lines of a character lie together in the table. 'A' has 4 + 1 lines, so it starts at
        // 1 with a count of 5 - 1 + 1 = 5, and 'B' starts at 6.
        b.entitycount = static_cast<int16_t>(core.DWG1.NLS - b.firstentity + 1);
    }
    std::string text;
    // A fixed save day keeps the file the same on every build.
    writecamtext(text, 45000);
    core.DWG1 = std::move(kept);
    return text;
}

}  // namespace cnc
