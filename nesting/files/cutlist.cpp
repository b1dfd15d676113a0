// The cut list file: its reader, writer, Save / Save As, the path settings file named after it
// and the stored internal contour order of a part.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "nesting/engine/enginesettings.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nc/processtable.h"
#include "nesting/files/cutlist.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/parts/partstore.h"
#include "nesting/shell/filetypesform.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partsstate.h"
#include "nesting/files/filefields.h"
#include "nesting/files/filesstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "nesting/engine/nestindex.h"
#include "nesting/engine/trial.h"

namespace cnc {

namespace {

constexpr std::size_t npos = std::string::npos;

using nestindex::row;

std::string trimmedname(std::string s) {
    trimspaces(s);
    return s;
}

bool holds(const std::string& text, const char* word) { return uppertext(text).find(word) != npos; }

int16_t whole(int k) { return cint16(val(field(k))); }
// A lead value beyond 16 bits reads as 0.
int16_t leadwhole(int k) {
    const double v = val(field(k));
    return std::fabs(v) > 32000 ? int16_t{0} : cint16(v);
}

// Part lines: a double-quoted value stays whole, commas and brackets inside it included.
void splitquoted(const std::string& line) {
    core.qntext = line;
    uis.keepquotes = 1;
    const int16_t kept = uis.bracketmode;
    uis.bracketmode = 1;
    analyse();
    uis.bracketmode = kept;
}

// The header keeps the comment rule outside quotes only, so a plate path holding "(" keeps
// the values after it.
void splitheader(const std::string& line) {
    bool inquotes = false;
    std::size_t cut = npos;
    for (std::size_t i = 0; i < line.size() && cut == npos; ++i) {
        if (line[i] == '"') inquotes = !inquotes;
        else if (line[i] == '(' && !inquotes) cut = i;
    }
    splitquoted(cut == npos ? line : line.substr(0, cut));
}

// A part line whose name holds a double quote, which no name may: the quotes do not say where
// the name ends, so the line is no part. The name is taken as all between its first and its
// last quote (the other values are numbers), the quantity as the value after it.
bool quoteinname(const std::string& line, std::string& name, int32_t& count) {
    const std::size_t first = line.find('"');
    if (first == npos) return false;
    const std::size_t close = line.find('"', first + 1);
    // A quote left open is read as it always was.
    if (close == npos) return false;
    const std::size_t last = line.rfind('"');
    const std::size_t after = line.find_first_not_of(' ', close + 1);
    const bool plain = line.find_first_not_of(' ') == first && close == last && (after == npos || line[after] == ',');
    if (plain) return false;
    name = line.substr(first + 1, last - first - 1);
    count = 0;
    const std::size_t comma = line.find(',', last);
    if (comma != npos) {
        const double asked = val(line.substr(comma + 1, line.find(',', comma + 1) - comma - 1));
        if (std::isfinite(asked)) count = static_cast<int32_t>(std::clamp(asked, -2e9, 2e9));
    }
    return true;
}

void splitplain(const std::string& line) {
    core.qntext = line;
    analyse();
}

void errormessage(const std::string& text) {
    core.qntext = text;
    qn(7);
}

template <typename T>
void fit(std::vector<T>& v, int n) {
    if (static_cast<int>(v.size()) < n + 1) v.resize(row(n) + 1);
}

void sizepartcolumns() {
    const int n = std::max<int>(nest.partlimit, 1);
    if (!nest.parttable.valid(n)) nest.parttable.size(n);
    fit(filesroom.partarray, n), fit(filesroom.partjoin, n), fit(filesroom.partx2, n);
    fit(eng.partsearchstep, n), fit(filesroom.partinnerorder, n), fit(nest.partcommoncut, n);
}

int16_t partof(const std::vector<int16_t>& v, int p) { return p >= 0 && p < static_cast<int>(v.size()) ? v[row(p)] : int16_t{0}; }

std::string withoutfolder(const std::string& name) {
    const std::size_t s = name.find_last_of("\\/");
    return s == npos ? name : name.substr(s + 1);
}

// ---------------------------------------------------------------- points along an entity

vector2 pointalong(const entityrecord& e, float distance) {
    if (distance < core.tolerance) return {e.x1, e.y1};
    if (std::abs(e.kind) == 2) {
        const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        if (r < core.tolerance) return {e.x1, e.y1};
        const float a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) + (e.kind > 0 ? 1.0f : -1.0f) * distance / r;
        return {e.xc + r * std::cos(a), e.yc + r * std::sin(a)};
    }
    const float l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    if (l < core.tolerance) return {e.x1, e.y1};
    return {e.x1 + (e.x2 - e.x1) * distance / l, e.y1 + (e.y2 - e.y1) * distance / l};
}

// Straight distance for a line, arc length for an arc, from the entity's start to p.
float cutlistdistancealong(const entityrecord& e, vector2 p) {
    if (std::abs(e.kind) == 2) {
        const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        float a = std::atan2(p.y - e.yc, p.x - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        if (e.kind < 0) a = -a;
        while (a < 0) a += 2 * std::numbers::pi_v<float>;
        while (a >= 2 * std::numbers::pi_v<float>) a -= 2 * std::numbers::pi_v<float>;
        return r * a;
    }
    return std::hypot(p.x - e.x1, p.y - e.y1);
}

// ---------------------------------------------------------------- the header

struct headerreader {
    int16_t plate = 0;
    bool has(int k) const { return core.fieldcount >= k; }

    int16_t read() {
        const int16_t n = whole(1);
        nest.partspacing = fieldreal(4);
        if (nest.partspacing < core.tolerance) nest.partspacing = nest.defaultpartsep;
        if (plate) {
            nest.curnest.platelength = nest.nestinglength = fieldreal(2);
            nest.curnest.platewidth = nest.nestingwidth = fieldreal(3);
        }
        if (has(5)) filesroom.nestrunmode = whole(5);
        nest.listplatelength = fieldreal(has(8) ? 6 : 2);
        nest.listplatewidth = fieldreal(has(8) ? 7 : 3);
        if (has(8) && plate) {
            nest.curnest.platelength = fieldreal(6);
            nest.curnest.platewidth = fieldreal(7);
            nest.curnest.ntorches = whole(8);
            nest.nestinglength = nest.curnest.platelength;
        }
        if (has(10) && plate && nest.irregular == 0) {
            nest.irregular = whole(9);
            nest.curnest.platename = field(10);
        }
        if (has(12)) {
            nest.trimsettings.trimtype = whole(11);
            nest.trimsettings.minremnantwidth = fieldreal(12);
            nest.trimsettings.trimclearance = fieldreal(13);
        }
        if (has(19)) {
            nest.reservedpercent = fieldreal(14);
            changerunsettings([&](runsettings& s) { s.nointernal = whole(15) != 0 ? 1 : 0; });
            if (nest.interactivemode == 0) {
                settings.inputfiletype = whole(16);
                settings.outputfiletype = whole(17);
                settings.existingentries = whole(18);
                filesroom.nestediting = whole(19);
            }
        }
        if (has(20)) settings.sortoutput = whole(20);
        if (has(21)) settings.pauseatnewplate = whole(21);
        if (has(22)) changerunsettings([&](runsettings& s) { s.plateseparation = fieldreal(22); });
        if (has(23)) {
            settings.addentrymode = whole(23);
            if (settings.inputfiletype != 0 && settings.outputfiletype == 0 && settings.addentrymode == 0) settings.addentrymode = 1;
        }
        if (has(24)) settings.polylineoutput = whole(24);
        if (has(25)) settings.usecolumns = whole(25);
        if (has(27)) {
            nest.cornertype = whole(26);
            nest.cornerradius2 = fieldreal(27);
        }
        if (has(28)) changerunsettings([&](runsettings& s) { s.anglecount = whole(28); });
        if (has(29)) settings.searchstep = whole(29);
        if (has(30)) pth.cutshort = whole(30);
        if (has(31)) nest.lengthpriority = whole(31);
        if (has(32)) nest.norotateplates = whole(32);
        if (has(33)) settings.collisioncheck = whole(33);
        if (has(34)) settings.approachdistance = fieldreal(34);
        if (has(35)) settings.commoncutnest = whole(35);
        if (has(36)) pth.bridgenest = whole(36);
        return n;
    }
};

// ---------------------------------------------------------------- the blocks

enum blockerror : int16_t { noerror = 0, entryerror = 1, exiterror = 2, resequenceerror = 3, generalerror = 4 };

struct blockreader {
    int16_t error = noerror;
    // The ENTRY (EXIT) record an ENTITY record follows.
    int16_t leadpart = 0, leadpath = 0;
    bool leadentry = true, leadknown = false;
    vector2 leadpoint;

    bool fail(int16_t e) {
        error = e;
        core.statusflag = 1;
        return false;
    }

    bool leadrecord(bool entry) {
        const parttablerecord& t = nest.parttable;
        drawingrecord& d = core.DWG2;
        const int p = whole(2), path = whole(3);
        const int16_t kind = entry ? entryerror : exiterror;
        leadknown = false;
        if (p < 1 || p > eng.partcount) return fail(kind);
        const int f = t.firstpath[row(p)], m = t.npaths[row(p)];
        if (path < f || path >= f + m || path < 1 || path > d.pathcount) return fail(kind);
        nest.parttable.entrieschanged[row(p)] = 1;
        leadblock& b = entry ? d.paths[path].entrylead : d.paths[path].exitlead;
        b.leadangle = fieldreal(4);
        b.distance = fieldreal(5);
        b.leadlength = fieldreal(6);
        b.leadentity = leadwhole(7);
        b.profileentity = leadwhole(8);
        b.leadtype = leadwhole(9);
        const int e = t.dwglast[row(p)] - t.dwgfirst[row(p)] + 1;
        if (b.leadentity < 1 || b.leadentity > e || b.profileentity < 1 || b.profileentity > e) {
            std::string text = (entry ? msg(92, 20, "Error in entry position for part #") : msg(92, 21, "Error in exit position for part #")) +
                               strsingle(static_cast<float>(p));
            if (core.fieldcount == 10) text += " " + field(10);
            errormessage(text);
            return fail(kind);
        }
        leadpoint = pointalong(d.entities[t.dwgfirst[row(p)] + b.profileentity - 1], b.distance);
        leadpart = static_cast<int16_t>(p);
        leadpath = static_cast<int16_t>(path);
        leadentry = entry;
        leadknown = true;
        return true;
    }

    bool entityrecord_(bool entry) {
        drawingrecord& d = core.DWG2;
        const int n = whole(2);
        if (n < 1 || n > d.NLS || core.fieldcount < 9 || d.entities[n].role != (entry ? 1.0f : 2.0f)) return fail(generalerror);
        if (!leadknown || leadentry != entry) return fail(generalerror);
        entityrecord& e = d.entities[n];
        e.kind = leadwhole(3);
        e.x1 = fieldreal(4), e.y1 = fieldreal(5), e.x2 = fieldreal(6), e.y2 = fieldreal(7), e.xc = fieldreal(8), e.yc = fieldreal(9);
        const parttablerecord& t = nest.parttable;
        if (n < t.dwgfirst[row(leadpart)] || n > t.dwglast[row(leadpart)]) return fail(entry ? entryerror : exiterror);
        const leadblock& b = entry ? d.paths[leadpath].entrylead : d.paths[leadpath].exitlead;
        entityrecord& profile = d.entities[t.dwgfirst[row(leadpart)] + b.profileentity - 1];
        const bool circle = std::abs(profile.kind) == 2 &&
                            std::hypot(profile.x2 - profile.x1, profile.y2 - profile.y1) < 100 * core.tolerance;
        if (circle && b.distance < core.tolerance) {
            const vector2 at = entry ? vector2{e.x2, e.y2} : vector2{e.x1, e.y1};
            profile.x1 = profile.x2 = at.x;
            profile.y1 = profile.y2 = at.y;
        } else {
            const float dx = leadpoint.x - (entry ? e.x2 : e.x1), dy = leadpoint.y - (entry ? e.y2 : e.y1);
            e.x1 += dx, e.x2 += dx, e.xc += dx;
            e.y1 += dy, e.y2 += dy, e.yc += dy;
        }
        leadknown = false;
        return true;
    }

    // One line of the ENTRIES block; false ends the blocks.
    bool entriesline(const std::string& line) {
        splitplain(line);
        if (core.fieldcount < 9) return true;
        const std::string key = field(1);
        if (key == "ENTRY") return leadrecord(true);
        if (key == "EXIT") return leadrecord(false);
        if (key == "ENTRY ENTITY") return entityrecord_(true);
        if (key == "EXIT ENTITY") return entityrecord_(false);
        return true;
    }

    void finishentries() {
        for (int p = 1; p <= eng.partcount; ++p) {
            if (nest.parttable.entrieschanged[row(p)] == 0) continue;
            core.filenamereg = nest.parttable.partfile[row(p)];
            preparepart(static_cast<int16_t>(p));
        }
    }

    bool resequenceline(const std::string& line) {
        splitplain(line);
        if (core.fieldcount < 3) return fail(resequenceerror);
        const int p = whole(1), count = whole(2);
        if (p < 1 || p > eng.partcount || count < 0 || core.fieldcount < count + 2) return fail(resequenceerror);
        if (count == 0) return true;
        std::vector<int16_t> order;
        order.reserve(row(count));
        for (int k = 1; k <= count; ++k) order.push_back(whole(k + 2));
        filesroom.partinnerorder[row(p)] = order;
        applyinternalresequence(static_cast<int16_t>(p), order, static_cast<int16_t>(count), nest.parttable.entrieschanged[row(p)]);
        if (core.statusflag != 0) return fail(resequenceerror);
        return true;
    }

    // Lines after the part records; the restore point is made before the first change.
    void read(const std::vector<std::string>& lines, std::size_t from, drawingrecord& restore, bool& saved) {
        enum { outside, entries, resequence } state = outside;
        bool entriesdone = false;
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (state == outside) {
                if (holds(line, "INTERNAL RESEQUENCE")) {
                    state = resequence;
                } else if (!entriesdone && holds(line, "ENTRIES")) {
                    core.qntext = msg(92, 18, "Load changed entries");
                    uis.defaultanswer = 1;
                    qn(8);
                    if (core.answerflag != 1 || core.cancelflag != 0) {
                        core.cancelflag = 0;
                        return;
                    }
                    nest.entriesloaded = 1;
                    state = entries;
                }
                if (state != outside && !saved) {
                    restore = core.DWG2;
                    saved = true;
                }
                continue;
            }
            if (state == entries) {
                if (holds(line, "END ENTRIES")) {
                    finishentries();
                    entriesdone = true;
                    state = outside;
                } else if (!entriesline(line)) {
                    return;
                }
                continue;
            }
            if (holds(line, "END RESEQUENCE")) return;
            if (!resequenceline(line)) return;
        }
    }
};

bool readlines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in;
    if (!openinput(in, path, std::ios::in | std::ios::binary)) return false;
    std::string line;
    while (readtextline(in, line)) lines.push_back(line);
    return true;
}

