// The program reader: an NC program into the line store, an NC program of a nest drawn move
// by move into the plot state store, and a CAM part file (old or sectioned) drawn the same way.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/controltraits.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotfile.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "ncread/ncreadtools.h"
#include "nctools/ncprogram.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

bool readprogramcontains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// The longest block kept: an interpreter's positions in a block are 16-bit and none reads a
// block of more than ncblocklimit characters, so a longer line is kept cut and refused as too
// long where it is interpreted; the rest of it is passed over, never held.
constexpr std::size_t ncstoredblock = 32000;
// A part file's record is a CAM line: it may hold long texts, up to the CAM reader's limit.
constexpr std::size_t partrecordlimit = camlinelimit;

// One line of input file 1 up to its line feed, carriage returns dropped, at most `limit`
// characters kept (`cut` set when more stood there); false at the end.
bool nextline(std::string& line, bool& cut, std::size_t limit = ncstoredblock) {
    line.clear();
    cut = false;
    std::FILE* f = nctools.ncprogramfile;
    if (!f) return false;
    int c = getc_unlocked(f);
    if (c == EOF) return false;
    // Characters gather in a small buffer and join the line a stretch at a time.
    char stretch[512];
    std::size_t held = 0;
    for (; c != EOF && c != '\n'; c = getc_unlocked(f)) {
        if (c == '\r') continue;
        if (line.size() + held < limit) {
            stretch[held++] = static_cast<char>(c);
            if (held == sizeof stretch) {
                line.append(stretch, held);
                held = 0;
            }
            continue;
        }
        cut = true;
        // The rest of the line is passed over a block of the file at a time.
        char buf[65536];
        for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) {
            const void* lf = std::memchr(buf, '\n', got);
            if (!lf) continue;
            const std::size_t after = got - static_cast<std::size_t>(static_cast<const char*>(lf) - buf) - 1;
            std::fseek(f, -static_cast<long>(after), SEEK_CUR);
            break;
        }
        break;
    }
    line.append(stretch, held);
    return true;
}

// A part file's line, its records taken whole up to the CAM reader's limit.
bool nextline(std::string& line) {
    bool cut = false;
    const bool read = nextline(line, cut, partrecordlimit);
    // Beyond the limit a record is no record of any save: nothing of it is drawn.
    if (cut) line.clear();
    return read;
}

// Lines of the open file from where it stands, the file put back where it was.
int32_t countlines() {
    std::FILE* f = nctools.ncprogramfile;
    if (!f) return 0;
    const long at = std::ftell(f);
    int32_t lines = 0;
    int last = '\n';
    char buf[65536];
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) {
        lines += static_cast<int32_t>(std::count(buf, buf + got, '\n'));
        last = buf[got - 1];
        if (lines > linestorelimit) break;
    }
    if (last != '\n') ++lines;
    std::fseek(f, at, SEEK_SET);
    return lines;
}

void closefile() {
    if (nctools.ncprogramfile) std::fclose(nctools.ncprogramfile);
    nctools.ncprogramfile = nullptr;
}

// A line longer than any block is said so; its first characters stand for it in the store.
void cutblock(int32_t line) {
    core.qntext = msg(15, 6, "Line ") + inttext(line) + msg(87, 20, " cut to its first") + strwhole(static_cast<int32_t>(ncstoredblock)) +
                  msg(87, 21, " characters");
    qn(5);
}

struct reader {
    int32_t NL = 0;
    float keptrotation = 0;   // plot rotation angle, remembered while a nest is held
    int16_t keptrotationon = 0;
    vector2 pen, last;        // the reader's own pen position and last point
    vector2 recordend;        // end of the last part-file record, for the gap test
    bool firstrecord = true;
};

void nextslot(reader& r) {
    ++r.NL;
    nctools.linereg = nctools.lineptr + r.NL;
}

// The move through the plotter with the reader's pen and the remembered rotation; the global
// pen and last point are put back afterwards.
void drawmove(reader& r) {
    const vector2 keptpen = core.penpos, keptlast = nctools.lastpos;
    core.penpos = r.pen;
    nctools.lastpos = r.last;
    gfx.rotationon = r.keptrotationon;
    plotmove();
    gfx.rotationon = 0;
    r.pen = core.penpos;
    r.last = nctools.lastpos;
    core.penpos = keptpen;
    nctools.lastpos = keptlast;
}

