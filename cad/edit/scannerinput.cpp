// HPGL Restore: a scanner point file of pen moves and draws, joined by straight lines or faired
// into as few lines and arcs as an error limit allows.
#include "cad/shell/importers.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/jobdefaults.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/core.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int scanbuffercapacity = 100;

enum class scanread { point, move, sharp, end, endinmove, full };

struct scanrun {
    std::string text;
    std::size_t at = 0;
    vector2 last{};           // last point read by a draw or a move
    float lastdirection = 0;  // of the last drawn step, back to the point before it
    int points = 0;           // points read
    int entities = 0;         // lines and arcs tried
    float px[scanbuffercapacity + 1] = {}, py[scanbuffercapacity + 1] = {};  // 1..n
    int n = 0;
    float errorlimit = 0.4f, maxradius = 50;
    vector2 centre{};         // of the last circle found
    int16_t direction = 0;

    bool atend() const { return at >= text.size(); }
    // A run of digits and ":" as a count; the value is that of its leading digits.
    bool number(double& value) {
        value = 0;
        bool leading = true;
        while (!atend() && ((text[at] >= '0' && text[at] <= '9') || text[at] == ':')) {
            if (text[at] == ':') leading = false;
            else if (leading) value = value * 10 + (text[at] - '0');
            ++at;
        }
        return !atend();
    }
    static float millimetres(double count) { return static_cast<float>(count * 640 / 20000 * 2); }

    void dropscan(int k) {
        if (k >= n) {
            core.qntext = msg(23, 11, "Attempt to remove too many  points");
            qn(7);
            return;
        }
        for (int i = 1; i <= n - k; ++i) px[i] = px[i + k], py[i] = py[i + k];
        n -= k;
    }

    // One command: a draw or move point stored as P(n + 1).
    scanread command() {
        if (n >= scanbuffercapacity) return scanread::full;
        for (;;) {
            while (!atend() && text[at] != 'D' && text[at] != 'M') ++at;
            if (atend()) return scanread::end;
            const bool move = text[at++] == 'M';
            double x = 0, y = 0;
            // A point cut off by the end of the file is no point.
            bool inside = number(x);
            if (inside) {
                ++at;
                inside = number(y);
            }
            if (!inside) return move ? scanread::endinmove : scanread::end;
            const vector2 p{millimetres(y), 300 - millimetres(x)};
            bool sharp = false;
            if (!move) {
                if (std::fabs(p.x - last.x) + std::fabs(p.y - last.y) < 0.01f) continue;
                core.vectorreg = {last.x - p.x, last.y - p.y};
                calcangle(1);
                calcangle(2);
                const float d = core.anglereg;
                if (points > 2) {
                    core.anglereg = std::fabs(lastdirection - d);
                    calcangle(5);
                    sharp = std::fabs(core.anglereg) > 15 * core.pi / 180;
                }
                lastdirection = d;
            }
            last = p;
            ++n;
            px[n] = p.x, py[n] = p.y;
            ++points;
            return move ? scanread::move : sharp ? scanread::sharp : scanread::point;
        }
    }

    void line(int a, int b) {
        ++entities;
        if (std::fabs(px[b] - px[a]) + std::fabs(py[b] - py[a]) <= core.tolerance) return;
        core.entx1 = px[a], core.enty1 = py[a], core.entx2 = px[b], core.enty2 = py[b];
        core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
        core.ic = 1;
        addline();
        core.statusflag = 0;
    }
    void arc(int a, int b) {
        ++entities;
        core.entx1 = px[a], core.enty1 = py[a], core.entx2 = px[b], core.enty2 = py[b];
        core.entxc = centre.x, core.entyc = centre.y;
        core.ic = direction;
        addarc();
        core.statusflag = 0;
    }
    // The circle through P(1), P(2) and P(k); false when there is none. The radius in `r`.
    bool circle(int k, float& r) {
        core.entx1 = px[1], core.enty1 = py[1], core.entx2 = px[k], core.enty2 = py[k];
        core.thirdpoint = {px[2], py[2]};
        circle3points();
        const bool found = core.statusflag == 0;
        core.statusflag = 0;
        core.errorflag = 0;
        if (!found) return false;
        centre = {core.entxc, core.entyc};
        direction = core.ic;
        r = std::fabs(core.radiusreg);
        return true;
    }

    // False when the command is to end at once (the file ended inside a move's point).
    bool polylines() {
        bool started = false;
        for (;;) {
            const scanread got = command();
            if (got == scanread::endinmove) return false;
            if (got == scanread::end) {
                ++entities;
                return true;
            }
            if (got != scanread::move && started) line(n - 1, n);
            started = true;
            // Only the last two points are ever joined.
            if (n > 1) dropscan(n - 1);
        }
    }

