// StruCAD .CAM plate files: labelled header sections, the drill table in fixed columns, user
// attributes and the contour or profile.
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "ncread/dstvreader.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"

namespace cnc {

namespace {

// A value rounded to one decimal, as the file's numbers are meant.
float tenths(const std::string& s) { return dstvnumber(fixedtext(dstvnumber(s), 1)); }

// Up to two decimals, trailing zeros dropped.
std::string twodecimals(float v) {
    // Stripping stops at the decimal point, so zeros of the whole part stay: 12.50 gives "12.5"
    // and 100.00 gives "100".
    std::string t = fixedtext(v, 2);
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

// Reading position in the file: whole lines, or comma-separated values; the text after a
// value's comma is the next thing read.
struct filecursor {
    const std::vector<std::string_view>& lines;
    std::size_t next = 0;
    std::string rest;
    bool hasrest = false;

    bool atend() const { return !hasrest && next >= lines.size(); }
    // A pending remainder counts as one line, because line() hands it out before it takes the next
    // whole line.
    std::size_t linesleft() const { return lines.size() - next + (hasrest ? 1 : 0); }
    std::string line() {
        if (hasrest) {
            hasrest = false;
            return rest;
        }
        return next < lines.size() ? std::string(lines[next++]) : std::string();
    }
    // With "12, 0, v" three calls return "12", "0" and "v". A value with no comma behind it leaves
    // nothing pending, so the next call starts on a new line.
    std::string value() {
        std::string s = line();
        const std::size_t comma = s.find(',');
        if (comma == std::string::npos) return trimblanks(s);
        rest = s.substr(comma + 1);
        hasrest = true;
        return trimblanks(s.substr(0, comma));
    }
    // Needed once the wanted values are taken: otherwise the tail of that line would come back as
    // the first data line.
    void droprest() { hasrest = false; }
};

// A count read from the file, checked against the lines that follow and the feature list.
std::size_t countof(const std::string& text, const filecursor& in) {
    const double v = val(text);
    // Written as !(v >= 0) so that a NaN is refused along with negative numbers; a fraction such
    // as 2.5 fails the floor comparison.
    if (!(v >= 0) || v > dstvfeaturecapacity || v != std::floor(v)) dstvbaddata();
    const std::size_t n = static_cast<std::size_t>(v);
    // Callers loop by this count, and some reserve memory by it, so it may not exceed what the
    // file still holds.
    if (n > in.linesleft()) dstvbaddata();
    return n;
}

// One drill line. The slot mark is shared by the two ends of a slot and cleared once they are
// joined; pair is set while an end waits for its partner.
struct pendinghole {
    float x = 0, y = 0;
    int16_t face = 0;
    float diameter = 0;
    std::string slot, type;
    char reference = ' ';
    int16_t pair = 0;
};

// Carries values from one record to a later one: the height places holes measured from the centre
// line, the shape decides whether a profile is read, and the length is tested at the end.
struct strucadread {
    float height = 0, length = 0;
    int16_t shape = 0;
    std::vector<pendinghole> pending;
    std::string type;  // hole type of the drill line being read
    char letter = ' ';
};

// Half the side is r, and the first corner is repeated to close the square: centre (100, 50) with
// r 10 starts and ends at (90, 40).
void addsquare(float x, float y, float r) {
    const vector2 p[5] = {{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}, {x - r, y - r}};
    for (int k = 0; k < 4; ++k) addlinefeature(p[k], p[k + 1], 5);
}

// Adds the features of one hole, or queues it in s.pending when it is one end of a slot. Slot ends
// that found no partner come through here a second time with pair cleared.
void placehole(strucadread& s, const pendinghole& h, char letter, const std::string& type) {
    const float H = s.height, Y = h.y;
    float positions[2] = {Y, 0};
    int count = 1;
    // H / 2 is the centre line and Y the full distance across it. With H 200 and Y 80, 'u' gives
    // 60, 'o' gives 140 and 'w' gives both.
    switch (h.reference) {
        case 'w':
            // A slot end needs a single pass, as two would queue it twice; drilldata works out
            // both sides when it joins the ends.
            if (h.pair) {
                positions[0] = H / 2 + Y / 2;
            } else {
                positions[0] = H / 2 - Y / 2;
                positions[1] = H / 2 + Y / 2;
                count = 2;
            }
            break;
        case 'u': positions[0] = H / 2 - Y / 2; break;
        case 'o': positions[0] = H / 2 + Y / 2; break;
        default: break;
    }
    for (int k = 0; k < count; ++k) {
        if (h.pair) {
            // The copy keeps Y as read, not the computed position, since the joining step applies
            // the reference itself.
            pendinghole p = h;
            p.type = type;
            s.pending.push_back(p);
            continue;
        }
        const float r = h.diameter / 2;
        const float y = positions[k];
        if (type == "S" && r > core.tolerance) {
            addsquare(h.x, y, r);
            continue;
        }
        int16_t cls = 0;
        if (ncread.dstvread.cadedition) {
            // The CAD program draws every round hole but the H and P ones not marked "m".
            if ((type == "H" || type == "P") && letter != 'm') continue;
            cls = 2;
        } else if (letter == 'm') {
            cls = 9;
        } else if (type == "R" || type == "H" || type == "P") {
            cls = 2;
        } else if (type == "C") {
            cls = h.face == 2 ? 11 : 2;
        }
        if (cls == 0) continue;
        addholefeature({h.x, y}, r, cls);
    }
}

void drilldata(strucadread& s, filecursor& in) {
    const std::size_t n = countof(in.value(), in);
    in.droprest();
    s.pending.clear();
    s.pending.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::string line = in.line();
        // Short lines are filled with blanks so that the fixed columns below exist; a missing
        // letter or slot mark then reads as blank.
        if (line.size() < 40) line.resize(40, ' ');
        const char face = line[9];
        if (face == 'w' || face == 'z' || face == 's') continue;
        if (face != 'y' && face != 'f') dstvbaddata();
        pendinghole h;
        h.x = dstvnumber(line.substr(0, 8));
        h.face = static_cast<int16_t>(face == 'y' ? 2 : 4);
        h.y = dstvnumber(line.substr(10, 9));
        h.reference = line[19];
        h.diameter = dstvnumber(line.substr(20, 7));
        const char letter = line[28];
        s.type = trimblanks(line.substr(30, 4));
        h.slot = trimblanks(line.substr(34));
        // A hole with a letter is placed at once even if it carries a slot mark; a mark with a
        // blank letter makes it a slot end.
        h.pair = letter == ' ' && !h.slot.empty();
        placehole(s, h, letter, s.type);
    }
    std::vector<pendinghole>& p = s.pending;
    // A hole is joined to the first later one that agrees in mark, reference, face and diameter.
    // Of three alike, the first two form a slot and the third stays single.
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            if (p[i].slot.empty() || p[j].slot != p[i].slot || p[j].reference != p[i].reference || p[j].face != p[i].face ||
                !(std::fabs(p[i].diameter - p[j].diameter) < core.coarsetolerance))
                continue;
            // The slot joins the two holes where each would be placed alone: measured from the
            // centre line the Y values are halved, and below it mirrored.
            const float r = p[i].diameter / 2, H = s.height;
            auto placed = [H](const pendinghole& h, float ys[2]) {
                switch (h.reference) {
                    case 'w': ys[0] = H / 2 - h.y / 2, ys[1] = H / 2 + h.y / 2; return 2;
                    case 'u': ys[0] = H / 2 - h.y / 2; return 1;
                    case 'o': ys[0] = H / 2 + h.y / 2; return 1;
                    default: ys[0] = h.y; return 1;
                }
            };
            float from[2] = {}, to[2] = {};
            const int n = placed(p[i], from);
            // The count from the first call serves both ends, because the match above requires
            // equal references.
            placed(p[j], to);
            for (int k = 0; k < n; ++k) {
                const float dx = p[j].x - p[i].x, dy = to[k] - from[k];
                const float d = std::sqrt(dx * dx + dy * dy);
                float length = 0, width = 0, theta = 0;
                // Slots along an axis pass a signed distance and angle zero. Otherwise dx 30 and
                // dy 40 give length 50 and the angle with sine 0.8 and cosine 0.6; d cannot be
                // zero there, as both differences exceed 0.1.
                if (std::fabs(dx) <= 0.1f) {
                    width = dy;
                } else if (std::fabs(dy) <= 0.1f) {
                    length = dx;
                } else {
                    length = d;
                    if (!sincostoangle(dy / d, dx / d, theta)) dstvbaddata();
                }
                buildslot({p[i].x, from[k]}, r, length, width, theta);
            }
            // Without the marks neither hole can be matched again or be placed as a single hole
            // below.
            p[i].slot.clear();
            p[j].slot.clear();
            break;
        }
    }
    // A hole left without its partner is a single hole of its own type.
    for (pendinghole& h : p) {
        if (h.slot.empty()) continue;
        // Must be cleared before the call: placehole would otherwise append to s.pending, the
        // vector this loop is walking.
        h.pair = 0;
        placehole(s, h, ' ', h.type);
    }
}