void headertest(const std::string& line) {
    const int16_t t = settings.currentcontrol;
    int16_t& state = nctools.commentstate;
    if (iscmreader(t)) {
        if (readprogramcontains(line, "L3")) state = 1;
        else if (readprogramcontains(line, "L4")) state = 2;
    } else if (readscommentcodes(t)) {
        std::string trimmed = line;
        trimspaces(trimmed);
        if (trimmed == "3") state = 1;
        else if (trimmed == "4") state = 0;
    } else {
        if (readprogramcontains(line, "(") || readprogramcontains(line, "{")) state = 1;
        else if (readprogramcontains(line, "&") && writessections(t)) state = 1;
        else if (!hasbraceblocks(t)) state = 0;
        if (readprogramcontains(line, ")") || readprogramcontains(line, "}") || (readprogramcontains(line, "{") && readprogramcontains(line, "}"))) state = 2;
    }
    if (state != 0) {
        core.qntext = line;
        readncheader();
        core.qntext = line;
        if (state == 2) state = 0;
    }
}

void nestline(reader& r, const std::string& line) {
    core.qntext = line;
    core.statusflag = 0;
    interp(4);
    if (core.statusflag) {
        core.statusflag = 0;
        return;
    }
    setmovepen();
    if (nc.movekind != 0) {
        nextslot(r);
        if (!core.nestmode) neststor(1, nctools.linereg);
        drawmove(r);
        return;
    }
    const int16_t c = processrowclass(ncread.ncr.selprocess, 0);
    if (core.nestmode || (c != 0 && c != 8)) return;
    const int16_t current = nc.currentprocess, selected = ncread.ncr.selprocess;
    neststor(2, nctools.linereg);
    if (nc.currentprocess == 0 && ncread.ncr.selprocess == 0) {
        nc.currentprocess = current;
        ncread.ncr.selprocess = selected;
        if (nctools.linereg != 0) neststor(1, nctools.linereg);
    }
    nc.currentprocess = current;
    ncread.ncr.selprocess = selected;
    nctools.lastpos = core.penpos;
}

float number(int k) {
    const double v = k <= core.fieldcount ? val(core.fieldlist[static_cast<std::size_t>(k)]) : 0.0;
    return std::isfinite(v) && std::fabs(v) < 1e30 ? static_cast<float>(v) : 0.0f;
}

void readentityrecord(reader& r, const std::string& line) {
    core.qntext = line;
    uis.delimiter = ",";
    analyse();
    // The kind is checked as read: a number such as 9e9 has no int to become.
    const float first = number(1);
    if (first != 1 && first != 2 && first != -2) return;
    const int kind = static_cast<int>(first);
    if (settings.speciallayers && core.fieldcount >= 14) {
        const std::string& layer = core.fieldlist[14];
        if (layer == "BENDS" || layer == "DATA") return;
    }
    const vector2 s{number(2), number(3)}, e{number(4), number(5)}, c{number(6), number(7)};
    std::string text = core.fieldcount >= 14 ? core.fieldlist[14] : std::string();
    trimspaces(text);
    nctools.entitytext = text;
    nctools.entityvalue = number(15);
    if (r.firstrecord) {
        r.last = r.recordend = s;
        r.firstrecord = false;
    }
    if (std::fabs(s.x - r.recordend.x) + std::fabs(s.y - r.recordend.y) > 100 * core.tolerance) {
        const int16_t process = nc.currentprocess, side = ncread.modals[5];
        ncread.ncr.selprocess = nc.currentprocess;
        nc.currentprocess = 0;
        ncread.modals[5] = 0;
        nc.movekind = 2;
        core.preg = {s.x - r.recordend.x, s.y - r.recordend.y};
        setmovepen();
        nextslot(r);
        neststor(1, nctools.linereg);
        drawmove(r);
        nc.currentprocess = process;
        ncread.modals[5] = side;
    }
    core.preg = {e.x - s.x, e.y - s.y};
    if (kind != 1) {
        core.qreg = {c.x - s.x, c.y - s.y};
        core.ic = static_cast<int16_t>(kind == 2 ? 1 : -1);
        nc.movekind = 5;
    } else {
        nc.movekind = 2;
    }
    nc.currentprocess = 1;
    ncread.ncr.selprocess = 1;
    nextslot(r);
    ncread.modals[5] = 0;
    neststor(1, nctools.linereg);
    r.recordend = e;
    setmovepen();
    drawmove(r);
}

