// Code templates: the placeholders of control-file code lines filled in just before they are
// written, block numbers, drill grouping and two-decimal number texts.
#include "config/controltraits.h"
#include "nc/nc.h"

#include <cctype>
#include <cmath>

#include "bevel/bevelregisters.h"
#include "config/config.h"
#include "core/core.h"
#include "ui/ui.h"
#include "bevel/bevelstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// With bevel cutting on, an ESSI bevel head carries no kerf code: the kerf function lines (29,
// 30 and 40 alone; 29, 30, 38 and 40 with their value) write nothing.
bool essikerfemptied(const std::string& s) {
    // Without bevel cutting the kerf lines are kept, so this test comes before any parsing.
    if (bevel.bevelmode == 0) return false;
    const std::size_t plus = s.find('+');
    const int n = static_cast<int>(val(std::string_view(s).substr(0, plus == std::string::npos ? s.size() : plus)));
    // Anything besides digits and spaces keeps the line, whatever number val reads from its start.
    // 38 is missing from this list because it is emptied only in the form with a value.
    if (plus == std::string::npos) return (n == 29 || n == 30 || n == 40) && !s.empty() && s.find_first_not_of("0123456789 ") == std::string::npos;
    // A line with a fixed value instead of "NN", such as "29+5", is kept.
    return s.find("NN") != std::string::npos && (n == 29 || n == 30 || n == 38 || n == 40);
}

namespace {

constexpr auto templatesnpos = std::string::npos;

bool templateshas(const std::string& s, const char* w) { return s.find(w) != templatesnpos; }

// Tells substitute how to form the value: wholekind cuts the number to an integer, realkind
// formats it with the decimals of the dialect, textkind ignores the number and takes the text
// handed in as `ready`.
enum valuekind { wholekind = 0, realkind = 1, textkind = 2 };

// One template line being expanded. Text before `from` has been substituted already and is
// never searched again, so a value that happens to hold a placeholder stays as it is.
struct templateline {
    std::string text;
    std::size_t from = 0;

    // Finds placeholder p at or after `from`, following the rules for repeated runs and the
    // width digit of "NN"; npos when there is none. `width` is set for "NN" with a digit.
    std::size_t find(const std::string& p, int& width) const {
        width = 0;
        std::size_t at = text.find(p, from);
        // In a run of adjacent copies the last one is taken: "XXXX" with p "XX" matches at offset
        // 2, not 0. The guard bounds the number of rejected matches.
        for (int guard = 0; at != templatesnpos && guard < 1000; ++guard) {
            while (text.compare(at + p.size(), p.size(), p) == 0) at += p.size();
            const std::size_t next = at + p.size();
            if (next < text.size() && std::isdigit(static_cast<unsigned char>(text[next]))) {
                // For "NN" a following digit is a width, so "NN4" returns width 4.
                if (p == "NN") {
                    width = text[next] - '0';
                    return at;
                }
                // For other placeholders a following digit means the match belongs to a different
                // word, and the search goes on one character later. "TNN" and "/" are accepted
                // with the digit, which then stays in the line.
                if (p != "TNN" && p != "/") {
                    at = text.find(p, at + 1);
                    continue;
                }
            }
            return at;
        }
        return templatesnpos;
    }