// Reads all n points whatever the face, which leaves the cursor behind the section; lines are
// drawn for face 2 alone.
void contour(filecursor& in, std::size_t n, int16_t face) {
    std::vector<vector2> points;
    points.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::vector<std::string> parts(4);
        parts[0] = " ";
        splitfields(in.line(), parts);
        points.push_back({tenths(parts[1]), tenths(parts[2])});
    }
    // The size test also keeps front() and back() below from being called on an empty list.
    if (face != 2 || n <= 2) return;
    auto line = [](vector2 a, vector2 b) {
        addlinefeature(a, b, 1);
        // These tests can only widen the extents, so a contour inside the current ones leaves them
        // unchanged.
        if (a.x < ncread.dstvread.xmin) ncread.dstvread.xmin = a.x;
        if (a.x > ncread.dstvread.xmax) ncread.dstvread.xmax = a.x;
        if (a.y < ncread.dstvread.ymin) ncread.dstvread.ymin = a.y;
        if (a.y > ncread.dstvread.ymax) ncread.dstvread.ymax = a.y;
    };
    const vector2 first = points.front(), last = points.back();
    // A contour that already ends within 0.1 of its first point in both x and y gets no closing
    // line.
    if (!(std::fabs(last.x - first.x) <= 0.1f && std::fabs(last.y - first.y) <= 0.1f)) line(last, first);
    for (std::size_t k = 1; k < n; ++k) line(points[k - 1], points[k]);
}

