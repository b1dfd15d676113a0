// Code templates: the placeholders of control-file code lines filled in just before they are
// written, block numbers, drill grouping and two-decimal number texts.
#include "nc/nc.h"

#include <cctype>
#include <cmath>

#include "bevel/bevelregisters.h"
#include "config/config.h"
#include "core/core.h"
#include "ui/ui.h"

namespace cnc {

namespace {

constexpr auto npos = std::string::npos;

bool has(const std::string& s, const char* w) { return s.find(w) != npos; }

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
        for (int guard = 0; at != npos && guard < 1000; ++guard) {
            while (text.compare(at + p.size(), p.size(), p) == 0) at += p.size();
            const std::size_t next = at + p.size();
            if (next < text.size() && std::isdigit(static_cast<unsigned char>(text[next]))) {
                if (p == "NN") {
                    width = text[next] - '0';
                    return at;
                }
                if (p != "TNN" && p != "/") {
                    at = text.find(p, at + 1);
                    continue;
                }
            }
            return at;
        }
        return npos;
    }

    // Puts the value in place of placeholder p; false when p is not in the rest of the line.
    bool substitute(const std::string& p, double x, valuekind kind, const std::string& ready = std::string()) {
        const int16_t t = currentcontrol;
        if (t == 11 && kind != textkind && std::fabs(x) < tolerance && !has(p, "A")) return false;
        int width = 0;
        const std::size_t at = find(p, width);
        if (at == npos) return false;
        std::string value;
        if (kind == wholekind) {
            const double w = std::trunc(x);
            value = width > 0 ? formatzeronum(cint16(w), static_cast<int16_t>(width)) : numberword(w);
        } else if (kind == realkind) {
            if (t == 46 && has(p, "AXX")) x = -x;
            realreg = x;
            if (t == 41) twodecimals();
            else realtostr(has(p, "B") ? 3 : decimalplaces);
            value = strreg;
        } else {
            value = ready;
        }
        value = dropleadingspace(value);
        if (hasletterprefix(t) && p.size() > 1 && p != "NN" && p != "XX" && p != "TT") {
            if (t != 11 || p[0] == 'A' || p[0] == 'T') {
                if (kind == realkind && value.find('.') == npos) value += ".";
                value = p.substr(0, 1) + value;
            }
        }
        const std::size_t end = at + p.size() + (width > 0 ? 1 : 0);
        text = text.substr(0, at) + value + text.substr(end);
        from = at + value.size();
        return true;
    }
};

float bevelvalue() { return ncwords.bevelangle; }

// ESSI function lines: a function number, "+" and "NN", or a function number alone.
void essiline(templateline& l) {
    std::string& s = l.text;
    const bool bevelon = bevelmode != 0;
    const std::size_t plus = s.find('+');
    const int n = static_cast<int>(val(s.substr(0, plus)));
    if (plus == npos) {
        if (bevelon && (n == 29 || n == 30 || n == 40) && s.find_first_not_of("0123456789 ") == npos) s.clear();
        return;
    }
    if (!has(s, "NN")) return;
    if (ncfunction == "START OF NEST" && !has(s, "129")) {
        l.substitute("NN", ncwords.neststart.x * 10, wholekind);
        l.substitute("NN", ncwords.neststart.y * 10, wholekind);
        return;
    }
    if (bevelon && (n == 29 || n == 30 || n == 38 || n == 40)) {
        s.clear();
        return;
    }
    double v;
    switch (n) {
    case 29: case 30: v = DWG1.kerf * 10; break;
    case 39: v = feedrate; break;
    case 40: v = DWG1.kerf * 10 + 0.001; break;
    case 120: v = bevelvalue() * 10 + 0.001; break;
    case 122: v = bevelvalue() * 10; break;
    case 121: case 123: v = 0; break;
    case 129: v = DWG1.thickness * 10 + 0.001; break;
    case 225: v = roundhalfeven(ncwords.textsize); break;
    case 226: {
        double a = ncwords.textangle * 180 / pi;
        for (int guard = 0; a < 0 && guard < 100; ++guard) a += 360;
        for (int guard = 0; a >= 360 && guard < 100; ++guard) a -= 360;
        v = roundhalfeven(a * 100);
        break;
    }
    default: return;
    }
    v = std::trunc(v);
    if (v < 0) {
        // The sign takes the place of the "+".
        const std::size_t nn = s.find("NN", plus);
        s = s.substr(0, plus) + numberword(v) + s.substr(nn + 2);
        return;
    }
    l.substitute("NN", v, wholekind);
}

