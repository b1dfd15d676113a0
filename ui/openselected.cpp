// The preview of the open dialog: the clicked file shown as text or read with the program's own
// readers into the working drawing and drawn small in the dialog.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "cad/cadstate.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "exchange/exchangehelpers.h"
#include "exchange/exchangestate.h"
#include "exchange/iges.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotfile.h"
#include "graphics/preview.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsroutines.h"
#include "platform/controlevents.h"
#include "ui/filehelpers.h"
#include "ui/findfile.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

#include <sys/stat.h>

namespace cnc {

namespace {

// The match may lie anywhere in the text and heeds case, so callers pass the path in upper case.
bool openselectedcontains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Folders and devices do not count, only regular files. An empty path is refused before the system
// is asked.
bool namesfile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(resolvefilename(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What the text box shows of a file: its text as it stands, a rich-text file's plain words.
std::string filetext(const std::string& path) {
    std::string content;
    // An unreadable file gives an empty text, the same as an empty file.
    if (!readwholefile(path, content)) return std::string();
    if (content.compare(0, 5, "{\\rtf") != 0) return content;
    // Control words and groups are dropped; "\par" ends a line.
    std::string out;
    // For {\rtf1\b Part\par} the braces go, \rtf1 and \b vanish with the blank that ends the
    // latter, "Part" is copied and \par adds a line end.
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '{' || c == '}') continue;
        if (c == '\\') {
            std::size_t j = i + 1;
            // A backslash before a backslash or a brace stands for that character itself, so it is
            // copied and not read as a control word.
            if (j < content.size() && (content[j] == '\\' || content[j] == '{' || content[j] == '}')) {
                out += content[j];
                i = j;
                continue;
            }
            std::string word;
            while (j < content.size() && std::isalpha(static_cast<unsigned char>(content[j]))) word += content[j++];
            while (j < content.size() && (std::isdigit(static_cast<unsigned char>(content[j])) || content[j] == '-')) ++j;
            // One blank after a control word belongs to the word; further blanks are text.
            if (j < content.size() && content[j] == ' ') ++j;
            if (word == "par" || word == "line") out += "\r\n";
            else if (word == "tab") out += '\t';
            // The loop steps on by one, so this stops one short of the next unread character.
            i = j - 1;
            continue;
        }
        // Line breaks in the source of a rich-text file are mere layout; the visible ones come
        // from the control words.
        if (c == '\r' || c == '\n') continue;
        out += c;
    }
    return out;
}

}  // namespace

// Previews the file named in core.strreg by one of four ways: as text, through a drawing reader,
// through the CAM reader, or as a part program. The extension chooses, and a file that a drawing
// reader refuses goes on to the part program way. Once the busy flag is set, each way out must run
// finish, or the flag stays on and a saved drawing is not put back.
void findfileform::openselected() {
    core.statusflag = 0;
    if (savemode) return;
    uis.previewbusy = 1;
    // In the nest loop, while a CAM file is inserted, and whenever the drawing in memory holds
    // entities, the drawing is put back after the preview: choosing a template or a setup file
    // must not lose the work.
    const bool keep = core.nestmode || exch.camsubmode != 0 || core.DWG1.NLS > 0;
    // Has to come before the entity count is cleared and before any reader runs, since they all
    // work in the same drawing.
    if (keep) gfx.drawingbackup = core.DWG1;
    std::string path = uppertext(core.strreg);
    // With the count at zero, a later test for entities tells whether the reader brought anything
    // in.
    if (!openselectedcontains(path, ".GEN") && !openselectedcontains(path, ".PTH")) core.DWG1.NLS = 0;
    lastpath = path;
    // The file is opened by the name as typed, because its case can matter; the upper-case path
    // serves for the extension tests. The copy also outlasts the changes made to the shared
    // register below.
    const std::string given = core.strreg;
    gfx.previewbox.surface = previewsurface;

    // The drawing is put back only if it was saved above. Otherwise what the preview read stays as
    // the drawing in memory.
    auto finish = [&] {
        if (keep) core.DWG1 = gfx.drawingbackup;
        uis.previewbusy = 0;
        gfx.clickflag = 0;
    };
    if (given.empty() || !namesfile(given)) {
        finish();
        return;
    }
    // In the drawing program a name without a dot in its last part is shown as text. A path
    // without a separator is tested whole, since the search result plus one wraps to 0.
    const bool text = (core.cadmode && !openselectedcontains(path.substr(path.find_last_of("\\/") + 1), ".")) ||
                      (openselectedcontains(path, ".LST") && !writeslstprogram(settings.currentcontrol)) || openselectedcontains(path, ".CON") || openselectedcontains(path, ".NST") ||
                      openselectedcontains(path, ".GEN") || openselectedcontains(path, ".PTH") || Check1.value == 1 || uis.quietload;
    if (text) {
        genpreview.visible = false;
        RichTextBox1.visible = true;
        RichTextBox1.text.clear();
        // On this branch the file is shown byte for byte; the other one reduces a rich-text file
        // to its words.
        if (showsfilesplain(settings.currentcontrol) && !openselectedcontains(path, ".DXF") && !openselectedcontains(path, ".DWG") && !openselectedcontains(path, ".NC") &&
            !openselectedcontains(path, ".TXT") && !openselectedcontains(path, ".IGS") && !openselectedcontains(path, ".CAM") && !openselectedcontains(path, ".GEN")) {
            std::string plain;
            if (readwholefile(given, plain)) RichTextBox1.text = plain;
        } else {
            RichTextBox1.text = filetext(given);
        }
        // The text box takes the place of the drawing pane, so just one of the two is made visible
        // at a time.
        RichTextBox1.place(genpreview.left, genpreview.top, genpreview.width, genpreview.height);
        finish();
        return;
    }

    // Both modes are kept across the readers and put back afterwards, so that a preview does not
    // change the mode the user is working in.
    const int16_t keptmode = uis.choosermode;
    const int16_t keptnest = core.nestmode;
    auto showdrawing = [&] {
        // The preview gets its own copy of the drawing, which is why it survives when finish puts
        // the saved one back.
        core.previewdwg = core.DWG1;
        plotpreview(0);
    };
    bool partprogram = false;
    // An .NC file counts as a drawing only with input file type 5, and a .CAM file only with
    // strucadswitch on. Otherwise they are left to the branches below.
    const bool reader = openselectedcontains(path, ".IGS") || openselectedcontains(path, ".DWG") || openselectedcontains(path, ".DXF") ||
                        (openselectedcontains(path, ".NC") && settings.inputfiletype == 5) || (cad.strucadswitch && openselectedcontains(path, ".CAM"));
    if (reader) {
        RichTextBox1.visible = false;
        genpreview.visible = true;
        // Wipes the previous picture, so a file that yields nothing does not show the one before
        // it.
        if (gfx.previewbox.surface) gfx.previewbox.surface->clear();
        core.filenamereg = given;
        core.fullpathreg = given;
        core.inputfilereg = given;
        exch.dwgpathreg = given;
        if (core.statusflag) {
            core.statusflag = core.cancelflag = 0;
            finish();
            return;
        }
        {
            // The text register is kept over the call, which is wanted here for the folder part
            // alone. A name without a folder leaves the working folder as it was.
            const std::string keeps = core.strreg;
            splitfilename();
            core.strreg = keeps;
            if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
        }
        uis.quietload = 0;
        bool stopped = false;
        if (cad.strucadswitch && openselectedcontains(path, ".CAM")) {
            readdstv();
            stopped = gfx.clickflag != 0;
        } else if (openselectedcontains(path, ".DXF")) {
            exch.extrusionflip = 1;
            readdxf();
            stopped = gfx.clickflag != 0;
        } else if (openselectedcontains(path, ".DWG")) {
            importdrawing();
        } else if (openselectedcontains(path, ".IGS") && exch.multiplefiles != 1) {
            readiges();
        } else {
            // Left for this branch are .NC files of input type 5, and .IGS files while
            // multiplefiles is 1.
            readdstv();
            stopped = gfx.clickflag != 0;
        }
        // A click flag set during reading breaks the preview off: nothing is drawn, and the modes
        // and flags are put back as after a normal run.
        if (stopped) {
            uis.choosermode = keptmode;
            core.nestmode = keptnest;
            core.statusflag = core.cancelflag = 0;
            finish();
            return;
        }
        uis.choosermode = keptmode;
        if (core.statusflag) {
            // What a drawing reader refuses may still be a part program.
            core.statusflag = 0;
            partprogram = true;
        } else {
            // A cancelled reading or one without entities draws nothing, and the pane stays
            // cleared.
            if (!core.cancelflag && core.DWG1.NLS > 0) {
                if (openselectedcontains(path, ".DXF")) reportentities();
                showdrawing();
            }
            core.nestmode = keptnest;
            core.statusflag = core.cancelflag = 0;
        }
        if (!partprogram) {
            finish();
            return;
        }
    } else if (openselectedcontains(path, "*")) {
        finish();
        return;
    } else if (openselectedcontains(path, uppertext(uis.camext).c_str())) {
        RichTextBox1.visible = false;
        genpreview.visible = true;
        core.filenamereg = given;
        const std::string keeps = core.strreg;
        splitfilename();
        core.strreg = keeps;
        if (core.statusflag) {
            core.statusflag = core.cancelflag = 0;
        } else {
            core.fullpathreg = given;
            core.filenamereg = given;
            if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
            // Set for the reading only. It must be zero again afterwards, because the test for
            // text files above would otherwise show the next file as text.
            uis.quietload = 1;
            // A second copy of the view beside saveplotwindow, used below when the saved window
            // has no usable scale.
            float keptwindow[4];
            for (int i = 0; i < 4; ++i) keptwindow[i] = core.viewwindow[i];
            const float keptviewscale = core.viewscale;
            const vector2 keptviewcentre = core.viewcentre;
            saveplotwindow();
            int16_t function = 3;
            camfileio(function);
            uis.quietload = 0;
            // The reader may have used the register, so the chosen name is put back before any of
            // the exits below.
            core.strreg = given;
            if (gfx.clickflag) {
                uis.choosermode = keptmode;
                core.nestmode = keptnest;
                finish();
                return;
            }
            if (core.statusflag == 1) {
                gfx.clickflag = 0;
                uis.choosermode = keptmode;
                core.nestmode = keptnest;
                core.statusflag = core.cancelflag = 0;
                finish();
                return;
            }
            // Taken before the user's view is restored, as the file's own scale and centre would
            // be lost after that.
            uis.campreviewscale = core.viewscale;
            uis.campreviewcentre = core.viewcentre;
            // A program that has shown no view yet has none to put back: the scale check of a
            // restore would stop the click on a message box (over a modal dialog, a wait that
            // looks like a hang).
            if (std::fabs(savedplotscale()) >= 1e-9f) {
                restoreplotwindow();
            } else {
                for (int i = 0; i < 4; ++i) core.viewwindow[i] = keptwindow[i];
                core.viewscale = keptviewscale;
                core.viewcentre = keptviewcentre;
            }
            uis.choosermode = keptmode;
            if (!core.statusflag && !core.cancelflag && core.DWG1.NLS >= 1) showdrawing();
            core.nestmode = keptnest;
            core.statusflag = core.cancelflag = 0;
        }
        finish();
        return;
    } else {
        partprogram = true;
    }

    // Reached when no branch above knows the extension, or when a drawing reader refused the file.
    if (partprogram) {
        RichTextBox1.visible = false;
        genpreview.visible = true;
        core.filenamereg = given;
        const std::string keeps = core.strreg;
        splitfilename();
        core.strreg = keeps;
        // A picture file is no part program: the pane stays as it was.
        if (!openselectedcontains(path, ".BMP")) {
            // Reading a program may move the view. Scale and centre are put back below whether or
            // not it succeeded.
            const float keptscale = core.viewscale;
            const vector2 keptcentre = core.viewcentre;
            if (!core.statusflag) {
                core.fullpathreg = given;
                core.filenamereg = given;
                core.inputfilereg = given;
                if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
                uis.quietload = 1;
                // Cleared first, so that the count tested below belongs to this file alone.
                ncread.ncr.errorcount = 0;
                loadpartfile(1);
                uis.choosermode = keptmode;
                uis.quietload = 0;
                // Errors in the program do not keep the picture away; what could be read is drawn,
                // and the count is reported after it.
                if (!core.statusflag && !core.cancelflag && gfx.clickflag == 0) showdrawing();
                if (ncread.ncr.errorcount != 0) {
                    // With three errors this reads "3 Errors found". The message text brings its
                    // own leading blank.
                    core.qntext = strsingle(static_cast<float>(ncread.ncr.errorcount)) + msg(133, 12, " Errors found");
                    qn(5);
                } else {
                    qn(16);
                }
            }
            core.viewscale = keptscale;
            core.viewcentre = keptcentre;
            core.nestmode = keptnest;
            // Cleared so that a refused or cancelled preview is not taken by later code as a
            // refusal or cancel of its own.
            core.statusflag = core.cancelflag = 0;
        }
    }
    // Comes last because the preview copy must be made before the saved drawing replaces the one
    // just read.
    finish();
}

}  // namespace cnc