void contractline(const std::string& line) {
    auto& t = ncread.dstvread.dstvheader;
    const std::size_t p1 = line.find("Contract :"), p2 = line.find("Mark :"),
                      p3 = line.find("Revision :"), p4 = line.find("Date :");
    if (p1 == std::string::npos || p2 == std::string::npos || p3 == std::string::npos || p4 == std::string::npos) dstvbaddata();
    // The numbers 10, 6 and 10 are the label lengths. The substr lengths below are unsigned
    // differences and would wrap round if the labels stood in another order.
    if (!(p1 + 10 <= p2 && p2 + 6 <= p3 && p3 + 10 <= p4)) dstvbaddata();
    t[1] = trimblanks(line.substr(p1 + 10, p2 - p1 - 10));
    t[3] = trimblanks(line.substr(p2 + 6, p3 - p2 - 6));
    const std::string revision = trimblanks(line.substr(p3 + 10, p4 - p3 - 10));
    // Mark "A 1" and revision "B", joined by "Rev.", give "A1Rev.B" in slot 2; with no revision
    // the mark is copied with its blanks.
    if (revision.empty()) {
        t[2] = t[3];
    } else {
        std::string joined = t[3] + msg(83, 17, "Rev.") + revision;
        std::string packed;
        for (char c : joined)
            if (c != ' ') packed += c;
        t[2] = packed;
    }
    // The mark serves as slot 4 until a component record, if one follows, overwrites it.
    t[4] = t[3];
}