    // Puts the value in place of placeholder p; false when p is not in the rest of the line.
    bool substitute(const std::string& p, double x, valuekind kind, const std::string& ready = std::string()) {
        const int16_t t = settings.currentcontrol;
        // On dialects that skip zeros, a numeric value near 0 leaves the placeholder in the line
        // and returns false, as if it had not been found. Placeholders containing "A" are exempt,
        // so a zero there is still written.
        if (skipszerovalues(t) && kind != textkind && std::fabs(x) < core.tolerance && !templateshas(p, "A")) return false;
        int width = 0;
        const std::size_t at = find(p, width);
        if (at == templatesnpos) return false;
        std::string value;
        if (kind == wholekind) {
            const double w = std::trunc(x);
            // Truncation drops the fraction, 12.9 gives 12. Width 0 means no padding, so for "NN0"
            // the digit stays behind the value: 7 becomes "70".
            value = width > 0 ? formatzeronum(cint16(w), static_cast<int16_t>(width)) : numberword(w);
        } else if (kind == realkind) {
            if (negatesaxx(t) && templateshas(p, "AXX")) x = -x;
            // The number converters take their input from core.realreg and leave the text in
            // core.strreg, so a caller that needs either register after substitute has to set it
            // again.
            core.realreg = x;
            if (writestwodecimals(t)) twodecimals();
            else realtostr(templateshas(p, "B") ? 3 : settings.decimalplaces);
            value = core.strreg;
        } else {
            value = ready;
        }
        value = dropleadingspace(value);
        // The placeholder includes its address letter, which the replacement would swallow; these
        // dialects get it back. "AXX" with 12.5 becomes "A12.5", and a real without a decimal
        // point gets one, "A12.". With prefixesonlyat just the letters A and T are put back.
        if (hasletterprefix(t) && p.size() > 1 && p != "NN" && p != "XX" && p != "TT") {
            if (!prefixesonlyat(t) || p[0] == 'A' || p[0] == 'T') {
                if (kind == realkind && value.find('.') == templatesnpos) value += ".";
                value = p.substr(0, 1) + value;
            }
        }
        // A width digit is part of the placeholder and goes with it; otherwise "NN4" would leave a
        // stray 4 behind the number.
        const std::size_t end = at + p.size() + (width > 0 ? 1 : 0);
        text = text.substr(0, at) + value + text.substr(end);
        from = at + value.size();
        return true;
    }
};

float bevelvalue() { return nc.ncwords.bevelangle; }

// The bevel definition of the path being written (its head values 1 to 4), null without one.
const float* beveldefinition() {
    // Two steps lead to the definition: the path's own row holds the number of the definition row
    // in values[8], and that row counts only when its values[1] reaches the tolerance. The result
    // points into the drawing's table, so use it before the table changes.
    if (pth.curpath < 1 || !core.DWG1.bevels.valid(pth.curpath)) return nullptr;
    const int row = static_cast<int>(core.DWG1.bevels[pth.curpath].values[8]);
    if (row < 1 || !core.DWG1.bevels.valid(row) || core.DWG1.bevels[row].values[1] < core.tolerance) return nullptr;
    return core.DWG1.bevels[row].values;
}

// ESSI function lines: a function number, "+" and "NN", or a function number alone.
void essiline(templateline& l) {
    std::string& s = l.text;
    const std::size_t plus = s.find('+');
    // With no "+" in the line, substr takes the whole text, so both line forms get their function
    // number here.
    const int n = static_cast<int>(val(s.substr(0, plus)));
    if (plus == templatesnpos) {
        if (essikerfemptied(s)) s.clear();
        return;
    }
    if (!templateshas(s, "NN")) return;
    // The two "NN" of a nest start take x and then y, both times ten: (12.5, 40) writes 125 and
    // 400. The second call finds the second "NN" because the first moved `from` past its value.
    // Lines containing 129 go on to the thickness case below.
    if (nc.ncfunction == "START OF NEST" && !templateshas(s, "129")) {
        l.substitute("NN", nc.ncwords.neststart.x * 10, wholekind);
        l.substitute("NN", nc.ncwords.neststart.y * 10, wholekind);
        return;
    }
    if (essikerfemptied(s)) {
        s.clear();
        return;
    }
    double v;
    switch (n) {
    case 29: case 30: v = core.DWG1.kerf * 10; break;
    case 39: v = nc.feedrate; break;
    // The added 0.001 makes up for a product that lands just under a whole number before the
    // truncation below: 11.9999 alone would be cut to 11, 12.0009 gives 12.
    case 40: v = core.DWG1.kerf * 10 + 0.001; break;
    case 120: case 121: case 122: case 123: {
        // A definition pairs each head's angle with its height: 120 angle and 121 height of the
        // top head (values 2 and 4), 122 angle and 123 height of the bottom head (values 3 and
        // 7); a head whose angle is 0 writes 0 for both.
        const float* definition = beveldefinition();
        if (definition) {
            // Indexed by n - 120, with offsets from 0 while the comment above counts from 1:
            // function 121 reads offset 3, the fourth value, and 123 reads offset 6, the seventh.
            static constexpr int slot[4] = {1, 3, 2, 6};
            const float angle = definition[n <= 121 ? 1 : 2];
            // The angle decides for its height too: with a bottom angle of 0, function 123 writes
            // 0 even when the definition holds a height.
            v = std::fabs(angle) > core.tolerance ? definition[slot[n - 120]] * 10 : 0;
        } else if (n == 120) v = bevelvalue() * 10 + 0.001;
        else if (n == 122) v = (cfg.negatedhead ? -1 : 1) * bevelvalue() * 10;
        else v = 0;
        break;
    }
    case 129: v = core.DWG1.thickness * 10 + 0.001; break;
    case 225: v = roundhalfeven(nc.ncwords.textsize); break;
    case 226: {
        // The text angle is kept in radians. It is brought into one turn and written in hundredths
        // of a degree, so 45.5 degrees becomes 4550 and -90 degrees becomes 27000.
        double a = nc.ncwords.textangle * 180 / core.pi;
        for (int guard = 0; a < 0 && guard < 100; ++guard) a += 360;
        for (int guard = 0; a >= 360 && guard < 100; ++guard) a -= 360;
        v = roundhalfeven(a * 100);
        break;
    }
    // Other function numbers keep their "NN" here.
    default: return;
    }
    v = std::trunc(v);
    // With a negated head and no definition, "122+NN" at 30 degrees gives -300 and the line
    // becomes "122-300"; plain substitution would have written "+-".
    if (v < 0) {
        // The sign takes the place of the "+".
        const std::size_t nn = s.find("NN", plus);
        s = s.substr(0, plus) + numberword(v) + s.substr(nn + 2);
        return;
    }
    l.substitute("NN", v, wholekind);
}

std::string fixed(double v, int16_t places) {
    // Overwrites core.realreg and core.strreg, like the other number texts; a pending value in
    // either has to be read before this call.
    core.realreg = v;
    realtostr(places);
    return dropleadingspace(core.strreg);
}

// The label of the path being written.
std::string pathlabel() {
    // Both the path count and the table are checked, so a line written outside a path gets an
    // empty label.
    if (pth.curpath >= 1 && pth.curpath <= core.DWG1.pathcount && core.DWG1.paths.valid(pth.curpath)) return core.DWG1.paths[pth.curpath].label;
    return std::string();
}

std::string layername() {
    if (nc.layerrow >= 1 && nc.layerrow <= nc.dxflayercount) return nc.dxflayertable[static_cast<std::size_t>(nc.layerrow)].name;
    return std::string();
}

// Feed-table look-up of the first point process with `size` as the thickness; the current
// process, thickness, kerf and part feed are kept.
struct toollookup {
    float feed = 0, kerf = 0, h = 0;
};
// getfeedrate works on shared registers, so the look-up swaps in its own process and thickness,
// copies the results out and puts the old values back. cfg.pointvalue is not among those put back.
toollookup lookuptool(float size) {
    const int16_t process = nc.currentprocess;
    const float thickness = core.DWG1.thickness, kerf = core.DWG1.kerf, feed = cfg.currentfeed;
    // Without a process of class 0 the loop changes nothing and the look-up runs with the current
    // process.
    for (int p = 1; p <= nc.processcount; ++p)
        if (nc.processclass[static_cast<std::size_t>(p)] == 0) {
            nc.currentprocess = static_cast<int16_t>(p);
            break;
        }
    core.DWG1.thickness = size;
    // Cleared first, so that a feed or point value from an earlier look-up cannot pass for a
    // result of this one.
    cfg.currentfeed = 0;
    cfg.pointvalue = 0;
    getfeedrate();
    // The results must be copied before the restoring lines below, which overwrite the registers
    // they come from.
    const toollookup found{cfg.currentfeed, core.DWG1.kerf, cfg.pointvalue};
    nc.currentprocess = process;
    core.DWG1.thickness = thickness;
    core.DWG1.kerf = kerf;
    cfg.currentfeed = feed;
    return found;
}

void fabricatordefaults() {
    auto& f = nc.controlsettings.fabricatorvalues;
    // A negative entry in either place switches off both defaults; otherwise an entry near 0 is
    // filled and a positive one is kept.
    if (f[3] >= 0 && f[4] >= 0) {
        if (f[3] < core.tolerance) f[3] = 14.29f;
        if (f[4] < core.tolerance) f[4] = 10;
    }
}

// Replaces every `p` of the line from `from` on by `value`.
void replaceall(templateline& l, const std::string& p, const std::string& value) {
    for (int guard = 0; guard < 100; ++guard) {
        const std::size_t at = l.text.find(p, l.from);
        if (at == templatesnpos) break;
        l.text = l.text.substr(0, at) + value + l.text.substr(at + p.size());
        // Going on behind the inserted value keeps a replacement that contains `p` from being
        // replaced again.
        l.from = at + value.size();
    }
    // Later substitutions start at the beginning of the line again, so they also search the values
    // inserted here.
    l.from = 0;
}

// A real of the tool words: three decimals in inch output, else two.
void toolreal(templateline& l, const char* p, double v) {
    // Starting from the front lets the tool words stand in any order in the control file's line.
    l.from = 0;
    std::string text = fixed(v, settings.inchoutput ? 3 : 2);
    if (text.find('.') == templatesnpos) text += ".";
    // Passing the number as finished text gets around the zero skipping in substitute, so a zero
    // is written as a real here. toolwhole passes a number and does follow that rule.
    if (templateshas(l.text.substr(l.from), p)) l.substitute(p, 0, textkind, text);
}
void toolwhole(templateline& l, const char* p, double v) {
    l.from = 0;
    if (templateshas(l.text.substr(l.from), p)) l.substitute(p, v, wholekind);
}

// The first non-zero number after a "T" in the START code of the current process.
int16_t starttoolnumber() {
    if (!processexists(nc.currentprocess)) return 0;
    const std::string& code = nc.startcode[static_cast<std::size_t>(nc.currentprocess)];
    // A "T" inside a word or a "T0" reads as 0 and the search goes on: "T0 M6 T12" gives 12.
    // Without a valid process or a non-zero number the result is 0.
    for (std::size_t at = code.find('T'); at != templatesnpos; at = code.find('T', at + 1)) {
        const int16_t n = cint16(val(std::string_view(code).substr(at + 1)));
        if (n != 0) return n;
    }
    return 0;
}

// The drill diameter of a plain hole: twice the table radius when the drill and tap table
// lists the hole on its layer.
float holediametertext() {
    const float d = nc.ncwords.drilldiameter;
    for (int i = 1; i <= cfg.tapcount && nc.layerrow > 0; ++i) {
        const taprecord& e = cfg.taptable[i];
        // A drawn diameter of 10.205 on a layer whose table radius is 5.1 is written as 10.2,
        // since the two differ by less than 0.01. The first matching row wins.
        if (e.dxflayer == nc.layerrow && std::fabs(2 * e.holeradius - d) < 0.01f) return 2 * e.holeradius;
    }
    return d;
}

// Head rotation in degrees as the controller counts it.
double rotationangle() {
    // A stored rotation of pi gives 180 - 90 = 90 degrees. With the BC head and a zero of 90 it
    // gives -(180 - 90) = -90, and a negated head turns that back to 90.
    double a = nc.currentbevelrotation * 180 / core.pi - 90;
    if (cfg.bcheadcontroller) a = -(nc.currentbevelrotation * 180 / core.pi - cfg.bcheadzero);
    if (cfg.negatedhead) a = -a;
    return a;
}

// The drill or tap tool of the hole being written, from the hole kind of its layer.
void drilltaptool(templateline& l) {
    const drillform f = traitsof(settings.currentcontrol).drill;
    auto& v = nc.currenttool.values;
    auto& fab = nc.controlsettings.fabricatorvalues;
    // The values live in nc.currenttool and outlast this call, so the previous tool's numbers are
    // cleared before the branches below fill in just some of them.
    for (int k = 1; k <= 5; ++k) v[static_cast<std::size_t>(k)] = 0;
    v[6] = f == drillform::fabricator ? 8.0f : 0.0f;
    const std::string label = pathlabel();
    nc.boredepth = 0;
    // "BORE" is tried first because it also matches inside "COUNTERBORE 12", where the number
    // follows directly and gives 12. Trying "COUNTER" first would read from "BORE 12". The word is
    // sought in an upper-case copy, the number is read from the label itself.
    for (const char* word : {"BORE", "COUNTER"}) {
        const std::size_t at = uppertext(label).find(word);
        if (at != templatesnpos) {
            nc.boredepth = static_cast<float>(val(std::string_view(label).substr(at + std::char_traits<char>::length(word))));
            break;
        }
    }
    const bool tap = nc.holekind == 2;
    std::string text;
    auto plainvalues = [&](float diameter) {
        const toollookup found = lookuptool(diameter);
        // For the remaining forms the feed is treated as a cutting speed and turned into
        // revolutions: feed 30 and diameter 10 give 30 * 1000 / (pi * 10) = 954.9, cut to 954. A
        // diameter of 0 leaves the entry at 0 instead of dividing by it.
        if (f == drillform::fabricator) v[1] = found.feed;
        else if (f == drillform::fanucfabricator) v[2] = found.kerf;
        else if (diameter > core.tolerance) v[1] = static_cast<float>(std::trunc(found.feed * 1000 / (core.pi * diameter)));
        if (f == drillform::fanucfabricator) v[3] = found.feed / 1000;
        else v[2] = found.kerf;
        if (f == drillform::atlas) v[6] = found.h;
        else if (f == drillform::fabricator || f == drillform::fanucfabricator) v[6] = found.h + 7;
    };
    if (nc.holekind == 0) {
        plainvalues(nc.ncwords.drilldiameter);
        text = fixed(nc.ncwords.drilldiameter, 3) + " " + label;
        if (f != drillform::fanucfabricator) {
            fabricatordefaults();
            // Added to the plate thickness as extra depth further down: 10 for a plain hole, 17
            // for one from the tap table. The fanucfabricator form keeps its own setting instead.
            fab[1] = 10;
        }
    } else {
        // findtap gets the drawn diameter through cfg.holediameter and answers in cfg.tapfound and
        // cfg.foundtap.
        cfg.holediameter = nc.ncwords.drilldiameter;
        findtap();
        if (!tap) {
            if (!cfg.tapfound) {
                ui().messagebox(msg(177, 93, "Drill diameter ") + fixed(nc.ncwords.drilldiameter, 3) +
                                    msg(177, 94, " not found in tap table ") + layername(),
                                MB_OK);
            } else {
                // From here on the table's drill size replaces the drawn diameter, also for words
                // that read ncwords later. When the table has no match, the message appears and
                // the drawn diameter is used.
                nc.ncwords.drilldiameter = cfg.foundtap.drillsize;
            }
            if (f == drillform::kinetic) {
                replaceall(l, "TXX", "T" + cfg.foundtap.drilltext);
                replaceall(l, "DXX", "D" + cfg.foundtap.drilltext);
            } else {
                plainvalues(nc.ncwords.drilldiameter);
            }
            text = "DRILL " + (cfg.foundtap.drilltext.empty() ? fixed(nc.ncwords.drilldiameter, 3) : cfg.foundtap.drilltext);
            if (f == drillform::atlas) fabricatordefaults();
        } else {
            if (cfg.tapfound) {
                const float feed = lookuptool(cfg.holediameter).feed;
                const float pitch = cfg.foundtap.pitch;
                // Feed divided by pitch gives the revolutions: feed 500 at pitch 1.25 is 500 * 0.8
                // = 400. An unset pitch gives 0 rather than a division by zero.
                const float per = pitch > core.tolerance ? 1 / pitch : 0;
                if (f == drillform::fabricator) {
                    v[1] = feed;
                    v[2] = feed * per;
                } else if (f == drillform::fanucfabricator) {
                    v[2] = feed;
                    v[3] = feed * per;
                } else if (f != drillform::kinetic) {
                    v[1] = feed;
                    v[2] = pitch;
                }
                v[6] = f == drillform::fabricator ? 8.0f : f == drillform::atlas ? 1.0f : 0.0f;
            }
            text = !cfg.foundtap.taptext.empty() && cfg.tapfound
                       ? "TAP " + cfg.foundtap.taptext
                       : "TAP " + msg(177, 95, "Pitch ") + fixed(cfg.foundtap.pitch, 3) + " " + layername();
            if (f == drillform::kinetic) replaceall(l, "TXX", "T " + cfg.foundtap.taptext);
        }
        if (f != drillform::fanucfabricator) fab[1] = 17;
    }
    if (!cfg.feedtext.empty()) text += "  " + cfg.feedtext;
    float depth = 0;
    if (f != drillform::kinetic) {
        if (f == drillform::fanucfabricator) {
            v[3] = 0.2f;
            if (fab[1] < core.tolerance) fab[1] = 22;
            // A bore depth from the label takes precedence; otherwise the tool goes through the
            // plate, for thickness 20 and the default extra of 22 to 42.
            depth = nc.boredepth > 0 ? nc.boredepth : core.DWG1.thickness + fab[1];
            v[4] = tap ? 84.0f : 82.0f;
        } else {
            // With thickness 20 and the extra of 17, a drilled hole goes to 37 and a tapped one to
            // 32.
            v[3] = (nc.boredepth > 0 ? nc.boredepth : core.DWG1.thickness + fab[1]) - (tap ? 5.0f : 0.0f);
            v[4] = f == drillform::atlas && tap ? 3.0f : 0.0f;
        }
        const int slots = cfg.toolslots > 0 ? cfg.toolslots : 9;
        // Tool numbers wrap into 1..slots. The second modulo keeps the result positive for tool
        // numbers below 1: with 9 slots tool 10 gives 1 and tool 0 gives 9.
        int station = ((nc.ncwords.tool - 1) % slots + slots) % slots + 1;
        if (f == drillform::fabricator && fab[2] == 0) station += 10;
        if (f == drillform::fanucfabricator) station = 20 - station;
        if (fab[2] == 2) station += 60;
        const int m = nc.stationcount > 0 ? nc.stationcount : 9;
        // The offsets above are applied before this wrap. Tool 3 of a fabricator with 9 slots and
        // 9 stations becomes 13 and then station 4; a remainder of 0 stands for the last station.
        station %= m;
        if (station <= 0) station += m;
        text = "( STATION #" + numberword(station) + " " + text + " )";
        nc.currenttool.station = static_cast<int16_t>(station);
        // Descriptions are filed by tool number, not by station, and a number outside the table is
        // not filed.
        if (nc.ncwords.tool >= 1 && nc.ncwords.tool <= tooldescriptioncapacity)
            nc.tooldescriptions[static_cast<std::size_t>(nc.ncwords.tool)] = text;
    }
    nc.currenttool.description = text;
    nc.tooltext = text;
    // The atlas and fanucfabricator forms fill their words in this same line. For the fabricator
    // the values stay in nc.currenttool until dialectcases meets the G55 line, and the kinetic
    // words have been replaced above.
    if (f == drillform::atlas) {
        if (templateshas(l.text, "ANN")) toolwhole(l, "ANN", v[1]);
        else toolreal(l, "AXX", v[1]);
        toolreal(l, "BXX", v[2]);
        toolreal(l, "CXX", v[3]);
        toolwhole(l, "ENN", v[4]);
        toolwhole(l, "GNN", v[6]);
        toolwhole(l, "FNN", v[5]);
    } else if (f == drillform::fanucfabricator) {
        toolreal(l, "BXX", v[2]);
        toolreal(l, "CXX", v[3]);
        toolreal(l, "DXX", depth);
        toolreal(l, "EXX", 0);
        toolreal(l, "HXX", 0);
        toolwhole(l, "FNN", v[6]);
        toolwhole(l, "JNN", v[4]);
    }
}

// Head angle of the bevel head, degrees.
double headangle() {
    // The limit applies to the bevel value before the sign and head zero are worked in, so the
    // result can lie outside it: 50 is held to 45, negated to -45, and a head zero of 10 makes it
    // -55.
    const double limit = cfg.maxbeveltilt > core.tolerance ? cfg.maxbeveltilt : 45;
    double a = std::max(-limit, std::min(limit, static_cast<double>(bevelvalue())));
    // The three conditions are alternatives: two of them together still turn the sign once, not
    // twice.
    if (negatesheadangle(settings.currentcontrol) || cfg.negatedhead || nc.controlsettings.bevelswitches[3] != 0) a = -a;
    if (cfg.bcheadcontroller) a -= cfg.bcheadzero;
    return a;
}

// Writes the head angle into "XX" (or `p`), with "LXX" the plate thickness where the dialect
// wants it.
void headanglewords(templateline& l, const char* p) {
    // Filling the angle moves `from` behind it, so an "LXX" is then found only if it follows the
    // angle in the line. Its value is at least 20, so a plate of 12 writes 20.
    l.substitute(p, headangle(), realkind);
    if (!writesheadanglealone(settings.currentcontrol) && !cfg.bcheadcontroller && templateshas(l.text, "LXX"))
        l.substitute("LXX", std::max(20.0f, core.DWG1.thickness), realkind);
}

// "T" tool station with the reload of the tool changer.
void stationword33(templateline& l) {
    const int16_t tool = nc.ncwords.tool;
    const int slots = cfg.toolslots > 0 ? cfg.toolslots : 9;
    const int station = ((tool - 1) % slots + slots) % slots + 1;
    const int m = nc.stationcount > 0 ? nc.stationcount : 9;
    const int16_t group = static_cast<int16_t>(tool / m);
    // A reload is due when the tool lies beyond the first set and its group differs from the last
    // one loaded. With 9 stations tool 12 is group 1 and asks for a reload, tool 13 does not, and
    // tool 18 starts group 2.
    if (tool > m && tool != nc.lasttool && group != nc.reloadedgroup) {
        // The extra lines are passed to substncvars through uis.strreg2, which belongs to the
        // caller's line, so its text is put aside and restored afterwards.
        const std::string kept = uis.strreg2;
        for (const char* line : {"T0", "M0", "(*** RELOAD TOOL CHANGER)"}) {
            uis.strreg2 = line;
            substncvars();
        }
        uis.strreg2 = kept;
        nc.reloadedgroup = group;
    }
    nc.lasttool = tool;
    const int fab2 = static_cast<int>(nc.controlsettings.fabricatorvalues[2]);
    // Station 3 is written as 17 for the fanucfabricator or setting 1, as 63 for setting 2 and
    // otherwise as 13.
    const int n = traitsof(settings.currentcontrol).drill == drillform::fanucfabricator || fab2 == 1 ? 20 - station : fab2 == 2 ? station + 60 : station + 10;
    // Replacing "NN" and not "TNN" leaves the "T" standing in the line.
    l.substitute("NN", n, wholekind);
}

// The feed prompt; false when it was cancelled.
bool askfeed() {
    core.qntext = msg(177, 96, "Enter feedrate ");
    // The register carries the current feed into the prompt and the answer back. On cancel
    // nc.feedrate keeps its old value.
    core.realreg = nc.feedrate;
    qn(11);
    if (core.cancelflag) return false;
    nc.feedrate = static_cast<float>(core.realreg);
    return true;
}

// Dialect cases; true when the expansion ends with them.
bool dialectcases(templateline& l) {
    // Handles what one dialect writes differently. A result of true makes fillcodes skip the
    // general passes for file names, "@" variables and address words; false lets them fill what is
    // left.
    const int16_t t = settings.currentcontrol;
    std::string& s = l.text;
    if (isessicodes(t)) {
        // The bevel feed has to be worked out before essiline, which writes nc.feedrate for
        // function 39.
        if (s.size() > 2 && s.compare(0, 2, "39") == 0 && bevelheadson() && processclassof(nc.currentprocess) >= 3 && processclassof(nc.currentprocess) <= 7) {
            calcbevelfeed();
            if (nc.feedrate < core.tolerance && templateshas(s, "NN") && !askfeed()) {
                // Without a feed the bevel cannot be cut: the program is dropped.
                cancelncoutput();
                core.statusflag = 1;
                s.clear();
                return true;
            }
        }
        essiline(l);
    }
    switch (traitsof(t).templates) {
    case templateform::fabricator:
        if (templateshas(s, "TNN")) {
            stationword33(l);
            // The station word moved `from` forward; both resets give the next step the whole line
            // again.
            l.from = 0;
            drilltaptool(l);
            l.from = 0;
        }
        if (nc.holekind == 2 && templateshas(s, "10197")) replaceall(l, "10197", "10199");
        if (templateshas(s, "G55") && templateshas(s, "A4")) {
            // Values 1 to 3 were left by drilltaptool at the tool line, so that line has to come
            // before the G55 line.
            const auto& v = nc.currenttool.values;
            const bool tap = nc.holekind == 2;
            // The address words themselves are the placeholders. Each search begins behind the
            // previous value, so A40 to A46 are filled when they stand in rising order in the
            // line.
            l.substitute("A40", v[1], realkind);
            l.substitute("A41", std::trunc(v[2]), wholekind);
            l.substitute("A42", 73, wholekind);
            l.substitute("A43", std::trunc(v[6]), wholekind);
            l.substitute("A44", v[3], realkind);
            l.substitute("A45", tap ? 0 : 0.5, realkind);
            l.substitute("A46", tap ? 0 : 5, realkind);
        }
        break;
    case templateform::foam:
        // Replacing "XX" alone keeps the "A" of the line.
        if (nc.controlsettings.foammode && templateshas(s, "AXX")) l.substitute("XX", std::trunc(bevelvalue()), wholekind);
        break;
    case templateform::atlas:
        if (templateshas(s, "TNN")) l.substitute("TNN", toolstation(nc.ncwords.tool), wholekind);
        if (templateshas(s, "G32C")) l.substitute("CXX", nc.ncwords.textangle * 180 / core.pi, realkind);
        if (templateshas(s, "LTT")) {
            // The label is a single character written in quotes, so "LTT" for label A becomes
            // L"A". Without a valid process the quotes stay empty.
            const std::string label = processexists(nc.currentprocess)
                                          ? std::string(1, static_cast<char>(nc.processlabel[static_cast<std::size_t>(nc.currentprocess)]))
                                          : std::string();
            l.substitute("TT", 0, textkind, "\"" + label + "\"");
            return true;
        }
        // G32C is left out because its angle was filled above and it carries no drill words.
        if ((templateshas(s, "G32") && !templateshas(s, "G32C")) || templateshas(s, "G82")) {
            l.from = 0;
            drilltaptool(l);
            return true;
        }
        if (templateshas(s, "G41HNN") || (cfg.g42toolvariant && templateshas(s, "G42") && templateshas(s, "HNN"))) {
            l.substitute("HNN", starttoolnumber(), wholekind);
            return true;
        }
        // The drill and tap words of this dialect never use D: "DXX" is the head angle.
        if (templateshas(s, "DXX")) headanglewords(l, "DXX");
        break;
    case templateform::fichep:
        if (templateshas(s, "DCXX")) {
            l.substitute("XX", nc.ncwords.drilldiameter, realkind);
            return true;
        }
        break;
    case templateform::thicknesstool:
        if (templateshas(s, "TNN")) {
            const std::size_t at = s.find("TNN", l.from);
            if (at != templatesnpos) {
                // The "T" is written here directly and does not depend on the prefix rule in
                // substitute; a thickness of 12.7 gives T12.
                const std::string v = "T" + numberword(std::trunc(core.DWG1.thickness));
                s = s.substr(0, at) + v + s.substr(at + 3);
                l.from = at + v.size();
            }
        }
        break;
    case templateform::tiltrapid:
        if (templateshas(s, "G00A")) {
            l.substitute("XX", -bevelvalue(), realkind);
            return true;
        }
        break;
    case templateform::router:
        if (templateshas(s, "Z")) {
            // A speed setting of 0 falls back to 5000. The words F, Z and S are filled in this
            // order, each searched behind the one before.
            if (templateshas(s, "FXX")) l.substitute("FXX", nc.controlsettings.fabricatorvalues[1] == 0 ? 5000 : nc.controlsettings.fabricatorvalues[1], realkind);
            if (templateshas(s, "ZXX")) l.substitute("ZXX", nc.currentz, realkind);
            if (templateshas(s, "SNN")) l.substitute("SNN", nc.ncwords.s, wholekind);
        }
        break;
    case templateform::fanucfabricator:
        if (templateshas(s, "TNN")) stationword33(l);
        if (templateshas(s, "G65")) {
            l.from = 0;
            drilltaptool(l);
            return true;
        }
        break;
    case templateform::headbevel:
        if (templateshas(s, "M60") || templateshas(s, "M61") || templateshas(s, "M70") || templateshas(s, "M71")) l.substitute("XX", bevelvalue(), realkind);
        break;
    case templateform::traceoffset:
        if (templateshas(s, "TRACE OFFSET")) {
            // The first "XX" takes x and the second y, as distances from the program origin in
            // output units. A factor that is not positive counts as 1, which avoids a division by
            // zero.
            l.substitute("XX", (nc.ncposition.x - nc.ncorigin.x) / (settings.ncfactor > 0 ? settings.ncfactor : 1), realkind);
            l.substitute("XX", (nc.ncposition.y - nc.ncorigin.y) / (settings.ncfactor > 0 ? settings.ncfactor : 1), realkind);
        }
        break;
    case templateform::kinetic:
        if (templateshas(s, "TXX") || templateshas(s, "DXX")) {
            // Drilled holes share one spelling, so a "TXX" in the control file works as "DXX" for
            // hole kinds 0 and 1. Taps keep "TXX".
            if (nc.holekind == 0 || nc.holekind == 1) replaceall(l, "TXX", "DXX");
            if (nc.holekind == 0 && templateshas(s, "DXX")) {
                const float diameter = holediametertext();
                l.substitute("DXX", diameter, realkind);
                // Set again because substitute used the register for its own number; twodecimals
                // reads it for the tool description.
                core.realreg = diameter;
                twodecimals();
                nc.tooltext = nc.currenttool.description = "DRILL " + core.strreg;
            } else {
                drilltaptool(l);
            }
            l.from = 0;
        }
        if (cfg.bcheadcontroller) {
            if (templateshas(s, "BXX")) headanglewords(l, "BXX");
            if (templateshas(s, "CXX")) l.substitute("CXX", rotationangle(), realkind);
        }
        break;
    case templateform::altilt:
        if (templateshas(s, "AL")) {
            headanglewords(l, "XX");
            return true;
        }
        break;
    case templateform::headangle:
        if (templateshas(s, "AXX")) headanglewords(l, "AXX");
        // The rotation word may stand before the tilt word, so the search starts over.
        l.from = 0;
        if (templateshas(s, "CXX")) l.substitute("CXX", rotationangle(), realkind);
        break;
    case templateform::tiltcode:
        // Two spellings are accepted: "XX", or the configured tilt code followed by "00", which is
        // then replaced as a whole. The empty check keeps an unset code from matching any "00" in
        // the line.
        if (templateshas(s, "A") && (templateshas(s, "XX") || (!nc.controlsettings.beveltiltcode.empty() && templateshas(s, (nc.controlsettings.beveltiltcode + "00").c_str())))) {
            if (templateshas(s, "XX")) headanglewords(l, "XX");
            else l.substitute(nc.controlsettings.beveltiltcode + "00", headangle(), realkind);
            return true;
        }
        break;
    case templateform::none:
        break;
    }
    return false;
}

void torchspacingline(templateline& l) {
    // Count and spacing are filled for a known process with both values set; otherwise the
    // placeholders stay for the later passes.
    if (nc.ncfunction != "TORCH SPACING" || !processexists(nc.currentprocess)) return;
    const auto i = static_cast<std::size_t>(nc.currentprocess);
    if (nc.torchcount[i] <= 0 || nc.torchspacing[i] <= core.tolerance) return;
    l.substitute("NN", nc.torchcount[i], wholekind);
    double spacing = nc.torchspacing[i];
    // The spacing is converted for inch output here because realtostr just formats the number it
    // is given.
    if (settings.inchoutput) spacing /= (settings.ncfactor > 0 ? settings.ncfactor : 1);
    core.realreg = spacing;
    realtostr(2);
    l.substitute("XX", 0, textkind, core.strreg);
}

void filenameline(templateline& l) {
    std::string& s = l.text;
    // Words such as "OFF" contain "FF", so a line with one is left alone entirely.
    if (!templateshas(s, "FF") || templateshas(s, "OFF")) return;
    std::string name = nc.ncoutputfile;
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != templatesnpos) name.erase(0, slash + 1);
    std::string base = name;
    const std::size_t dot = base.rfind('.');
    if (dot != templatesnpos) base.erase(dot);
    // The length limit touches the form with extension, and only when the name has none; the plain
    // "FF" form writes the uncut base name.
    if (settings.generalcontroller && dot == templatesnpos && name.size() > 25) name.resize(25);
    // "FFEXT" begins with "FF" and must be tried first. For an output file part7.cnc it writes
    // "part7.cnc", while "FF" writes "part7".
    const std::size_t ext = s.find("FFEXT", l.from);
    if (ext != templatesnpos) {
        s = s.substr(0, ext) + name + s.substr(ext + 5);
        l.from = ext + name.size();
        return;
    }
    const std::size_t ff = s.find("FF", l.from);
    if (ff == templatesnpos) return;
    s = s.substr(0, ff) + base + s.substr(ff + 2);
    // Leaves `from` behind the name, so the "@" search does not look into it.
    l.from = ff + base.size();
}

