// LEAST FORM of the line store until the NC tools build it: storeline functions 1 (store),
// 2 (fetch), 3 (delete), 4 (initialise), 5 (swap) and 7 (release), in memory, 30000 lines.
// Function 8 (list into the text list window) does nothing here; there is no plot state
// store (neststor) and no record of the highest replaced line.
#include <string>
#include <utility>
#include <vector>

#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

namespace {

void create() {
    nctools.storedlines.assign(linestorecapacity + 1, std::string());
    nctools.nlines = 0;
    nctools.linechars = 0;
    nctools.linestoreready = true;
}
bool stored(int16_t n) { return n >= 1 && n <= nctools.nlines; }
}  // namespace

void resetlinestore() {
    nctools.storedlines.clear();
    nctools.storedlines.shrink_to_fit();
    nctools.linestoreready = false;
    nctools.nlines = 0;
    nctools.linechars = 0;
    nctools.linereg = 0;
}

void storeline(int16_t function, std::string& text, int16_t& n, int16_t& m, int16_t& status) {
    if ((function == 2 || function == 3 || function == 5) && (!stored(n) || (function == 5 && !stored(m)))) {
        status = 1;
        return;
    }
    if (function == 4 || function == 7) {
        if (function == 4) create();
        else resetlinestore();
        return;
    }
    if (!nctools.linestoreready) create();
    switch (function) {
        case 1:
            if (n == 0 || n == nctools.nlines + 1) {
                if (nctools.nlines >= linestorecapacity) {
                    status = 1;
                    return;
                }
                nctools.storedlines[static_cast<size_t>(++nctools.nlines)] = text;
                nctools.linechars += static_cast<int32_t>(text.size());
            } else if (stored(n)) {
                nctools.linechars += static_cast<int32_t>(text.size()) - static_cast<int32_t>(nctools.storedlines[static_cast<size_t>(n)].size());
                nctools.storedlines[static_cast<size_t>(n)] = text;
            } else {
                status = 1;
                return;
            }
            nctools.linereg = nctools.nlines;
            break;
        case 2: text = nctools.storedlines[static_cast<size_t>(n)]; break;
        case 3:
            nctools.linechars -= static_cast<int32_t>(nctools.storedlines[static_cast<size_t>(n)].size());
            for (int i = n; i < nctools.nlines; ++i) nctools.storedlines[static_cast<size_t>(i)] = std::move(nctools.storedlines[static_cast<size_t>(i + 1)]);
            nctools.storedlines[static_cast<size_t>(nctools.nlines)].clear();
            --nctools.nlines;
            if (nctools.nlines == 0) nctools.linechars = 0;
            nctools.linereg = nctools.nlines;
            break;
        case 5: std::swap(nctools.storedlines[static_cast<size_t>(n)], nctools.storedlines[static_cast<size_t>(m)]); break;
        default: break;
    }
}

}  // namespace cnc
