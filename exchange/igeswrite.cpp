// IGES writer: the points, lines and arcs of DWG1 in the fixed 80-column ASCII form. The
// parameter lines are kept in memory while the directory is built, and the file is written
// beside its target and renamed into place, so neither a scratch file in the current folder
// nor a half-written drawing is ever left behind.
#include "exchange/iges.h"

#include <ctime>

#include "config/setup.h"
#include "core/core.h"
#include "graphics/layoutindex.h"
#include "exchange/camfile.h"
#include "exchange/extensions.h"
#include "platform/clock.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/qn.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Longest run of values put on one parameter line. Values are not split: with 60 characters
// already on the line, a value of 5 with its comma would make 65, so it starts the next line.
constexpr std::size_t maxparametertext = 64;

// One section line: text in columns 1-72, the letter, the sequence number right-aligned to 80.
void addline(std::string& out, std::string_view text, char letter, int32_t sequence) {
    // Text beyond 72 characters is cut, and shorter text is padded, because the letter must stand
    // in column 73 for a fixed-column reader.
    const std::size_t keep = text.size() < 72 ? text.size() : 72;
    out.append(text.data(), keep);
    out.append(72 - keep, ' ');
    out += letter;
    std::string number = inttext(sequence);
    // Only the last seven digits fit in columns 74-80, so a longer number loses its leading
    // digits. Sequence 12 becomes five blanks and "12".
    if (number.size() > 7) number.erase(0, number.size() - 7);
    out.append(7 - number.size(), ' ');
    out += number;
    out += "\r\n";
}

// Text already as wide as the field comes back whole, not cut, so an oversized value would push
// the fields after it to the right.
std::string rightaligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// IGES strings carry their byte count in front: "INCH" becomes "4HINCH". Empty text is replaced by
// "0" and gives "1H0", so the count is never zero.
std::string hollerith(const std::string& text) {
    const std::string t = text.empty() ? std::string("0") : text;
    return inttext(static_cast<long long>(t.size())) + "H" + t;
}

std::string withigsextension(const std::string& name) { return withextension(name, ".IGS"); }

// Overwrites uis.strreg2, which writeiges therefore saves before its loops and puts back after
// them.
void progress(const char* word, int32_t count) {
    uis.strreg2 = std::string(word) + strsingle(static_cast<float>(count));
    showprogress();
}

}  // namespace