// "@" variables; false when a number out of range ends the expansion.
bool variables(templateline& l) {
    std::string& s = l.text;
    const int limit = writeslstprogram(settings.currentcontrol) ? 130 : 100;
    const std::size_t start = l.from;
    for (int guard = 0; guard < 200; ++guard) {
        const std::size_t at = s.find('@', l.from);
        if (at == templatesnpos || at + 1 >= s.size()) break;
        std::size_t mark = templatesnpos;
        valuekind kind = realkind;
        // The variable number ends at the first "NN", "XX" or "TT" within six characters of the
        // "@". An "@" without such a mark is plain text and is stepped over.
        for (std::size_t k = at + 1; k <= at + 6 && k + 1 < s.size(); ++k) {
            const std::string two = s.substr(k, 2);
            if (two == "NN" || two == "XX" || two == "TT") {
                mark = k;
                kind = two == "NN" ? wholekind : two == "XX" ? realkind : textkind;
                break;
            }
        }
        if (mark == templatesnpos) {
            l.from = at + 1;
            continue;
        }
        const double number = val(s.substr(at + 1, mark - at - 1));
        const int v = static_cast<int>(number);
        // The user is told and the line keeps its current text; false makes fillcodes skip the
        // address words as well.
        if (v < 1 || v > limit) {
            core.qntext = msg(177, 60, "Expression ") + s + msg(177, 61, " contains variable #") + strsingle(static_cast<float>(v)) +
                     msg(177, 62, " exceeds ") + strsingle(static_cast<float>(limit));
            qn(7);
            return false;
        }
        const bool counter = writeslstprogram(settings.currentcontrol) && v >= 120 && v <= 124;
        if (counter) {
            const std::string material = uppertext(core.DWG1.material);
            // Least thickness for which the counters apply: 2 for stainless, 8 for mild steel, 3
            // for other materials. On a thinner plate they return to their starting values and the
            // expansion ends with the "@" still in the line.
            const float least = templateshas(material, "STAIN") ? 2.0f : templateshas(material, "MILD") ? 8.0f : 3.0f;
            if (core.DWG1.thickness < least) {
                nc.lstcounters = {1, 10, 100, 100, 100};
                return false;
            }
        }
        // Dropping the "@" and the number leaves a bare placeholder at `at`: "F@12XX" becomes
        // "FXX" and then receives the value of variable 12. As the "@" is gone, the loop moves on
        // even when substitute declines a zero.
        s.erase(at, mark - at);
        l.from = at;
        double value = 0;
        std::string text;
        if (counter) {
            value = nc.lstcounters[static_cast<std::size_t>(v - 120)];
            text = numberword(value);
        } else if (v >= 100 && v <= 125) {
            lstparameter(static_cast<int16_t>(v));
            text = core.strreg;
            value = val(text);
        } else {
            cfg.feedcolumn = static_cast<int16_t>(v);
            feedvalue();
            value = core.realreg;
            text = numberword(value);
        }
        const std::string p = s.substr(at, 2);
        if (kind == textkind) l.substitute(p, 0, textkind, text);
        else l.substitute(p, value, kind);
    }
    (void)start;
    return true;
}

