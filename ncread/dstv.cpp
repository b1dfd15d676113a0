// DSTV plate files (and, through readstrucad, StruCAD .CAM files) into the working drawing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/materials.h"
#include "core/core.h"
#include "core/filenames.h"
#include "graphics/view.h"
#include "graphics/gio.h"
#include "graphics/plotfile.h"
#include "ncread/dstvreader.h"
#include "ncread/ncread.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Thrown wherever the input can't be taken, and caught in readdstv, which turns it into one
// message and a status flag. It carries no detail about the line or value that caused it.
struct baddata {};

// Indexed by a feature's featureclass, so the order is fixed: class 1 is the outer contour, 2 a
// round hole, 10 text. Place 0 is unused, and readdstv sets the name of class 11 to empty itself.
const char* const classdefaults[dstvclasscount + 1] = {"",
                                                       "Cutting, external profile",
                                                       "Cutting, circular hole",
                                                       "Cutting, threaded hole",
                                                       "Cutting, slotted hole",
                                                       "Cutting, rectircular hole",
                                                       "Cutting, internal profile",
                                                       "PunchMark, internal profile",
                                                       "PowderMark, internal profile",
                                                       "SpotMark, circular hole centre",
                                                       "TextMark",
                                                       ""};

std::string upper(std::string s) {
    // Only a to z change; every other byte, accented letters included, stays as it is.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// Lines of a text file: CR, LF and CRLF ends; a NUL or tab reads as a blank. The lines are
// views into `content`, whose tabs and NULs become blanks in place.
std::vector<std::string_view> filelines(std::string& content) {
    // The views stay valid only while `content` is alive and unchanged in size, so the caller must
    // keep the string as long as the lines.
    std::vector<std::string_view> lines;
    const std::size_t n = content.size();
    char* const text = content.data();
    for (char blank : {'\t', '\0'})
        for (char* p = text; (p = static_cast<char*>(std::memchr(p, blank, static_cast<std::size_t>(text + n - p))));)
            *p++ = ' ';
    // Start of the line being collected; it moves to just after each line end found.
    std::size_t from = 0;
    // Most files end their lines with LF alone: then the ends are found by the library search.
    if (!std::memchr(text, '\r', n)) {
        for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(text + n - p))));) {
            const std::size_t k = static_cast<std::size_t>(p - text);
            lines.emplace_back(text + from, k - from);
            from = k + 1;
            ++p;
        }
        // A last line without a line end still counts. A file that ends in a line end gives no
        // extra empty line, because `from` then equals n.
        if (from < n) lines.emplace_back(text + from, n - from);
        return lines;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const char c = content[k];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(content.data() + from, k - from);
        // CRLF is one end. Without this step each CRLF would yield an extra empty line, and the
        // header would count it as an empty value. "a\r\nb\rc" gives the three lines a, b and c.
        if (c == '\r' && k + 1 < n && content[k + 1] == '\n') ++k;
        from = k + 1;
    }
    if (from < n) lines.emplace_back(content.data() + from, n - from);
    return lines;
}

// The extents start inverted at plus and minus 1e30, so the first point sets all four. Outer
// contour points and the corners of the header outline come here; holes, marks and inner contours
// do not.
void widen(float x, float y) {
    if (x < ncread.dstvread.xmin) ncread.dstvread.xmin = x;
    if (x > ncread.dstvread.xmax) ncread.dstvread.xmax = x;
    if (y < ncread.dstvread.ymin) ncread.dstvread.ymin = y;
    if (y > ncread.dstvread.ymax) ncread.dstvread.ymax = y;
}

// ---------------------------------------------------------------- DSTV line loop

// Block codes as the line parser numbers them.
enum : int16_t { blockST = 1, blockEN, blockBO, blockSI, blockAK, blockIK, blockPU, blockKO, blockSC };

// Field compares without a length scan: every line meets a score of them.
bool is1(const std::string& s, char c) { return s.size() == 1 && s[0] == c; }
// Tells apart the three outcomes of the parser's first field: "**" for a comment, two blanks for a
// line of data, anything else for a code.
bool is2(const std::string& s, char a, char b) { return s.size() == 2 && s[0] == a && s[1] == b; }

// What has to survive from one line to the next. `previous` is the end of the last segment and
// `current` the point of the line being read. `radius` was given on an earlier line and shapes the
// segment that ends at `current`. `contourstart` marks that the next line only gives a start
// point. `cornermode` is 0 for a plain point, 1 for corner letter t and 2 for w.
struct dstvcontour {
    dstvplace place;
    int16_t face = 0;
    int16_t contourstart = 0;
    int16_t contourclass = 0;
    int16_t outerseen = 0;
    int16_t cornermode = 0;
    vector2 previous, current;
    float radius = 0;
};

// The file as the line loop reads it: a corner of a contour takes the lines after its own.
struct dstvlinesource {
    const std::vector<std::string_view>& lines;
    std::size_t next = 0;
    int16_t blocktype = 0;
};

