// Text marking by controllers that print a text themselves: the program hands over the string
// and the start point, moves the head by an estimate of the text's length and switches the
// process off. A plain comment serves the other controllers.
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

void putline(const std::string& text) {
    uis.strreg2 = text;
    ncoutputstep(4);
}

std::size_t current() { return static_cast<std::size_t>(processexists(nc.currentprocess) ? nc.currentprocess : 0); }

// The text of the current text entity, made safe for a line: it can neither close the quotes
// or brackets it stands in nor carry control characters.
std::string markedtext() {
    if (core.NL < 1 || core.NL > core.DWG1.NLS || !core.DWG1.entities.valid(core.NL)) return {};
    std::string out;
    for (char c : core.DWG1.entities[core.NL].text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"') continue;
        out += c == '(' ? '[' : c == ')' ? ']' : c == '<' ? '[' : c == '>' ? ']' : c;
    }
    return ncvalue(out);
}

// Length of the entity's text in bytes of the ANSI code page.
float textbytes() {
    if (core.NL < 1 || core.NL > core.DWG1.NLS || !core.DWG1.entities.valid(core.NL)) return 0;
    return static_cast<float>(ansilength(core.DWG1.entities[core.NL].text));
}

// The text angle in whole degrees.
int16_t wholedegrees() { return cint16(nc.ncwords.textangle * 180.0 / core.pi + core.tolerance); }

// The move by (dx, dy) turned by the text angle.
void alongtext(float dx, float dy) {
    const double a = nc.ncwords.textangle;
    core.preg = {static_cast<float>(dx * std::cos(a) - dy * std::sin(a)), static_cast<float>(dx * std::sin(a) + dy * std::cos(a))};
}

std::string processtextname() { return processexists(nc.currentprocess) ? nc.processname[current()] : std::string(); }

}  // namespace

void writecommenttext() {
    if (core.strreg.empty()) return;
    const std::string text = core.strreg;
    writencfunction("COMMENT ON");
    putline(text);
    writencfunction("COMMENT OFF");
}

void marktextlaser() {
    const std::size_t p = current();
    nc.processtextwritten[p] = 0;
    if (!nc.textheadset) {
        core.realreg = wholedegrees();
        twodecimals();
        putline("G00 Ca=" + core.strreg);
        nc.textheadset = 1;
    }
    putline("V.E.TEXTFORMAT = \"1,27,1\"");
    putline("V.E.TEXT1 = \"" + markedtext() + "\"");
    putline("M94F12000");
    if (p != 0 && !nc.oncode[p].empty()) putline(nc.oncode[p]);
    alongtext(22.7f * textbytes(), 0);
    emitlinearmove();
    nc.processtextwritten[p] = 1;
    writencfunction(processtextname() + " OFF");
    putline("M93");
    nc.textheadset = 0;
}

void marktextalternate() {
    const std::size_t p = current();
    if (p != 0 && !nc.oncode[p].empty()) putline(nc.oncode[p]);
    nc.processtextwritten[p] = 0;
    if (!nc.textheadset) {
        const std::string raw = core.NL >= 1 && core.NL <= core.DWG1.NLS && core.DWG1.entities.valid(core.NL) ? core.DWG1.entities[core.NL].text : std::string();
        int angle = wholedegrees();
        if (raw.find('#') != std::string::npos) angle -= 45;
        if (angle > 180 && angle < 360) angle -= 360;
        putline("G00C" + numberword(angle));
        nc.textheadset = 1;
    }
    putline("(>20+0 +1+0<" + markedtext() + ")");
    putline("O11 S1");
    putline("W11 s1");
    putline("O11 s0");
    alongtext(20 * textbytes() + 100, 0);
    nc.motionnumber = 0;
    emitrapid();
    nc.processtextwritten[p] = 1;
    for (const char* line : {"O8 S1", "G00 X2.0", "O8 s0", "G00C0"}) putline(line);
    writencfunction(processtextname() + " OFF");
    nc.textheadset = 0;
}

void marktextessi() {
    const std::size_t p = current();
    nc.processtextwritten[p] = 0;
    const vector2 kept = nc.ncposition;
    alongtext(-60, 16);
    emitlinearmove();
    writencfunction("COMMENT ON");
    putline("&J&J" + markedtext() + ">20<");
    writencfunction("COMMENT OFF");
    for (const char* line : {"251", "86", "88"}) putline(line);
    alongtext(60, 0);
    emitrapid();
    if (p != 0 && !nc.oncode[p].empty()) putline(nc.oncode[p]);
    const float length = 30 * textbytes();
    alongtext(length, 0);
    emitrapid();
    nc.processtextwritten[p] = 1;
    writencfunction(processtextname() + " OFF");
    putline("86");
    alongtext(-length, -16);
    emitlinearmove();
    core.realreg = std::hypot(nc.ncposition.x - kept.x, nc.ncposition.y - kept.y);
}

}  // namespace cnc