// "PXX" of the piece-time control file: the piece time in thousandths of a second, asked once
// per run; the text before the "P" moves behind the value. True when the line was handled.
bool piecetimeline(templateline& l) {
    std::string& s = l.text;
    const std::size_t at = s.find("PXX");
    if (at == templatesnpos) return false;
    if (!nc.piecetimeasked) {
        core.qntext = msg(177, 97, "Piece time (seconds)");
        core.realreg = nc.piecetime;
        qn(11);
        // A cancelled prompt leaves "PXX" in the line and the asked flag unset, so the next such
        // line asks again.
        if (core.cancelflag) return true;
        nc.piecetime = static_cast<float>(core.realreg);
        nc.piecetimeasked = 1;
    }
    // With 1.5 seconds, "N10 PXX" becomes "P1500N10 ".
    s = "P" + numberword(std::trunc(nc.piecetime * 1000.0)) + s.substr(0, at) + s.substr(at + 3);
    return true;
}

void addresswords(templateline& l) {
    std::string& s = l.text;
    // The letter search below recognises capitals only, so the whole line is raised first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string function = nc.ncfunction;
    // The longer spellings are tested first because "XXN" contains "XX" and "NNNN" contains "NN".
    // One of the three is chosen for the line, and "NN" follows in a second round.
    const std::string first = templateshas(s, "NNNN") ? "NNNN" : templateshas(s, "XXN") ? "XXN" : "XX";
    for (const std::string& p : {first, std::string("NN")}) {
        for (int guard = 0; guard < 200; ++guard) {
            const std::size_t at = s.find(p, l.from);
            if (at == templatesnpos || at < 1) break;
            // Walks back over the capitals before the placeholder to collect its address, but not
            // past `from`, so letters of a value already inserted are not taken in.
            std::size_t b = at;
            while (b > 0 && std::isupper(static_cast<unsigned char>(s[b - 1])) && b > l.from) --b;
            const std::string address = s.substr(b, at - b);
            if (address.empty()) {
                l.from = at + p.size();
                continue;
            }
            // nc.ncfunction is both the question's context and the place of the answer:
            // ncbeginnest leaves the value there, so the real function name is put back before
            // each word and again at the end.
            nc.ncfunction = function;
            ncbeginnest(address, p == "NN" || p == "NNNN");
            std::string value = nc.ncfunction;
            // A program number is filled up to four digits, 12 becomes O0012.
            if (address == "O" && p == "NNNN" && value.size() < 4) value.insert(0, 4 - value.size(), '0');
            std::size_t length = p.size();
            // A digit after "NN" is the width of the zero-padded number.
            if (p == "NN" && at + 2 < s.size() && std::isdigit(static_cast<unsigned char>(s[at + 2]))) {
                const std::size_t width = static_cast<std::size_t>(s[at + 2] - '0');
                // "NN4" with 25 gives 0025. Negative numbers are not padded, since the zeros would
                // land before the sign.
                if (value.size() < width && value.find('-') == std::string::npos) value.insert(0, width - value.size(), '0');
                ++length;
            }
            s = s.substr(0, at) + value + s.substr(at + length);
            l.from = at + value.size();
        }
        l.from = 0;
    }
    nc.ncfunction = function;
}

}  // namespace

