// Part explode: every part of the working drawing (an outer contour and what lies inside it)
// is written as a CAM file of its own, centred on its contour's box, then listed in a cut list
// and a part list workbook for the nesting program, which can take the cut list over at once.
#include "cad/edit/explode.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "cad/edit/blocks.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/mainmenu.h"
#include "cad/edit/selectwindow.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/extents.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "exchange/exchangestate.h"
#include "graphics/gioroutines.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "nc/ncroutines.h"
#include "nctools/handover.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathparts.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "ui/askyes.h"
#include "ui/folderpaths.h"

namespace cnc {

namespace {

namespace fs = std::filesystem;

drawingrecord& explodedwg() { return core.DWG1; }

void showline(const std::string& text) {
    core.qntext = text;
    qn(5);
}
void showerror(const std::string& text) {
    core.qntext = text;
    qn(7);
}
// Entity `i` drawn in the highlight colour 15, the pen given back.
void highlightentity(int16_t i) {
    const int16_t kept = currentpen();
    core.tempentity = explodedwg().entities[i];
    int16_t pen = 15;
    plotentitycolour(pen);
    setcurrentpen(kept);
}

// A part number appended to a message: one leading blank when not negative.
std::string partnumber(int n) { return (n < 0 ? "" : " ") + inttext(n); }

// What one part left behind.
struct partfile {
    bool written = false;
    std::string name;  // list entry: the name the CAM file was written under
    std::string path;  // the CAM file written
    // Key values the part's texts gave, when the part list takes them.
    std::string partname, material, grade, notes;
    int16_t quantity = 0;
    float thickness = 0;
};

// The value of `key` in `text`, the rest of the text after it; false without the key.
bool keyvalue(const std::string& text, const char* key, std::string& value) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return false;
    value = text.substr(at + 2);
    return true;
}
// A key value that is to be a number counts only when it starts as one.
bool explodereadsasnumber(const std::string& s) {
    std::size_t k = 0;
    while (k < s.size() && s[k] == ' ') ++k;
    if (k < s.size() && (s[k] == '-' || s[k] == '+')) ++k;
    if (k < s.size() && s[k] == '.') ++k;
    return k < s.size() && s[k] >= '0' && s[k] <= '9';
}

// The keys of one part text set the drawing header.
void readkeys(const std::string& text) {
    drawingrecord& d = explodedwg();
    std::string v;
    if (keyvalue(text, "D:", v)) d.partname = v;
    if (keyvalue(text, "T:", v) && explodereadsasnumber(v)) d.thickness = static_cast<float>(val(v));
    if (keyvalue(text, "M:", v)) d.material = v;
    if (keyvalue(text, "Q:", v) && explodereadsasnumber(v)) d.quantity = cint16(val(v));
}

// The part's name text (0 none) from the marked entities, in table order; its keys are read
// on the way.
int16_t findnametext() {
    drawingrecord& d = explodedwg();
    int16_t found = 0;
    for (int16_t i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (e.workmark == 0 || e.path < 0 || e.path > d.pathcount) continue;
        highlightentity(i);
        if (e.kind != 3) continue;
        if (found == 0) found = i;
        readkeys(e.text);
        if (cad.numberedpartnames != 0) {
            if (uppertext(e.layer) == "NUMBER") return i;
            if (e.text.find('/') != std::string::npos) found = i;
        }
    }
    return found;
}

// The name a part takes from its name text: the text between "<" and ">" when it holds them
// in that order, else (without tagged names) the whole text.
std::string namefromtext(const std::string& text) {
    const std::size_t open = text.find('<');
    const std::size_t close = text.find('>');
    if (open != std::string::npos && close != std::string::npos && close > open) return text.substr(open + 1, close - open - 1);
    return cad.taggedpartnames != 0 ? std::string() : text;
}

// The marked entities alone, at their drawing coordinates, as a DXF file; the drawing is
// given back whole.
bool writemarkeddxf(const std::string& name) {
    drawingrecord& d = explodedwg();
    const drawingrecord whole = d;
    std::vector<int16_t> index(static_cast<std::size_t>(whole.NLS) + 1, 0);
    int16_t kept = 0;
    for (int16_t i = 1; i <= whole.NLS; ++i)
        if (whole.entities[i].workmark != 0) index[static_cast<std::size_t>(i)] = ++kept;
    auto relink = [&](int16_t link) -> int16_t { return link >= 1 && link <= whole.NLS ? index[static_cast<std::size_t>(link)] : 0; };
    for (int16_t i = 1; i <= whole.NLS; ++i) {
        const int16_t to = index[static_cast<std::size_t>(i)];
        if (to == 0) continue;
        entityrecord e = whole.entities[i];
        e.next = relink(e.next);
        e.prev = relink(e.prev);
        d.entities[to] = e;
    }
    d.NLS = kept;
    const std::string keptfile = exch.camfile;
    exch.camfile = name;
    writedxffile();
    const bool ok = core.statusflag == 0;
    exch.camfile = keptfile;
    d = whole;
    return ok;
}

// Whether path `p` closes: every end of its lines and arcs meets an end of another of them
// (a single arc meets itself), within the contour gap.
bool closedcontour(int16_t p) {
    const drawingrecord& d = explodedwg();
    std::vector<vector2> ends;
    std::vector<int16_t> owner;
    for (int16_t i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (std::abs(e.path) != p || (e.kind != 1 && std::abs(e.kind) != 2)) continue;
        ends.push_back({e.x1, e.y1});
        ends.push_back({e.x2, e.y2});
        owner.push_back(i);
        owner.push_back(i);
    }
    const float gap = std::max(cad.maxcontourgap, core.gaptolerance);
    auto meets = [gap](const vector2& a, const vector2& b) { return std::hypot(a.x - b.x, a.y - b.y) <= gap; };
    if (ends.size() == 2) return owner[0] != 0 && std::abs(d.entities[owner[0]].kind) == 2 && meets(ends[0], ends[1]);
    if (ends.empty()) return false;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        bool met = false;
        for (std::size_t j = 0; j < ends.size() && !met; ++j) met = owner[j] != owner[k] && meets(ends[k], ends[j]);
        if (!met) return false;
    }
    return true;
}