// ---------------------------------------------------------------- the writer

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
// Whole numbers as whole numbers; the rest as the files write numbers.
using cnc::filenumber;
std::string filenumber(int v) { return inttext(v); }

template <typename... T>
std::string cutlistrecord(const T&... v) {
    std::string line;
    ((line += (line.empty() ? "" : ",") + v), ...);
    return line + "\r\n";
}

std::string headerrecord() {
    return cutlistrecord(filenumber(eng.partcount), filenumber(nest.nestinglength), filenumber(nest.nestingwidth), filenumber(nest.partspacing), filenumber(filesroom.nestrunmode),
                  filenumber(nest.curnest.platelength), filenumber(nest.curnest.platewidth), filenumber(nest.curnest.ntorches), filenumber(nest.irregular), quoted(nest.curnest.platename),
                  filenumber(nest.trimsettings.trimtype), filenumber(nest.trimsettings.minremnantwidth), filenumber(nest.trimsettings.trimclearance),
                  filenumber(nest.reservedpercent), filenumber(eng.nointernal), filenumber(settings.inputfiletype), filenumber(settings.outputfiletype),
                  filenumber(settings.existingentries), filenumber(filesroom.nestediting), filenumber(settings.sortoutput), filenumber(settings.pauseatnewplate),
                  filenumber(eng.plateseparation), filenumber(settings.addentrymode), filenumber(settings.polylineoutput), filenumber(settings.usecolumns),
                  filenumber(nest.cornertype), filenumber(nest.cornerradius2), filenumber(eng.anglecount), filenumber(settings.searchstep), filenumber(pth.cutshort),
                  filenumber(nest.lengthpriority), filenumber(nest.norotateplates), filenumber(settings.collisioncheck), filenumber(settings.approachdistance),
                  filenumber(settings.commoncutnest), filenumber(pth.bridgenest));
}