// Expands the line in uis.strreg2 in place. The dialect's own cases run first and may finish it;
// then come torch spacing, file name, "@" variables and, except for ESSI, gas axes, piece time, V
// variables and address words. The order matters because the address pass takes any "XX" or "NN"
// with letters before it.
void fillcodes() {
    const std::string function = nc.ncfunction;
    templateline l{uis.strreg2, 0};
    // Set anew for each line; drilltaptool overwrites it when it handles the same line.
    nc.currenttool.values[6] = traitsof(settings.currentcontrol).drill == drillform::fanucfabricator ? 0.0f : 1.0f;
    const bool ended = dialectcases(l);
    if (!ended) {
        l.from = 0;
        torchspacingline(l);
        l.from = 0;
        filenameline(l);
        const std::size_t afterfile = l.from;
        l.from = afterfile;
        // A failed "@" variable ends the expansion here.
        if (variables(l) && !isessicodes(settings.currentcontrol)) {
            if (countsgasaxes(settings.currentcontrol) && templateshas(l.text, "ANN")) {
                l.from = 0;
                l.substitute("NN", nc.gasaxecount, wholekind);
            } else if (!(cfg.piecetimefile && piecetimeline(l))) {
                if (hasvvariables(settings.currentcontrol) && nc.variableentity != 0) {
                    const std::string& t = l.text;
                    if (templateshas(t, "V1") || templateshas(t, "V2") || templateshas(t, "V3") || templateshas(t, "V10")) {
                        // Both searches start from the same place, so number and value may stand
                        // in either order. The remaining placeholders go to the address pass.
                        l.from = afterfile;
                        l.substitute("XX", 0, textkind, fixed(nc.ventityvalue, 1));
                        l.from = afterfile;
                        l.substitute("NN", nc.variableentity, wholekind);
                    }
                }
                l.from = afterfile;
                addresswords(l);
            }
        }
    }
    uis.strreg2 = l.text;
    // Restored for the caller, because the passes above use the name as a work register.
    nc.ncfunction = function;
}

