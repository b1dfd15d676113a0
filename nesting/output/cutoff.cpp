// The plate cutoff: drawn on the plate, or written into its NC program as a rapid to the foot of
// the trim line and its bands cut upwards, the process on only where the cut runs through the
// plate; then the remnant of an outline plate recorded in the plate database or its CAM file.
#include "nesting/plates/trimline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "config/config.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "nesting/files/nestfiles.h"
#include "nesting/output/nestoutput.h"
#include "nesting/dialogs/platedb.h"
#include "paths/pipeline.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

bool inside(float x, float y, float c) {
    const float l = nest.nestinglength, w = nest.nestingwidth;
    return x >= c && x <= l - c && y >= c && y <= w - c;
}

}  // namespace

void cutoffprocesson(vector2 from, vector2 by) {
    const float c = nest.trimsettings.trimclearance, r = nest.trimsettings.minremnantwidth;
    const float l = nest.nestinglength, w = nest.nestingwidth;
    const vector2 to{from.x + by.x, from.y + by.y};
    if (inside(from.x, from.y, c) || inside(to.x, to.y, c)) processon();
    if (!inside(to.x, to.y, c)) {
        // The far tests hold X against the width and Y against the length.
        if (by.y > w - r && from.x > r && from.x < w - r) processon();
        if (by.x > l - r && from.y > r && from.y < l - r) processon();
    }
    if (std::fabs(by.y) > w - c) processon();
}

void cutoffprocessoff(vector2 at) {
    if (inside(at.x, at.y, nest.trimsettings.trimclearance)) return;
    processoff();
}

void setcutoffpen() {
    gio(16);
    gfx.pennumber = settings.pencolours[13];
    gio(7);
}

namespace {

// The current position of the cutoff: the NC point while writing, the pen while drawing.
vector2 cutoffposition(bool writing) { return writing ? nc.ncposition : core.penpos; }

// One cutoff move by `by`: written (a rapid while the process is off) or drawn.
void cutoffmove(vector2 by, bool writing) {
    if (writing) {
        straightmove(by, nc.processonnow == 0);
        return;
    }
    core.preg = by;
    core.LT = 1;
    plotncmove();
}

std::string fileline(vector2 a, vector2 b) {
    return "1," + numtext(a.x) + "," + numtext(a.y) + "," + numtext(b.x) + "," + numtext(b.y) + ",0,0,\"\",0,0,0,0,0\r\n";
}

// The trim line's segments as entity lines of the plate's own CAM file.
std::string trimfilelines() {
    std::string out;
    if (nest.platelastentity < 1) return out;
    const int16_t count = std::min(nest.curnest.ntrim, trimcapacity);
    auto segment = [&](vector2 a, vector2 b) {
        a = {a.x + nest.outlineoffset.x, a.y + nest.outlineoffset.y};
        b = {b.x + nest.outlineoffset.x, b.y + nest.outlineoffset.y};
        if (nest.outlineturned) {
            // Back into the file's own orientation: a quarter turn about the offset point.
            auto turn = [](vector2 p) {
                p.y -= nest.nestingwidth;
                return vector2{nest.outlineoffset.x - (p.y - nest.outlineoffset.y), nest.outlineoffset.y + (p.x - nest.outlineoffset.x)};
            };
            a = turn(a);
            b = turn(b);
        }
        out += fileline(a, b);
    };
    for (int16_t m = 1; m < count; ++m) {
        const float x = nest.curnest.trimx[static_cast<std::size_t>(m)], y = nest.curnest.trimy[static_cast<std::size_t>(m)];
        const float x2 = nest.curnest.trimx[static_cast<std::size_t>(m + 1)], y2 = nest.curnest.trimy[static_cast<std::size_t>(m + 1)];
        if (std::fabs(y2 - y) >= core.tolerance) segment({x, y}, {x, y2});
        if (std::fabs(x2 - x) >= core.tolerance) segment({x, y2}, {x2, y2});
    }
    return out;
}

// The plate file with the trim segments ahead of every "PATHS" line, written beside it and
// renamed into place; the plate file stays as it was unless the new one is complete.
bool rewriteplatefile() {
    std::string text;
    if (!readwholefile(nest.curnest.platename, text)) return false;
    const std::string segments = trimfilelines();
    std::string out;
    out.reserve(text.size() + 4 * segments.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::size_t next = end;
        if (next < text.size()) next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        if (std::string_view(text).substr(pos, end - pos).find("PATHS") != std::string_view::npos) out += segments;
        out.append(text, pos, next - pos);
        pos = next;
    }
    return writefileatomic(nest.curnest.platename, out);
}

// The remnant recorded: in the plate database, or as the trim line added to the plate file.
void updateremnant() {
    if (settings.platedbmode != 0) {
        drawingrecord kept = core.DWG1;
        if (nest.curplate >= 1 && static_cast<std::size_t>(nest.curplate) < nest.platedrawings.size())
            core.DWG1 = nest.platedrawings[static_cast<std::size_t>(nest.curplate)];
        core.DWG1.NLS = std::min<int16_t>(nest.platelastentity, core.DWG1.NLS);
        redimtables();
        buildremnantoutline();
        core.statusflag = 0;
        clearpaths();
        addremnantplate();
        core.DWG1 = std::move(kept);
        return;
    }
    if (!rewriteplatefile()) {
        core.qntext = msg(90, 9, "Cannot add the cutoff to ") + nest.curnest.platename;
        qn(7);
    }
}

// Offers the remnant update of an irregular plate once the cutoff is in the program.
void offerremnant() {
    if (nest.platesource == 2) {
        core.qntext = msg(90, 2, "Trim and update plate");
        uis.defaultanswer = 1;
        qn(8);
        if (core.answerflag == 1 && core.cancelflag == 0) updateremnant();
        return;
    }
    // The answer names a file beside the plate file: only its last name part is taken.
    const std::size_t slash = nest.curnest.platename.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : nest.curnest.platename.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? nest.curnest.platename : nest.curnest.platename.substr(slash + 1);
    base = base.substr(0, base.rfind('.'));
    core.qntext = msg(90, 3, "Add cutoff to");
    core.strreg = base;
    qn(10);
    if (core.cancelflag) return;
    std::string answer = core.qntext;
    const std::size_t cut = answer.find_last_of("/\\:");
    if (cut != std::string::npos) answer.erase(0, cut + 1);
    if (answer.empty() || answer == "." || answer == "..") return;
    const std::string name = folder + answer + ".CAM";
    if (fileexists(name)) {
        core.qntext = msg(22, 7, "File ") + name + msg(47, 6, " exists.  Overwrite");
        qn(8);
        if (core.answerflag != 1 || core.cancelflag) {
            core.cancelflag = 0;
            return;
        }
    }
    std::string upper = name, own = nest.curnest.platename;
    makeupper(upper);
    makeupper(own);
    if (upper != own) {
        std::string text;
        if (!readwholefile(nest.curnest.platename, text) || !writefileatomic(name, text)) {
            core.qntext = msg(90, 9, "Cannot add the cutoff to ") + name;
            qn(7);
            return;
        }
        nest.curnest.platename = name;
    }
    updateremnant();
}

}  // namespace

