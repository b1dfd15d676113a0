/*
 * Compares an NC word just read with the select, start, stop, end and deselect codes of the
 * configured operations, and switches operations on and off accordingly. checkncword is the entry:
 * it clears the result flags, lets the control type choose among several searches, and returns the
 * size of the side modal. The selected operation (selprocess) is kept apart from the process in
 * use, which is handed over through takeread. A start opens a record for usage count and cut area;
 * countstep and areastep settle it later. Searches report success through ncw.handled, which
 * decides whether the general check still runs.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "config/controltraits.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Indices of an operation's five codes, used for text, letter and number alike. The step numbers
// in generalcheck run in another order: there 2 is start, 3 stop, 4 end and 5 deselect.
enum : int { codestart = 1, codeend = 2, codeselect = 3, codedeselect = 4, codestop = 5 };

const std::string& text(int p, int k) { return eventtext(p, k); }
const std::string& wordchecksletter(int p, int k) { return eventletter(p, k); }
int16_t number(int p, int k) { return eventnumber(p, k); }
int16_t penof(int p) { return nc.processpen[static_cast<size_t>(p)]; }
bool pointclass(int p) { return processclassof(p) == 0 || processclassof(p) == 8; }
// True for any nonzero setting, whereas the tool word test in checkncword asks for exactly 1.
bool switch2() { return nc.controlsettings.switchvalues[2] != 0; }
bool switch10() { return nc.controlsettings.switchvalues[10] != 0; }
// An empty part must count as absent, since find() would report it at position 0 of any text.
// tcheck relies on this for its unused third form.
bool wordholds(const std::string& s, const std::string& part) { return !part.empty() && s.find(part) != std::string::npos; }

std::string wordtext() {
    return ncread.ncr.checkword + inttext(ncread.ncr.wordint);
}

// Counts a start once: openstartrecord sets countpending, and the first call here clears it.
// Process 0 and numbers above 25 are not counted, and a counter stops at counterlimit.
void countstep() {
    if (!ncread.ncw.countpending) return;
    ncread.ncw.countpending = 0;
    if (ncread.ncw.counted >= 1 && ncread.ncw.counted <= 25) {
        int16_t& u = ncread.ncw.usage[static_cast<size_t>(ncread.ncw.counted)];
        if (u < counterlimit) ++u;
    }
}

void symbol(int16_t kind) {
    if (gfx.plotsuppress || !ncread.ncw.showmarkers || ncread.ncr.INF == 4) return;
    // The marker kind is set before the drawing call, and the two shifts enclose it so that the
    // symbol stands at the tool offset and the pen then returns.
    gfx.markerkind = kind;
    tooloffsetshift(0);
    gio(21);
    tooloffsetshift(1);
}

void wordcheckspointmarker() {
    if (gfx.plotsuppress || ncread.ncr.INF == 4) return;
    const int p = nc.currentprocess;
    gio(1);
    // Without an existing process the label is the single character with code 1; a control with
    // tool labels replaces it below.
    std::string label(1, static_cast<char>(processexists(static_cast<int16_t>(p)) ? nc.processlabel[static_cast<size_t>(p)] : 1));
    if (hastoollabel(settings.currentcontrol)) {
        int32_t tool = nc.toolnumber;
        // On these controls the tool number stands in the hundreds: 1203 becomes 12.
        if (readstoolhundreds(settings.currentcontrol)) tool /= 100;
        label = strwhole(tool);
        if (!label.empty() && label[0] == ' ') label.erase(0, 1);
        if (holds(core.qntext, "G59P10199")) label += "     ,";
    }
    core.enttext = label;
    if (processexists(static_cast<int16_t>(p))) gfx.pennumber = penof(p);
    gio(17);
    gfx.markerkind = 0;
    core.textangle = 0;
    tooloffsetshift(0);
    gio(24);
    tooloffsetshift(1);
}

// Closes the open record by adding the last piece of the outline, from the pen back to the start
// point. A second call does nothing until a new record is opened, so several callers may run it
// for the same cut.
void areastep() {
    if (!ncread.ncw.recordopen) return;
    const vector2 pen = core.penpos;
    const vector2 d{ncread.ncw.recordstart.x - pen.x, ncread.ncw.recordstart.y - pen.y};
    // Half the cross product of pen and start point, the signed area of the triangle they form
    // with the origin. Pen (10, 0) and start (10, 10) give 50.
    float term = (pen.x * d.y - pen.y * d.x) / 2;
    if (ncread.ncw.kerfsign != 0) term *= static_cast<float>(ncread.ncw.kerfsign);
    const float length = ncread.ncr.ncplatesize[0], width = ncread.ncr.ncplatesize[1];
    if (length > 1 && width > 1) {
        const float gap = std::sqrt(d.x * d.x + d.y * d.y);
        // The outline counts as closed when the gap is at most a tenth of both plate sides, 50 on
        // a plate of 1000 by 500. Otherwise the area goes back to its value when the record was
        // opened.
        if (gap <= length / 10 && gap <= width / 10) ncread.ncw.cutarea += term;
        else ncread.ncw.cutarea = ncread.ncw.recordarea;
    }
    ncread.ncw.recordopen = 0;
}

// Run this before the selection is dropped: it stores selprocess as the previous process, and the
// marker test looks at it as well.
void endofcut() {
    takeread(&readhandover::process, 0);
    if (ncread.ncr.selprocess == 0 && !ncread.ncr.motionseen) wordcheckspointmarker();
    areastep();
    ncread.ncw.previousprocess = ncread.ncr.selprocess;
}

// The twin point operation of b: the next one with the same end, start and select numbers.
void twin(int b) {
    for (int p = b + 1; processexists(static_cast<int16_t>(p)); ++p) {
        if (!pointclass(p)) continue;
        // The numbers alone are compared, not the code letters. The search starts behind b, so a
        // twin listed earlier is not found.
        if (number(p, codeend) == number(b, codeend) && number(p, codestart) == number(b, codestart) &&
            number(p, codeselect) == number(b, codeselect)) {
            takeread(&readhandover::process, ncread.ncr.selprocess = static_cast<int16_t>(p));
            if (core.nestmode) ncread.ncw.previousprocess = static_cast<int16_t>(p);
            ncread.ncw.twinfound = 1;
            return;
        }
    }
}

// Selects without switching on; selectuse does both. A select code usually needs the first, a
// start code the second.
void select(int p) { ncread.ncr.selprocess = static_cast<int16_t>(p); }
void selectuse(int p) { takeread(&readhandover::process, ncread.ncr.selprocess = static_cast<int16_t>(p)); }

// After a start (pierce) or a stop (cut-off) of b.
void startaction(int b, bool stop, bool generalcheck) {
    if (pointclass(b)) {
        pointaction();
    } else if (!gfx.plotsuppress && processclassof(b) > 1 && (stop || !generalcheck || processclassof(b) != 6)) {
        symbol(stop ? 2 : 1);
    }
    openstartrecord();
    ncread.ncw.handled = 1;
}

// Start or stop of the general check; returns 0 handled, 1 next operation, 2 on to the next step,
// 3 the search ends.
int generalstartstop(int b, bool stop) {
    const int k = stop ? codestop : codestart;
    const std::string& own = text(b, k);
    const int sel = ncread.ncr.selprocess;
    // M0 while the selected process is in use is not taken as a start. The caller goes on to the
    // end code, so an operation may use M0 there.
    if (!stop && ncread.ncr.checkword == "M" && ncread.ncr.wordint == 0 && sel != 0 && sel == nc.currentprocess) return 2;
    // The containment runs in opposite directions: for G59P the block must hold the operation's
    // code text, for M98P the code text must hold the whole block.
    if (ncread.ncr.wordint == 59 && holds(core.qntext, "G59P") && !wordholds(core.qntext, own) && !holds(core.qntext, "G59P10199")) return 1;
    if (ncread.ncr.wordint == 98 && holds(core.qntext, "M98P") && !wordholds(own, core.qntext)) return 2;
    if (selectsbycodealone(settings.currentcontrol) && (sel == 0 || processclassof(sel) == 0) && processclassof(b) == 2) selectuse(b);
    // With switch 2 off, b may replace another selected operation, for instance when both have the
    // same "T" select text. If the word instead occurs in the selected operation's select or start
    // text, the search ends so that no other operation takes it.
    if (!switch2() && ncread.ncr.selprocess != b) {
        const int s = ncread.ncr.selprocess;
        if (stop || matcheswholecodes(settings.currentcontrol) || (s && holds(text(s, codeselect), "T") && text(s, codeselect) == text(b, codeselect))) {
            selectuse(b);
            gfx.pennumber = penof(b);
            gio(17);
        } else if (s && (wordholds(text(s, codeselect), wordtext()) || wordholds(text(s, codestart), wordtext()))) {
            return 3;
        }
    }
    const int s = ncread.ncr.selprocess;
    // A selected point operation that has its own select number is not displaced by the start code
    // of another.
    if (s != b && s != 0 && pointclass(s) && number(s, codeselect) != 0) return 1;
    // A new cut begins: motionseen lets the end code recognise a cut without movement, and
    // buildernotified allows pointaction one more call to the builder.
    ncread.ncr.motionseen = 0;
    ncread.ncr.buildernotified = 0;
    if (s == b) {
        takeread(&readhandover::process, static_cast<int16_t>(b));
    } else if (s != 0 && (!selectsonlywhileon(settings.currentcontrol) || nc.currentprocess != 0)) {
        if ((selectsbynumber(settings.currentcontrol) || (!stop && matcheswholecodes(settings.currentcontrol))) && number(b, k) != number(s, k)) selectuse(b);
        else return 2;
    } else {
        if (cfg.a0option && holds(core.qntext, "A0") && !holds(own, "A0")) return 2;
        if (matcheswholecodes(settings.currentcontrol) && !wordholds(own, core.qntext)) return 1;
        selectuse(b);
    }
    startaction(b, stop, true);
    return 0;
}

bool lettermatch(int b, int k) { return wordchecksletter(b, k) == ncread.ncr.checkword; }

void generalcheck(bool essi) {
    // On these controls a block with M98 is left to textsearch, which compares the call text.
    if (searchescodetexts(settings.currentcontrol) && holds(core.qntext, "M98")) return;
    for (int b = 1; processexists(static_cast<int16_t>(b)); ++b) {
        bool anyletter = essi;
        for (int k = 1; k <= 5 && !anyletter; ++k) anyletter = lettermatch(b, k);
        if (!anyletter) {
            setmovepen();
            continue;
        }
        const int32_t n = ncread.ncr.wordint;
        auto codeis = [&](int k) { return number(b, k) == n && (essi || lettermatch(b, k)); };
        // The letter of either the start or the stop code is accepted for both; the number still
        // has to be that of the code tested.
        auto startletter = [&]() { return essi || lettermatch(b, codestart) || lettermatch(b, codestop); };
        int step = 1;
        // For G words on a router the walk enters at the stop step and leaves after it, so select,
        // start, end and deselect codes are passed over.
        const bool gonly = isrouter(settings.currentcontrol) && ncread.ncr.checkword == "G";
        if (gonly) step = 3;
        bool nextop = false, ended = false;
        while (step <= 5 && !ncread.ncw.handled && !nextop && !ended) {
            switch (step) {
                case 1:
                    if (switch10() || !codeis(codeselect)) {
                        step = 2;
                        break;
                    }
                    // The select code makes the choice but does not switch the process on; that
                    // waits for a start code.
                    if (ncread.ncr.selprocess == 0) {
                        select(b);
                        ncread.ncw.handled = 1;
                        break;
                    }
                    // Between two class 0 operations the later one takes over, and the search
                    // continues without setting handled. If several share the code, the last of
                    // them stays selected.
                    if (selectsbycodealone(settings.currentcontrol) && processclassof(ncread.ncr.selprocess) == 0 && processclassof(b) == 0) {
                        select(b);
                        nextop = true;
                        break;
                    }
                    // The same word may be both select and start code, so it is tried as a start
                    // next.
                    step = 2;
                    break;
                case 2: {
                    if (!(number(b, codestart) == n && startletter())) {
                        step = 3;
                        break;
                    }
                    int r = generalstartstop(b, false);
                    if (r == 1) nextop = true;
                    else if (r == 2) step = 4;
                    else if (r == 3) ended = true;
                    break;
                }
                case 3: {
                    // Number 0 means no stop code; without this test a word such as M0 would match
                    // it.
                    if (number(b, codestop) == 0 || !(number(b, codestop) == n && startletter())) {
                        step = gonly ? 6 : 4;
                        break;
                    }
                    if (gonly && !(wordchecksletter(b, codeselect) == ncread.ncr.checkword && !switch10())) {
                        step = 6;
                        break;
                    }
                    int r = generalstartstop(b, true);
                    if (r == 1) nextop = true;
                    else if (r == 2) step = gonly ? 6 : 4;
                    else if (r == 3) ended = true;
                    break;
                }
                case 4: {
                    // G words below 5 are not accepted as end codes, even if an operation lists
                    // one.
                    if (!codeis(codeend) || (ncread.ncr.checkword == "G" && n < 5)) {
                        step = 5;
                        break;
                    }
                    if (n == 98 && holds(core.qntext, "M98P") && !wordholds(text(b, codeend), core.qntext)) {
                        nextop = true;
                        break;
                    }
                    if (ncread.ncr.selprocess != b) {
                        step = 5;
                        break;
                    }
                    // Start and end with no motion between them mean a point. For classes 1 and 2
                    // twin() first has to switch selprocess to a point operation; if it finds
                    // none, pointaction returns without effect.
                    if (!ncread.ncr.motionseen) {
                        if (processclassof(b) == 1 || processclassof(b) == 2) twin(b);
                        if (processclassof(b) <= 2 || processclassof(b) == 8) pointaction();
                    }
                    endofcut();
                    bool drop;
                    // With no deselect code the end also drops the selection, unless the control
                    // keeps it or switch 2 is on and a tool text is involved. With a deselect code
                    // the selection waits for it, except when the end code has no letter.
                    if (number(b, codedeselect) == 0) {
                        const bool tsel = holds(text(b, codeselect), "T") || holds(text(b, codedeselect), "T");
                        drop = !(keepsselection(settings.currentcontrol) || (switch2() && tsel));
                    } else {
                        drop = wordchecksletter(b, codeend).empty();
                    }
                    if (drop) deselectoperation();
                    ncread.ncw.handled = 1;
                    break;
                }
                case 5:
                    if (!switch10() && codeis(codedeselect) && ncread.ncr.selprocess == b) {
                        deselectoperation();
                        ncread.ncw.handled = 1;
                    }
                    step = 6;
                    break;
                default: step = 6; break;
            }
        }
        // Runs for operations that did not match as well, before the search decides whether to go
        // on.
        setmovepen();
        if (ncread.ncw.handled || ended) return;
    }
}

// Finds the operation whose select text names the tool. If none does, the current one is
// deselected and handled stays clear, so the general check still sees the word.
void tcheck() {
    const int32_t n = ncread.ncr.wordint;
    const std::string base = ncread.ncr.checkword;  // "T" or "S"
    std::string digits = inttext(n < 0 ? -n : n);
    auto pad = [&](std::size_t width) {
        std::string d = digits;
        while (d.size() < width) d.insert(0, "0");
        return base + d;
    };
    // T5 is tried as "T5", "T0005" and "T05"; S5 as "S5" and "S05". From 10 on the third form is
    // empty and matches nothing.
    const std::string formlong = base == "T" ? pad(4) : pad(2);
    const std::string formshort = base + digits;
    const std::string formthree = n < 10 ? pad(2) : std::string();
    int found = 0;
    for (int p = 1; processexists(static_cast<int16_t>(p)) && !found; ++p) {
        const std::string& s = text(p, codeselect);
        bool ok = s == formshort || s == formlong;
        // Controls not bound to exact forms also accept the word inside a longer select text, as
        // T5 in "T5 M6".
        if (!ok && !matchesexactforms(settings.currentcontrol)) ok = wordholds(s, formshort) || wordholds(s, formlong) || wordholds(s, formthree);
        if (!ok && hasgpoint(settings.currentcontrol) && n >= 11 && n <= 19) ok = holds(s, "TNN");
        if (ok && writestooltext(settings.currentcontrol) && holds(core.qntext, "(")) {
            // The bracket text of a process is the bracketed part of its select code.
            const std::string& bracket = s;
            std::string packed;
            for (char c : bracket)
                if (c != ' ') packed += c;
            // The order of the tests matters: substr is reached only when a "(" is present, so
            // find() cannot yield npos. "T5 (AB 1)" is compared as "(AB1)".
            ok = holds(bracket, "(") && holds(bracket, ")") && wordholds(core.qntext, packed.substr(packed.find('(')));
        }
        if (ok) found = p;
    }
    if (!found) {
        deselectoperation();
    } else {
        if (ncread.ncr.selprocess) ncread.ncw.bevelprocess = 0;
        // Noted before the selection changes: a tool change while a process is on moves the use to
        // the new operation, and otherwise it is merely selected.
        const bool inuse = nc.currentprocess != 0;
        select(found);
        if (inuse) takeread(&readhandover::process, static_cast<int16_t>(found));
        if (!skipspointaction(settings.currentcontrol)) pointaction();
        if (isrouter(settings.currentcontrol)) takeread(&readhandover::process, static_cast<int16_t>(found));
        ncread.ncw.handled = 1;
    }
    if (isrouter(settings.currentcontrol) && cfg.worktolerance > 0 && std::fabs(core.penpos.y) > cfg.worktolerance) takeread(&readhandover::process, 0);
}

// The call text "M98P9800" with the subprogram number in its last digits.
std::string calltext() {
    // Number 12 gives "M98P9812" and 1234 gives "M98P1234". More than eight digits would not fit
    // the pattern; the empty text returned then makes textsearch do nothing.
    const std::string digits = inttext(ncread.ncr.subcallno);
    if (callsbym98p(settings.currentcontrol)) return "M98P" + digits;
    std::string t = "M98P9800";
    if (ncread.ncr.subcallno == 0) return t;
    if (digits.size() > 8) return std::string();
    t.replace(t.size() - digits.size(), digits.size(), digits);
    return t;
}

// Call check (M98) and G-number check (G100.. of type 27) share one search over the five texts.
void textsearch(const std::string& word, bool gnumber) {
    if (word.empty()) return;
    // Select texts are tried first and end texts last. The first match that is acted on ends the
    // whole search.
    static const int order[5] = {codeselect, codedeselect, codestart, codestop, codeend};
    for (int b = 1; processexists(static_cast<int16_t>(b)); ++b) {
        for (int k : order) {
            const std::string& t = text(b, k);
            if (!wordholds(t, word)) continue;
            // Outside nesting, a G number must also agree with the spindle number when one is set:
            // spindle 5 needs "S5" or "S05" in the same text. Start and stop texts are exempt
            // unless the word holds G100. The break moves on to the next operation.
            if (gnumber && ((k != codestart && k != codestop) || holds(word, "G100")) && ncread.ncw.spindleno && !core.nestmode) {
                std::string s = "S" + inttext(ncread.ncw.spindleno);
                std::string s2 = ncread.ncw.spindleno < 10 ? "S0" + inttext(ncread.ncw.spindleno) : s;
                if (!wordholds(t, s) && !wordholds(t, s2)) break;
            }
            if (k == codeselect) {
                if (selectswithoutg(settings.currentcontrol) && !gnumber) select(b);
                else takeread(&readhandover::process, static_cast<int16_t>(b));
                openstartrecord();
            } else if (k == codedeselect) {
                deselectoperation();
            } else if (k == codestart || k == codestop) {
                const bool stop = k == codestop;
                if (!gnumber && !stop) {
                    std::size_t at = t.find(word);
                    // If another M98 stands before this call in the start text, the word is marked
                    // handled and nothing else changes.
                    if (at != std::string::npos && t.substr(0, at).find("M98") != std::string::npos) {
                        ncread.ncw.handled = 1;
                        return;
                    }
                    if (ncread.ncr.selprocess == 0) {
                        selectuse(b);
                        openstartrecord();
                    } else if (ncread.ncr.selprocess == b) {
                        takeread(&readhandover::process, static_cast<int16_t>(b));
                        symbol(1);
                    } else {
                        // Another operation is selected, so this call cannot start b; the search
                        // goes on with the next operation.
                        break;
                    }
                } else {
                    if (ncread.ncr.selprocess == 0) {
                        select(b);
                        openstartrecord();
                    }
                    takeread(&readhandover::process, static_cast<int16_t>(b));
                }
                if (pointclass(ncread.ncr.selprocess)) pointaction();
                else if (!gfx.plotsuppress && processclassof(ncread.ncr.selprocess) > 1 && processclassof(ncread.ncr.selprocess) != 8) symbol(stop ? 2 : 1);
            } else {
                // Comes before selprocess is cleared, because endofcut stores it as the previous
                // process.
                endofcut();
                takeread(&readhandover::process, ncread.ncr.selprocess = 0);
                if (text(b, codedeselect).empty()) deselectoperation();
            }
            ncread.ncw.handled = 1;
            // Reported for start and end texts of a call only; checkncword turns it into
            // processmacro.
            if (!gnumber && (k == codestart || k == codeend)) ncread.ncw.callmatched = 1;
            return;
        }
    }
    // No text held the number: G101 and above then deselect, while G100 leaves the selection
    // alone.
    if (gnumber && ncread.ncr.wordint > 100) deselectoperation();
}

void gcheck36() {
    if (ncread.ncr.checkword != "G" || !processexists(1)) return;
    if (ncread.ncr.wordint == 0) {
        // deselectoperation below clears this again only if operation 1 has no tool, so with a
        // tool it stays selected while the process is off.
        ncread.ncr.selprocess = 1;
        takeread(&readhandover::process, 0);
        deselectoperation();
    } else if (ncread.ncr.wordint >= 1 && ncread.ncr.wordint <= 3) {
        selectuse(1);
        openstartrecord();
    }
}

void wordtextcheck() {
    const std::string& w = ncread.ncr.checkword;
    for (int b = 1; processexists(static_cast<int16_t>(b)) && !ncread.ncw.handled; ++b) {
        if (wordholds(text(b, codeselect), w)) {
            if (ncread.ncr.selprocess) deselectoperation();
            // deselectoperation keeps an operation that has a tool, so it can still be selected
            // here; b is then not taken.
            if (!ncread.ncr.selprocess) {
                select(b);
                ncread.ncw.handled = 1;
            }
        } else if (wordholds(text(b, codestart), w) || (!text(b, codestop).empty() && wordholds(text(b, codestop), w))) {
            const bool stop = !wordholds(text(b, codestart), w);
            const int s = ncread.ncr.selprocess;
            if (s != b && s && pointclass(s) && number(s, codeselect) != 0) {
                setmovepen();
                continue;
            }
            ncread.ncr.motionseen = 0;
            ncread.ncr.buildernotified = 0;
            if (s == b) takeread(&readhandover::process, static_cast<int16_t>(b));
            else if (s) {
                setmovepen();
                continue;
            } else selectuse(b);
            startaction(b, stop, false);
        } else if (wordholds(text(b, codeend), w) && ncread.ncr.selprocess == b) {
            if (!ncread.ncr.motionseen) {
                // The twin and the point action are temporary here. Selection and use are put back
                // so that endofcut and the tests after it work on b.
                const int16_t keepsel = ncread.ncr.selprocess, keepuse = nc.currentprocess;
                if (processclassof(b) == 1 || processclassof(b) == 2) twin(b);
                if (processclassof(b) <= 2 || processclassof(b) == 8) pointaction();
                ncread.ncr.selprocess = keepsel;
                takeread(&readhandover::process, keepuse);
            }
            endofcut();
            if (!keepsprocessafterend(settings.currentcontrol)) {
                const bool tsel = holds(text(b, codeselect), "T") || holds(text(b, codedeselect), "T");
                if ((number(b, codedeselect) != 0 && wordchecksletter(b, codeend).empty()) ||
                    (number(b, codedeselect) == 0 && (!tsel || !switch2())))
                    deselectoperation();
            }
            ncread.ncw.handled = 1;
        } else if (wordholds(text(b, codedeselect), w) && ncread.ncr.selprocess == b) {
            deselectoperation();
            ncread.ncw.handled = 1;
        } else if (callsinparentheses(settings.currentcontrol) && !gfx.plotsuppress && !uis.quietload && holds(core.qntext, "CALL")) {
            gfx.pennumber = settings.pencolours[10];
            gfx.markerkind = 1;
            gio(24);
            setmovepen();
        }
        // The branches that leave with continue above call this themselves, so the move pen is set
        // on those paths too.
        setmovepen();
    }
}

// TRUMPF: the block text itself against each code text cut before its bracket.
void trumpfcheck() {
    static const int order[5] = {codestart, codestop, codeselect, codedeselect, codeend};
    for (int b = 1; processexists(static_cast<int16_t>(b)); ++b) {
        for (int k : order) {
            std::string t = text(b, k);
            std::size_t open = t.find('(');
            // "ABC(5)" is compared as "ABC". A text that begins with the bracket is kept whole, as
            // cutting it would leave nothing to compare.
            if (open != std::string::npos && open > 0) t.resize(open);
            if (t.empty() || !holds(core.qntext, t.c_str())) continue;
            ncread.ncw.handled = 1;
            if (k == codestart || k == codestop) {
                std::size_t o = core.qntext.find('('), c = o == std::string::npos ? o : core.qntext.find(')', o);
                if (o != std::string::npos && c != std::string::npos && c > o + 1) {
                    // analyse() works on core.qntext, so the bracket content is put there for the
                    // call and the block restored afterwards. Four fields with zero in
                    // fieldlist[3] withdraw the match, and checkncword goes on to its other
                    // checks.
                    const std::string block = core.qntext;
                    core.qntext = core.qntext.substr(o + 1, c - o - 1);
                    analyse();
                    core.qntext = block;
                    if (core.fieldcount == 4 && val(core.fieldlist[3]) == 0) {
                        ncread.ncw.handled = 0;
                        return;
                    }
                }
                selectuse(b);
                gfx.pennumber = penof(b);
                gio(17);
                if (!gfx.plotsuppress && processclassof(b) > 1 && processclassof(b) != 8) symbol(k == codestop ? 2 : 1);
            } else if (k == codeselect) {
                select(b);
                // With no start text there is no later code to switch the process on, so selecting
                // does it.
                if (text(b, codestart).empty()) takeread(&readhandover::process, static_cast<int16_t>(b));
                openstartrecord();
            } else if (k == codedeselect) {
                if (ncread.ncr.selprocess) deselectoperation();
                takeread(&readhandover::process, ncread.ncr.selprocess = 0);
            } else {
                takeread(&readhandover::process, 0);
                if (text(b, codedeselect).empty()) {
                    deselectoperation();
                    ncread.ncr.selprocess = 0;
                }
            }
            return;
        }
    }
}

void essicheck() {
    const int32_t code = ncread.ncr.wordint;
    for (int b = 1; processexists(static_cast<int16_t>(b)); ++b) {
        const int s = ncread.ncr.selprocess;
        // A selected operation gives way if it has no select number and is not of class 1;
        // otherwise b must be that operation itself.
        const bool may = s == 0 || (number(s, codeselect) == 0 && processclassof(s) != 1) || s == b;
        if (!may) continue;
        const int16_t sel = number(b, codeselect), start = number(b, codestart);
        // An operation with neither number ends the search, so those listed behind it are not
        // looked at.
        if (sel == 0 && start == 0) break;
        // The select number has priority, and the start number is the key only when there is none.
        // The stop number below is likewise used only without a select number.
        const int16_t key = sel != 0 ? sel : start;
        if (key == code) {
            select(b);
            if (sel == 0) {
                takeread(&readhandover::process, static_cast<int16_t>(b));
                if (pointclass(b)) pointaction();
                else symbol(1);
            }
            openstartrecord();
            ncread.ncw.handled = 1;
            return;
        }
        if (sel == 0 && number(b, codestop) != 0 && number(b, codestop) == code) {
            selectuse(b);
            if (pointclass(b)) pointaction();
            else symbol(2);
            openstartrecord();
            ncread.ncw.handled = 1;
            return;
        }
    }
    // Reached when no select, start or stop number matched; the code can still be the deselect
    // number of the current selection.
    const int s = ncread.ncr.selprocess;
    if (s == 0) return;
    if (processclassof(s) == 5) ncread.ncw.bevelprocess = 1;
    if (number(s, codedeselect) == code) {
        if ((processclassof(s) == 8 || processclassof(s) == 0) && ncread.ncr.motionseen) ncread.ncw.handled = 1;
        else pointaction();
        if (processtool(s) == 0) ncread.ncr.selprocess = 0;
        ncread.ncw.handled = 1;
    }
}

}  // namespace

// Works on the process in use, so hand that over before calling if the new operation is to be
// counted. Area is recorded from class 2 up, except class 8; the saved total lets areastep discard
// an outline that does not close.
void openstartrecord() {
    ncread.ncw.countpending = 1;
    ncread.ncw.counted = nc.currentprocess;
    const int16_t c = processclassof(nc.currentprocess);
    if (c >= 2 && c != 8) {
        ncread.ncw.recordopen = 1;
        ncread.ncw.recordstart = core.penpos;
        ncread.ncw.recordarea = ncread.ncw.cutarea;
    }
}

void deselectoperation() {
    const int s = ncread.ncr.selprocess;
    // An operation that has a tool stays selected; just its process is switched off below.
    if (s == 0 || !processexists(static_cast<int16_t>(s)) || processtool(s) == 0) ncread.ncr.selprocess = 0;
    takeread(&readhandover::process, 0);
    areastep();
}

void pointaction() {
    const int s = ncread.ncr.selprocess;
    if (!processexists(static_cast<int16_t>(s)) || !pointclass(s)) return;
    // The process must be in use before the marker is drawn, since label, pen and tool offset are
    // taken from the process in use.
    takeread(&readhandover::process, static_cast<int16_t>(s));
    wordcheckspointmarker();
    // The builder is called once per start: the flag stays set until a start or stop code clears
    // it.
    if (nc.tocam && !ncread.ncr.buildernotified) {
        takeread(&readhandover::movekind, 6);
        buildfromread(3);
        ncread.ncr.buildernotified = 1;
    }
    areastep();
}

namespace {

// The sets a word check asks of the control type. The traits are fixed for the run, so they
// are looked up again only when the type changes, not for every word.
struct checktraits {
    int16_t type = -1;
    bool essi = false, wordtext = false, gpoint = false, m98 = false;
};

const checktraits& checktraitsof(int16_t t) {
    // A single entry shared by all calls: asking for another type overwrites what an earlier
    // reference shows.
    static checktraits c;
    if (c.type != t) c = {t, isessireader(t), haswordtext(t), hasgpoint(t), checksm98(t)};
    return c;
}

}  // namespace

int16_t checkncword() {
    ncread.ncw.handled = ncread.ncw.callmatched = ncread.ncw.twinfound = 0;
    const int16_t t = settings.currentcontrol;
    const checktraits& traits = checktraitsof(t);
    const bool essi = traits.essi;
    auto finish = [&]() -> int16_t {
        const int16_t side = ncread.modals[5];
        // Side 0 leaves the sign as it was, so areastep still uses the last side given after
        // compensation ends.
        if (side != 0) ncread.ncw.kerfsign = side > 0 ? 1 : -1;
        if (ncread.ncr.selprocess == 0) takeread(&readhandover::process, 0);
        return static_cast<int16_t>(std::abs(side));
    };
    if (traits.wordtext && ncread.ncr.checkword.size() > 1) {
        wordtextcheck();
        countstep();
        return finish();
    }
    if (checksgcodesalone(t)) {
        gcheck36();
    } else if (writeslstprogram(t)) {
        trumpfcheck();
        if (ncread.ncw.handled) {
            countstep();
            return finish();
        }
    } else if (!essi) {
        if (ncread.ncr.checkword.empty()) {
            // The block text is borrowed for the message and must be put back, because other
            // checks and the caller read it.
            const std::string block = core.qntext;
            core.qntext = msg(88, 1, "Illegal NULL address");
            qn(7);
            core.qntext = block;
            return finish();
        }
    }
    // A point-like operation lasts for one word: its process is switched off before the next is
    // checked, and with switch 10 on it is deselected too.
    if (pointlikeprocess(ncread.ncr.selprocess) && ncread.ncr.selprocess != 0) {
        takeread(&readhandover::process, 0);
        if (switch10()) ncread.ncr.selprocess = 0;
    }
    const bool tword = (ncread.ncr.checkword == "T" || ncread.ncr.checkword == "S") && nc.controlsettings.switchvalues[2] == 1;
    if (tword) {
        if (hasmtwords(t) && ncread.ncw.secondletter == "M") return finish();
        tcheck();
        if (ncread.ncw.handled) return finish();
    } else if (ncread.ncr.checkword == "G" && traits.gpoint) {
        // No return here: after the point action the word still goes through the general check.
        if ((ncread.ncr.wordint == 82 || ncread.ncr.wordint == 65) && nc.toolnumber >= 11 && nc.toolnumber <= 19) pointaction();
    } else if ((ncread.ncr.checkword == "G" && searchescodetexts(t)) || (ncread.ncr.checkword == "M" && ncread.ncr.wordint == 98 &&
                                                    ((searchescodetexts(t) && ncread.ncr.subcallno) || traits.m98))) {
        if (ncread.ncr.checkword == "G") {
            // On controls that search code texts, G numbers below 100 change no operation at this
            // point and do not reach the general check.
            if (ncread.ncr.wordint >= 100) textsearch("G" + inttext(ncread.ncr.wordint), true);
        } else {
            ncread.ncr.processmacro = 0;
            textsearch(calltext(), false);
            if (ncread.ncw.callmatched) ncread.ncr.processmacro = 1;
        }
        countstep();
        return finish();
    }
    // Looks at codes only while movekind is 0; what it leaves unhandled goes to the general check
    // without a letter comparison.
    if (essi && nc.movekind == 0) essicheck();
    if (!ncread.ncw.handled) generalcheck(essi);
    countstep();
    return finish();
}

// Call in pairs, 0 first, with the same process in use. With offset 5 the pen goes from x 100 to
// 95 and back to 100; offsets that are negative or within the tolerance do nothing.
void tooloffsetshift(int16_t back) {
    if (!readsprocessvalue(settings.currentcontrol) || !processexists(nc.currentprocess)) return;
    // The dialect value of an operation is its X tool offset.
    const float offset = nc.processdialectvalue[static_cast<size_t>(nc.currentprocess)];
    if (!(offset > core.tolerance)) return;
    if (back == 0) {
        core.penpos.x -= offset;
        return;
    }
    core.penpos.x += offset;
    // The return is plotted as a move with the move pen, and the current line type is restored
    // afterwards.
    const int16_t kept = core.LT;
    core.LT = ltmovepen;
    plotncmove();
    core.LT = kept;
}

}  // namespace cnc
