/*
 * Reads the materials list and the process table, and lets the user choose a material and a
 * cutting process. readlistfile fills cfg.materialtable, which pickmaterial and setmaterial use to
 * set the drawing's material data. readprocessfile loads PROCESS.DAT as a grid of material rows
 * against thickness columns, and setprocess offers the cells that suit the drawing. The two
 * loaders can call each other, with cfg.readingmaterials stopping the second call from coming
 * back. Failures are reported through core.statusflag.
 */
#include "config/materials.h"
#include "config/controltraits.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <vector>

namespace cnc {

namespace {

std::string uppertrimmed(std::string s) {
    makeupper(s);
    trimspaces(s);
    return s;
}

// The materials file and PROCESS.DAT each load the other when it is missing; this keeps a
// failed load from going round between them.
bool& readingmaterials = cfg.readingmaterials;

}  // namespace

// Mode 0 stores the rows; other modes only count them, ending at stopcount when that is not 0.
// Mode 2 sets the caller's stopcount to 0 and so counts to the end. Each mode overwrites
// cfg.materialcount.
void readlistfile(int16_t& mode, int16_t& stopcount) {
    if (mode == 2) stopcount = 0;
    cfg.materialcount = 0;
    if (mode == 0) cfg.materialtable.clearrows(1, materialcapacity);
    // checkfile takes its name from core.filenamereg, so the caller's name is saved and put back
    // below.
    std::string keepname = core.filenamereg;
    core.filenamereg = cfg.materialfile;
    if (cfg.materialfile.empty()) {
        core.statusflag = 1;
        core.answerflag = 0;
    } else {
        checkfile();
    }
    std::ifstream in;
    if (!core.answerflag || !openinput(in, core.filenamereg)) {
        core.statusflag = 1;
        cfg.materialsok = 0;
    } else {
        core.qntext = msg(176, 25, "Reading ") + core.filenamereg;
        qn(5);
        // A field a line leaves out keeps the value the line before gave it.
        materialrecord current;
        current.density = 0;
        std::string line;
        while (cfg.materialcount < materialcapacity && readtextline(in, line)) {
            if (line.empty() || line[0] == '(') continue;
            core.qntext = line;
            analyse();
            if (core.fieldcount == 0) continue;
            if (core.fieldcount >= 1) current.name = uppertext(field(1));
            if (core.fieldcount >= 2) current.grade = uppertext(field(2));
            if (core.fieldcount >= 3) current.density = csingle(val(field(3)));
            if (core.fieldcount >= 4) current.cost = csingle(val(field(4)));
            if (core.fieldcount >= 5) current.text5 = field(5);
            if (core.fieldcount >= 6) current.text6 = field(6);
            // Fields 7 to 10 go to positions 0 to 3, which setprocess later copies to
            // cfg.materiallst.
            for (int k = 7; k <= 10 && k <= core.fieldcount; ++k) current.lstvalues[static_cast<std::size_t>(k - 7)] = cint16(val(field(k)));
            ++cfg.materialcount;
            if (mode == 0) {
                materialrecord& m = cfg.materialtable[cfg.materialcount];
                m = current;
                // The default goes into the stored row only, not into current, so the next line
                // still inherits the density as it was read.
                if (m.density < core.tolerance) m.density = 8000;
            } else if (stopcount != 0 && cfg.materialcount == stopcount) {
                break;
            }
        }
        core.statusflag = 0;
    }
    clearusermsg();
    core.filenamereg = keepname;
    // When readprocessfile started this load the flag is already set, and the process file is not
    // read a second time.
    if (writeslstprogram(settings.currentcontrol) && !readingmaterials) {
        int16_t keepstatus = core.statusflag;
        readingmaterials = true;
        readprocessfile();
        readingmaterials = false;
        // readprocessfile clears core.statusflag when it succeeds, which would hide a failure to
        // read the materials.
        if (keepstatus) core.statusflag = keepstatus;
    }
}

void pickmaterial() {
    if (cfg.materialcount == 0) {
        int16_t mode = 0, stop = 0;
        readlistfile(mode, stop);
        if (core.statusflag) {
            cfg.materialsok = 0;
            return;
        }
    }
    // The row may come from a longer list loaded earlier.
    if (cfg.materialrow > cfg.materialcount) cfg.materialrow = 1;
    uis.defaultanswer = cfg.materialrow ? cfg.materialrow : 1;
    if (cfg.materialcount == 0) {
        core.qntext = msg(35, 23, "No materials");
        qn(7);
        core.statusflag = 0;
        cfg.materialsok = 0;
        return;
    }
    uis.strreg2 = msg(7, 21, "Material");
    qn(19);
    // A cancelled choice clears the drawing's material and grade but leaves cfg.materialrow alone.
    if (core.cancelflag || core.statusflag) {
        core.DWG1.material.clear();
        core.DWG1.grade.clear();
    } else if (uis.choicereg >= 1 && uis.choicereg <= cfg.materialcount) {
        const materialrecord& m = cfg.materialtable[uis.choicereg];
        cfg.materialrow = uis.choicereg;
        core.DWG1.material = m.name;
        core.DWG1.grade = m.grade;
        if (m.density > 0) cfg.materialdensity = m.density;
    } else {
        // With the row at 0, getfeedrate searches for it again from the drawing's texts.
        cfg.materialrow = 0;
    }
}

// Copies density and cost from the list into the drawing and the settings. An unlisted material
// keeps its values, and cfg.materialrow is not changed.
void setmaterial() {
    if (core.DWG1.material.empty()) return;
    core.DWG1.material = uppertext(core.DWG1.material);
    core.DWG1.grade = uppertext(core.DWG1.grade);
    if (cfg.materialcount == 0) {
        int16_t mode = 0, stop = 0;
        readlistfile(mode, stop);
    }
    for (int k = 1; k <= cfg.materialcount; ++k) {
        const materialrecord& m = cfg.materialtable[k];
        // Name and grade must both be equal, unlike the partial match in findfeedrow; an empty
        // grade fits only a row with an empty grade.
        if (m.grade != core.DWG1.grade || m.name != core.DWG1.material) continue;
        core.DWG1.material = m.name;
        core.DWG1.grade = m.grade;
        core.DWG1.density = cfg.materialdensity = m.density;
        core.DWG1.cost = cfg.materialcost = m.cost;
        return;
    }
}

void readprocessfile() {
    if (cfg.materialcount == 0 && !readingmaterials) {
        int16_t mode = 0, stop = 0;
        // Set before the call so that readlistfile does not call this method again, and cleared
        // whether or not the load worked.
        readingmaterials = true;
        readlistfile(mode, stop);
        readingmaterials = false;
        if (core.statusflag) {
            cfg.materialsok = 0;
            return;
        }
    }
    std::string name = datafolder() + "PROCESS.DAT";
    std::ifstream in;
    if (!fileexists(name) || !openinput(in, name)) {
        core.qntext = name + msg(176, 26, " not found.  Critical file ");
        qn(7);
        core.statusflag = 1;
        return;
    }
    // The old table is dropped only once the new file is open, so a missing file leaves the
    // earlier rows in place.
    cfg.chosenprocess.clear();
    cfg.processrowcount = 0;
    cfg.processcolumns = 0;
    cfg.processrows.clearrows(1, processrowcapacity);
    cfg.processthicknesses.clearrows(1, cfg.processthicknesses.capacity());
    int lineno = 0;
    std::string line;
    while (readtextline(in, line)) {
        trimspaces(line);
        if (line.empty() || line[0] == '(') continue;
        core.qntext = line;
        uis.keepquotes = 1;
        analyse();
        ++lineno;
        // The first line that is not a remark holds the column thicknesses, and each later one a
        // material row. lineno counts only such lines, so remarks do not shift the rows.
        if (lineno == 1) {
            cfg.processcolumns = static_cast<int16_t>(std::min<int>(core.fieldcount, cfg.processthicknesses.capacity()));
            for (int k = 1; k <= cfg.processcolumns; ++k) cfg.processthicknesses[k] = csingle(val(field(k)));
            continue;
        }
        int row = lineno - 1;
        if (row > processrowlimit) continue;
        cfg.processrowcount = static_cast<int16_t>(row);
        processfilerecord& p = cfg.processrows[row];
        p.name = field(1);
        p.prefix = field(2);
        // Two leading fields come before the cells, hence the offset: with thicknesses 3,6,10 the
        // row STEEL,O2,T1,T2,T3 puts T2 in cell 2, the one for thickness 6.
        for (int k = 3; k <= core.fieldcount && k - 2 <= p.techs.capacity(); ++k) p.techs[k - 2] = field(k);
    }
    core.statusflag = 0;
}

// Needs the materials and PROCESS.DAT loaded. It ends with statusflag 0 once the chosen table's
// file exists, or 1 when nothing fits or the user cancels.
void setprocess() {
    core.statusflag = 0;
    core.qntext = msg(176, 27, "setprocess for material ") + core.DWG1.material + msg(176, 28, " Thickness ") + numtext(core.DWG1.thickness);
    qn(5);
    struct choice {
        std::string text, tech;
    };
    std::vector<choice> choices;
    std::string menu = msg(176, 29, "Select process%");
    std::string confirmation;
    const std::string material = uppertrimmed(core.DWG1.material);
    const float t = core.DWG1.thickness;
    for (int k = 1; k <= cfg.materialcount; ++k) {
        if (cfg.materialtable[k].name != material) continue;
        cfg.materialrow = static_cast<int16_t>(k);
        for (int r = 1; r <= cfg.processrowcount; ++r) {
            const processfilerecord& row = cfg.processrows[r];
            if (uppertrimmed(row.name) != material) continue;
            float p = 0;
            for (int j = 1; j <= cfg.processcolumns; ++j) {
                float c = cfg.processthicknesses[j];
                // A column may be up to 0.5 thinner than the drawing: thickness 10.4 still accepts
                // column 10, but 10.6 does not.
                if (c + 0.5f < t) continue;
                // Columns ascend, so once a candidate is nearer than the next column the row is
                // done. With columns 6, 10 and 12, thickness 8 skips 6, offers 10 and stops at 12,
                // since 2 is less than 4. With 10 and 10.5, thickness 10.4 offers both.
                if (p > 0 && std::fabs(t - p) < std::fabs(t - c)) break;
                float before = p;
                p = c;
                if (!(std::fabs(c - t) < (c - before) + 0.1f)) continue;
                const std::string& tech = row.techs[j];
                // An empty cell ends the search in this row; no thicker column is tried in its
                // place.
                if (tech.empty()) break;
                choice ch{row.prefix + " " + numtext(c) + msg(176, 30, " mm "), tech};
                menu += ch.text + " " + tech + "/";
                // Choices are stored in menu order, so the menu answer less one is the index.
                choices.push_back(ch);
                confirmation = core.DWG1.material + " " + numtext(c) + msg(176, 31, "mm ");
            }
        }
    }
    if (choices.empty()) {
        core.qntext = msg(176, 15, "Material ") + core.DWG1.material + msg(176, 32, " not found in PROCESS.DAT.") +
                 inttext(cfg.materialcount) + msg(176, 33, " Available");
        qn(7);
        core.statusflag = 1;
        return;
    }
    // The question comes back until the chosen table's file is found or the user cancels.
    for (;;) {
        core.qntext = menu;
        qn(9);
        // A popup dismissed without a choice is a cancel too, or the question would never end.
        if (core.cancelflag || uis.choicereg <= 0) {
            // The cancel is used up here and passed on as statusflag 1, so that it does not also
            // cancel a later step.
            core.cancelflag = 0;
            core.statusflag = 1;
            return;
        }
        if (uis.choicereg > 0 && uis.choicereg <= static_cast<int>(choices.size())) {
            const choice& ch = choices[static_cast<std::size_t>(uis.choicereg - 1)];
            cfg.chosenprocess = ch.text;
            cfg.chosentech = ch.tech;
            if (cfg.materialrow) cfg.materiallst = cfg.materialtable[cfg.materialrow].lstvalues;
            ui().messagebox(confirmation + msg(176, 34, " Process chosen ") + cfg.chosenprocess + msg(176, 35, " Table ") + cfg.chosentech, MB_OK);
        }
        // The cell text is the file's base name: T2 leads to T2DFILES\T2.LST under the data
        // folder.
        core.filenamereg = datafolder() + "T2DFILES\\" + cfg.chosentech + ".LST";
        checkfile();
        if (core.answerflag) return;
        ui().messagebox(core.filenamereg + msg(176, 36, " Missing "), 16);
    }
}

}  // namespace cnc