// The file name of the written CAM file without its folder and without ".CAM".
std::string barename(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    if (name.size() >= 4 && uppertext(name.substr(name.size() - 4)) == ".CAM") name.erase(name.size() - 4);
    return name;
}

// The parts of this run written one by one, each file noted in `parts`.
void writeparts(int16_t firstpath, int16_t mode, bool asdxf, const std::string& base, std::vector<partfile>& parts) {
    drawingrecord& d = explodedwg();
    const int16_t count = pth.partsfound;
    for (int16_t n = 1; n <= count; ++n) {
        partfile& part = parts[static_cast<std::size_t>(n)];
        core.stopflag = 0;
        cad.pickcount = 0;
        for (int16_t i = 1; i <= d.NLS; ++i) d.entities[i].workmark = 0;
        int16_t outer = 0;
        for (int16_t p = firstpath; p <= d.pathcount && outer == 0; ++p)
            if (d.paths.valid(p) && d.paths[p].pathpart == n) outer = p;
        if (outer != 0) {
            if (!closedcontour(outer)) outer = 0;
        }
        if (outer == 0) {
            showline(msg(18, 27, "No perimeter for part ") + partnumber(n));
            continue;
        }
        const float* box = d.paths[outer].pathbox;
        const float t = core.gaptolerance;
        cad.pickwindow[0] = box[0] - t;
        cad.pickwindow[1] = box[1] - t;
        cad.pickwindow[2] = box[2] + t;
        cad.pickwindow[3] = box[3] + t;
        core.pickfilter = 15;
        selectwindow();
        for (int k = 0; k < 4; ++k) core.viewwindow[k] = cad.pickwindow[k];
        setplotwindow();
        core.viewscale *= 1.06f;
        setviewwindow();

        std::string camname;
        if (cad.pickcount > 0) {
            const int16_t text = findnametext();
            if (text > 0) {
                std::string nametext = explodefilename(d.entities[text].text);
                if (cad.taggedpartnames != 0) {
                    part.partname = d.partname;
                    part.quantity = d.quantity;
                    part.material = d.material;
                    part.thickness = d.thickness;
                    part.grade = d.grade;
                    part.notes = d.headertext;
                }
                const std::string named = explodefilename(namefromtext(nametext));
                if (!named.empty()) d.partname = named;
                if (!named.empty()) {
                    camname = named;
                } else {
                    camname = nametext;
                    d.partname = nametext;
                }
            }
        }

        graphicsstart();
        for (int16_t i = 1; i <= d.NLS; ++i) d.entities[i].workmark = 0;
        showline(msg(18, 28, "Defining boundary") + partnumber(n));
        pth.curpath = outer;
        markinsidecontour();
        for (int16_t p = firstpath; p <= d.pathcount; ++p) {
            if (!d.paths.valid(p) || d.paths[p].pathpart != -n) continue;
            pth.curpath = p;
            markpathentities();
        }
        pth.curpath = outer;
        markpathentities();
        if (cad.pickcount == 0) continue;

        exch.camsubmode = 2;
        if (mode == 1) {
            camname = base + inttext(n);
            d.partname = camname;
        } else if (mode == 3) {
            camname.clear();
        }
        core.anglereg = 0;
        setrotation();
        core.statusflag = core.cancelflag = 0;
        int16_t savemode = 5;
        if (!camname.empty()) {
            d.partname = camname;
            exch.camfile = camname;
        } else {
            d.partname.clear();
            exch.camfile.clear();
            savemode = 1;
        }
        camfileio(savemode);
        exch.camsubmode = 0;
        if (core.statusflag == 0 && core.cancelflag == 0) {
            part.written = true;
            // The save may have written the name in another letter case than the file has.
            part.path = resolvefilename(core.filenamereg);
            part.name = camname.empty() ? barename(core.filenamereg) : camname;
            if (asdxf) {
                std::string dxf = part.path;
                if (dxf.size() >= 4 && uppertext(dxf.substr(dxf.size() - 4)) == ".CAM") dxf.erase(dxf.size() - 4);
                writemarkeddxf(dxf + ".DXF");
            }
        }
        core.statusflag = 0;
        if (core.cancelflag != 0) break;
        checkstopcode();
        if (core.stopflag != 0) {
            core.stopflag = 0;
            core.qntext = msg(22, 15, "Exit");
            uis.defaultanswer = 1;
            qn(8);
            if (core.answerflag == 1 || core.cancelflag != 0) break;
        }
    }
    exch.camsubmode = 0;
}