// Adds one segment from the previous point to this one, shaped by the radius that came with the
// previous point. In AK, the points (0,0) radius 0, (100,0) radius 5 and (105,5) give a straight
// line and then an arc of radius 5 about (100,5).
void contoursegment(dstvcontour& s, const dstvfields& fl, dstvlinesource& in) {
    const std::vector<std::string_view>& lines = in.lines;
    std::size_t& next = in.next;
    int16_t& blocktype = in.blocktype;
    const bool ak = s.place.block == blockAK;
    // Marking contours on the rear face are dropped, and so are all marking contours for the CAD
    // program. The return comes before the start flag is used up, so the first line that is
    // accepted still becomes the start point.
    if ((s.place.block == blockPU || s.place.block == blockKO) && (s.face == 4 || ncread.dstvread.cadedition)) return;
    // The first point adds no feature. In an AK block it also records that an outer contour
    // exists, which keeps readdstvlines from drawing the outline from the header.
    if (s.contourstart) {
        s.radius = dstvnumber(fl.f[6]);
        s.previous = s.current;
        if (ak) s.outerseen = 1;
        s.contourstart = 0;
        return;
    }
    const dstvfields* used = &fl;
    dstvfields cornerline;
    if (ak) {
        // The radius tested here is the one from the line before. With none, a w corner is read as
        // an ordinary point, while a t corner is refused.
        if (is1(fl.f[5], 'w')) s.cornermode = std::fabs(s.radius) < core.tolerance ? 0 : 2;
        if (is1(fl.f[5], 't')) {
            if (std::fabs(s.radius) < core.tolerance) throw baddata{};
            s.cornermode = 1;
        }
        if (s.cornermode != 0) {
            // The line just read gives the theoretical corner, not a point on the contour. The arc
            // ends at a point on a later line, which is taken from the source here so that the
            // main loop does not read it again.
            const vector2 c = s.current;
            // A w corner has one more line between the corner and the end of the arc; it is
            // stepped over unread.
            if (s.cornermode == 2) {
                if (next >= lines.size()) throw baddata{};
                ++next;
            }
            if (next >= lines.size()) throw baddata{};
            parsedstvline(lines[next++], cornerline, blocktype);
            s.current = {dstvnumber(cornerline.f[2]), dstvnumber(cornerline.f[4])};
            used = &cornerline;
            float along = 0, distance = 0;
            vector2 foot;
            // The side of the chord on which the corner lies sets the sign of the radius. From
            // (90,0) round the corner (100,0) to (100,10) the distance is about +7.07, so the
            // radius is positive and the arc runs counterclockwise. A corner on the chord itself
            // has no side and is refused.
            if (!projectonline(s.previous, s.current, c, along, distance, foot)) throw baddata{};
            if (std::fabs(distance) < core.tolerance) throw baddata{};
            s.radius = distance > 0 ? std::fabs(s.radius) : -std::fabs(s.radius);
        }
    }
    dstvfeature f;
    f.x1 = s.previous.x, f.y1 = s.previous.y, f.x2 = s.current.x, f.y2 = s.current.y;
    f.featureclass = s.contourclass;
    // The sign has served to choose the direction by now; the geometry below works with the size
    // alone.
    const float r = std::fabs(s.radius);
    if (r < core.tolerance) {
        f.kind = 1;
    } else {
        // Kind 2 is an arc run counterclockwise from x1,y1 to x2,y2, and -2 is one run clockwise.
        f.kind = static_cast<int16_t>(s.radius > 0 ? 2 : -2);
        int16_t count = 0;
        vector2 a, b;
        // The centre is equally far from both ends, so it is where two circles of radius r around
        // them meet. A chord longer than the diameter gives no meeting point: ends 10 apart with
        // radius 4 are refused. A half circle gives one point, returned in both a and b.
        if (!intersectcircles(s.previous, r, s.current, r, 0.01f, count, a, b) || count == 0) throw baddata{};
        // For a w corner the centre belongs on the same side of the chord as the corner, not
        // opposite it.
        if (s.cornermode == 2) std::swap(a, b);
        // Point a lies to the left of the way from previous to current, b to the right. The outer
        // contour takes the left one for a positive radius; the other contour blocks take the
        // opposite side.
        const bool left = ak ? f.kind == 2 : f.kind == -2;
        const vector2 centre = left ? a : b;
        f.xc = centre.x, f.yc = centre.y;
        // The angle itself is not kept. The loop checks that both ends really lie on the circle,
        // within the limits of sincostoangle, before the arc is stored.
        float angle = 0;
        for (const vector2& p : {s.previous, s.current})
            if (!sincostoangle((p.y - centre.y) / r, (p.x - centre.x) / r, angle)) throw baddata{};
    }
    addfeature(f);
    s.previous = s.current;
    if (ak) {
        widen(s.current.x, s.current.y);
        s.cornermode = 0;
    }
    // After a corner, the radius for the next segment comes from the line that ended the arc, not
    // from the corner's own line; `used` points at the right one.
    s.radius = dstvnumber(used->f[6]);
}

// What a hole's letter makes of it: its class (0: no hole letter), whether it is a mark the
// rear face does not take, and whether it is a point.
struct dstvholekind {
    int16_t cls = 0;
    bool marking = false;
    bool point = false;
};
// The table is indexed by the letter that follows Y in a hole line. A blank is a plain round hole,
// and g and l share the threaded class.
constexpr lettertable<dstvholekind> dstvholeletters = [] {
    lettertable<dstvholekind> t;
    t.set(" ", {2, false, false});
    t.set("gl", {3, false, false});
    t.set("s", {11, true, false});
    t.set("m", {9, true, true});
    return t;
}();

// Turns one BO line into a slot, a round hole or a point at the current position. The order of the
// tests matters: burnt holes leave first, then slots, and the hole letter is looked up for what
// remains.
void holeline(const dstvcontour& s, const dstvfields& fl) {
    // Of the keywords only a burnt hole changes the reading: it is left to the contour. The
    // keyword is the last field when it was not kept apart.
    std::string_view k = fl.keyword;
    if (k.empty() && fl.count >= 0) k = fl.f[static_cast<size_t>(std::min<int>(fl.count, 14))];
    constexpr std::string_view burn = "-BURN";
    if (k.size() == burn.size() &&
        std::equal(k.begin(), k.end(), burn.begin(), [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; }))
        return;
    // The line gives a diameter: 22 becomes a radius of 11. For a slot it is the rounding radius
    // of the ends and corners.
    float r = dstvnumber(fl.f[6]) / 2;
    if (is1(fl.f[9], 'l')) {
        // A slot takes no hole letter, so a threaded or marked slot is refused.
        if (!is1(fl.f[5], ' ')) throw baddata{};
        // Fields 10 and 12 are the distances between arc centres along and across the slot; field
        // 14 is its angle in degrees, turned into radians here.
        buildslot(s.current, r, dstvnumber(fl.f[10]), dstvnumber(fl.f[12]), dstvnumber(fl.f[14]) * core.pi / 180);
        return;
    }
    const std::string& letter = fl.f[5];
    const dstvholekind hole = letter.empty() ? dstvholeletters[' '] : letter.size() == 1 ? dstvholeletters[static_cast<unsigned char>(letter[0])] : dstvholekind{};
    if (hole.cls == 0) throw baddata{};
    if (hole.marking && s.face == 4) return;
    const int16_t cls = hole.cls;
    // With radius 0 addholefeature stores a point instead of a circle, whatever diameter the line
    // gives.
    if (hole.point) r = 0;
    // The CAD program draws only holes that go through; a line without a depth is one.
    if (ncread.dstvread.cadedition && cls != 9 && dstvnumber(fl.f[8]) > core.tolerance) return;
    addholefeature(s.current, r, cls);
}

// Keeps where the text stands and which way it runs, as a unit vector in x2,y2: 90 degrees gives
// (0,1). The angle counts only when the letter in field 9 is r; otherwise the text runs along X.
void textposition(const dstvcontour& s, const dstvfields& fl) {
    if (s.face == 4) return;
    const float a = is1(fl.f[9], 'r') ? dstvnumber(fl.f[6]) * core.pi / 180 : 0.0f;
    dstvfeature f;
    f.kind = 3;
    f.featureclass = 10;
    f.x1 = s.current.x, f.y1 = s.current.y;
    f.x2 = std::cos(a), f.y2 = std::sin(a);
    addfeature(f);
}