// Dialect cases; true when the expansion ends with them.
bool dialectcases(templateline& l) {
    const int16_t t = currentcontrol;
    std::string& s = l.text;
    if (isessicodes(t)) essiline(l);
    if (isdrilldialect(t) && has(s, "TNN")) {
        const int16_t station = toolstation(ncwords.tool);
        l.substitute("TNN", t == 33 ? 20 - station : station, wholekind);
    }
    switch (t) {
    case 18:
        if (controlsettings.foammode && has(s, "AXX")) l.substitute("XX", std::trunc(bevelvalue()), wholekind);
        break;
    case 23:
        if (has(s, "LTT")) {
            const std::string label = processexists(currentprocess)
                                          ? std::string(1, static_cast<char>(processlabel[static_cast<std::size_t>(currentprocess)]))
                                          : std::string();
            l.substitute("TT", 0, textkind, "\"" + label + "\"");
            return true;
        }
        break;
    case 24:
        if (has(s, "DCXX")) {
            l.substitute("XX", ncwords.drilldiameter, realkind);
            return true;
        }
        break;
    case 27:
        if (has(s, "TNN")) {
            const std::size_t at = s.find("TNN", l.from);
            if (at != npos) {
                const std::string v = "T" + numberword(std::trunc(DWG1.thickness));
                s = s.substr(0, at) + v + s.substr(at + 3);
                l.from = at + v.size();
            }
        }
        break;
    case 29:
        if (has(s, "G00A")) {
            l.substitute("XX", -bevelvalue(), realkind);
            return true;
        }
        break;
    case 30:
        if (has(s, "Z")) {
            if (has(s, "FXX")) l.substitute("FXX", controlsettings.fabricatorvalues[1] == 0 ? 5000 : controlsettings.fabricatorvalues[1], realkind);
            if (has(s, "ZXX")) l.substitute("ZXX", currentz, realkind);
            if (has(s, "SNN")) l.substitute("SNN", ncwords.s, wholekind);
        }
        break;
    case 35:
        if (has(s, "M60") || has(s, "M61") || has(s, "M70") || has(s, "M71")) l.substitute("XX", bevelvalue(), realkind);
        break;
    case 40:
        if (has(s, "TRACE OFFSET")) {
            l.substitute("XX", (ncposition.x - ncorigin.x) / (ncfactor > 0 ? ncfactor : 1), realkind);
            l.substitute("XX", (ncposition.y - ncorigin.y) / (ncfactor > 0 ? ncfactor : 1), realkind);
        }
        break;
    case 44:
        if (has(s, "AL")) {
            l.substitute("XX", bevelvalue(), realkind);
            return true;
        }
        break;
    case 46:
        if (has(s, "AXX")) l.substitute("AXX", beveltilt * 180 / pi, realkind);
        if (has(s, "CXX")) l.substitute("CXX", currentbevelrotation * 180 / pi - 90, realkind);
        break;
    case 48:
        if (has(s, "A") && has(s, "XX")) {
            l.substitute("XX", beveltilt * 180 / pi, realkind);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void torchspacingline(templateline& l) {
    if (ncfunction != "TORCH SPACING" || !processexists(currentprocess)) return;
    const auto i = static_cast<std::size_t>(currentprocess);
    if (torchcount[i] <= 0 || torchspacing[i] <= tolerance) return;
    l.substitute("NN", torchcount[i], wholekind);
    double spacing = torchspacing[i];
    if (inchoutput) spacing /= (ncfactor > 0 ? ncfactor : 1);
    realreg = spacing;
    realtostr(2);
    l.substitute("XX", 0, textkind, strreg);
}

void filenameline(templateline& l) {
    std::string& s = l.text;
    if (!has(s, "FF") || has(s, "OFF")) return;
    std::string name = ncoutputfile;
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != npos) name.erase(0, slash + 1);
    std::string base = name;
    const std::size_t dot = base.rfind('.');
    if (dot != npos) base.erase(dot);
    if (generalcontroller && dot == npos && name.size() > 25) name.resize(25);
    const std::size_t ext = s.find("FFEXT", l.from);
    if (ext != npos) {
        s = s.substr(0, ext) + name + s.substr(ext + 5);
        l.from = ext + name.size();
        return;
    }
    const std::size_t ff = s.find("FF", l.from);
    if (ff == npos) return;
    s = s.substr(0, ff) + base + s.substr(ff + 2);
    l.from = ff + base.size();
}

// "@" variables; false when a number out of range ends the expansion.
bool variables(templateline& l) {
    std::string& s = l.text;
    const int limit = currentcontrol == 42 ? 130 : 100;
    const std::size_t start = l.from;
    for (int guard = 0; guard < 200; ++guard) {
        const std::size_t at = s.find('@', l.from);
        if (at == npos || at + 1 >= s.size()) break;
        std::size_t mark = npos;
        valuekind kind = realkind;
        for (std::size_t k = at + 1; k <= at + 6 && k + 1 < s.size(); ++k) {
            const std::string two = s.substr(k, 2);
            if (two == "NN" || two == "XX" || two == "TT") {
                mark = k;
                kind = two == "NN" ? wholekind : two == "XX" ? realkind : textkind;
                break;
            }
        }
        if (mark == npos) {
            l.from = at + 1;
            continue;
        }
        const double number = val(s.substr(at + 1, mark - at - 1));
        const int v = static_cast<int>(number);
        if (v < 1 || v > limit) {
            qntext = msg(177, 60, "Expression ") + s + msg(177, 61, " contains variable #") + strsingle(static_cast<float>(v)) +
                     msg(177, 62, " exceeds ") + strsingle(static_cast<float>(limit));
            qn(7);
            return false;
        }
        s.erase(at, mark - at);
        l.from = at;
        double value = 0;
        if (v < 100 || currentcontrol != 42) {
            feedcolumn = static_cast<int16_t>(v);
            feedvalue();
            value = realreg;
        }
        const std::string p = s.substr(at, 2);
        if (kind == textkind) l.substitute(p, 0, textkind, numberword(value));
        else l.substitute(p, value, kind);
    }
    (void)start;
    return true;
}

void addresswords(templateline& l) {
    std::string& s = l.text;
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string function = ncfunction;
    const std::string first = has(s, "NNNN") ? "NNNN" : has(s, "XXN") ? "XXN" : "XX";
    for (const std::string& p : {first, std::string("NN")}) {
        for (int guard = 0; guard < 200; ++guard) {
            const std::size_t at = s.find(p, l.from);
            if (at == npos || at < 1) break;
            std::size_t b = at;
            while (b > 0 && std::isupper(static_cast<unsigned char>(s[b - 1])) && b > l.from) --b;
            const std::string address = s.substr(b, at - b);
            if (address.empty()) {
                l.from = at + p.size();
                continue;
            }
            ncfunction = function;
            ncbeginnest(address, p == "NN" || p == "NNNN");
            std::string value = ncfunction;
            if (address == "O" && p == "NNNN" && value.size() < 4) value.insert(0, 4 - value.size(), '0');
            std::size_t length = p.size();
            // A digit after "NN" is the width of the zero-padded number.
            if (p == "NN" && at + 2 < s.size() && std::isdigit(static_cast<unsigned char>(s[at + 2]))) {
                const std::size_t width = static_cast<std::size_t>(s[at + 2] - '0');
                if (value.size() < width && value.find('-') == std::string::npos) value.insert(0, width - value.size(), '0');
                ++length;
            }
            s = s.substr(0, at) + value + s.substr(at + length);
            l.from = at + value.size();
        }
        l.from = 0;
    }
    ncfunction = function;
}

}  // namespace

void fillcodes() {
    const std::string function = ncfunction;
    templateline l{strreg2, 0};
    currenttool.values[6] = currentcontrol == 33 ? 0.0f : 1.0f;
    const bool ended = dialectcases(l);
    if (!ended) {
        l.from = 0;
        torchspacingline(l);
        l.from = 0;
        filenameline(l);
        const std::size_t afterfile = l.from;
        l.from = afterfile;
        if (variables(l) && !isessicodes(currentcontrol)) {
            if (currentcontrol == 37 && has(l.text, "ANN")) {
                l.from = 0;
                l.substitute("NN", gasaxecount, wholekind);
            } else {
                l.from = afterfile;
                addresswords(l);
            }
        }
    }
    strreg2 = l.text;
    ncfunction = function;
}

void twodecimals() {
    const double v = roundhalfeven(std::fabs(realreg) * 100);
    const double whole = std::floor(v / 100);
    const int cents = static_cast<int>(v - whole * 100);
    strreg = std::string(realreg < 0 && v > 0 ? "-" : "") + numberword(whole) + "." + static_cast<char>('0' + cents / 10) +
             static_cast<char>('0' + cents % 10);
}

void addblocknumber(std::string& line) {
    const int16_t t = currentcontrol;
    if (blocknumbermode != 2 || isessimotion(t)) return;
    if (!line.empty() && line[0] == '%') return;
    if (has(line, "<ESC>")) return;
    if (t == 7 && !line.empty() && line[0] == 'P' && !pa8000controller) return;
    const int step = blocknumberstep;
    const int start = blocknumberstart > 0 ? blocknumberstart : step;
    if (blocknumber == 0) {
        blocknumber = static_cast<int16_t>(std::min(32767, std::abs(start - step) + std::abs(step)));
    } else if (blocknumber < 32700) {
        blocknumber = static_cast<int16_t>(std::min(32767, blocknumber + step));
    }
    std::string number = numberword(blocknumber);
    if (t == 25) number = formatzeronum(blocknumber, 4);
    line = "N" + number + line;
}

int16_t toolstation(int16_t tool) {
    const int slots = toolslots > 0 ? toolslots : 9;
    int station = ((tool - 1) % slots + slots) % slots + 1;
    const int m = stationcount > 0 ? stationcount : 9;
    station = station % m;
    if (station == 0) station = m;
    return static_cast<int16_t>(station);
}

void drillgrouping() {
    qntext = msg(177, 70, "Drill grouping%Drill all Plate/Drill each part/Part groups/");
    qn(9);
    drillgroupcount = 0;
    if (cancelflag || choicereg <= 1) {
        drillgroupmode = 0;
        cancelflag = 0;
        return;
    }
    if (choicereg == 2) {
        drillgroupmode = -1;
        return;
    }
    const int parts = DWG1.partcount > 0 ? DWG1.partcount : 1;
    double previous = 0;
    double answer = parts;
    for (int group = 1; group < static_cast<int>(drillgrouplast.size()); ++group) {
        for (int guard = 0; guard < 100; ++guard) {
            qntext = msg(177, 71, " Drill to part ") + strsingle(static_cast<float>(group));
            realreg = answer;
            plainnumber = 1;
            qn(11);
            if (cancelflag) {
                drillgroupcount = 0;
                drillgroupmode = 0;
                return;
            }
            answer = std::min<double>(realreg, parts);
            if (answer > previous) break;
            qntext = msg(177, 72, "Numbers must increase");
            qn(7);
            answer = parts;
        }
        drillgrouplast[static_cast<std::size_t>(group)] = static_cast<float>(answer);
        drillgroupcount = static_cast<int16_t>(group);
        previous = answer;
        if (answer >= parts) break;
    }
    drillgroupmode = drillgroupcount;
}

}  // namespace cnc
