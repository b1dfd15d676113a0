// The intermediate polyline file: blocks of "POLYLINE", one "x y" line per point, "END".

#include "r2v.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace cnc {

namespace {

// Next line with at least one token, split into at most `maxtokens` tokens (blanks and tabs
// separate). False at the end of the file.
bool readtokens(std::FILE* file, char* line, size_t linesize, char** tokens, int maxtokens, int& count) {
    while (std::fgets(line, static_cast<int>(linesize), file)) {
        size_t len = std::strlen(line);
        while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[--len] = '\0';
        count = 0;
        char* p = line;
        while (*p && count < maxtokens) {
            while (*p == ' ' || *p == '\t') ++p;
            if (!*p) break;
            tokens[count++] = p;
            while (*p && *p != ' ' && *p != '\t') ++p;
            if (*p) *p++ = '\0';
        }
        if (count > 0) return true;
    }
    return false;
}

// An optional sign followed only by decimal digits, within the coordinate range.
bool parsecoordinate(const char* text, int32_t& value) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!*p) return false;
    int64_t v = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        if (v > static_cast<int64_t>(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int32_t>(v);
    return true;
}

// A coordinate at `p`, padded with blanks to eight columns; gives the end.
char* leftaligned(char* p, char* end, long v) {
    char* start = p;
    p = std::to_chars(p, end, v).ptr;
    while (p < start + 8) *p++ = ' ';
    return p;
}

} // namespace

std::string wholetext(long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

int writepolyline(std::FILE* file, const Point* points, size_t count, double minimumlength) {
    if (count < 2) return 0;
    double length = 0;
    for (size_t i = 1; i < count; ++i) {
        const double dx = static_cast<double>(points[i].x) - points[i - 1].x;
        const double dy = static_cast<double>(points[i].y) - points[i - 1].y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    if (minimumlength > 0 && length < minimumlength) return 0;
    std::fputs("POLYLINE\n", file);
    for (size_t i = 0; i < count; ++i) {
        char line[64];
        char* p = leftaligned(line, line + 30, points[i].x);
        *p++ = ' ';
        p = leftaligned(p, line + 62, points[i].y);
        *p++ = '\n';
        std::fwrite(line, 1, static_cast<size_t>(p - line), file);
    }
    std::fputs("END\n", file);
    return 1;
}

bool readpolyline(std::FILE* file, std::vector<Point>& points) {
    points.clear();
    char line[255]; // lines of up to 254 characters; longer ones continue as the next line
    char* tokens[2];
    int count = 0;
    if (!readtokens(file, line, sizeof line, tokens, 2, count)) return false;
    if (std::strcmp(tokens[0], "POLYLINE") != 0) return false;
    // A malformed line or the end of the file closes the block as it stands.
    while (readtokens(file, line, sizeof line, tokens, 2, count)) {
        if (std::strcmp(tokens[0], "END") == 0) break;
        Point p;
        if (count < 2 || !parsecoordinate(tokens[0], p.x) || !parsecoordinate(tokens[1], p.y)) break;
        points.push_back(p);
    }
    return true;
}

} // namespace cnc