// The plate outline from length, height and the two web cut angles of the header.
void headeroutline() {
    const float L = dstvnumber(ncread.dstvread.dstvheader[9]), H = dstvnumber(ncread.dstvread.dstvheader[10]);
    float X[5] = {0, L, L, 0, 0}, Y[5] = {0, 0, H, H, 0};
    const float a = dstvnumber(ncread.dstvread.dstvheader[17]) * core.pi / 180, b = dstvnumber(ncread.dstvread.dstvheader[18]) * core.pi / 180;
    // The tangent grows without bound towards 90 degrees, so cuts steeper than about 89.1 degrees
    // are refused.
    const float limit = 0.99f * core.pi / 2;
    if (std::fabs(a) > limit || std::fabs(b) > limit) throw baddata{};
    // Angles below this many radians count as square cuts.
    const float edge = 100 * core.tolerance;
    float t = std::fabs(std::tan(a));
    // The sign tells which end of the edge moves inwards. With height 200 and 45 degrees the shift
    // is 200: the left edge then runs from (0,200) to (200,0). X[4] repeats X[0] so that the
    // outline closes.
    if (a > edge) X[0] = X[4] = t * H;
    else if (a < -edge) X[3] = t * H;
    t = std::fabs(std::tan(b));
    if (b > edge) X[2] = L - t * H;
    else if (b < -edge) X[1] = L - t * H;
    for (int k = 1; k <= 4; ++k) addlinefeature({X[k - 1], Y[k - 1]}, {X[k], Y[k]}, 1);
    // The extents hold the plate even without an outer contour block.
    for (int k = 0; k < 4; ++k) widen(X[k], Y[k]);
}

char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Removes blanks at the end only. Those at the start stay, because the column of a code has a
// meaning.
std::string_view rtrimmed(std::string_view raw) {
    const std::size_t end = raw.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : raw.substr(0, end + 1);
}

// A known block code in column 1, alone or followed by a blank, or a comment. Header values
// written from column 1 ("0008", "-", "ST37") are no codes then.
bool codestandsalone(std::string_view raw) {
    // A code needs two characters from column 1. "ST" and "ST " pass, while "ST37" fails on its
    // third character; "**" passes whatever follows it.
    if (raw.size() < 2 || raw[0] == ' ') return false;
    if (raw[0] == '*' && raw[1] == '*') return true;
    static constexpr std::string_view codes[] = {"ST", "EN", "BO", "SI", "AK", "IK", "PU", "KO", "SC"};
    const char a = capital(raw[0]), b = capital(raw[1]);
    for (std::string_view c : codes)
        if (c[0] == a && c[1] == b) return raw.size() == 2 || raw[2] == ' ';
    return false;
}

// The code of a block this reader does not know (PR, E1, KA ...): two capitals, or a capital
// and a digit, alone in column 1.
bool lonecode(std::string_view raw) {
    // Capitals only, with no folding of case: "PR" and "E1" pass, "pr" and "S235" do not.
    raw = rtrimmed(raw);
    return raw.size() == 2 && raw[0] >= 'A' && raw[0] <= 'Z' &&
           ((raw[1] >= 'A' && raw[1] <= 'Z') || (raw[1] >= '0' && raw[1] <= '9'));
}

}  // namespace

// Decides what one line is, from its text and the place reached, without changing the reader's
// state. The new block type travels back in the result, and carryoutdstvblock acts on it.
dstvblock readdstvblock(std::string_view raw, const dstvplace& place, int16_t blocktype) {
    dstvblock b;
    b.blocktype = blocktype;
    // A line is data when it is empty or starts with two blanks; one leading blank is not enough.
    const bool data = raw.find_first_not_of(' ') == std::string_view::npos || (raw.size() >= 2 && raw[0] == ' ' && raw[1] == ' ');
    // Catches header values that start in column 1 or 2 before the parser can take them for codes.
    // The same test keeps the text of a block that is read past from being refused as a faulty
    // code.
    if (!data && (place.unknown || place.block == blockST) && !codestandsalone(raw)) {
        // The header is read by position, whatever the indentation of its values; after its
        // twenty lines a code of its own opens a block that is read past.
        if (lonecode(raw) && (place.unknown || place.headerlines >= 20)) {
            b.kind = dstvlinekind::unknowncode;
            b.block.line = rtrimmed(raw);
        } else if (!place.unknown) {
            b.kind = dstvlinekind::header;
            b.block.line = trimblanks(std::string(raw));
        }
        return b;
    }
    if (place.unknown && data) return b;
    // `b.blocktype` goes in as the block in force and comes out changed if the line is a known
    // code.
    parsedstvline(raw, b.fields, b.blocktype);
    const std::string& code = b.fields.f[0];
    if (code.empty()) {
        b.kind = dstvlinekind::blank;
    } else if (is2(code, '*', '*')) {
        b.kind = dstvlinekind::readpast;
    } else if (!is2(code, ' ', ' ')) {
        b.kind = dstvlinekind::code;
        // A negative count marks a code the parser does not know. Standing alone it opens a block
        // to be read past; with anything else it is a fault, and the file is refused when the line
        // is carried out.
        if (b.fields.count < 0) {
            b.kind = dstvlinekind::unknowncode;
            b.block.line = rtrimmed(raw);
            if (!lonecode(raw)) b.block.fault = "unknown block code";
        }
    } else if (place.block == blockST) {
        b.kind = dstvlinekind::header;
        b.block.line = b.fields.f[1];
    } else if (place.block != blockSC) {
        b.kind = dstvlinekind::data;
    }
    return b;
}