// The cut list of the written parts and their part list workbook. False when no
// cut list was written (cancelled or failed).
bool writecutlistfile(int16_t mode, bool asdxf, const std::string& base, const std::vector<partfile>& parts, std::string& cutlist) {
    drawingrecord& d = explodedwg();
    const std::string offered = mode == 1 ? base : msg(18, 34, "cutlist");
    core.qntext = msg(18, 35, "cutlist name");
    core.strreg = offered;
    qn(10);
    if (core.cancelflag != 0) return false;
    std::string name = core.qntext;
    trimspaces(name);
    if (name.empty()) return false;
    name = explodefilename(name);
    if (name.find('.') == std::string::npos) name += ".LST";
    const std::string folder = withseparator(core.workdir);
    cutlist = folder + name;
    const std::string workbook = folder + explodefilename(offered) + ".xlsx";

    cad.savedrawing = d;
    const drawingrecord header = d;
    d.NLS = 0;
    auto giveback = [&] { d = cad.savedrawing; };
    setpartseparation();
    if (core.cancelflag != 0) {
        giveback();
        return false;
    }
    core.qntext = msg(18, 36, "Plate size (Width x Length)");
    core.realreg = 0;
    uis.realreg2 = 0;
    qn(12);
    if (core.cancelflag != 0) {
        giveback();
        return false;
    }
    cad.startoffset = {static_cast<float>(core.realreg), static_cast<float>(uis.realreg2)};
    settings.nesttorches = 1;
    const std::string size = numtext(cad.startoffset.y) + "," + numtext(cad.startoffset.x);

    std::string records;
    std::vector<partlistrow> rows;
    int written = 0;
    for (std::size_t n = 1; n < parts.size(); ++n) {
        const partfile& part = parts[n];
        // A part without a file has nothing the nesting program could read.
        if (!part.written) continue;
        std::string file = part.name;
        const std::string ext = asdxf ? ".DXF" : cad.drawingext;
        if (uppertext(file).find(uppertext(ext)) == std::string::npos) file += ext;
        int16_t quantity = cad.numberedpartnames != 0 ? bracketquantity(file) : int16_t(1);
        const std::string where = fs::path(part.path).parent_path().string();
        const std::string listed = withseparator(where.empty() ? core.workdir : where) + file;
        records += "\"" + listed + "\"," + inttext(quantity) + ",5,3\r\n";
        ++written;

        // Measured from the CAM file, which every written part has.
        // Quietly, as one of many files: no acknowledgements, no recent-file entries.
        cleardrawing();
        exch.camsubmode = 0;
        exch.noreplot = 1;
        const int16_t keptmultiple = exch.multiplefiles;
        exch.multiplefiles = 1;
        core.fullpathreg = part.path;
        core.filenamereg = part.path;
        int16_t load = 3;
        camfileio(load);
        core.statusflag = 0;
        calcarea();
        exch.multiplefiles = keptmultiple;

        partlistrow row;
        row.row = static_cast<int>(n) + 1;
        std::string shown = file;
        if (shown.size() >= 4 && uppertext(shown.substr(shown.size() - 4)) == uppertext(cad.drawingext)) shown.erase(shown.size() - 4);
        row.name = shown;
        const std::size_t dash = shown.find('-');
        if (dash != std::string::npos) row.prefix = shown.substr(0, dash);
        const bool tags = cad.taggedpartnames != 0;
        row.quantity = tags && part.quantity != 0 ? part.quantity : quantity;
        row.material = tags && !part.material.empty() ? part.material : header.material;
        row.grade = tags && !part.grade.empty() ? part.grade : header.grade;
        row.thickness = tags && part.thickness != 0 ? part.thickness : header.thickness;
        row.notes = tags && !part.notes.empty() ? part.notes : header.headertext;
        row.width = fixedtext(d.partwidth, 2);
        row.height = fixedtext(d.partheight, 2);
        rows.push_back(row);
    }
    const std::string text = inttext(written) + "," + size + "," + numtext(cad.partseparation) + ",0," + size + "," +
                             inttext(settings.nesttorches) + "\r\n" + records;
    giveback();
    if (!writefileatomic(cutlist, text)) {
        showerror(msg(18, 41, "Cut list not written: ") + cutlist);
        core.statusflag = 1;
        return false;
    }
    // The workbook is a companion of the cut list: without it the cut list still stands.
    std::string why;
    if (!writepartlist(workbook, rows, why)) showerror(msg(18, 42, "Part list not written: ") + workbook + " " + why);
    return true;
}