// The shapes by their names: the profile letter and the shape class (4 a plate or flat).
struct strucadshaperow {
    const char* name;
    const char* letter;
    int16_t shapeclass;
};
constexpr strucadshaperow strucadshapes[] = {
    {"RSA", "L", 3},   {"L", "L", 3},    {"RSC", "U", 2}, {"PFC", "U", 2},  {"C", "U", 2},  {"RHS", "M", 5},
    {"PLT", "B", 4},   {"FLT", "B", 4},  {"PLATE", "B", 4}, {"FLAT", "B", 4}, {"H", "I", 1},  {"I", "I", 1},
    {"UB", "I", 1},    {"UC", "I", 1},
};

int16_t shapeclass(const std::string& shape, std::string& letter) {
    // Names must match whole and in case; anything else becomes letter "X" and class 0.
    for (const strucadshaperow& row : strucadshapes)
        if (shape == row.name) return letter = row.letter, row.shapeclass;
    return letter = "X", 0;
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the record kinds

// Each record opens with a label line; its values are on the lines after it.
using strucadreader = void (*)(strucadread&, filecursor&, const std::string&);

std::string& strucadheader(int k) { return ncread.dstvread.dstvheader[static_cast<size_t>(k)]; }

void strucadcontract(strucadread&, filecursor&, const std::string& line) { contractline(line); }
void strucadcomponent(strucadread&, filecursor& in, const std::string&) { strucadheader(4) = trimblanks(in.line()); }
void strucadquantity(strucadread&, filecursor& in, const std::string&) { strucadheader(6) = trimblanks(in.line()); }
void strucadstock(strucadread&, filecursor& in, const std::string&) { strucadheader(7) = trimblanks(in.line()); }
void strucadgrade(strucadread&, filecursor& in, const std::string&) { strucadheader(5) = trimblanks(in.line()); }
void strucadshape(strucadread& s, filecursor& in, const std::string&) { s.shape = shapeclass(trimblanks(in.line()), strucadheader(8)); }
void strucadsize(strucadread& s, filecursor& in, const std::string&) {
    std::vector<std::string> parts(6);
    parts[0] = " ";
    const int16_t n = splitfields(in.line(), parts);
    for (int k = 1; k <= n; ++k) strucadheader(9 + k) = twodecimals(dstvnumber(parts[static_cast<size_t>(k)]));
    // Read back from the header text, so the height has the same two decimals: 200.004 is stored
    // as "200" and used as 200.
    s.height = dstvnumber(strucadheader(10));
    ncread.dstvread.ymin = 0;
    ncread.dstvread.ymax = s.height;
}
void strucadweight(strucadread&, filecursor& in, const std::string&) { strucadheader(15) = trimblanks(in.line()); }
void strucadlength(strucadread& s, filecursor& in, const std::string&) {
    strucadheader(9) = trimblanks(in.line());
    s.length = tenths(strucadheader(9));
    ncread.dstvread.xmin = 0;
    ncread.dstvread.xmax = s.length;
}
// This row keeps "Mitre FL" lines from being taken as "Mitre F"; the value lines are then read
// past as lines without a label.
void strucadmitreFL(strucadread&, filecursor&, const std::string&) {}
// Text behind the first comma stays pending, and the main loop gets it next as a line of its own.
void strucadmitreF(strucadread&, filecursor& in, const std::string&) { strucadheader(17) = in.value(); }
void strucadmitreR(strucadread&, filecursor& in, const std::string&) { strucadheader(18) = in.value(); }
void strucaddrill(strucadread& s, filecursor& in, const std::string&) { drilldata(s, in); }
void strucadattributes(strucadread&, filecursor& in, const std::string&) {
    const std::size_t n = countof(in.value(), in);
    // Kept attributes are packed: "A", "null", "B" fill slots 21 and 22. Those beyond the last
    // slot are still read, which keeps the cursor in step.
    int next = 21;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string a = trimblanks(in.line());
        if (a.empty() || a == "null" || next > dstvheadercount) continue;
        strucadheader(next++) = a;
    }
}
void strucadcontour(strucadread&, filecursor& in, const std::string&) {
    const std::string count = in.value();
    in.value();
    const std::string face = in.value();
    in.droprest();
    // The contour's face by its letter: "o" 3, "u" 1, "v" and "h" 2.
    constexpr lettertable<int16_t> faces = [] {
        lettertable<int16_t> t;
        t.set("o", 3);
        t.set("u", 1);
        t.set("vh", 2);
        return t;
    }();
    const int16_t f = face.size() == 1 ? faces[static_cast<unsigned char>(face[0])] : int16_t{0};
    if (f == 0) dstvbaddata();
    // The remainder was dropped above, so the count is held against whole lines alone.
    contour(in, countof(count, in), f);
}
void strucadprofile(strucadread& s, filecursor& in, const std::string&) {
    // Depends on a shape record read earlier. Until then the class is 0, and the points are read
    // past as lines without a label.
    if (s.shape != 4) return;
    const std::string count = in.value();
    in.droprest();
    contour(in, countof(count, in), 2);
}