namespace {

void skipblock(dstvcontour& s, const std::string& code) {
    // Each code is noted once, in the order first met, for the message at the end of readdstv.
    auto& names = ncread.dstvread.skippedblocks;
    if (std::find(names.begin(), names.end(), code) == names.end()) names.push_back(code);
    // While this is set, data lines are passed over. It is cleared when a known code opens or ends
    // a block.
    s.place.unknown = true;
    s.place.block = 0;
    s.face = 0;
}

void dstvheadervalue(dstvcontour& s, const std::string& text) {
    // The count goes up first, so values stand from place 1 on, as finishread and headeroutline
    // expect. More values than places refuse the file.
    if (++s.place.headerlines > dstvheadercount) throw baddata{};
    ncread.dstvread.dstvheader[static_cast<size_t>(s.place.headerlines)] = text;
}

// The header is read by position: an empty line is an empty value, and skipping it would move
// every later value one place up. Empty lines after the last place shift nothing; the CAD
// program refuses them, as it refuses them in other blocks, where a line without a face is no
// data.
void dstvblankline(dstvcontour& s) {
    if (s.place.block == blockST && s.place.headerlines < dstvheadercount) {
        ncread.dstvread.dstvheader[static_cast<size_t>(++s.place.headerlines)].clear();
        return;
    }
    if (ncread.dstvread.cadedition) throw baddata{};
}

// A known code: the parser has set its block number. False at the end.
bool dstvopensblock(dstvcontour& s, int16_t blocktype) {
    // A known code ends any block being read past. The face is cleared too, so the first data line
    // of each block has to name its own.
    s.place.unknown = false;
    if (blocktype == blockEN) return false;
    s.place.block = blocktype;
    s.face = 0;
    // Relies on AK, IK, PU and KO being numbered one after the other in the enum.
    if (blocktype >= blockAK && blocktype <= blockKO) {
        s.contourstart = 1;
        s.contourclass = blocktype == blockAK ? 1 : blocktype == blockIK ? 6 : blocktype == blockPU ? 8 : 7;
        s.cornermode = 0;
    }
    return true;
}

// Adapters that give the hole and text readers the signature the table needs; neither reads beyond
// its own line.
void dstvholedata(dstvcontour& s, const dstvfields& fl, dstvlinesource&) { holeline(s, fl); }
void dstvtextdata(dstvcontour& s, const dstvfields& fl, dstvlinesource&) { textposition(s, fl); }

// The data line's readers by the block it stands in.
using dstvdatareader = void (*)(dstvcontour&, const dstvfields&, dstvlinesource&);
// Indexed by block number, so the entries must follow the enum. The empty places are 0, ST, EN and
// SC, whose lines add no geometry.
constexpr std::array<dstvdatareader, 10> dstvdatatable = {nullptr,  nullptr,        nullptr,        dstvholedata,       dstvtextdata,
                                                          contoursegment, contoursegment, contoursegment, contoursegment, nullptr};

// The faces by their letter, lower case only: 1 top, 2 front, 3 bottom, 4 rear.
constexpr lettertable<int16_t> dstvfaceletters = [] {
    lettertable<int16_t> t;
    t.set("o", 1);
    t.set("v", 2);
    t.set("u", 3);
    t.set("h", 4);
    return t;
}();

// A data line: its face letter (kept for the block's later lines), its point, then the
// block's reader.
void dstvdataline(dstvcontour& s, const dstvfields& fl, dstvlinesource& in) {
    const std::string& facetext = fl.f[1];
    const int16_t face = facetext.size() == 1 ? dstvfaceletters[static_cast<unsigned char>(facetext[0])] : int16_t{0};
    // A blank or unlisted letter leaves the earlier face in force, so one v can serve the whole
    // block.
    if (face != 0) s.face = face;
    if (s.face == 0) throw baddata{};
    // Only the front and rear faces reach the drawing. Lines on the top and bottom are passed over
    // before their coordinates are read.
    if (s.face == 1 || s.face == 3) return;
    s.current = {dstvnumber(fl.f[2]), dstvnumber(fl.f[4])};
    const int16_t block = s.place.block;
    if (block >= 0 && block < static_cast<int16_t>(dstvdatatable.size()) && dstvdatatable[static_cast<size_t>(block)])
        dstvdatatable[static_cast<size_t>(block)](s, fl, in);
}

// Carries one line out; false at the end of the plate.
bool carryoutdstvblock(dstvcontour& s, const dstvblock& b, dstvlinesource& in) {
    if (!b.block.fault.empty()) throw baddata{};
    // Kept for the parsing of the next line, including the lines that contoursegment reads ahead.
    in.blocktype = b.blocktype;
    switch (b.kind) {
        case dstvlinekind::readpast: return true;
        case dstvlinekind::header: dstvheadervalue(s, b.block.line); return true;
        case dstvlinekind::blank: dstvblankline(s); return true;
        case dstvlinekind::unknowncode: skipblock(s, b.block.line); return true;
        case dstvlinekind::code: return dstvopensblock(s, b.blocktype);
        case dstvlinekind::data: dstvdataline(s, b.fields, in); return true;
    }
    return true;
}

// Reads until the EN code. Running out of lines before it refuses the file, so a truncated file is
// not taken for a whole one.
void readdstvlines(const std::vector<std::string_view>& lines) {
    dstvcontour s;
    dstvlinesource in{lines};
    for (;;) {
        if (in.next >= lines.size()) throw baddata{};
        const dstvblock b = readdstvblock(lines[in.next++], s.place, in.blocktype);
        if (!carryoutdstvblock(s, b, in)) break;
    }
    // Checked after the loop, because the header is complete only then. The outline from the
    // header follows the same rule, since a contour may come anywhere in the file.
    if (s.place.headerlines < 20) throw baddata{};
    if (!s.outerseen) headeroutline();
}

// The quantity of the header as a 16-bit whole number; false when the text is none.
bool quantityof(const std::string& text, int16_t& quantity) {
    // Empty text counts as quantity 0. "12" gives 12, while "2.5", "-1" and "40000" are refused.
    const std::string t = trimblanks(text);
    quantity = 0;
    if (t.empty()) return true;
    const char c = t[0];
    if (!((c >= '0' && c <= '9') || c == '+' || c == '.')) return false;
    const double v = val(t);
    // Written as a negated comparison so that a value that is not a number fails as well.
    if (!(v >= 0) || v > 32767 || v != std::floor(v)) return false;
    quantity = static_cast<int16_t>(v);
    return true;
}

// Moves the collected features and header values into the working drawing. Everything that can
// refuse the file here is tested before the first entity is written, so a refusal at this point
// leaves the old entities as they were.
void finishread() {
    const auto& h = ncread.dstvread.dstvheader;
    const auto& features = ncread.dstvread.features;
    int16_t quantity = 0;
    if (!quantityof(h[6], quantity)) throw baddata{};
    if (!core.DWG1.entities.hasroom(static_cast<int>(features.size()))) throw baddata{};
    // Still inverted extents mean that no point was ever widened; they become 0 rather than
    // reaching the view window as 1e30.
    if (ncread.dstvread.xmin > ncread.dstvread.xmax) ncread.dstvread.xmin = ncread.dstvread.xmax = 0;
    if (ncread.dstvread.ymin > ncread.dstvread.ymax) ncread.dstvread.ymin = ncread.dstvread.ymax = 0;

    for (std::size_t k = 0; k < features.size(); ++k) {
        const dstvfeature& f = features[k];
        // The feature list starts at 0, the drawing's entities at 1.
        entityrecord& e = core.DWG1.entities[static_cast<int>(k + 1)];
        // The CAD program's entities carry nothing but their geometry.
        if (ncread.dstvread.cadedition) e = entityrecord{};
        // Outside the CAD program the record is not reset, so fields not assigned here keep what
        // they held.
        e.kind = f.kind;
        e.x1 = f.x1, e.y1 = f.y1, e.x2 = f.x2, e.y2 = f.y2, e.xc = f.xc, e.yc = f.yc;
        if (f.featureclass == 2 && !ncread.dstvread.cadedition) e.layer = "DRILL";
    }
    core.DWG1.NLS = static_cast<int16_t>(features.size());
    // The view window is the reader's viewextents, the file name and program name its
    // namepartreg and savebasereg.
    core.viewwindow[0] = ncread.dstvread.xmin;
    core.viewwindow[1] = ncread.dstvread.ymin;
    core.viewwindow[2] = ncread.dstvread.xmax;
    core.viewwindow[3] = ncread.dstvread.ymax;
    core.DWG1.thickness = dstvnumber(h[13]);
    core.DWG1.job = h[1];
    core.DWG1.drawing = h[2];
    core.DWG1.quantity = quantity;
    // splitfilename takes no argument: the name goes in through `strreg` and its base part is read
    // from `uis.basepart`, so these lines must keep their order.
    core.strreg = core.inputfilereg;
    splitfilename();
    core.DWG1.filename = uis.basepart;
    if (ncread.dstvread.cadedition) core.DWG1.partname = uis.basepart;
    nctools.progname = core.workdir + uis.basepart;
    const std::string grade = upper(h[5]);
    // The header's own text stands as the material, with an empty grade, unless a table row
    // matches below.
    core.DWG1.material = h[5];
    core.DWG1.grade.clear();
    // An empty text would be found in every row and would pick the first material of the table.
    if (!grade.empty()) {
        for (int16_t m = 1; m <= cfg.materialcount; ++m) {
            const materialrecord& row = cfg.materialtable[m];
            // Part of a name is enough: ST37 matches a row named ST37-2, and the first such row
            // wins. The header text is in capitals here but the rows are compared as they stand.
            if (row.name.find(grade) != std::string::npos || row.grade.find(grade) != std::string::npos) {
                core.DWG1.material = row.name;
                core.DWG1.grade = row.grade;
                break;
            }
        }
    }
    if (!uis.quietload) {
        dsplay(3);
        redrawall();
    }
}

}  // namespace