// The hand-over: CHAIN names the cut list, the state is saved and the nesting program started; the
// CAD program then ends. Without the nesting program the command ends normally.
void handover(bool asdxf, const std::string& cutlist) {
    buildmenus();
    const std::string line = std::string(asdxf ? " 1" : " 3") + "," + cutlist + "\r\n";
    if (!writefileatomic(core.homedir + "CHAIN", line)) {
        showerror(msg(18, 41, "Cut list not written: ") + core.homedir + "CHAIN");
        core.statusflag = 1;
        return;
    }
    savestate();
    const std::string program = findprogram({"lumetra", "lumetra510", "lumetra59"});
    if (program.empty()) return;
    showline(msg(18, 32, "Now exit and run ") + fs::path(program).filename().string());
    graphicsstart();
    if (!ui().startprogram({program})) {
        core.statusflag = 1;
        return;
    }
    cad.programend = 1;
    cad.exitstatus = 0;
    ui().requestclose();
}

}  // namespace

std::string explodefilename(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '.' && k + 1 < text.size() && text[k + 1] == '.') {
            // A run of dots is one step up however long it is.
            while (k + 1 < text.size() && text[k + 1] == '.') ++k;
            out += '-';
        } else if (c == '/' || c == '*' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) {
            out += '-';
        } else {
            out += c;
        }
    }
    return out;
}