std::string partrecord(int p) {
    const parttablerecord& t = nest.parttable;
    const std::size_t r = row(p);
    return cutlistrecord(quoted(trimmedname(t.partfile[r])), filenumber(t.nreq[r]), filenumber(t.priority[r]), filenumber(t.rotoption[r]),
                  filenumber(partof(filesroom.partarray, p)), filenumber(t.nprev[r]), filenumber(t.prerotate[r]), filenumber(t.preangle[r] * 180 / std::numbers::pi_v<float>),
                  filenumber(partof(eng.partsearchstep, p)), filenumber(t.flipok[r]), filenumber(t.boundary[r]), filenumber(partof(filesroom.partx2, p)),
                  filenumber(partof(filesroom.partjoin, p)));
}

std::string leadrecords(int p, int path, bool entry) {
    drawingrecord& d = core.DWG2;
    const parttablerecord& t = nest.parttable;
    const int first = t.dwgfirst[row(p)], e = t.dwglast[row(p)] - first + 1;
    leadblock& b = entry ? d.paths[path].entrylead : d.paths[path].exitlead;
    if (b.leadentity < 1 || b.leadentity > e) return {};
    const entityrecord& lead = d.entities[first + b.leadentity - 1];
    if (!entry && b.profileentity >= 1 && b.profileentity <= e)
        b.distance = cutlistdistancealong(d.entities[first + b.profileentity - 1], {lead.x1, lead.y1});
    const std::string file = quoted(withoutfolder(trimmedname(t.partfile[row(p)])));
    return cutlistrecord(quoted(entry ? "ENTRY" : "EXIT"), filenumber(p), filenumber(path), filenumber(b.leadangle), filenumber(b.distance), filenumber(b.leadlength),
                  filenumber(b.leadentity), filenumber(b.profileentity), filenumber(b.leadtype), file) +
           cutlistrecord(quoted(entry ? "ENTRY ENTITY" : "EXIT ENTITY"), filenumber(first + b.leadentity - 1), filenumber(lead.kind), filenumber(lead.x1),
                  filenumber(lead.y1), filenumber(lead.x2), filenumber(lead.y2), filenumber(lead.xc), filenumber(lead.yc), file);
}