// The exception type is local to this file; this function lets code elsewhere refuse a file in the
// same way.
[[noreturn]] void dstvbaddata() { throw baddata{}; }

std::string trimblanks(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A number that does not fit a float reads as 0 instead of refusing the file. Callers therefore
// can't tell an unusable value from a real zero.
float dstvnumber(const std::string& s) {
    bool ok = true;
    const float v = csingle(val(s), &ok);
    return ok ? v : 0.0f;
}

void addlinefeature(vector2 a, vector2 b, int16_t cls) {
    dstvfeature f;
    f.kind = 1;
    f.x1 = a.x, f.y1 = a.y, f.x2 = b.x, f.y2 = b.y;
    f.featureclass = cls;
    addfeature(f);
}

// A radius below the tolerance gives a point, kind 0. Otherwise the hole is an arc whose start and
// end are the same point, which stands for the full circle: centre (50,30) with radius 11 starts
// and ends at (61,30).
void addholefeature(vector2 p, float r, int16_t cls) {
    dstvfeature f;
    f.featureclass = cls;
    f.xc = p.x, f.yc = p.y;
    if (r < core.tolerance) {
        f.kind = 0;
        f.x1 = f.x2 = p.x;
        f.y1 = f.y2 = p.y;
    } else {
        f.kind = 2;
        f.x1 = f.x2 = p.x + r;
        f.y1 = f.y2 = p.y;
    }
    addfeature(f);
}

void addfeature(const dstvfeature& f) {
    // The list holds 5000 features and the drawing at most its entity capacity.
    if (static_cast<int>(ncread.dstvread.features.size()) >= dstvfeaturecapacity) throw baddata{};
    // The outline, contours, holes, slots and texts of this file all arrive here, so the limit
    // above holds for each of them. Their order in the list becomes their order in the drawing.
    ncread.dstvread.features.push_back(f);
}

void swapvalues(float& a, float& b) { std::swap(a, b); }
void swapvalues(int16_t& a, int16_t& b) { std::swap(a, b); }
void swapvalues(double& a, double& b) { std::swap(a, b); }
void swapvalues(std::string& a, std::string& b) { a.swap(b); }

namespace {

// The result is a view into the argument and lives no longer than its text. Only blanks are cut,
// as filelines has already turned tabs into blanks.
std::string_view trimview(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

char upperchar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// A set of characters, tested with one shift per character.
struct charset {
    // One bit for each of the 256 byte values. The letter s, code 115, is bit 51 of word 1. The
    // cast to unsigned char keeps bytes above 127 from becoming negative indexes.
    std::uint64_t bits[4] = {};
    constexpr explicit charset(std::string_view members) {
        for (char c : members) {
            const auto u = static_cast<unsigned char>(c);
            bits[u >> 6] |= std::uint64_t{1} << (u & 63);
        }
    }
    constexpr bool has(char c) const {
        const auto u = static_cast<unsigned char>(c);
        return (bits[u >> 6] >> (u & 63)) & 1;
    }
};

// The first character of `text` in `stops`, as find_first_of finds it without a library
// search per character.
std::size_t findany(std::string_view text, const charset& stops) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (stops.has(text[i])) return i;
    return std::string_view::npos;
}

// The characters that end a value: after X, after Y and after the depth in field 8. The one found
// is kept as a field of its own, so "100.0u" gives "100.0" and "u".
constexpr charset signs("+-"), afterx(" uso"), aftery("lgmstw "), afterdiameter("lrz ");

// Where the upper-case key first stands in the text, letters compared without case. The
// keys open with a sign, which has no case: only the places of that sign are tried.
std::size_t findupper(std::string_view text, std::string_view key) {
    if (key.empty() || key.size() > text.size()) return std::string_view::npos;
    const char lead = key[0];
    const bool caseless = lead < 'A' || (lead > 'Z' && lead < 'a') || lead > 'z';
    if (!caseless) {
        for (std::size_t i = 0; i + key.size() <= text.size(); ++i) {
            std::size_t j = 0;
            while (j < key.size() && upperchar(text[i + j]) == key[j]) ++j;
            if (j == key.size()) return i;
        }
        return std::string_view::npos;
    }
    // The key must not be longer than what is left of the text; once that fails no later place can
    // match either.
    for (std::size_t i = text.find(lead); i != std::string_view::npos && i + key.size() <= text.size();
         i = text.find(lead, i + 1)) {
        std::size_t j = 1;
        while (j < key.size() && upperchar(text[i + j]) == key[j]) ++j;
        if (j == key.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

// Every line of a file passes here: the fields are cut as views of the line and copied once
// into the field texts, which keep their room from line to line.
void parsedstvline(std::string_view line, dstvfields& out, int16_t& blocktype) {
    // Cuts one line into numbered fields: 0 the code or two blanks, 1 the face, 2 X, 4 Y, 6 the
    // diameter or radius, with the letter after a value in the next odd place. `count` is the last
    // place filled, or -1 when the line does not fit its block. In BO, "  v 100.0u 50.0 22.0"
    // gives v, 100.0, u, 50.0, blank, 22.0, blank and count 7.
    for (std::string& s : out.f) s.clear();
    out.keyword.clear();
    out.count = 0;
    const std::string_view all = trimview(line);
    if (all.empty()) return;
    // Taken from the untrimmed line, since the first two columns decide between code and data.
    const char two[2] = {line[0], line.size() > 1 ? line[1] : ' '};
    auto& f = out.f;
    if (two[0] != ' ' || two[1] != ' ') {
        static constexpr std::string_view codes[] = {"ST", "EN", "BO", "SI", "AK", "IK", "PU", "KO", "SC", "**"};
        const char code[2] = {upperchar(two[0]), upperchar(two[1])};
        for (int16_t type = 1; type <= 10; ++type) {
            if (codes[type - 1][0] != code[0] || codes[type - 1][1] != code[1]) continue;
            // The position in the list is the block number, so it must agree with the enum. The
            // tenth entry, the comment, leaves `blocktype` alone, so a comment inside a block does
            // not end it.
            if (type <= 9) {
                f[0].assign(code, 2);
                blocktype = type;
            } else {
                f[0] = "**";
                if (all.size() > 2) f[1].assign(all.substr(2));
                out.count = 1;
            }
            return;
        }
        f[0].assign(two, 2);
        out.count = -1;
        return;
    }
    f[0].assign(2, ' ');
    std::string_view rest = all;
    switch (blocktype) {
        case 1:
            // A header value is kept whole, because it may hold blanks.
            f[1].assign(rest);
            out.count = 1;
            return;
        case 9: {
            // Place 0 holds the delimiter, leaving seven for values. That is one more than the six
            // required, so a line with too many is noticed.
            std::vector<std::string> parts(8);
            parts[0] = " ";
            out.count = splitfields(std::string(rest), parts) == 6 ? 6 : -1;
            return;
        }
        default: break;
    }
    bool blankbefore = false;
    // The keywords open with a sign: a line without one holds none.
    if (blocktype == 3 && findany(rest, signs) != std::string_view::npos) {
        // The keys are tried in this order, not in the order they stand in the line. The keyword
        // takes everything from the key to the end of the line.
        static constexpr std::string_view keys[] = {"+DRILL", "-DRILL", "+PUNCH", "-PUNCH", "+BURN", "-BURN"};
        for (std::string_view key : keys) {
            const std::size_t at = findupper(rest, key);
            if (at == std::string_view::npos) continue;
            out.keyword.assign(rest.substr(at));
            std::size_t cut = at;
            if (cut > 0 && rest[cut - 1] == ' ') {
                --cut;
                blankbefore = true;
            }
            rest = trimview(rest.substr(0, cut));
            break;
        }
    }
    // Lower case only. Without a face letter field 1 is blank, and dstvdataline keeps the earlier
    // face.
    constexpr std::string_view faces = "ovuh";
    if (!rest.empty() && faces.find(rest[0]) != std::string_view::npos) {
        f[1].assign(1, rest[0]);
        rest = trimview(rest.substr(1));
    } else {
        f[1].assign(1, ' ');
    }
    // A value up to the first character of `stops`: the value, then that character.
    auto take = [&rest](const charset& stops, std::string& v, std::string& stop) {
        // With no stop left, the value takes the rest of the line, its letter reads as blank, and
        // the result is false.
        const std::size_t at = findany(rest, stops);
        if (at == std::string_view::npos) {
            v.assign(rest);
            rest = {};
            stop.assign(1, ' ');
            return false;
        }
        v.assign(rest.substr(0, at));
        stop.assign(1, rest[at]);
        rest = trimview(rest.substr(at + 1));
        return true;
    };
    auto finish = [&](int16_t count) {
        out.count = count;
        if (out.keyword.empty() || count < 0) return;
        // The keyword follows as the last field while one is free; otherwise it is kept apart.
        int16_t k = count;
        // The blank that stood before the keyword gets a field of its own. A line that filled 7
        // places then has a blank in 8, the keyword in 9 and count 9.
        if (blankbefore && k < 14) f[static_cast<size_t>(++k)] = " ";
        if (k < 14) {
            f[static_cast<size_t>(++k)] = out.keyword;
            out.count = k;
        }
    };
    // X has to be followed by something; a line that ends with it has no Y.
    if (!take(afterx, f[2], f[3])) return finish(-1);
    // A line that ends right after its Y takes Y up to the end of the line.
    take(aftery, f[4], f[5]);
    // In PU and KO at most a radius may follow the point, and a missing one reads as 0.
    if (blocktype == 7 || blocktype == 8) {
        if (rest.find(' ') != std::string_view::npos) return finish(-1);
        if (rest.empty()) f[6] = "0.0";
        else f[6].assign(rest);
        f[7].assign(1, ' ');
        return finish(7);
    }
    if (rest.empty()) {
        // AK and IK points and centre marks may end after Y, with radius 0. Other holes need a
        // diameter, and a text line needs more after Y.
        if (blocktype == 5 || blocktype == 6 || (blocktype == 3 && f[5] == "m")) {
            f[6] = "0.0";
            f[7].assign(1, ' ');
            return finish(7);
        }
        return finish(-1);
    }
    {
        const std::size_t at = rest.find(' ');
        f[6].assign(rest.substr(0, at));
        f[7].assign(1, ' ');
        rest = at == std::string_view::npos ? std::string_view() : trimview(rest.substr(at + 1));
    }
    if (rest.empty()) return finish(7);
    if (!take(afterdiameter, f[8], f[9])) {
        f[9] = " ";
        return finish(9);
    }
    // The remainder is the text itself, kept with its blanks.
    if (blocktype == 4) {
        f[10].assign(rest);
        return finish(10);
    }
    // Up to three values go to places 10, 12 and 14, and a missing one reads as "0.0". "30.0 0.0
    // 45.0" is a slot 30 long with no extra width, turned by 45 degrees.
    std::vector<std::string> parts(4);
    parts[0] = " ";
    splitfields(std::string(rest), parts);
    for (int k = 1; k <= 3; ++k) {
        const std::string& p = parts[static_cast<size_t>(k)];
        f[static_cast<size_t>(8 + 2 * k)] = p.empty() ? "0.0" : p;
    }
    f[11] = f[13] = " ";
    finish(14);
}

// Both input and output go through `fields`: the first character of place 0 is the delimiter (a
// comma if empty), and the size sets how many parts are kept. Parts come back from place 1 on;
// further ones are dropped and not counted.
int16_t splitfields(const std::string& input, std::vector<std::string>& fields) {
    if (fields.empty()) fields.resize(1);
    const char delimiter = fields[0].empty() ? ',' : fields[0][0];
    fields[0] = std::string(1, delimiter);
    for (std::size_t k = 1; k < fields.size(); ++k) fields[k].clear();
    std::string text = trimblanks(input);
    if (text.empty()) return 0;
    const std::size_t upper = fields.size() - 1;
    std::size_t count = 0;
    std::string part;
    bool quoted = false;
    bool lastwasdelimiter = false;
    auto push = [&]() {
        if (count < upper) fields[++count] = trimblanks(part);
        part.clear();
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '"') {
            quoted = !quoted;
            part += c;
            lastwasdelimiter = false;
            continue;
        }
        if (c == delimiter && !quoted) {
            // Runs of blanks separate once, so "30  0 45" has three parts. With a comma each
            // delimiter counts, and "a,,b" has an empty second part.
            if (delimiter == ' ' && lastwasdelimiter) continue;
            push();
            lastwasdelimiter = true;
            continue;
        }
        part += c;
        lastwasdelimiter = false;
    }
    // A quote left open is closed at the end of the text, so the part loses both marks below like
    // any other.
    if (quoted) part += '"';
    // A delimiter at the very end opens no further part: "a," has one.
    if (!lastwasdelimiter) push();
    for (std::size_t k = 1; k <= count; ++k) {
        std::string& s = fields[k];
        if (!s.empty() && s[0] == '"') {
            s.erase(0, 1);
            if (!s.empty() && s.back() == '"') s.pop_back();
        }
    }
    return static_cast<int16_t>(count);
}

// Finds up to two common points; a lies to the left of the way from c1 to c2, b to the right. True
// with count 0 means that the circles do not meet, so callers must look at both.
bool intersectcircles(vector2 c1, float r1, vector2 c2, float r2, float tol, int16_t& count, vector2& a, vector2& b) {
    count = 0;
    a = b = {};
    r1 = std::fabs(r1);
    r2 = std::fabs(r2);
    const float t = tol < 0.01f ? 0.01f : tol;
    // The formulas below start from the smaller circle. Exchanging the circles turns the direction
    // round, so a and b are exchanged back at the end to keep their sides.
    const bool exchanged = r1 > r2;
    if (exchanged) {
        std::swap(c1, c2);
        std::swap(r1, r2);
    }
    const float R = r2, rho = r1;
    const float dx = c2.x - c1.x, dy = c2.y - c1.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Same centre, too far apart, or one circle inside the other.
    if (d < t || d > R + rho + t || d < R - rho - t) return true;
    const vector2 u{dx / d, dy / d};
    if (d >= R + rho - t || rho <= t || d <= R - rho + t) {
        if (R + rho < 0.0001f) return true;
        count = 1;
        a = b = {c1.x + dx * rho / (R + rho), c1.y + dy * rho / (R + rho)};
        return true;
    }
    // Law of cosines at c1. Two circles of radius 5 with centres 8 apart give ca 0.8 and sa 0.6:
    // the points lie 4 along the line of centres and 3 to either side.
    float ca = (d * d + rho * rho - R * R) / (2 * d * rho);
    if (std::fabs(ca) > 1.01f) return false;
    float sa = 0;
    // Near plus or minus 1 rounding could make the root's argument negative, so the cosine is set
    // to exactly 1 or -1 and the sine stays 0.
    if (std::fabs(ca) > 0.999999f) ca = ca > 0 ? 1.0f : -1.0f;
    else sa = std::sqrt(1 - ca * ca);
    count = 2;
    a = {c1.x + rho * (u.x * ca - u.y * sa), c1.y + rho * (u.x * sa + u.y * ca)};
    b = {c1.x + rho * (u.x * ca + u.y * sa), c1.y + rho * (-u.x * sa + u.y * ca)};
    if (exchanged) std::swap(a, b);
    return true;
}

// Drops q onto the line through p1 and p2. The distance is signed, positive to the right of the
// way from p1 to p2: for (0,0), (10,0) and q (3,2) it is -2, with along 3 and foot (3,0). The foot
// may lie beyond either end. Points that coincide give no line and return false.
bool projectonline(vector2 p1, vector2 p2, vector2 q, float& along, float& distance, vector2& foot) {
    const float dx = p2.x - p1.x, dy = p2.y - p1.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < core.tolerance) return false;
    const vector2 u{dx / length, dy / length};
    const vector2 w{q.x - p1.x, q.y - p1.y};
    along = u.x * w.x + u.y * w.y;
    distance = w.x * u.y - u.x * w.y;
    foot = {p1.x + along * u.x, p1.y + along * u.y};
    return true;
}

bool cosangles(float c, float& a1, float& a2) {
    if (std::fabs(c) > 1.0001f) return false;
    const float q = std::fabs(1 - c * c);
    if (q >= 0.0002f) {
        a1 = core.pi / 2 - std::atan(c / std::sqrt(q));
        a2 = core.twopi - a1;
        return true;
    }
    // Close to plus or minus 1 the division above loses its accuracy, so the angle comes from cos
    // e being about 1 - e*e/2. For 0.99995 this gives e of about 0.01.
    const float m = 1 - std::fabs(c);
    const float e = m > 0 ? std::sqrt(2 * m) : 0.0f;
    if (c >= 0) {
        a1 = e;
        a2 = core.twopi - e;
    } else {
        a1 = core.pi - e;
        a2 = core.pi + e;
    }
    return true;
}

bool sincostoangle(float s, float c, float& angle) {
    // The negated comparisons also refuse values that are not numbers. The sum of squares keeps
    // out pairs that do not belong to a point on the unit circle.
    if (!(std::fabs(c) <= 1.0001f) || !(std::fabs(s) <= 1.0001f) || s * s + c * c > 1.0002f) return false;
    if (std::fabs(s) >= core.tolerance && std::fabs(c) >= core.tolerance) {
        float a1 = 0, a2 = 0;
        if (!cosangles(c, a1, a2)) return false;
        // The cosine alone leaves two angles, and the sign of the sine picks one: sine -0.5 with
        // cosine 0.866 gives about 5.76.
        angle = s >= 0 ? a1 : a2;
    } else if (std::fabs(s) >= core.tolerance) {
        angle = s > 0 ? core.pi / 2 : 3 * core.pi / 2;
    } else {
        angle = c > 0 ? 0.0f : core.pi;
    }
    return true;
}

bool circlecross(vector2 c1, float r1, vector2 c2, float r2, int16_t& count, vector2& a, vector2& b) {
    // `count` works both ways: on entry it holds the tolerance in thousandths, so 50 means 0.05,
    // and on return the number of points. It has to be read before the call overwrites it.
    const float given = static_cast<float>(count) / 1000;
    return intersectcircles(c1, r1, c2, r2, given > 0.01f ? given : 0.01f, count, a, b);
}

bool footpoint(vector2 p1, vector2 p2, vector2 k, float& along, float& distance, vector2& foot) {
    return projectonline(p1, p2, k, along, distance, foot);
}

bool anglefromcosines(float s, float c, float& angle) { return sincostoangle(s, c, angle); }

int16_t splitdelimited(const std::string& text, std::vector<std::string>& fields) { return splitfields(text, fields); }

// Builds a slot from four arc centres, with p the first of them and length and width the distances
// between centres. The outer size is therefore larger by twice the radius. Without length and
// width it is a plain round hole.
void buildslot(vector2 p, float r, float length, float width, float angle) {
    if (std::fabs(length) < core.tolerance && std::fabs(width) < core.tolerance) return addholefeature(p, r, 2);
    const int16_t cls = static_cast<int16_t>(std::fabs(length) > 0 && std::fabs(width) > 0 ? 5 : 4);
    const vector2 u{std::cos(angle), std::sin(angle)}, n{-u.y, u.x};
    // Negative distances move the corner instead of turning the outline round. A length of -30
    // from (100,50) at angle 0 becomes 30 from (70,50), which keeps the slot in place and its
    // direction counterclockwise.
    if (length < 0) {
        p = {p.x + length * u.x, p.y + length * u.y};
        length = -length;
    }
    if (width < 0) {
        p = {p.x + width * n.x, p.y + width * n.y};
        width = -width;
    }
    auto at = [](vector2 o, vector2 d, float k) { return vector2{o.x + k * d.x, o.y + k * d.y}; };
    const vector2 C8 = p, C2 = at(p, u, length), C4 = at(C2, n, width), C6 = at(p, n, width);
    // The outline's points in counterclockwise order, the last repeating the first. With p (0,0),
    // radius 5, length 20 and angle 0 it starts at (0,-5), runs to (20,-5) and turns to (25,0).
    const vector2 P[10] = {{},
                           at(C8, n, -r),
                           at(C2, n, -r),
                           at(C2, u, r),
                           at(C4, u, r),
                           at(C4, n, r),
                           at(C6, n, r),
                           at(C6, u, -r),
                           at(C8, u, -r),
                           at(C8, n, -r)};
    // Centres of the even steps, which are the arcs; the odd steps are straight edges.
    const vector2 C[9] = {{}, {}, C2, {}, C4, {}, C6, {}, C8};
    // A slot is eight features whatever its proportions. With width 0, edges 3 and 7 have no
    // length but are still added.
    for (int k = 1; k <= 8; ++k) {
        if (k % 2 == 1) {
            addlinefeature(P[k], P[k + 1], cls);
            continue;
        }
        dstvfeature f;
        f.kind = 2;
        f.x1 = P[k].x, f.y1 = P[k].y, f.x2 = P[k + 1].x, f.y2 = P[k + 1].y;
        f.xc = C[k].x, f.yc = C[k].y;
        f.featureclass = cls;
        addfeature(f);
    }
}

void readdstv() {
    ncread.dstvread.features.clear();
    ncread.dstvread.features.reserve(256);
    for (std::string& s : ncread.dstvread.dstvheader) s.clear();
    // Inverted on purpose, so that the first point widened replaces all four.
    ncread.dstvread.xmin = ncread.dstvread.ymin = 1e30f;
    ncread.dstvread.xmax = ncread.dstvread.ymax = -1e30f;
    for (int k = 1; k <= 10; ++k) ncread.dstvread.classnames[static_cast<size_t>(k)] = msg(83, static_cast<int16_t>(k), classdefaults[k]);
    ncread.dstvread.classnames[11].clear();
    ncread.dstvread.cadedition = static_cast<int16_t>(core.cadmode != 0);
    ncread.dstvread.skippedblocks.clear();
    try {
        // Declared before the lines, which are views into it, so it outlives them.
        std::string content;
        if (!readwholefile(core.inputfilereg, content) || content.empty()) throw baddata{};
        // The file is opened under the name as given and only then put in capitals. The test for
        // .CAM below and the names set by finishread use the capitals.
        core.inputfilereg = upper(core.inputfilereg);
        const std::vector<std::string_view> lines = filelines(content);
        if (lines.empty()) throw baddata{};
        const std::string mark = "* Contract";
        // Both the opening text and the file ending are required; with just one of them the file
        // is read as DSTV.
        const bool strucad = lines[0].substr(0, 10) == mark && core.inputfilereg.size() >= 4 &&
                             core.inputfilereg.compare(core.inputfilereg.size() - 4, 4, ".CAM") == 0;
        if (strucad) readstrucad(lines);
        else readdstvlines(lines);
        finishread();
        // One line names every block read past, so that a file from another producer is not
        // taken as read whole without a word.
        if (!ncread.dstvread.skippedblocks.empty()) {
            std::string names;
            for (const std::string& b : ncread.dstvread.skippedblocks) names += (names.empty() ? "" : ", ") + b;
            core.qntext = msg(83, 36, "DSTV blocks not read: ") + names;
            qn(5);
        }
    } catch (const baddata&) {
        // Every refusal ends in this one message, whatever the cause. Exceptions of other types
        // are not caught here and pass to the caller.
        core.qntext = msg(83, 31, "Bad data. Probably not a DSTV or StruCAD.CAM format file");
        qn(7);
        core.statusflag = 1;
    }
}

}  // namespace cnc
