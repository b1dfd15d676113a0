#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "config/controltraits.h"
#include "ncread/dialectwords.h"
#include "ncread/genericreader.h"
#include "ncread/ncreadtools.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {


// Entry `e` of the V or W table; nullptr (reported) past the table's end.
float* variable(bool wtable, int16_t e) {
    const int16_t size = wtable ? wvariablecount : cmvariablecount;
    if (e < 1 || e > size) {
        ncerror("Variable out of range");
        return nullptr;
    }
    return wtable ? &ncread.ncr.wvariables[static_cast<size_t>(e)] : &ncread.ncr.cmvariables[static_cast<size_t>(e)];
}

wordstep genericsubexpected(char letter) {
    ncerror(std::string(1, letter) + " EXPECTED");
    return wordstep::stop;
}

// Assignments "Vn A value" from the current position to the end of the block.
wordstep assignments(genericcursor& k) {
    for (;;) {
        bool w = false;
        int16_t e = genericdesignator(k, w);
        if (e == 0) return wordstep::stop;
        genericnextletter(k);
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.wordletter != "A") return genericsubexpected('A');
        if (!genericreal(k)) return wordstep::stop;
        const bool pointtype = haspointvariables(settings.currentcontrol);
        if (pointtype) w = false;
        float* slot = variable(w, e);
        if (!slot) return wordstep::stop;
        *slot = pointtype && ncread.ncr.pointseen ? ncread.ncr.wordreal : ncread.ncr.wordreal * readerresolution();
        if (pointtype && ncread.ncr.translating) {
            ncread.ncr.wordletter = "G";
            ncread.ncr.Gcode = 55;
            buildfromread(3);
        }
        genericnextletter(k);
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.endofblock) return wordstep::next;
        if (ncread.ncr.wordletter != "V" && ncread.ncr.wordletter != "W") {
            genericgiveback(k);
            return wordstep::next;
        }
        genericgiveback(k);
    }
}

// Pushes the current level of the subprogram stack and enters subprogram `n` with `count`
// passes; false after "Sub overflow".
bool pushcall(int16_t n, int16_t count) {
    if (ncread.ncr.subdepth >= ncread.ncr.substacklimit) {
        ncerror(msg(96, 24, "Sub overflow"));
        ncread.ncr.programend = 1;
        core.statusflag = 1;
        return false;
    }
    ++ncread.ncr.subdepth;
    ncread.ncr.substack[static_cast<size_t>(ncread.ncr.subdepth)] = {ncread.ncr.NL, ncread.ncr.repeatcount, ncread.ncr.cursub};
    ncread.ncr.cursub = n;
    ncread.ncr.repeatcount = count;
    return true;
}

void popcall() {
    const ncsubframe& f = ncread.ncr.substack[static_cast<size_t>(ncread.ncr.subdepth)];
    ncread.ncr.jumpline = f.returnline;
    ncread.ncr.repeatcount = f.repeats;
    ncread.ncr.cursub = f.sub;
    --ncread.ncr.subdepth;
}

// Enters subprogram `n` whose start line is known: the jump, or "Subroutine undef" with the
// level taken off again, so that an unknown name does not leave a level behind.
bool entersub(int16_t n, int16_t count) {
    if (!pushcall(n, count)) return false;
    ncread.ncr.jumpline = ncread.ncr.sublines[static_cast<size_t>(n)];
    if (ncread.ncr.jumpline == 0) {
        popcall();
        ncread.ncr.jumpline = 0;
        ncerror(msg(95, 23, "Subroutine undef"));
        return false;
    }
    jumptoline();
    return core.statusflag == 0;
}

}  // namespace

wordstep gassign(genericcursor& k) { return assignments(k); }

