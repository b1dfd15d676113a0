// Corner slowdown: the corners of a chain are marked before it is written, and each move is
// split so that the stretch before and after a corner is cut under the corner functions or a
// reduced feed. Control type 27 cuts out and back at its corners with a dwell; control type
// 29 starts each path with a short stretch of its own.
#include <algorithm>
#include <cmath>

#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nc/movehelpers.h"

namespace cnc {

namespace {

constexpr double degrees = 180.0 / 3.14159265358979323846;
constexpr double fullturn = 2 * 3.14159265358979323846;

// A code text of the corner table as one NC line; an empty text writes nothing.
void putline(const std::string& text) {
    if (text.empty()) return;
    uis.strreg2 = text;
    ncoutputstep(4);
}


const std::string& codetext() {
    static const std::string none;
    return processexists(nc.currentprocess) ? nc.oncode[static_cast<std::size_t>(nc.currentprocess)] : none;
}
bool hasg100() { return codetext().find("G100") != std::string::npos; }

int16_t kindofpath(int16_t p) {
    return p >= 1 && p <= core.DWG1.pathcount && core.DWG1.paths.valid(p) ? core.DWG1.paths[p].pathkind : 0;
}

double norm360(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

// Direction of travel at the start and at the end of a line or arc, radians.
double startdirection(const entityrecord& e) {
    if (isarc(e)) return std::atan2(e.y1 - e.yc, e.x1 - e.xc) + (e.kind > 0 ? 1 : -1) * fullturn / 4;
    return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
}
double enddirection(const entityrecord& e) {
    if (isarc(e)) return std::atan2(e.y2 - e.yc, e.x2 - e.xc) + (e.kind > 0 ? 1 : -1) * fullturn / 4;
    return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
}

// Only a line meeting a line or an arc, or an arc meeting a line, can make a corner.
bool cornerjunction(const entityrecord& a, const entityrecord& b) {
    return (isline(a) && (isline(b) || isarc(b))) || (isarc(a) && isline(b));
}

// The angle between entity a and the next entity b, degrees: 180 for a straight run.
double junction(const entityrecord& a, const entityrecord& b) {
    double angle = norm360(norm360(180.0 + startdirection(b) * degrees) - enddirection(a) * degrees);
    if (angle > 359) angle = 0;
    return angle;
}

bool fullcircleentity(const entityrecord& e) { return isarc(e) && std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.tolerance; }

bool validrow(int16_t r) { return r >= 1 && r <= nc.breakanglecount && r <= breakanglecapacity; }

// The move being written, taken from the move registers so that it can be cut into stretches.
struct splitmove {
    vector2 start, end, centre;
    bool arc = false;
    int16_t dir = 1;
    double radius = 0, a0 = 0, sweep = 0, length = 0;

    static splitmove current() {
        splitmove m;
        m.start = nc.ncposition;
        m.end = {nc.ncposition.x + core.preg.x, nc.ncposition.y + core.preg.y};
        m.arc = nc.movekind == 5;
        if (m.arc) {
            m.centre = {nc.ncposition.x + core.qreg.x, nc.ncposition.y + core.qreg.y};
            m.dir = static_cast<int16_t>(core.ic < 0 ? -1 : 1);
            m.radius = std::hypot(core.qreg.x, core.qreg.y);
            m.a0 = std::atan2(m.start.y - m.centre.y, m.start.x - m.centre.x);
            const double a1 = std::atan2(m.end.y - m.centre.y, m.end.x - m.centre.x);
            double s = m.dir > 0 ? a1 - m.a0 : m.a0 - a1;
            s = std::fmod(s, fullturn);
            if (s < 0) s += fullturn;
            if (std::hypot(core.preg.x, core.preg.y) < core.tolerance) s = fullturn;
            m.sweep = s;
            m.length = m.radius * s;
        } else {
            m.length = std::hypot(core.preg.x, core.preg.y);
        }
        return m;
    }
    // The point `s` along the move from its start.
    vector2 at(double s) const {
        if (length <= 0) return start;
        if (!arc) {
            const double f = s / length;
            return {static_cast<float>(start.x + (end.x - start.x) * f), static_cast<float>(start.y + (end.y - start.y) * f)};
        }
        const double a = a0 + dir * s / radius;
        return {static_cast<float>(centre.x + radius * std::cos(a)), static_cast<float>(centre.y + radius * std::sin(a))};
    }
    // The move registers for the stretch from the NC position to `target`.
    void load(vector2 target) const {
        core.preg = {target.x - nc.ncposition.x, target.y - nc.ncposition.y};
        if (arc) {
            core.qreg = {centre.x - nc.ncposition.x, centre.y - nc.ncposition.y};
            core.ic = dir;
            nc.movekind = 5;
            nc.motionnumber = static_cast<int16_t>(dir > 0 ? 3 : 2);
        } else {
            core.qreg = {};
            nc.movekind = 2;
            nc.motionnumber = 1;
        }
        nc.motionword = "G";
        nc.moveprocess = nc.currentprocess;
    }
    // Writes the stretch up to `s` along the move.
    void cutto(double s) const {
        load(at(s));
        emitcornermove();
    }
    // What is left of the move becomes the current move.
    void remainder() const { load(end); }
};

// The feed of a corner stretch: the base feed times `factor`.
void setcornerfeed(float factor) {
    nc.cornerfeedfactor = factor;
    if (nc.basefeed < core.tolerance) return;
    nc.feedrate = nc.basefeed * factor;
    nc.reducedfeed = factor < 1 - core.tolerance ? 1 : 0;
    if (std::fabs(nc.feedrate - nc.lastfeed) > 1) writefeedblock();
}

}  // namespace

void writencfunction(const std::string& name) {
    nc.ncfunction = name;
    ncoutputstep(2);
}

void cornerangle() {
    nc.cornerangleresult = 3.1415927f;
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const entityrecord& b = core.DWG1.entities[core.NL];
    int16_t a = b.prev;
    if (a == 0 && pth.joinflag) {
        // A closed chain: the corner at its start is made with its last entity.
        a = core.NL;
        for (int steps = 0; steps <= core.DWG1.NLS; ++steps) {
            const int16_t n = core.DWG1.entities[a].next;
            if (!core.DWG1.entitynumberok(n) || n == core.NL) break;
            a = n;
        }
        if (a == core.NL) return;
    }
    if (!core.DWG1.entitynumberok(a)) return;
    const entityrecord& ea = core.DWG1.entities[a];
    if (!cornerjunction(ea, b)) return;
    nc.cornerangleresult = static_cast<float>(junction(ea, b));
}

void junctionangle() {
    core.anglereg = 0;
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const entityrecord& a = core.DWG1.entities[core.NL];
    if (!core.DWG1.entitynumberok(a.next)) return;
    const entityrecord& b = core.DWG1.entities[a.next];
    if (isarc(a) && isarc(b)) {
        core.anglereg = static_cast<float>(startdirection(b));
        return;
    }
    if (!cornerjunction(a, b)) return;
    core.anglereg = static_cast<float>(junction(a, b));
}

void markcorners() {
    nc.breakmarked = 0;
    controlsettingsrecord& c = nc.controlsettings;
    if (!c.breakdata) return;
    const int16_t t = settings.currentcontrol;
    if (pth.smallholesize > 0 && kindofpath(nc.linkedpath ? nc.linkedpath : pth.curpath) == 1 && !writesbreakcorners(t)) return;
    if (c.breaklimit < core.tolerance) c.breaklimit = 10;
    const int16_t first = core.NL;
    if (!core.DWG1.entitynumberok(first)) return;
    entityrecord& f = core.DWG1.entities[first];
    if (writesbreakcorners(t)) {
        if (f.prev == 0) f.ncmarks[0] |= 1;
        if (!hasg100()) return;
    }
    nc.breakmarked = 1;
    if (f.prev == 0) f.ncmarks[0] |= 1;
    int16_t a = first;
    for (int steps = 0; steps <= core.DWG1.NLS; ++steps) {
        const int16_t b = core.DWG1.entities[a].next;
        if (!core.DWG1.entitynumberok(b)) break;
        entityrecord& ea = core.DWG1.entities[a];
        entityrecord& eb = core.DWG1.entities[b];
        // The first entity keeps the end mark it got at the start of a closed chain.
        if (b != first) eb.ncmarks[0] = 0;
        if (cornerjunction(ea, eb)) {
            double angle = junction(ea, eb);
            if (nc.breakanglecount > 0) {
                if (angle > 180) angle = 360 - angle;
                if (angle >= c.breaklimit) {
                    int16_t row = static_cast<int16_t>(std::min<int>(nc.breakanglecount, breakanglecapacity));
                    for (int16_t r = 1; r <= nc.breakanglecount && r <= breakanglecapacity; ++r) {
                        if (nc.breakangletable[static_cast<std::size_t>(r)].angle > angle) {
                            row = r;
                            break;
                        }
                    }
                    ea.ncmarks[0] |= 2;
                    ea.ncmarks[2] = row;
                    eb.ncmarks[0] |= 1;
                    eb.ncmarks[1] = row;
                }
            } else if (angle > c.breaklimit) {
                eb.ncmarks[0] |= 1;
                if (!writesbreakcorners(t)) ea.ncmarks[0] |= 2;
            }
        }
        if (b == first) break;
        a = b;
    }
    core.NL = first;
}

void setcuttingflag(bool cut) {
    const int16_t c = processexists(nc.currentprocess) ? nc.processclass[static_cast<std::size_t>(nc.currentprocess)] : 0;
    nc.modalmotion = cut && !(c == 0 || c == 1 || c == 8 || c == 9 || c == 10) ? 1 : 0;
}

void emitcornermove() {
    nc.motionword = "G";
    nc.moveprocess = nc.currentprocess;
    setcuttingflag(true);
    if (movesstraight(settings.currentcontrol)) {
        // A drilling machine moves straight whatever the entity.
        nc.movekind = 2;
        nc.motionnumber = 1;
        buildnc(3);
        if (core.DWG1.entitynumberok(core.NL)) core.DWG1.entities[core.NL].workmark = 1;
        return;
    }
    // An arc the controller cannot take is cut as chords.
    if (nc.movekind == 5 && std::hypot(core.qreg.x, core.qreg.y) > settings.maxarcradius) {
        arctolines(core.preg.x, core.preg.y, core.qreg.x, core.qreg.y, core.ic);
        return;
    }
    buildnc(3);
}

void outputcornerslowdown() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const entityrecord& e = core.DWG1.entities[core.NL];
    nc.breakmarked = e.ncmarks[0];
    if (nc.breakmarked == 0) return;
    if ((nc.movekind != 2 && nc.movekind != 5) || e.role > 2) return;
    if (std::fabs(e.bevelhead[0]) >= core.tolerance || std::fabs(e.bevelhead[1]) >= core.tolerance) return;
    float& distance = nc.controlsettings.breakdistance;
    const float kept = distance;
    const int16_t startrow = (nc.breakmarked & 1) && validrow(e.ncmarks[1]) ? e.ncmarks[1] : 0;
    const int16_t endrow = (nc.breakmarked & 2) && validrow(e.ncmarks[2]) ? e.ncmarks[2] : 0;
    const int16_t row = startrow ? startrow : endrow;
    if (row) distance = nc.breakangletable[static_cast<std::size_t>(row)].distance;
    if (distance < core.tolerance) distance = 5;
    const splitmove m = splitmove::current();
    const double d = distance;
    if (3 * d > m.length) {
        // Too short to split: the whole move is cut as corner.
        if (row) {
            putline(nc.breakangletable[static_cast<std::size_t>(row)].text1);
        } else {
            nc.holestate = 0;
            nc.holeinforce = 0;
            writencfunction("PRE CORNER");
        }
        nc.precornerwritten = 1;
        nc.breakmarked = 0;
        distance = kept;
        return;
    }
    if (nc.breakmarked & 1) {
        if (nc.breakoutcount > 0 && nc.cornerfeedfactor <= 1 - core.tolerance) {
            for (int16_t i = 1; i <= nc.breakoutcount && i <= 3; ++i) {
                const breakoutstage& s = nc.breakoutstages[static_cast<std::size_t>(i)];
                setcornerfeed(s.feed / 100);
                m.cutto(d * s.distance / 100);
            }
            setcornerfeed(1);
        }
        m.cutto(d);
        if (!startrow) {
            writeholesize();
            if (nc.precornerwritten || e.prev == 0) writencfunction("POST CORNER");
        } else {
            putline(nc.breakangletable[static_cast<std::size_t>(startrow)].text2);
        }
        nc.precornerwritten = 0;
        setcornerfeed(1);
    }
    if (nc.breakmarked & 2) {
        m.cutto(m.length - d);
        if (endrow) {
            float factor = nc.breakangletable[static_cast<std::size_t>(endrow)].feedfactor;
            if (factor < core.tolerance) factor = 1;
            setcornerfeed(factor);
            putline(nc.breakangletable[static_cast<std::size_t>(endrow)].text1);
        } else {
            nc.holestate = 0;
            nc.holeinforce = 0;
            writencfunction("PRE CORNER");
            nc.precornerwritten = 1;
        }
    }
    m.remainder();
    distance = kept;
}

int16_t isg100process() {
    const std::size_t at = codetext().find("G100");
    const int16_t position = at == std::string::npos ? 0 : static_cast<int16_t>(at + 1);
    core.answerflag = position > 0 && (core.DWG1.thickness > 15.9f || kindofpath(pth.curpath) == 1) ? 1 : 0;
    return position;
}

void cornerdwell() {
    nc.breakmarked = 0;
    if (!core.DWG1.entitynumberok(core.NL) || !hasg100()) return;
    isg100process();
    if (core.answerflag != 1) return;
    const entityrecord& e = core.DWG1.entities[core.NL];
    if (e.ncmarks[0] == 0 || (nc.movekind != 2 && nc.movekind != 5)) return;
    float distance = nc.controlsettings.breakdistance;
    if (distance < core.tolerance) distance = 5;
    const splitmove m = splitmove::current();
    if (!(m.length >= 2 * distance || e.prev == 0)) return;
    nc.breakmarked = e.ncmarks[0];
    if (e.prev != 0 && nc.holestate != 4) {
        writecodelines(codetext());
        nc.holestate = 4;
    }
    // Out along the move and straight back to the corner.
    m.cutto(std::min<double>(distance, m.length));
    core.preg = {m.start.x - nc.ncposition.x, m.start.y - nc.ncposition.y};
    core.qreg = {};
    nc.movekind = 2;
    nc.motionnumber = 1;
    emitcornermove();
    bool dwell;
    if (e.prev == 0) {
        const entityrecord& after = core.DWG1.entitynumberok(e.next) ? core.DWG1.entities[e.next] : e;
        dwell = !fullcircleentity(after);
    } else {
        dwell = fullcircleentity(e);
    }
    if (dwell) {
        uis.strreg2 = "G4X3.0";
        writencline();
    }
    // The caller writes the whole move from the corner.
    m.load(m.end);
}

void splitstartmove() {
    if (!nc.startslowdown) return;
    nc.startslowdown = 0;
    if (nc.movekind != 2 && nc.movekind != 5) return;
    const float distance = 5;
    const splitmove m = splitmove::current();
    if (m.length < distance) return;
    m.cutto(distance);
    m.remainder();
}

void writecodelines(const std::string& text) {
    std::size_t start = 0;
    for (int guard = 0; guard <= static_cast<int>(text.size()); ++guard) {
        const std::size_t end = text.find('\\', start);
        uis.strreg2 = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        writencline();
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void writencline() {
    fillcodes();
    if (uis.strreg2.find('G') != std::string::npos && uis.strreg2.find('(') == std::string::npos) nc.lastmotionnumber = -99;
    ncoutputstep(4);
}

void writenclineplain() {
    const int16_t kept = settings.blocknumbermode;
    settings.blocknumbermode = 0;
    writencline();
    settings.blocknumbermode = kept;
}

void writecornercode() {
    const std::string& code = codetext();
    if (code.find("G100") == std::string::npos) {
        nc.breakmarked = 0;
        return;
    }
    uis.strreg2 = code.substr(0, code.find('\\'));
    nc.holestate = 0;
    setholestate();
}

void breakoutput() {
    cornerdwell();
    // The corner code is written only where the out-and-back stretch was cut.
    if (nc.breakmarked) writecornercode();
    if (nc.breakmarked) writencline();
}

bool hasg110() { return codetext().find("G110") != std::string::npos; }

void breakgcode() {
    if (!writesjunctionangles(settings.currentcontrol) || !hasg110()) return;
    const float angle = nc.g110angle;
    nc.g110angle = 0;
    if (!core.DWG1.entitynumberok(core.NL) || core.DWG1.entities[core.NL].prev == 0) return;
    const float limit = nc.controlsettings.breaklimit < core.tolerance ? 10.0f : nc.controlsettings.breaklimit;
    if (angle <= limit) return;
    // The piece of the process code that holds the G110 goes out on its own line.
    const std::string& code = codetext();
    std::size_t from = code.rfind('\\', code.find("G110"));
    from = from == std::string::npos ? 0 : from + 1;
    const std::size_t to = code.find('\\', from);
    uis.strreg2 = code.substr(from, to == std::string::npos ? std::string::npos : to - from);
    writencline();
    nc.breakmarked = 1;
}

}  // namespace cnc