void kerfrecord(const std::string& line) {
    if (readprogramcontains(line, "BLOCKS")) return;
    core.qntext = line;
    uis.delimiter = ",";
    analyse();
    const float k = number(1);
    if (core.fieldcount < 1 || k < -1 || k > 1) return;
    const int16_t p = core.fieldcount >= 2 ? cint16(number(2)) : 0;
    if (core.fieldcount >= 3) nc.feedrate = number(3);
    const int16_t c = processrowclass(p, 0);
    if (c <= 1 || c == 8) return;
    const int16_t side = cint16(k);
    for (int32_t slot = nctools.lineptr + 1; slot <= nctools.linereg; ++slot) {
        neststor(2, slot);
        if (nc.currentprocess != 0) {
            nc.currentprocess = p;
            ncread.ncr.selprocess = p;
            ncread.modals[5] = side;
        } else {
            ncread.ncr.selprocess = 0;
            ncread.modals[5] = 0;
        }
        neststor(1, slot);
    }
}

// A part file: the entity records, then the kerf and operation record. False when the store
// refused a line.
void partfile(reader& r) {
    std::string first;
    if (!nextline(first)) first.clear();
    const bool sectioned = readprogramcontains(first, "VE");
    int32_t count = 0;
    std::string line;
    if (sectioned) {
        while (nextline(line))
            if (readprogramcontains(uppertext(line), "ENTITIES")) break;
    } else {
        count = std::clamp<int32_t>(cint32(val(first)), 0, linestorelimit);
    }
    for (int32_t read = 0; nextline(line);) {
        line = uppertext(line);
        ++read;
        if (!sectioned) {
            if (read <= count) {
                readentityrecord(r, line);
                continue;
            }
            if (nextline(line)) kerfrecord(uppertext(line));
            return;
        }
        if (readprogramcontains(line, "PATHS")) {
            while (nextline(line))
                if (readprogramcontains(uppertext(line), "KERF")) break;
            if (nextline(line)) kerfrecord(uppertext(line));
            return;
        }
        readentityrecord(r, line);
    }
}

}  // namespace

void sizelinestore(int32_t lines) {
    if (lines <= nctools.linecapacity) return;
    nctools.linecapacity = std::min<int32_t>(lines, linestorelimit);
    if (nctools.linestoreready && !nctools.linestore.empty())
        nctools.linestore.resize(static_cast<std::size_t>(nctools.linecapacity) + 1);
}

void readprogram() {
    reader r;
    nctools.commentstate = 0;
    nest.ncnestheader = 0;
    const bool nested = nctools.nestingflag != 0;
    if (nested) nctools.progsource = 0;
    bool read = false;
    if (nctools.progsource == 1) {
        // already in the store
    } else if (nctools.progsource == -1) {
        openprogram();
        core.statusflag = 0;
    } else {
        openprogram();
        core.DWG1.NLS = 0;
        if (core.statusflag) {
            core.statusflag = 0;
            nctools.progsource = -1;
        } else {
            read = true;
        }
    }
    if (read) {
        if (nested) {
            r.keptrotationon = gfx.rotationon;
        }
        gfx.rotationon = 0;
        r.pen = core.penpos;
        r.last = core.penpos;
        nc.movekind = 2;
        gio(19);
        penmove();
        const bool part = (nctools.plotinput != 0 || nctools.chaininput != 0) && readprogramcontains(uppertext(nctools.progname), ".CAM");
        bool refused = false;
        if (part) {
            partfile(r);
        } else if (nested) {
            std::string line;
            bool cut = false;
            int32_t lines = 0;
            while (nextline(line, cut)) {
                ++lines;
                if (cut) cutblock(lines);
                nestline(r, uppertext(line));
            }
        } else {
            // The store takes the whole program, however long, up to the store's limit.
            sizelinestore(nctools.lineptr + countlines());
            std::string line;
            bool cut = false;
            int32_t lines = 0;
            while (nextline(line, cut)) {
                ++lines;
                if (cut) cutblock(lines);
                makeupper(line);
                headertest(line);
                nextslot(r);
                int32_t n = nctools.linereg, m = 0;
                int16_t status = 0;
                storeline(1, line, n, m, status);
                if (status) {
                    core.qntext = msg(87, 1, "Error in loading");
                    qn(7);
                    refused = true;
                    break;
                }
            }
            // While the store holds the program, the drawing's count is its number of lines:
            // the costing shows it and a repeat's jump is checked against it.
            core.DWG1.NLS = static_cast<int16_t>(std::clamp<int32_t>(r.NL, 0, 32767));
        }
        // A program read short is kept as a failure, so nothing edits or saves the stub.
        core.statusflag = refused ? 1 : 0;
        if (!refused) nctools.progsource = 1;
        core.qntext = strwhole(nctools.linereg) + " BLOCKS";
        qn(5);
        core.statusflag = refused ? 1 : 0;
        if (nested) nctools.programend = r.pen;
    }
    r.NL = 0;
    gfx.rotationon = nested ? r.keptrotationon : static_cast<int16_t>(0);
    closefile();
}

}  // namespace cnc