wordstep gcalculate(genericcursor& k) {
    bool w = false;
    int16_t e = genericdesignator(k, w);
    if (e == 0) return wordstep::stop;
    float* target = variable(w, e);
    if (!target) return wordstep::stop;
    std::array<double, exprstacksize + 1> stack{};
    int depth = 0;
    const int limit = ncread.ncr.stacklimit < exprstacksize ? ncread.ncr.stacklimit : exprstacksize;
    double current = *target;
    auto push = [&]() -> bool {
        if (depth >= limit) {
            ncerror("STACK FULL" + strwhole(depth + 1));
            core.statusflag = 1;
            return false;
        }
        stack[static_cast<size_t>(++depth)] = current;
        return true;
    };
    auto pop = [&]() -> double { return depth > 0 ? stack[static_cast<size_t>(depth--)] : 0.0; };
    wordstep result = wordstep::endblock;
    for (;;) {
        const ncword* term = genericcalcstep(k);
        if (!term) break;
        const char c = term->letter;
        if (k.word() != term) {
            // No term: the block's words go on from it.
            result = wordstep::next;
            break;
        }
        if (c == 'V' || c == 'W') {
            if (!push()) return wordstep::endblock;
            ncread.ncr.instrpos = term->end;
            if (term->end > ncread.ncr.blocklen) ncread.ncr.endofblock = 1;
            float* v = variable(c == 'W', term->entry);
            if (!v) return wordstep::endblock;
            current = *v;
        } else if (c == 'R') {
            current = std::sqrt(std::fabs(current));
        } else if (c == 'S') {
            current = std::sin(current * core.degree);
        } else if (c == 'C') {
            current = std::cos(current * core.degree);
        } else if (c == 'A') {
            current = std::atan(current) / core.degree;
        } else if (c == '@') {
            current = -current;
        } else if (c == '+' || c == '*' || c == '-' || c == '/') {
            double a = pop();
            if (c == '+') current = a + current;
            else if (c == '*') current = a * current;
            else if (c == '-') current = a - current;
            else {
                if (std::fabs(current) < 0.000001) {
                    ncerror("DIVISION BY ZERO");
                    return wordstep::endblock;
                }
                current = a / current;
            }
        } else if (c == '(') {
            break;
        } else {
            // A number.
            if (!push()) return wordstep::endblock;
            if (!genericreal(k)) return wordstep::endblock;
            current = static_cast<double>(ncread.ncr.wordreal) * readerresolution();
        }
    }
    if (std::isfinite(current)) *target = static_cast<float>(current);
    else ncerror("Number out of range");
    return result;
}

wordstep gcondition(genericcursor& k, int16_t code) {
    if (code == 62) {
        ncread.modals[15] = 0;
        return wordstep::next;
    }
    genericnextletter(k);
    if (core.statusflag) return wordstep::stop;
    if (ncread.ncr.wordletter != "A") {
        ncerror("A EXPECTED");
        return wordstep::stop;
    }
    bool w = false;
    int16_t e = genericdesignator(k, w);
    if (e == 0) {
        ncerror("A EXPECTED");
        return wordstep::stop;
    }
    float* v = variable(w, e);
    if (!v) return wordstep::stop;
    ncread.modals[15] = 0;
    if (code == 60 && *v <= 0) ncread.modals[15] = 1;
    if (code == 61 && *v > 0) ncread.modals[15] = 1;
    return wordstep::next;
}

wordstep gdefine(genericcursor& k) {
    genericnextletter(k);
    if (core.statusflag) return wordstep::stop;
    if (ncread.ncr.wordletter != "R") {
        ncerror(msg(96, 20, "Missing R label"));
        return wordstep::stop;
    }
    genericinteger(k);
    const int16_t n = static_cast<int16_t>(ncread.ncr.wordint);
    if (n < 0 || n > subtablesize) {
        ncerror(msg(96, 20, "Missing R label"));
        return wordstep::stop;
    }
    if (ncread.ncr.sublines[static_cast<size_t>(n)] != 0) {
        ncwarning(msg(96, 21, "Sub re-defined"));
        core.statusflag = 0;
    }
    ncread.ncr.sublines[static_cast<size_t>(n)] = ncread.ncr.NL;
    ncread.ncr.skipstate = 1;
    return wordstep::endblock;
}