int16_t bracketquantity(const std::string& name) {
    static const std::string wideopen = "\xEF\xBC\x88", wideclose = "\xEF\xBC\x89";
    auto first = [&](const std::string& a, const std::string& b, std::size_t& width) {
        const std::size_t x = name.find(a), y = name.find(b);
        if (x == std::string::npos && y == std::string::npos) return std::string::npos;
        if (y == std::string::npos || (x != std::string::npos && x < y)) {
            width = a.size();
            return x;
        }
        width = b.size();
        return y;
    };
    std::size_t openwidth = 0, closewidth = 0;
    const std::size_t open = first("(", wideopen, openwidth);
    const std::size_t close = first(")", wideclose, closewidth);
    if (open == std::string::npos || close == std::string::npos || close < open) return 1;
    const int16_t q = cint16(val(name.substr(open + openwidth, close - open - openwidth)));
    return q <= 0 ? int16_t(1) : q;
}

namespace {

// The workbook library is opened when a part list is first written: linked, it and the
// compression and cryptography libraries it needs would be loaded at every program's start.
struct workbookcalls {
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    std::string fault;  // why the library could not be used, empty when it can
};

const workbookcalls& workbooklibrary() {
    static const workbookcalls calls = [] {
        workbookcalls c;
        const char* name = "libxlsxwriter.so." LXW_SOVERSION;
        // Kept loaded for the rest of the run, as a linked library would be.
        void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* error = ::dlerror();
            c.fault = error != nullptr ? std::string(error) : std::string("cannot load ") + name;
            return c;
        }
        auto take = [&](auto& call, const char* symbol) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, symbol));
            if (call == nullptr && c.fault.empty()) c.fault = std::string(name) + " lacks " + symbol;
        };
        take(c.workbook_new, "workbook_new");
        take(c.workbook_add_worksheet, "workbook_add_worksheet");
        take(c.worksheet_write_string, "worksheet_write_string");
        take(c.worksheet_write_number, "worksheet_write_number");
        take(c.workbook_close, "workbook_close");
        take(c.lxw_strerror, "lxw_strerror");
        return c;
    }();
    return calls;
}

}  // namespace