std::string blocks() {
    const drawingrecord& d = core.DWG2;
    if (eng.partcount == 0 || d.NLS == 0 || d.pathcount == 0 || settings.addentrymode == 0 || nest.entriesloaded == 0) return {};
    const parttablerecord& t = nest.parttable;
    std::string text;
    bool changed = false, ordered = false;
    for (int p = 1; p <= eng.partcount; ++p) {
        changed = changed || partof(nest.parttable.entrieschanged, p) != 0;
        ordered = ordered || (p < static_cast<int>(filesroom.partinnerorder.size()) && !filesroom.partinnerorder[row(p)].empty());
    }
    if (changed) {
        text += "ENTRIES\r\n";
        for (int p = 1; p <= eng.partcount; ++p) {
            if (partof(nest.parttable.entrieschanged, p) == 0) continue;
            const int f = t.firstpath[row(p)];
            for (int path = f; path < f + t.npaths[row(p)] && path <= d.pathcount; ++path) {
                iscutprocess(d.paths[path].process);
                if (core.answerflag != 1) continue;
                text += leadrecords(p, path, true);
                text += leadrecords(p, path, false);
            }
        }
        text += "END ENTRIES\r\n";
    }
    if (ordered) {
        text += "INTERNAL RESEQUENCE\r\n";
        for (int p = 1; p <= eng.partcount && p < static_cast<int>(filesroom.partinnerorder.size()); ++p) {
            const std::vector<int16_t>& o = filesroom.partinnerorder[row(p)];
            if (o.empty()) continue;
            std::string line = strsingle(static_cast<float>(p)) + " ," + strsingle(static_cast<float>(o.size())) + " ";
            for (int16_t v : o) line += "," + strsingle(static_cast<float>(v)) + " ";
            text += line + " \r\n";
        }
        text += "END RESEQUENCE\r\n";
    }
    return text;
}

