// Pictures of the nest toolbar and of the nest-type indicator, 16 x 16 pixels, drawn for this
// program as code: each is painted once on a small grid and kept as pixel-map lines (one letter
// a colour, "." the background showing through). The pictures the CAD toolbar already has for
// the same commands (new, open, save, ...) are shared with it.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cad/shell/icons.h"
#include "nesting/shell/nesttoolbar.h"

namespace cnc {

namespace {

// Each entry is a colour line of an XPM pixel map, with the letter first and then "c" and the
// colour. A painter may only use letters listed here, because painted() copies this table into the
// map and a pixel with any other letter would have no colour. Painting "." erases back to the
// background.
const char* const palette[] = {". c None",    "k c #000000", "w c #FFFFFF", "r c #C00000", "g c #008000",
                               "b c #0000C0", "y c #E0C000", "s c #808080", "o c #E07000", "c c #00A0C0"};

// A grid being painted and the pixel map it becomes.
struct grid {
    // The grid starts fully transparent, so a painter only draws what should show. Rows come first
    // in the indexing, so a pixel is rows[y][x].
    std::vector<std::string> rows = std::vector<std::string>(16, std::string(16, '.'));
    void dot(int x, int y, char c) {
        // Points off the grid are dropped, and some pictures depend on it. The arrow of ROTATE has
        // its tip at column 14 and is 3 deep, so its last row reaches column 16, which is cut off
        // here.
        if (x >= 0 && x < 16 && y >= 0 && y < 16) rows[y][x] = c;
    }
    // Integer Bresenham line, both ends included and usable in any direction. dy is kept negative
    // so that one error term serves steep and flat lines alike.
    void line(int x0, int y0, int x1, int y1, char c) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        // A line across the 16-pixel grid needs at most 16 points. The limit of 64 only bounds the
        // loop, and the normal way out is reaching the end point.
        for (int n = 0; n < 64; ++n) {
            dot(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            // Both tests use the error as it was before this step, so x and y may advance
            // together. From (2, 8) to (6, 12) both tests pass on each step, which gives a clean
            // diagonal of five points.
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // Draws the outline only. Painters call fill first and box second, since a fill of the same
    // corners would cover the outline.
    void box(int x0, int y0, int x1, int y1, char c) {
        line(x0, y0, x1, y0, c);
        line(x1, y0, x1, y1, c);
        line(x1, y1, x0, y1, c);
        line(x0, y1, x0, y0, c);
    }
    void fill(int x0, int y0, int x1, int y1, char c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) dot(x, y, c);
    }
    // Paints the pixels whose distance from the centre rounds to r, so the circle is about one
    // pixel thick.
    void ring(int cx, int cy, int r, char c) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int d = x * x + y * y;
                // The limits approximate (r - 0.5) and (r + 0.5) squared without fractions. For r
                // = 3 they are 6 and 12: offset (2, 2) gives 8 and is painted, while (3, 2) gives
                // 13 and is not. For r = 1 they are 0 and 2, so the centre counts too and the
                // result is a solid 3 x 3 block.
                if (d <= r * r + r && d >= r * r - r) dot(cx + x, cy + y, c);
            }
    }
    // A solid triangle pointing right (dir 0), down (1), left (2) or up (3), tip at (x, y).
    void arrow(int x, int y, int size, int dir, char c) {
        // Step i lies i pixels behind the tip and is 2i + 1 pixels wide, so size 3 gives rows of
        // 1, 3 and 5.
        for (int i = 0; i < size; ++i)
            for (int j = -i; j <= i; ++j) {
                switch (dir) {
                    case 0: dot(x - i, y + j, c); break;
                    case 1: dot(x + j, y - i, c); break;
                    case 2: dot(x + i, y + j, c); break;
                    default: dot(x + j, y + i, c); break;
                }
            }
    }
};

// A painted picture kept for the life of the program.
struct pixmap {
    // Owns the text that pointers refers to. The strings must not be changed, added to or moved
    // once pointers is filled.
    std::vector<std::string> lines;
    std::vector<const char*> pointers;
};

using painter = std::function<void(grid&)>;

// A plate with nested shapes, the backdrop of several pictures.
void plate(grid& g) {
    g.fill(1, 3, 14, 13, 's');
    g.box(1, 3, 14, 13, 'k');
}

// Painters of the toolbar pictures by key. Later strokes cover earlier ones, so the order of calls
// inside a painter is part of the picture.
const std::map<std::string, painter>& toolbarpainters() {
    static const std::map<std::string, painter> p = {
        {"PLUS", [](grid& g) { g.fill(6, 2, 9, 13, 'g'); g.fill(2, 6, 13, 9, 'g'); }},
        {"SPREAD", [](grid& g) {
             g.fill(1, 1, 14, 14, 'w');
             g.box(1, 1, 14, 14, 'k');
             for (int y = 4; y <= 12; y += 4) g.line(1, y, 14, y, 's');
             g.line(5, 1, 5, 14, 's');
             // The blue band comes last so that it hides the vertical grey rule on rows 2 and 3.
             g.fill(2, 2, 13, 3, 'b');
         }},
        {"PAUSE", [](grid& g) { g.fill(3, 2, 6, 13, 'b'); g.fill(9, 2, 12, 13, 'b'); }},
        {"PLAY", [](grid& g) { g.arrow(12, 8, 7, 0, 'g'); }},
        {"FFORWARD", [](grid& g) { g.arrow(8, 8, 6, 0, 'g'); g.arrow(14, 8, 6, 0, 'g'); }},
        {"RESEQ", [](grid& g) {
             g.ring(4, 4, 2, 'k'); g.ring(11, 4, 2, 'k'); g.ring(7, 11, 2, 'k');
             g.line(6, 4, 9, 4, 'r'); g.line(10, 6, 8, 9, 'r'); g.arrow(8, 9, 2, 1, 'r');
         }},
        {"KORVANE", [](grid& g) {
             g.fill(1, 1, 14, 14, 'w'); g.box(1, 1, 14, 14, 'b');
             g.line(3, 12, 12, 3, 'k'); g.ring(9, 10, 3, 'k'); g.arrow(12, 3, 2, 3, 'o');
         }},
        {"NCOUT6", [](grid& g) {
             g.fill(2, 1, 11, 14, 'w'); g.box(2, 1, 11, 14, 'k');
             for (int y = 4; y <= 12; y += 2) g.line(4, y, 9, y, 'b');
             g.arrow(15, 8, 4, 0, 'g'); g.line(10, 8, 12, 8, 'g');
         }},
        {"MOVELEFT", [](grid& g) { g.arrow(1, 8, 6, 2, 'b'); g.fill(6, 6, 14, 10, 'b'); }},
        {"MOVERIGH", [](grid& g) { g.arrow(14, 8, 6, 0, 'b'); g.fill(1, 6, 9, 10, 'b'); }},
        {"MOVEUP", [](grid& g) { g.arrow(8, 1, 6, 3, 'b'); g.fill(6, 6, 10, 14, 'b'); }},
        {"MOVEDOWN", [](grid& g) { g.arrow(8, 14, 6, 1, 'b'); g.fill(6, 1, 10, 9, 'b'); }},
        {"SHOWDIST", [](grid& g) {
             g.fill(0, 2, 3, 13, 's'); g.fill(12, 2, 15, 13, 's');
             g.line(4, 8, 11, 8, 'r'); g.arrow(4, 8, 3, 2, 'r'); g.arrow(11, 8, 3, 0, 'r');
         }},
        {"ROTATE", [](grid& g) {
             // Filling with "." wipes the upper right quarter of the ring, which opens the circle
             // for the arrow head. The stub in the next step has to follow, because the wipe would
             // remove its column 8.
             g.ring(8, 8, 6, 'b'); g.fill(8, 0, 15, 7, '.'); g.arrow(14, 9, 3, 3, 'b');
             g.fill(7, 1, 8, 3, 'b');
         }},
        {"ARRAY1", [](grid& g) {
             // Both loops take 1, 6 and 11, giving nine 4 x 4 squares with one clear pixel between
             // neighbours.
             for (int y = 1; y <= 11; y += 5)
                 for (int x = 1; x <= 11; x += 5) g.fill(x, y, x + 3, y + 3, 'b');
         }},
        {"ALIGN", [](grid& g) {
             g.fill(2, 2, 7, 13, 's'); g.box(2, 2, 7, 13, 'k');
             g.fill(9, 5, 13, 10, 's'); g.box(9, 5, 13, 10, 'k'); g.line(8, 0, 8, 15, 'r');
         }},
        {"WRENCH", [](grid& g) {
             g.line(3, 12, 10, 5, 's'); g.line(4, 13, 11, 6, 's'); g.line(3, 13, 10, 6, 'k');
             // The wipe cuts the upper right quarter out of the ring and so forms the open jaw.
             g.ring(12, 4, 3, 'k'); g.fill(12, 1, 15, 4, '.'); g.ring(3, 13, 1, 'k');
         }},
        {"TORCHES", [](grid& g) {
             for (int x = 2; x <= 10; x += 8) {
                 g.fill(x, 1, x + 3, 7, 's'); g.box(x, 1, x + 3, 7, 'k');
                 g.arrow(x + 1, 13, 5, 1, 'o'); g.line(x + 1, 8, x + 2, 8, 'r');
             }
         }},
        {"PLATE", [](grid& g) { plate(g); g.line(1, 3, 4, 0, 'k'); g.line(14, 3, 15, 2, 'k'); g.line(4, 0, 15, 2, 'k'); }},
        {"PLTRIM", [](grid& g) { plate(g); g.fill(10, 4, 13, 12, '.'); g.line(10, 1, 10, 15, 'r'); }},
        {"GASAXE", [](grid& g) {
             g.fill(6, 0, 9, 6, 's'); g.box(6, 0, 9, 6, 'k'); g.fill(7, 7, 8, 8, 'k');
             g.arrow(7, 15, 6, 1, 'o'); g.line(7, 10, 7, 14, 'y');
         }},
        {"BRIDGE", [](grid& g) {
             g.fill(0, 4, 5, 11, 's'); g.fill(10, 4, 15, 11, 's'); g.fill(6, 7, 9, 8, 'b');
         }},
        {"OOPS", [](grid& g) { g.ring(8, 9, 5, 'r'); g.fill(0, 9, 7, 15, '.'); g.arrow(3, 10, 3, 3, 'r'); }},
        {"YES", [](grid& g) {
             g.line(2, 8, 6, 12, 'g'); g.line(2, 9, 6, 13, 'g'); g.line(6, 12, 13, 3, 'g'); g.line(6, 13, 13, 4, 'g');
         }},
        {"NO", [](grid& g) {
             g.line(3, 3, 12, 12, 'r'); g.line(4, 3, 13, 12, 'r'); g.line(12, 3, 3, 12, 'r'); g.line(13, 3, 4, 12, 'r');
         }},
    };
    return p;
}

// Nest types: two part edges, the way they are joined.
void twoparts(grid& g) {
    // Columns 7 and 8 stay clear as the gap between the parts. The painters that use this backdrop
    // draw their joint over that gap, and some reach into the parts as well.
    g.fill(0, 2, 6, 13, 's');
    g.fill(9, 2, 15, 13, 's');
}

// Kept apart from the toolbar painters because BRIDGE occurs in both sets with different pictures.
const std::map<std::string, painter>& bitmappainters() {
    static const std::map<std::string, painter> p = {
        {"CUT", [](grid& g) { g.fill(0, 2, 6, 13, 's'); g.fill(9, 2, 15, 13, 's'); g.fill(7, 0, 8, 15, 'r'); }},
        {"BRIDGE", [](grid& g) { twoparts(g); g.fill(7, 6, 8, 9, 'b'); }},
        {"NEGBRIDGE", [](grid& g) { twoparts(g); g.fill(5, 6, 10, 9, '.'); g.box(5, 6, 10, 9, 'b'); }},
        {"SKIP", [](grid& g) { g.fill(2, 2, 13, 13, 's'); g.box(2, 2, 13, 13, 'r'); g.line(2, 6, 2, 9, '.'); g.line(13, 6, 13, 9, '.'); }},
        {"SKIPPLUSENTRY", [](grid& g) {
             g.fill(2, 2, 13, 13, 's'); g.box(2, 2, 13, 13, 'r'); g.line(2, 6, 2, 9, '.');
             g.line(0, 15, 4, 11, 'g'); g.arrow(4, 11, 2, 3, 'g');
         }},
        {"TABCUT", [](grid& g) { twoparts(g); g.fill(7, 0, 8, 15, 'r'); g.fill(6, 6, 9, 9, 'b'); }},
        {"TABENTRY", [](grid& g) {
             twoparts(g); g.fill(7, 0, 8, 15, 'r'); g.fill(6, 6, 9, 9, 'b'); g.line(10, 15, 14, 11, 'g');
         }},
    };
    return p;
}

// Returns the pixel map for a key, painting it on the first request and handing out the same data
// afterwards. The result points into done, so it stays valid only while that entry exists; both
// callers pass a static map. An unknown key gives nullptr and is not recorded.
const char* const* painted(std::map<std::string, std::unique_ptr<pixmap>>& done, const std::map<std::string, painter>& painters,
                           const std::string& key) {
    if (auto hit = done.find(key); hit != done.end()) return hit->second->pointers.data();
    const auto how = painters.find(key);
    if (how == painters.end()) return nullptr;
    grid g;
    how->second(g);
    auto map = std::make_unique<pixmap>();
    // XPM header: width, height, number of colours and letters per pixel, here "16 16 10 1". The
    // colour count is taken from the palette, so a new colour needs no change here. The colour
    // lines and then the 16 rows must follow in this order.
    map->lines.push_back("16 16 " + std::to_string(std::size(palette)) + " 1");
    for (const char* colour : palette) map->lines.push_back(colour);
    for (const std::string& row : g.rows) map->lines.push_back(row);
    // Taken only after the last line is added. Growing the vector can move the strings, and
    // c_str() of a short string may point inside the string object itself.
    for (const std::string& l : map->lines) map->pointers.push_back(l.c_str());
    const char* const* data = map->pointers.data();
    // The pixmap stays where it is on the heap and only its owner changes, so data remains valid.
    done.emplace(key, std::move(map));
    return data;
}

}  // namespace