// The labels are words of the file format, never translated. The first label a line holds
// decides: a longer label stands before the shorter one it contains.
struct strucadrecord {
    const char* label;
    strucadreader read;
};
// The row index travels in the entry of an ncword and picks the reader later. "Stock Size" must
// stay above "Size", and "Mitre FL" above "Mitre F".
constexpr strucadrecord strucadrecords[] = {
    {"Contract", strucadcontract},     {"Component No.", strucadcomponent}, {"Quantity", strucadquantity},
    {"Stock Size", strucadstock},      {"Grade", strucadgrade},             {"Shape", strucadshape},
    {"Size", strucadsize},             {"Weight", strucadweight},           {"Length", strucadlength},
    {"Mitre FL", strucadmitreFL},      {"Mitre F", strucadmitreF},          {"Mitre R", strucadmitreR},
    {"drill data", strucaddrill},      {"User Attributes", strucadattributes}, {"Contour data", strucadcontour},
    {"Profile", strucadprofile},
};

}  // namespace

// Yields at most one word and takes nothing from the cursor; the values are read when the block is
// carried out.
ncblock readstrucadblock(const std::string& line) {
    ncblock b;
    b.line = trimblanks(line);
    for (std::size_t k = 0; k < std::size(strucadrecords); ++k) {
        if (b.line.find(strucadrecords[k].label) == std::string::npos) continue;
        ncword w;
        w.letter = strucadlabel;
        w.entry = static_cast<int16_t>(k);
        w.text = strucadrecords[k].label;
        b.words.push_back(std::move(w));
        break;
    }
    return b;
}

namespace {

// A line without a label is read past.
void carryoutstrucadblock(strucadread& s, filecursor& in, const ncblock& b) {
    for (const ncword& w : b.words)
        if (w.letter == strucadlabel && w.entry >= 0 && static_cast<std::size_t>(w.entry) < std::size(strucadrecords))
            strucadrecords[static_cast<std::size_t>(w.entry)].read(s, in, b.line);
}

}  // namespace

void readstrucad(const std::vector<std::string_view>& lines) {
    strucadread s;
    filecursor in{lines, 0, {}, false};
    while (!in.atend()) carryoutstrucadblock(s, in, readstrucadblock(in.line()));
    // The length is still 0 when no length record was met, so such a file is refused here too.
    if (s.length < 1) dstvbaddata();
}

}  // namespace cnc