// A double quote cannot be written inside a quoted value: the name that holds one.
std::string quotedname() {
    if (nest.curnest.platename.find('"') != npos) return nest.curnest.platename;
    for (int p = 1; p <= eng.partcount && nest.parttable.valid(p); ++p)
        if (nest.parttable.partfile[row(p)].find('"') != npos) return nest.parttable.partfile[row(p)];
    return {};
}

}  // namespace

// ---------------------------------------------------------------- public routines

void readcutlist(int16_t plateswitch) {
    core.statusflag = 0;
    nest.cutlistname = trimmedname(nest.cutlistname);
    const std::string name = nest.cutlistname;
    if (name.empty()) return;
    if (holds(name, ".NST")) {
        errormessage(msg(92, 10, "Attempt to load layout NST file ") + name);
        core.statusflag = 1;
        return;
    }
    core.filenamereg = name;
    makefullpath();
    const std::string path = core.fullpathreg.empty() ? name : core.fullpathreg;
    core.statusflag = 0;
    if (!fileexists(path)) {
        core.statusflag = 1;
        return;
    }
    // The dialog's choices are taken as the settings hold them: a choice left with Exit, or
    // shown before the state file or an earlier list changed a setting, is never taken. A run
    // without the dialog (a batch) has only the settings.
    setftypeform* types = nest.filetypesdialog ? &filetypesdialog() : nullptr;
    if (types) {
        types->Form_Load();
        types->resetflags();
    }
    resetpartdata();
    filesroom.refusedparts.clear();
    nest.entriesloaded = 0;
    sizepartcolumns();
    if (settings.inputfiletype != 0) {
        setpathfile();
        if (types) types->Form_Load();
    }

    std::vector<std::string> lines;
    if (!readlines(path, lines) || lines.empty()) {
        core.statusflag = 1;
        return;
    }
    splitheader(lines[0]);
    if (core.fieldcount < 4) {
        errormessage(strsingle(static_cast<float>(core.fieldcount)) + msg(92, 11, " wrong # parameters ") + lines[0]);
        core.statusflag = 1;
        return;
    }
    headerreader header;
    header.plate = plateswitch;
    const auto workflow = [] {
        return std::array<int16_t, 6>{settings.inputfiletype,  settings.outputfiletype, settings.existingentries,
                                      settings.addentrymode,   settings.sortoutput,     settings.polylineoutput};
    };
    const auto before = workflow();
    int n = header.read();
    // The list's own file types hold for its parts, and the dialog and menus show them.
    if (types && workflow() != before) {
        types->Form_Load();
        types->resetflags();
    }
    if (plateswitch == 0) {
        setplatewindow();
        drawplate();
        calcplatearea();
    }
    std::size_t next = 1;
    if (n > nest.partlimit) {
        errormessage(msg(92, 12, "More than ") + strsingle(static_cast<float>(nest.partlimit)) + msg(92, 13, "Files "));
        core.statusflag = 1;
        return;
    }
    if (n > 0) {
        if (plateswitch == 1) {
            initnestarrays(2);
            // A header without an outline file keeps its rectangle: taken as a remnant of no file,
            // the plate would be lost when the Plates List is left.
            if (nest.platesource != 2) nest.platesource = nest.curnest.platename.empty() ? 0 : 1;
            addplaterow();
            loadplatefile();
            // A plate that cannot be read must not turn into the full rectangle: parts nested
            // there would be cut where the remnant has no steel.
            // Status 2 is a plate without a PLATES.DAT line: its outline is read all the same.
            if (core.statusflag == 2) core.statusflag = 0;
            if (core.statusflag != 0) {
                if (nc.batchoutput) std::fputs(("lumetra: plate " + nest.curnest.platename + " could not be loaded\n").c_str(), stderr);
                core.statusflag = 1;
                keepstoredparts(0);
                return;
            }
        }
        filesroom.partline.assign(row(n) + 1, 0);
        parttablerecord& t = nest.parttable;
        int p = 1, linecount = 0;
        // A CAM part switches the loader to CAM input; each part is read under the list's own
        // type, so that a DXF part after a CAM part loads as it does before one.
        const int16_t listtype = settings.inputfiletype;
        bool tocam = false;
        while (p <= n && next < lines.size()) {
            const std::string text = lines[next++];
            ++linecount;
            // Refused by name, and the lines after it are read as ever.
            std::string badname;
            int32_t badcount = 0;
            if (quoteinname(text, badname, badcount)) {
                const std::string cause = "a double quote inside its name: the line is not read";
                errormessage(badname + ": " + cause);
                filesroom.refusedparts.push_back({badname, cause, badcount});
                if (linecount < static_cast<int>(filesroom.partline.size())) filesroom.partline[row(linecount)] = 0;
                --n;
                continue;
            }
            splitquoted(text);
            if (core.fieldcount < 2) {
                errormessage(msg(92, 14, "Error in line ") + text);
                break;
            }
            const std::size_t r = row(p);
            const int fc = core.fieldcount;
            t.partfile[r] = field(1);
            t.nreq[r] = whole(2);
            t.rotoption[r] = 0, t.boundary[r] = 0, t.flipok[r] = 0, t.dwgfirst[r] = 0, t.dwglast[r] = 0;
            filesroom.partarray[r] = 0, filesroom.partx2[r] = 0, filesroom.partjoin[r] = 0;
            setownsearchstep(r, 0);
            if (fc >= 3) t.priority[r] = whole(3);
            if (fc >= 4) t.rotoption[r] = whole(4);
            if (fc >= 5) filesroom.partarray[r] = whole(5);
            if (fc >= 6) t.nprev[r] = whole(6);
            t.prerotate[r] = fc >= 8 ? whole(7) : int16_t{0};
            t.preangle[r] = fc >= 8 ? fieldreal(8) * std::numbers::pi_v<float> / 180 : 0.0f;
            if (fc >= 9) setownsearchstep(r, whole(9));
            if (fc >= 10) t.flipok[r] = whole(10);
            if (fc >= 11) t.boundary[r] = whole(11);
            if (fc >= 12) {
                filesroom.partx2[r] = whole(12);
                filesroom.partjoin[r] = whole(13);
            }
            // A count a part's table cannot hold is refused with the part, never cut down to fit.
            const double asked = val(field(2));
            const bool countok = asked >= 0 && asked <= 32767;
            const long long shown = std::isfinite(asked) ? static_cast<long long>(std::clamp(asked, -2e9, 2e9)) : 0;
            const int16_t req = t.nreq[r], pri = t.priority[r], done = t.nprev[r];
            partsroom.prerotflag = t.prerotate[r];
            partsroom.prerotangle = t.preangle[r];
            if (settings.inputfiletype != 0) {
                core.filenamereg = name;
                setpathfile();
            }
            partsroom.cutlistrotation = 1;
            ui().pumpevents();
            if (core.cancelflag != 0) {
                core.qntext = msg(92, 15, "Load interrupted.  Abandon nest");
                uis.defaultanswer = 1;
                qn(8);
                if (core.answerflag == 1) {
                    core.statusflag = 1;
                    core.cancelflag = 1;
                    partsroom.cutlistrotation = 0;
                    break;
                }
                core.cancelflag = 0;
            }
            openpartrow(static_cast<int16_t>(p));
            bool loaded = false;
            const std::string listed = trimmedname(t.partfile[r]);
            std::string cause;
            if (!countok) {
                cause = "quantity " + inttext(shown) + " is not one of 0 to 32767";
                errormessage(t.partfile[r] + ": " + cause);
            } else if (!trimmedname(t.partfile[r]).empty()) {
                const int16_t corner = pth.cornerentry, longest = pth.breaklongest, start = pth.partstart;
                nest.partfilereg = t.partfile[r];
                settings.inputfiletype = listtype;
                addnestpart();
                tocam = tocam || (settings.inputfiletype == 3 && listtype != 3);
                if (filesroom.partx2[r] != 0) pth.cornerentry = corner, pth.breaklongest = longest, pth.partstart = start;
                loaded = core.statusflag == 0;
                // The reader's own words say why, when its last message is still there.
                if (!loaded) cause = core.qntext.find(trimmedname(nest.partfilereg)) != std::string::npos || core.qntext.find(listed) != std::string::npos
                                         ? core.qntext
                                         : std::string("could not be loaded");
            }
            partsroom.cutlistrotation = 0;
            if (!loaded) {
                // The refusal's message was acknowledged, not the load interrupted.
                core.cancelflag = 0;
                if (!cause.empty())
                    filesroom.refusedparts.push_back({listed, cause, static_cast<int32_t>(shown)});
                core.statusflag = 0;
                keepstoredparts(static_cast<int16_t>(p - 1));
                if (linecount < static_cast<int>(filesroom.partline.size())) filesroom.partline[row(linecount)] = 0;
                --n;
                continue;
            }
            t.nreq[r] = req, t.priority[r] = pri, t.nprev[r] = done;
            if (linecount < static_cast<int>(filesroom.partline.size())) filesroom.partline[row(linecount)] = static_cast<int16_t>(p);
            ++p;
        }
        keepstoredparts(static_cast<int16_t>(p - 1));
        settings.inputfiletype = tocam ? int16_t{3} : listtype;
    }
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        return;
    }
    if (eng.partcount == 0) {
        errormessage(name + msg(92, 17, " finished"));
    } else if (core.statusflag == 0 && core.DWG2.NLS > 0 && core.DWG2.pathcount > 0 && settings.addentrymode != 0) {
        drawingrecord restore;
        bool saved = false;
        std::vector<std::vector<int16_t>> orders = filesroom.partinnerorder;
        std::vector<int16_t> changed = nest.parttable.entrieschanged;
        blockreader b;
        b.read(lines, next, restore, saved);
        if (core.statusflag != 0) {
            const std::string label = b.error == entryerror  ? msg(56, 24, "Entry")
                                      : b.error == exiterror ? msg(22, 15, "Exit")
                                      : b.error == resequenceerror ? msg(115, 27, "Resequence")
                                                                   : std::string();
            errormessage(label + msg(92, 19, " Error in loading nest ") + name);
            if (saved) core.DWG2 = std::move(restore);
            filesroom.partinnerorder = std::move(orders);
            nest.parttable.entrieschanged = std::move(changed);
            core.statusflag = 0;
        }
    }
    if (settings.inputfiletype == 0) settings.addentrymode = 0;
}