// The keys of the nest toolbar images. Being listed does not promise a picture: nesticon gives
// nullptr for COST, for instance.
const std::vector<std::string>& nestimagekeys() {
    static const std::vector<std::string> keys = {
        "YES",     "NO",       "OOPS",   "COST",     "EDIT",     "LIST",     "TRACE",   "OPEN",     "NCOUT1",
        "KORVANE", "NCOUT6",   "NCOUT",  "BACKWARD", "ALIGN",    "FFORWARD", "FBACKWARD", "SHOWDIST", "DELETE",
        "PAUSE",   "WRENCH",   "PLAY",   "TORCHES",  "ARRAY1",   "ARRAY",    "AUTO2",   "INDCORN",  "EXPLORER",
        "ROTATE",  "NEW",      "SAVE",   "PLOT",     "SPREAD",   "PLUS",     "MINUS",   "PLATE",    "PLTRIM",
        "MOVELEFT", "MOVEDOWN", "MOVEUP", "MOVERIGH", "FACTORY", "RESEQ",    "GASAXE",  "BRIDGE",   "EMAIL"};
    return keys;
}

// Looks among this program's own pictures first and then among the shared ones, so a key present
// in both would get the one painted here. Any other key gives nullptr.
const char* const* nesticon(const std::string& key) {
    static std::map<std::string, std::unique_ptr<pixmap>> done;
    if (const char* const* own = painted(done, toolbarpainters(), key)) return own;
    // The pictures both toolbars share; NCOUT1 is the output picture under its older key.
    for (const char* shared : {"NEW", "OPEN", "SAVE", "MINUS", "PLOT", "INDCORN", "AUTO2", "EMAIL", "NCOUT"})
        if (key == shared) return toolbaricon(key);
    if (key == "NCOUT1") return toolbaricon("NCOUT");
    return nullptr;
}

const char* const* nestbitmap(const std::string& key) {
    // A cache of its own, since one shared with nesticon would return the toolbar's BRIDGE for the
    // nest type of that name.
    static std::map<std::string, std::unique_ptr<pixmap>> done;
    return painted(done, bitmappainters(), key);
}

}  // namespace cnc