wordstep gendsub() {
    const wordstep done = endssubsbyblock(settings.currentcontrol) ? wordstep::endblock : wordstep::next;
    if (ncread.ncr.skipstate) {
        ncread.ncr.skipstate = 0;
        return done;
    }
    --ncread.ncr.repeatcount;
    if (ncread.ncr.repeatcount < 0) {
        ncread.ncr.repeatcount = 0;
        return wordstep::endblock;
    }
    if (ncread.ncr.repeatcount > 0) {
        ncread.ncr.jumpline = ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.cursub)];
        jumptoline();
        return done;
    }
    if (ncread.ncr.subdepth == 0) {
        ncerror(endssubsbyblock(settings.currentcontrol) ? msg(96, 22, "No sub start") : msg(96, 23, "G58 without G57"));
        return wordstep::stop;
    }
    popcall();
    while (ncread.ncr.subdepth > 0 && ncread.ncr.repeatcount == 0) popcall();
    jumptoline();
    if (ncread.ncr.subdepth > 0) ncread.ncr.jumpline = ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.cursub)];
    return done;
}

wordstep gcall(genericcursor& k) {
    const int16_t t = settings.currentcontrol;
    if (hasnovwvariables(t)) {
        genericnextletter(k);
        if (ncread.ncr.endofblock) return wordstep::next;
        if (callsbyv(t) && ncread.ncr.wordletter == "V") {
            genericinteger(k);
            return wordstep::next;
        }
        if (callswithvd(t) && (ncread.ncr.wordletter == "V" || ncread.ncr.wordletter == "D")) {
            const char next = ncread.ncr.wordletter == "V" ? 'B' : 'X';
            genericinteger(k);
            genericnextletter(k);
            if (ncread.ncr.wordletter != std::string(1, next)) return genericsubexpected(next);
            if (!genericreal(k)) return wordstep::stop;
            return wordstep::next;
        }
        if (callswithvd(t)) {
            ncerror(msg(96, 15, "incomplete"));
            return wordstep::stop;
        }
        genericgiveback(k);
        return wordstep::next;
    }
    genericnextletter(k);
    if (core.statusflag) return wordstep::stop;
    if (ncread.ncr.wordletter == "P") {
        // Up to five digits as a 32-bit number: the builder writes it as the call.
        const ncword* w = k.word();
        int32_t v = 0;
        if (w) {
            ncread.ncr.instrpos = w->end;
            if (w->end > ncread.ncr.blocklen) ncread.ncr.endofblock = 1;
            v = w->integer;
        }
        ncread.ncr.g59callvalue = v;
        if (ncread.ncr.translating) {
            ncread.ncr.wordletter = "G";
            ncread.ncr.Gcode = 59;
            buildfromread(3);
        }
        return wordstep::next;
    }
    if (ncread.ncr.wordletter != "R") {
        ncerror(msg(96, 29, "R expected"));
        return wordstep::stop;
    }
    genericinteger(k);
    const int16_t n = static_cast<int16_t>(ncread.ncr.wordint);
    int16_t count = 1;
    genericnextletter(k);
    if (ncread.ncr.wordletter == "C") {
        genericinteger(k);
        count = static_cast<int16_t>(ncread.ncr.wordint);
    } else if (!ncread.ncr.endofblock) {
        genericgiveback(k);
    }
    if (count <= 0) count = 1;
    if (n < 0 || n > subtablesize) {
        ncerror(msg(95, 23, "Subroutine undef"));
        return wordstep::stop;
    }
    if (!entersub(n, count)) return wordstep::stop;
    // The rest of the calling block passes values to the subprogram.
    for (;;) {
        genericnextletter(k);
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.endofblock) return wordstep::endblock;
        if (ncread.ncr.wordletter != "V" && ncread.ncr.wordletter != "W") {
            genericgiveback(k);
            return wordstep::next;
        }
        genericgiveback(k);
        if (assignments(k) != wordstep::next) return wordstep::stop;
    }
}