void writecutlist(int16_t) {
    core.statusflag = 0;
    const std::string bad = quotedname();
    if (!bad.empty()) {
        errormessage(bad + " holds a double quote: the cut list is not written");
        core.statusflag = 1;
        return;
    }
    std::string text = headerrecord();
    for (int p = 1; p <= eng.partcount && nest.parttable.valid(p); ++p) text += partrecord(p);
    text += blocks();
    // A write the operator sends to another folder is tried again there; each try asks.
    for (int attempt = 0; attempt < 100; ++attempt) {
        core.filenamereg = nest.cutlistname;
        makefullpath();
        nest.cutlistname = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
        core.filenamereg = nest.cutlistname;
        if (writefileatomic(nest.cutlistname, text)) {
            core.statusflag = 0;
            return;
        }
        const int err = errno;
        errormessage(nest.cutlistname + " " + std::strerror(err));
        uis.choosermode = 2;
        core.qntext = "Choose another folder";
        getfilename();
        uis.choosermode = 0;
        if (core.cancelflag != 0 || uis.chosendir.empty() || !folderexists(uis.chosendir)) {
            core.cancelflag = 0;
            core.statusflag = 1;
            filesroom.outputerror = 1;
            return;
        }
        // The folder picker gives its folder without the closing separator.
        std::string folder = uis.chosendir;
        if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
        nest.cutlistname = folder + withoutfolder(nest.cutlistname);
    }
    core.statusflag = 1;
    filesroom.outputerror = 1;
}

