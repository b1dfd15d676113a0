/*
 * Builds the text of a small DXF file in memory, so that tests need no drawing files. The text
 * begins inside an open ENTITIES section, each shape call appends its records as pairs of group
 * code and value, and done() returns a copy with the section and file closed, leaving the object
 * ready for more shapes.
 */
#pragma once
// A DXF drawing on layer CUT, written by the nesting tests: lines, circles and arcs as a user
// draws them.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"

namespace cnc {

struct dxfdrawing {
    std::string text = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    // At 6 digits 1234.567 is written as 1234.57; raise it before adding shapes that need finer
    // coordinates.
    int digits = 6;  // significant digits of a coordinate
    static std::string numtext(double v, int digits = 6) {
        std::ostringstream s;
        s.precision(digits);
        s << v;
        return s.str();
    }
    void pair(int code, double v) { text += inttext(code) + "\r\n" + numtext(v, digits) + "\r\n"; }
    void line(double x1, double y1, double x2, double y2) {
        text += "0\r\nLINE\r\n8\r\nCUT\r\n";
        pair(10, x1), pair(20, y1), pair(11, x2), pair(21, y2);
    }
    void rect(double x0, double y0, double x1, double y1) {
        line(x0, y0, x1, y0), line(x1, y0, x1, y1), line(x1, y1, x0, y1), line(x0, y1, x0, y0);
    }
    void polygon(const std::vector<std::pair<double, double>>& p) {
        // The modulo closes the outline: of four points, the last line runs from p[3] back to
        // p[0].
        for (std::size_t i = 0; i < p.size(); ++i) line(p[i].first, p[i].second, p[(i + 1) % p.size()].first, p[(i + 1) % p.size()].second);
    }
    void circle(double cx, double cy, double r) {
        text += "0\r\nCIRCLE\r\n8\r\nCUT\r\n";
        pair(10, cx), pair(20, cy), pair(40, r);
    }
    // Angles are in degrees, counterclockwise from a0 to a1, as DXF defines them.
    void arc(double cx, double cy, double r, double a0, double a1) {
        text += "0\r\nARC\r\n8\r\nCUT\r\n";
        pair(10, cx), pair(20, cy), pair(40, r), pair(50, a0), pair(51, a1);
    }
    std::string done() const { return text + "0\r\nENDSEC\r\n0\r\nEOF\r\n"; }
};

}  // namespace cnc