    // Ends the string: a move keeps its point as P(1); false at the end of the file.
    bool flush(bool moved) {
        if (n > 1) line(1, n - 1);
        if (!moved) return false;
        if (n > 1) dropscan(n - 1);
        return true;
    }
    void breakatcorner() {
        if (n > 1) {
            line(1, n - 1);
            line(n - 1, n);
            dropscan(n - 1);
            return;
        }
        core.qntext = msg(23, 10, "Sharp corner, but only one point");
        qn(5);
    }

    // False when the command is to end at once (the file ended inside a move's point).
    bool fair() {
        for (;;) {
            core.qntext = msg(23, 8, "Total entities ") + strdouble(entities) + msg(23, 9, " Points in ") + strdouble(points);
            qn(5);
            if (n < 3) {
                const scanread got = command();
                if (got == scanread::endinmove) return false;
                if (got == scanread::end || got == scanread::move) {
                    if (!flush(got == scanread::move)) return true;
                } else if (got == scanread::sharp) {
                    breakatcorner();
                }
                continue;
            }
            bool arcfit = false;
            bool passdone = false;
            for (int k = 3; !passdone && !arcfit; ++k) {
                if (k > n) {
                    const scanread got = command();
                    if (got == scanread::endinmove) return false;
                    if (got == scanread::sharp) {
                        breakatcorner();
                        break;
                    }
                    if (got == scanread::end || got == scanread::move) {
                        if (!flush(got == scanread::move)) return true;
                        break;
                    }
                    if (got == scanread::full) {
                        // A straight run longer than the buffer: a line to the last point held.
                        line(1, n);
                        dropscan(n - 1);
                        break;
                    }
                }
                float r = 0;
                if (!circle(k, r)) continue;
                if (k > 3) {
                    line(1, k - 2);
                    dropscan(k - 3);
                    passdone = true;
                } else {
                    arcfit = true;
                }
            }
            if (!arcfit) continue;
            float r = 0;
            circle(3, r);
            const vector2 c = centre;
            int j = 4;
            bool moved = false;
            for (;; ++j) {
                if (j > n) {
                    const scanread got = command();
                    if (got == scanread::endinmove) return false;
                    if (got == scanread::move) moved = true;
                    if (got != scanread::point) break;
                }
                if (!(std::fabs(std::hypot(px[j] - c.x, py[j] - c.y) - r) < errorlimit)) break;
            }
            --j;
            float fitted = r;
            bool circlefound = true;
            if (j > 3) circlefound = circle(j, fitted);
            else centre = c;
            if (!circlefound || fitted > maxradius) line(1, j);
            else arc(1, j);
            dropscan(moved ? j : j - 1);
        }
    }
};

// A length asked until it is at least the tolerance; false when cancelled.
bool askscanlength(int16_t item, const char* text, float given, float& value) {
    for (;;) {
        core.qntext = msg(23, item, text);
        core.realreg = given;
        qn(11);
        if (core.cancelflag) return false;
        if (core.realreg >= core.tolerance) {
            value = core.realreg;
            return true;
        }
    }
}

}  // namespace

void readscanner() {
    auto finish = [] {
        core.statusflag = 0;
        core.cancelflag = 0;
    };
    core.qntext.clear();
    qn(2);
    initjobdefaults();
    core.qntext = msg(23, 1, "Scanner file name");
    uis.filemask = "*.SCN";
    uis.excludelist = "CAM TMP NST SRT DAT";
    uis.choosermode = 0;
    getfilename();
    uis.filemask = "*.*";
    if (core.cancelflag || core.fullpathreg.empty()) return finish();
    const std::string full = core.fullpathreg;
    core.strreg = full;
    splitfilename();
    if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
    if (const std::size_t dot = full.find('.'); dot != std::string::npos) {
        core.DWG1.filename = full.substr(0, dot) + cad.drawingext;
        exch.camfile = core.DWG1.filename;
    }

    scanrun run;
    {
        std::ifstream in(resolvefilename(full), std::ios::binary);
        if (!in) return finish();
        run.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    core.qntext = msg(23, 2, "Number of characters is ") + strdouble(static_cast<double>(run.text.size()));
    qn(5);
    if (run.text.empty()) return finish();
    core.qntext = msg(23, 3, "Arc fair");
    uis.defaultanswer = 0;
    qn(8);
    if (core.cancelflag) return finish();
    const bool fairing = core.answerflag != 0;
    bool summary = true;
    if (fairing) {
        if (!askscanlength(4, "Arc fairing error limits", 0.4f, run.errorlimit)) return finish();
        if (!askscanlength(5, "Maximum radius", 50, run.maxradius)) return finish();
        summary = run.fair();
    } else {
        summary = run.polylines();
    }
    if (summary) {
        redrawscreen();
        core.qntext = msg(23, 6, "Input lines") + strdouble(run.points) + msg(23, 7, " converted ") + strdouble(run.entities) +
                      msg(22, 3, "entities");
        qn(5);
        waitsecs(2);
    }
    finish();
}

}  // namespace cnc