void cutlistsaveas(int16_t mode) {
    if (nest.saveinplace != 0 && !trimmedname(nest.cutlistname).empty()) {
        writecutlist(mode);
        return;
    }
    std::string proposed = !nest.nestnames.nestjob.empty() ? nest.nestnames.nestjob : !nest.cutlistname.empty() ? nest.cutlistname : "CUTLIST";
    if (proposed.find('.') == npos) proposed += ".LST";
    std::string chosen = ui().choosefile(msg(92, 32, "Save cutlist") + ": " + msg(92, 33, "Cutlist filename"), "*.LST", core.workdir, true,
                                         withoutfolder(proposed));
    core.statusflag = 0;
    if (chosen.empty()) return;
    const std::string bare = withoutfolder(chosen);
    const std::size_t dot = bare.rfind('.');
    if (bare.find('.') == npos) {
        chosen += ".LST";
    } else if (bare.find(".LST") == npos) {
        chosen = chosen.substr(0, chosen.size() - bare.size()) + bare.substr(0, dot) + ".LST";
    }
    core.filenamereg = chosen;
    makefullpath();
    if (!core.fullpathreg.empty()) core.filenamereg = core.fullpathreg;
    core.statusflag = 0;
    if (fileexists(core.filenamereg)) {
        confirmoverwrite();
        if (core.statusflag != 0 || core.cancelflag != 0) {
            core.cancelflag = 0;
            core.statusflag = 0;
            return;
        }
    }
    nest.cutlistname = core.filenamereg;
    writecutlist(mode);
}