void twodecimals() {
    // Works on the rounded count of hundredths: 3.456 becomes 346 and "3.46". The sign is added
    // only if something is left after rounding, so -0.004 gives "0.00" and not "-0.00".
    const double v = roundhalfeven(std::fabs(core.realreg) * 100);
    const double whole = std::floor(v / 100);
    const int cents = static_cast<int>(v - whole * 100);
    core.strreg = std::string(core.realreg < 0 && v > 0 ? "-" : "") + numberword(whole) + "." + static_cast<char>('0' + cents / 10) +
             static_cast<char>('0' + cents % 10);
}

void addblocknumber(std::string& line) {
    const int16_t t = settings.currentcontrol;
    // Numbers are written in mode 2 alone. The exits below also leave the counter as it is, so
    // unnumbered lines make no gap.
    if (settings.blocknumbermode != 2 || isessimotion(t)) return;
    if (!line.empty() && line[0] == '%') return;
    if (templateshas(line, "<ESC>")) return;
    if (leavesplinesunnumbered(t) && !line.empty() && line[0] == 'P' && !settings.pa8000controller) return;
    const int step = settings.blocknumberstep;
    const int start = cfg.blocknumberstart > 0 ? cfg.blocknumberstart : step;
    if (nc.blocknumber == 0) {
        // A counter of 0 marks the first block. Start 100 with step 10 gives 90 + 10 = 100; with
        // no start set, the first number is the step itself.
        nc.blocknumber = static_cast<int16_t>(std::min(32767, std::abs(start - step) + std::abs(step)));
    } else if (nc.blocknumber < 32700) {
        // The counter is 16 bits wide. From 32700 on it stands still and following blocks repeat
        // the number; the minimum covers a large step just below that.
        nc.blocknumber = static_cast<int16_t>(std::min(32767, nc.blocknumber + step));
    }
    std::string number = numberword(nc.blocknumber);
    if (hasdynapathwords(t)) number = formatzeronum(nc.blocknumber, 4);
    line = "N" + number + line;
}