namespace {

// The line split at blanks, double-quoted runs kept whole with their quotes.
std::vector<std::string> blankfields(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if ((c == ' ' || c == ',') && !quoted) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

}  // namespace

bool gsubkeywords() {
    if (holds(core.qntext, "SUBEND")) {
        gendsub();
        return true;
    }
    if (holds(core.qntext, "SUB ")) {
        if (ncread.ncr.skipstate) {
            ncerror(msg(96, 4, "Illegal nested definition"));
            return true;
        }
        // Definitions are numbered in turn; the tables end at 100.
        if (ncread.ncr.subcount >= subtablesize) {
            ncerror(msg(96, 24, "Sub overflow"));
            ncread.ncr.programend = 1;
            core.statusflag = 1;
            return true;
        }
        std::vector<std::string> f = blankfields(core.qntext);
        const int16_t n = ++ncread.ncr.subcount;
        std::string name = f.size() > 1 ? f[1] : std::string();
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        ncread.ncr.subnames[static_cast<size_t>(n)] = name;
        ncread.ncr.sublines[static_cast<size_t>(n)] = ncread.ncr.NL;
        ncread.ncr.skipstate = 1;
        return true;
    }
    if (!holds(core.qntext, "CALLS")) return false;
    if (ncread.ncr.skipstate) return true;
    for (int p = 1; processexists(p); ++p) {
        for (int k = 1; k <= 5; ++k) {
            const std::string& code = eventtext(p, k);
            if (code.empty()) continue;
            const std::string quoted = "\"" + code + "\"";
            if (holds(core.qntext, quoted.c_str())) {
                ncread.ncr.checkword = "CALLS" + quoted;
                checkncword();
                return true;
            }
        }
    }
    std::vector<std::string> f = blankfields(core.qntext);
    std::string name = f.size() > 1 ? f[1] : std::string();
    if (name.size() < 2 || name.front() != '"' || name.back() != '"') {
        std::size_t at = name.empty() ? core.qntext.size() : core.qntext.find(name);
        ncread.ncr.instrpos = static_cast<int16_t>(at == std::string::npos ? 0 : at + 1);
        ncerror(msg(96, 25, "Quotation marks required"));
        return true;
    }
    name = name.substr(1, name.size() - 2);
    int16_t count = 1;
    if (f.size() > 2) {
        if (f[2] != "REPEAT") {
            ncerror(msg(96, 26, "Missing REPEAT"));
            return true;
        }
        if (f.size() > 3) {
            bool ok = true;
            count = cint16(val(f[3]), &ok);
            if (!ok || count <= 0) count = 1;
        }
    }
    for (int n = 1; n <= ncread.ncr.subcount; ++n) {
        if (ncread.ncr.subnames[static_cast<size_t>(n)] != name) continue;
        ncread.ncr.checkword = name;
        checkncword();
        entersub(static_cast<int16_t>(n), count);
        return true;
    }
    ncerror(msg(96, 27, "Subroutine ") + name + msg(96, 28, " undefined"));
    return true;
}

void jumptoline() {
    const int32_t line = ncread.ncr.jumpline;
    if (line == 0) {
        core.statusflag = 1;
        return;
    }
    bool found = false;
    if (ncread.ncr.linesource == 1) {
        const int32_t limit = ncread.ncr.storelimit > 0 ? ncread.ncr.storelimit : nctools.nlines;
        if (line > 0 && line <= limit) {
            ncread.ncr.NL = line;
            found = true;
        }
    } else if (line > 0 && line != ncread.ncr.NL) {
        const int32_t from = ncread.ncr.NL;
        auto forward = [&](int32_t to) {
            while (ncread.ncr.NL < to) {
                int ch;
                while ((ch = std::fgetc(nctools.ncprogramfile)) != EOF && ch != '\n') {
                }
                if (ch == EOF) return false;
                ++ncread.ncr.NL;
            }
            return true;
        };
        auto reopen = [&]() {
            if (nctools.ncprogramfile) std::fclose(nctools.ncprogramfile);
            nctools.ncprogramfile = std::fopen(ncread.ncr.ncinputfile.c_str(), "rb");
            ncread.ncr.NL = 0;
            return nctools.ncprogramfile != nullptr;
        };
        if (line < ncread.ncr.NL || !nctools.ncprogramfile) {
            if (reopen()) found = forward(line);
        } else {
            found = forward(line);
        }
        // A missing line leaves the reading position where it was.
        if (!found && reopen()) forward(from);
    }
    if (found) return;
    ncerror("LINE " + strwhole(line) + msg(33, 109, " not found"));
}

}  // namespace cnc