void setpathfile() {
    const std::string kept = core.filenamereg;
    core.strreg = kept;
    splitfilename();
    const std::string pthname = uis.basepart + ".PTH";
    core.filenamereg = pthname;
    makefullpath();
    const std::string full = core.fullpathreg.empty() ? pthname : core.fullpathreg;
    if (!uis.basepart.empty() && fileexists(full) && resolvefilename(full) != resolvefilename(pth.pathfilename)) {
        pth.pathfilename = full;
        readpathdefaults();
    }
    core.filenamereg = kept;
    core.statusflag = 0;
}

void applyinternalresequence(int16_t p, const std::vector<int16_t>& order, int16_t n, int16_t keepleads) {
    core.statusflag = 0;
    parttablerecord& t = nest.parttable;
    if (!t.valid(p)) return;
    const int m = t.npaths[row(p)], f = t.firstpath[row(p)];
    n = static_cast<int16_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(n, 0)), order.size()));
    if (n < 2 || m < 2) return;
    drawingrecord& d = core.DWG2;
    if (f < 1 || f + m - 1 > d.pathcount) return;
    std::vector<int16_t> listed(row(m) + 1, 0);
    for (int k = 0; k < n; ++k) {
        const int v = order[row(k)];
        if (v < 1 || v > m || listed[row(v)] != 0) {
            core.statusflag = 1;
            return;
        }
        listed[row(v)] = 1;
    }
    std::vector<int16_t> neworder;
    neworder.reserve(row(m));
    for (int k = 1; k < order[0]; ++k)
        if (listed[row(k)] == 0) neworder.push_back(static_cast<int16_t>(k));
    for (int k = 0; k < n; ++k) neworder.push_back(order[row(k)]);
    for (int k = order[0]; k <= m; ++k)
        if (listed[row(k)] == 0) neworder.push_back(static_cast<int16_t>(k));
    std::vector<pathrecord> old;
    old.reserve(row(m));
    for (int k = 0; k < m; ++k) old.push_back(d.paths[f + k]);
    std::vector<int16_t> inverse(row(m) + 1, 0);
    for (int k = 1; k <= m; ++k) {
        pathrecord& target = d.paths[f + k - 1];
        const int from = neworder[row(k - 1)];
        target = old[row(from - 1)];
        if (keepleads != 0) {
            target.entrylead = old[row(k - 1)].entrylead;
            target.exitlead = old[row(k - 1)].exitlead;
        }
        inverse[row(from)] = static_cast<int16_t>(k);
    }
    // Stored entities carry their part-relative path number.
    for (int e = t.dwgfirst[row(p)]; e >= 1 && e <= t.dwglast[row(p)] && e <= d.NLS; ++e) {
        const int k = std::abs(d.entities[e].path);
        if (k < 1 || k > m) continue;
        d.entities[e].path = static_cast<int16_t>(d.entities[e].path < 0 ? -inverse[row(k)] : inverse[row(k)]);
    }
}

}  // namespace cnc