bool writepartlist(const std::string& path, const std::vector<partlistrow>& rows, std::string& why) {
    const workbookcalls& lxw = workbooklibrary();
    if (!lxw.fault.empty()) {
        why = lxw.fault;
        return false;
    }
    const std::string temporary = path + ".tmp";
    lxw_workbook* book = lxw.workbook_new(temporary.c_str());
    if (book == nullptr) {
        why = "cannot be created";
        return false;
    }
    lxw_worksheet* sheet = lxw.workbook_add_worksheet(book, nullptr);
    for (const partlistrow& r : rows) {
        const lxw_row_t row = static_cast<lxw_row_t>(r.row - 1);
        if (!r.prefix.empty()) lxw.worksheet_write_string(sheet, row, 0, r.prefix.c_str(), nullptr);
        lxw.worksheet_write_string(sheet, row, 1, r.name.c_str(), nullptr);
        lxw.worksheet_write_number(sheet, row, 2, r.quantity, nullptr);
        lxw.worksheet_write_string(sheet, row, 3, r.material.c_str(), nullptr);
        lxw.worksheet_write_string(sheet, row, 4, r.grade.c_str(), nullptr);
        lxw.worksheet_write_number(sheet, row, 5, static_cast<float>(r.thickness), nullptr);
        lxw.worksheet_write_string(sheet, row, 6, r.width.c_str(), nullptr);
        lxw.worksheet_write_string(sheet, row, 7, r.height.c_str(), nullptr);
        lxw.worksheet_write_number(sheet, row, 8, 7.85, nullptr);
        lxw.worksheet_write_string(sheet, row, 9, "\xE6\x9C\x89", nullptr);
        lxw.worksheet_write_string(sheet, row, 10, r.notes.c_str(), nullptr);
    }
    const lxw_error result = lxw.workbook_close(book);
    std::error_code ec;
    if (result != LXW_NO_ERROR) {
        why = lxw.lxw_strerror(result);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        why = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

void markpathentities() {
    drawingrecord& d = explodedwg();
    findpathfirst();
    const int16_t first = core.NL;
    if (first < 1 || first > d.NLS) return;
    const int16_t p = static_cast<int16_t>(std::abs(pth.curpath));
    if (d.paths.valid(p)) {
        const float* box = d.paths[p].pathbox;
        exch.camorigin = {(box[0] + box[2]) / 2, (box[1] + box[3]) / 2};
    }
    // A broken chain that loops back elsewhere must not walk for ever.
    int16_t e = first;
    for (int guard = 0; guard < d.NLS && e >= 1 && e <= d.NLS; ++guard) {
        highlightentity(e);
        entityrecord& r = d.entities[e];
        r.workmark = 1;
        ++cad.pickcount;
        e = r.next;
        if (e == first) break;
    }
}

void explodeparts() {
    drawingrecord& d = explodedwg();
    const std::string keptpart = d.partname;
    const float keptscale = core.viewscale;
    const vector2 keptcentre = core.viewcentre;
    // The parts' names pass through the save register; the drawing's own name comes back.
    const std::string keptcamfile = exch.camfile;
    setcontourgap();
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        return;
    }
    cad.savedrawing = d;
    int16_t paths = d.pathcount;
    bool asdxf = false;
    auto finish = [&] {
        d = cad.savedrawing;
        core.viewscale = keptscale;
        core.viewcentre = keptcentre;
        setviewwindow();
        plotfile();
        d.partname = keptpart;
        exch.camfile = keptcamfile;
        exch.camsubmode = 0;
        core.cancelflag = 0;
    };
    if (paths > 0) {
        if (!askyes(msg(18, 23, "Remove existing layers"))) return finish();
        deletepaths();
        // Paths the user chose to keep after all leave nothing for the explode to do.
        if (d.pathcount > 0) return finish();
        paths = 0;
        plotfile();
    }
    showline(msg(27, 37, "Allocating layers"));
    pth.firstnewpath = static_cast<int16_t>(paths + 1);
    identifypaths();
    core.cancelflag = 0;
    if (d.pathcount == 0) return finish();
    showline(msg(27, 38, "Identify parts"));
    const int16_t firstpath = static_cast<int16_t>(paths + 1);
    pth.firstnewpath = firstpath;
    setpathprocesses();
    findpaths();
    fixpathdirections();
    const int16_t count = pth.partsfound;
    // Parts come from closed outer contours only: an open chain encloses nothing.
    bool closed = false;
    for (int16_t p = firstpath; p <= d.pathcount && !closed; ++p) {
        if (!d.paths.valid(p) || d.paths[p].pathpart <= 0) continue;
        closed = closedcontour(p);
    }
    if (count <= 0 || !closed) return finish();
    std::vector<partfile> parts(static_cast<std::size_t>(count) + 1);

    core.qntext = msg(18, 24, "Part Name%Sequential/Embedded/Enter each/");
    uis.defaultanswer = 1;
    qn(9);
    if (core.cancelflag != 0) return finish();
    const int16_t mode = uis.choicereg >= 1 && uis.choicereg <= 3 ? uis.choicereg : int16_t(1);
    asdxf = askyes(msg(18, 25, "Explode as DXF Files?"));
    core.cancelflag = 0;
    std::string base;
    if (mode == 1) {
        core.qntext = msg(18, 26, "Enter base name");
        core.strreg = "EXPL";
        qn(10);
        if (core.cancelflag != 0) return finish();
        base = core.qntext;
        trimspaces(base);
        base = explodefilename(base);
        if (base.empty()) return finish();
    }
    core.anglereg = 0;
    setrotation();
    writeparts(firstpath, mode, asdxf, base, parts);
    core.cancelflag = 0;
    core.statusflag = 0;

    if (!askyes(msg(18, 29, "Prepare cutlist for Lumetra"))) return finish();
    core.cancelflag = 0;
    std::string cutlist;
    const bool listed = writecutlistfile(mode, asdxf, base, parts, cutlist);
    core.cancelflag = 0;
    buildmenus();
    // The nesting program is offered only a cut list that is there to read.
    if (!listed) {
        const int16_t failed = core.statusflag;
        finish();
        core.statusflag = failed;
        return;
    }
    if (!askyes(msg(18, 30, "Nest immediately with Lumetra"))) return finish();
    handover(asdxf, cutlist);
    const int16_t failed = core.statusflag;
    finish();
    core.statusflag = failed;
}

}  // namespace cnc