int16_t toolstation(int16_t tool) {
    const int slots = cfg.toolslots > 0 ? cfg.toolslots : 9;
    // Same wrapping as in drilltaptool, without the offsets of the forms: with 20 slots and 9
    // stations tool 12 gives station 3 and tool 18 gives station 9.
    int station = ((tool - 1) % slots + slots) % slots + 1;
    const int m = nc.stationcount > 0 ? nc.stationcount : 9;
    station = station % m;
    if (station == 0) station = m;
    return static_cast<int16_t>(station);
}

void drillgrouping() {
    core.qntext = msg(177, 70, "Drill grouping%Drill all Plate/Drill each part/Part groups/");
    qn(9);
    nc.drillgroupcount = 0;
    if (core.cancelflag || uis.choicereg <= 1) {
        nc.drillgroupmode = 0;
        // Cancelling this menu counts as drilling the whole plate, so the flag is cleared and the
        // output goes on. A cancel in the number prompts below leaves it set.
        core.cancelflag = 0;
        return;
    }
    if (uis.choicereg == 2) {
        // The mode is 0 for the whole plate, -1 for each part, and otherwise the number of groups.
        nc.drillgroupmode = -1;
        return;
    }
    const int parts = core.DWG1.partcount > 0 ? core.DWG1.partcount : 1;
    double previous = 0;
    double answer = parts;
    for (int group = 1; group < static_cast<int>(nc.drillgrouplast.size()); ++group) {
        for (int guard = 0; guard < 100; ++guard) {
            core.qntext = msg(177, 71, " Drill to part ") + strsingle(static_cast<float>(group));
            core.realreg = answer;
            uis.plainnumber = 1;
            qn(11);
            if (core.cancelflag) {
                nc.drillgroupcount = 0;
                nc.drillgroupmode = 0;
                return;
            }
            // An answer beyond the last part is held to the part count, which also ends the
            // questions.
            answer = std::min<double>(core.realreg, parts);
            // Each entry is the last part of its group, so it must exceed the one before. For 10
            // parts the answers 4, 7 and 10 make the groups 1-4, 5-7 and 8-10, and mode 3.
            if (answer > previous) break;
            core.qntext = msg(177, 72, "Numbers must increase");
            qn(7);
            answer = parts;
        }
        nc.drillgrouplast[static_cast<std::size_t>(group)] = static_cast<float>(answer);
        nc.drillgroupcount = static_cast<int16_t>(group);
        previous = answer;
        if (answer >= parts) break;
    }
    nc.drillgroupmode = nc.drillgroupcount;
}

void loadtemplatefeed() {
    if (!takestemplatefeed(settings.currentcontrol)) return;
    // feedvalue takes its column and index from cfg and answers in core.realreg. This can run in
    // the middle of other work, so all three are kept and put back around the call.
    const double keptreal = core.realreg;
    const int16_t keptcolumn = cfg.feedcolumn, keptindex = cfg.loopindex;
    cfg.feedcolumn = 9;
    cfg.loopindex = 0;
    feedvalue();
    nc.templatefeed = cint16(core.realreg);
    cfg.feedcolumn = keptcolumn;
    cfg.loopindex = keptindex;
    core.realreg = keptreal;
}

}  // namespace cnc