void trimplate() {
    const int16_t type = nest.trimsettings.trimtype;
    if (type == 0 || nest.curnest.ntrim < 2) return;
    const bool writing = nc.ncoutputactive != 0;
    // A drawing starts with the process off; a program keeps the state its switches wrote.
    if (!writing) nc.processonnow = 0;
    if (writing) {
        outputroom.cutoffadded = 0;
        core.qntext = msg(90, 1, "Add cutoff to NC");
        uis.defaultanswer = 1;
        if (!nc.batchoutput) qn(8);
        else core.answerflag = 1, core.cancelflag = 0;
        if (core.answerflag != 1 || core.cancelflag) {
            core.cancelflag = 0;
            // Only a plate taken from the stock has a record to make inactive.
            if (nest.irregular && nest.platesource == 2 && settings.platedbmode != 0) makeplateinactive();
            return;
        }
        outputroom.cutoffadded = 1;
    }
    loadtemplatefeed();
    const int16_t keptcad = core.cadmode;
    core.cadmode = 1;
    setcutoffpen();
    const int16_t count = nest.curnest.ntrim < trimcapacity ? nest.curnest.ntrim : trimcapacity;
    bool pastfirst = false;
    for (int16_t m = 1; m < count; ++m) {
        const float x = nest.curnest.trimx[static_cast<std::size_t>(m)], y = nest.curnest.trimy[static_cast<std::size_t>(m)];
        if (type == 2 && std::fabs(nest.nestinglength - x) < nest.trimsettings.minremnantwidth) break;
        if (!writing) {
            core.penpos = {x, y};
            core.LT = 5;
            plotncmove();
        } else if (m == 1) {
            core.preg = {x - nc.ncposition.x, y - nc.ncposition.y};
            rapidmove();
        } else {
            pastfirst = true;
        }
        const vector2 up{0, nest.curnest.trimy[static_cast<std::size_t>(m + 1)] - cutoffposition(writing).y};
        if (writing) {
            if (core.DWG1.pathcount > 0) pth.curpath = 1;
            if (type == 1) {
                cutoffprocesson(nc.ncposition, up);
                rapidon();
            } else {
                processon();
            }
        }
        cutoffmove(up, writing);
        if (type == 2) break;
        const vector2 step{nest.curnest.trimx[static_cast<std::size_t>(m + 1)] - cutoffposition(writing).x, 0};
        if (std::hypot(step.x, step.y) > 0.1f - core.tolerance) {
            if (writing) cutoffprocesson(nc.ncposition, step);
            cutoffmove(step, writing);
            if (writing) cutoffprocessoff(nc.ncposition);
        }
    }
    if (writing && type == 1 && pastfirst) rapidoff();
    core.cadmode = keptcad;
    if (!writing) return;
    processoff();
    // A cutoff the program did not take is no reason to record a remnant, nor a success.
    if (core.statusflag != 0) return;
    if (nest.irregular && !nc.batchoutput) offerremnant();
    core.cancelflag = 0;
    core.statusflag = 0;
}

bool cutinsidetrim(vector2& a, vector2& b) {
    const int16_t type = nest.trimsettings.trimtype;
    if (type == 0 || nest.curnest.ntrim < 1) return true;
    const int16_t count = nest.curnest.ntrim < trimcapacity ? nest.curnest.ntrim : trimcapacity;
    if (std::fabs(a.y - b.y) >= core.widetolerance) {
        if (type == 2) return !(b.x > nest.curnest.trimx[1]);
        for (int16_t m = 1; m <= count; ++m)
            if (a.x > nest.curnest.trimx[static_cast<std::size_t>(m)]) return false;
        return true;
    }
    if (type == 2) {
        if (b.x > nest.curnest.trimx[1]) b.x = nest.curnest.trimx[1];
        return true;
    }
    for (int16_t m = 1; m < count; ++m) {
        const float y0 = nest.curnest.trimy[static_cast<std::size_t>(m)], y1 = nest.curnest.trimy[static_cast<std::size_t>(m + 1)];
        if (b.y > y0 && b.y < y1) {
            if (b.x > nest.curnest.trimx[static_cast<std::size_t>(m)]) b.x = nest.curnest.trimx[static_cast<std::size_t>(m)];
            break;
        }
    }
    return true;
}

}  // namespace cnc