// Collects the whole file in memory in the order S, G, D, P, T and writes it with a single call at
// the end. Cancelling or refusing to overwrite returns before anything is built.
void writeiges() {
    // Coordinates are divided by this when written, so with inchinput set a stored 50.8 goes out
    // as 2. The unit flag and unit name in the global section follow the same setting and must
    // stay in step with it.
    const float outscale = settings.inchinput != 0 ? 25.4f : 1.0f;
    const float minres = settings.inchinput != 0 ? 0.01f : 0.0001f;

    // Output name.
    const std::string proposed = exch.camname.empty() ? std::string("TEMP.IGS") : withigsextension(exch.camname);
    std::string path;
    // Repeats until a name is settled. With multiplefiles 0 a refused overwrite brings the dialog
    // back; with 2 an existing file is replaced without a question; other values ask once and give
    // up on a refusal.
    for (;;) {
        if (exch.multiplefiles == 0) {
            core.strreg = proposed;
            uis.filemask = "*.IGS";
            savefiledialog();
            if (core.cancelflag) {
                core.cancelflag = 0;
                return;
            }
        } else {
            core.filenamereg = proposed;
        }
        makefullpath();
        // The extension is applied again because the name may have come from the dialog rather
        // than from the proposal.
        path = withigsextension(core.fullpathreg);
        core.filenamereg = path;
        if (exch.multiplefiles == 2 || !checkfileexists(path)) break;
        core.qntext = msg(22, 7, "File ") + path + msg(22, 60, " exists. Overwrite");
        // The preset answer is 0, while only answer 1 accepts the overwrite below.
        uis.defaultanswer = 0;
        qn(8);
        if (core.cancelflag) {
            core.cancelflag = 0;
            return;
        }
        if (core.answerflag == 1) break;
        // Without a dialog the same name would only be asked about again.
        if (exch.multiplefiles != 0) return;
    }

    std::string out;
    int32_t startlines = 0, globallines = 0, directorylines = 0, parameterlines = 0;
    addline(out, "", 'S', ++startlines);

    // Global section.
    const std::tm t = clock().localtime();
    // tm_year counts from 1900 and tm_mon from 0, so a tm_year of 125 gives "25" and a tm_mon of 0
    // gives "01".
    const std::string date = twodigits(t.tm_year % 100) + twodigits(t.tm_mon + 1) + twodigits(t.tm_mday) + "." +
                             twodigits(t.tm_hour) + twodigits(t.tm_min) + twodigits(t.tm_sec);
    const std::string params[] = {
        "1H,,1H;",
        hollerith(exch.camname),
        hollerith(path),
        hollerith(msg(22, 61, "Korvane Ver 1.85")),
        hollerith(settings.controllername),
        "32", "37", "8", "37", "8",
        hollerith(msg(22, 62, "Korvane Ver 3.5")),
        "1",
        settings.inchinput != 0 ? "1" : "2",
        hollerith(settings.inchinput != 0 ? "INCH" : "MM"),
        "1", "1",
        hollerith(date),
        strsingle(minres),
        "1.0E+20",
        hollerith(core.DWG1.customer),
        hollerith(settings.customertext),
        "3", "0",
    };
    std::string global;
    for (const std::string& p : params) {
        if (!global.empty()) global += ',';
        global += p;
    }
    global += ';';
    // The text is cut every 72 characters wherever that falls, even inside a string: 150
    // characters make lines of 72, 72 and 6.
    for (std::size_t i = 0; i < global.size(); i += 72)
        addline(out, std::string_view(global).substr(i, 72), 'G', ++globallines);

    // Parameter section, kept aside while the directory is written.
    const int32_t count = core.DWG1.NLS;
    // Entities are numbered from 1, so the three arrays have one slot more than the count and slot
    // 0 stays unused. They carry each entity's type, first parameter line and line count over to
    // the directory loop.
    std::vector<int16_t> types(static_cast<std::size_t>(count) + 1, 0);
    std::vector<int32_t> pointers(static_cast<std::size_t>(count) + 1, 0);
    std::vector<int32_t> linecounts(static_cast<std::size_t>(count) + 1, 0);
    std::string parameters;
    const std::string keptprogress = uis.strreg2;
    for (int32_t i = 1; i <= count; ++i) {
        // Indexed by parameter position. Position 1 is the type, written from its own variable, so
        // v[1] is not used. Positions left at zero supply the Z coordinates: v[4] for a point,
        // v[4] and v[7] for a line, v[2] for an arc.
        float v[9] = {};
        const entityrecord& e = core.DWG1.entities[static_cast<std::size_t>(i)];
        int16_t type = 0;
        if (e.kind == 0) {
            type = 116;
            v[2] = e.x1;
            v[3] = e.y1;
        } else if (e.kind == 1) {
            type = 110;
            v[2] = e.x1;
            v[3] = e.y1;
            v[5] = e.x2;
            v[6] = e.y2;
        } else if (e.kind == 2 || e.kind == -2) {
            type = 100;
            // IGES arcs run counter-clockwise: a clockwise one is written from its end.
            const bool cw = e.kind == -2;
            v[3] = e.xc;
            v[4] = e.yc;
            v[5] = cw ? e.x2 : e.x1;
            v[6] = cw ? e.y2 : e.y1;
            v[7] = cw ? e.x1 : e.x2;
            v[8] = cw ? e.y1 : e.y2;
        } else {
            continue;
        }
        types[static_cast<std::size_t>(i)] = type;
        // The number the entity's first parameter line is about to get, counted within the P
        // section. It has to be taken before any line of this entity is added.
        pointers[static_cast<std::size_t>(i)] = parameterlines + 1;
        std::string line;
        int32_t written = 0;
        for (int k = 1; k <= 8; ++k) {
            // The type is written unscaled. The eighth value ends the record with a semicolon, the
            // others end with a comma.
            const std::string value = (k == 1 ? inttext(type) : numtext(v[k] / outscale)) + (k == 8 ? ";" : ",");
            if (line.size() + value.size() > maxparametertext) {
                addline(parameters, line, 'P', ++parameterlines);
                ++written;
                if ((parameterlines - 1) % 50 == 0) progress("PARAMETER", parameterlines);
                line.clear();
            }
            line += value;
        }
        // Writes what is left over. The line cannot be empty here, because the eighth value has
        // just been added to it.
        addline(parameters, line, 'P', ++parameterlines);
        ++written;
        if ((parameterlines - 1) % 50 == 0) progress("PARAMETER", parameterlines);
        linecounts[static_cast<std::size_t>(i)] = written;
    }

    // Directory section: two lines per drawing entity.
    for (int32_t i = 1; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const long long first[9] = {types[k], pointers[k], 0, 1, 1, 0, 0, 0, 1};
        const long long second[9] = {types[k], 2, 8, linecounts[k], 0, 0, 0, 0, 0};
        // Nine fields of eight columns fill the 72 text columns exactly. The first line points to
        // the entity's first parameter line, and the second gives the number of those lines.
        for (const long long* fields : {first, second}) {
            std::string text;
            for (int f = 0; f < 9; ++f) text += rightaligned(inttext(fields[f]), 8);
            addline(out, text, 'D', ++directorylines);
            if ((directorylines - 1) % 50 == 0) progress("DIRECTORY", directorylines);
        }
    }
    uis.strreg2 = keptprogress;
    // Appended only now, as the P section must follow the D section although the directory needed
    // its line numbers first.
    out += parameters;

    // Each section total is a letter and seven right-aligned columns, so one start line reads "S",
    // six blanks and "1". All four counters must be final here.
    std::string terminate = "S" + rightaligned(inttext(startlines), 7) + "G" + rightaligned(inttext(globallines), 7) +
                            "D" + rightaligned(inttext(directorylines), 7) + "P" +
                            rightaligned(inttext(parameterlines), 7);
    addline(out, terminate, 'T', 1);

    // A failed write is reported and sets core.statusflag, and exch.camfile keeps its earlier
    // value; it takes the new path only after success.
    if (!writefileatomic(path, out)) {
        core.qntext = msg(22, 64, "Cannot write ") + path;
        qn(7);
        core.statusflag = 1;
        return;
    }
    exch.camfile = path;
    core.qntext = strsingle(static_cast<float>(count)) + msg(22, 63, " Entities written to file ") + path;
    qn(5);
}

}  // namespace cnc
