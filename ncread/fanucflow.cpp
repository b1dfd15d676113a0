/*
 * Carries out the M words of a block and moves the line position NL for subprogram calls, returns
 * and repeats. mwordfanuc reads the number and, by control, hands it to one of two tables, which
 * accept the word, set a modal, or pass it on to the call, the return or the illegal-code check. A
 * call pushes the caller's state, looks the program up in a header table built from the stored
 * lines, and sets NL; a return counts the passes down and pops. The handlers share ncread.ncr and
 * core.statusflag, and several helpers clear that flag on entry, so a failure must be tested
 * before the next one runs.
 */
#include <string>

#include "config/controltraits.h"
#include "ncread/fanucblock.h"
#include "ncread/fanucreader.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {


fstep acceptm() {
    ncread.ncr.wordletter = "M";
    sendword();
    return fstep::next;
}

// Codes the control file does not use are shown, not counted: the word is taken all the same.
fstep illegalcheck(int16_t m) {
    // M49 and M51 may carry a length in the next word: A or C after M49, Z after M51. The scan in
    // fanucmfollow gives those letters a length reader, so both places must name the same letters.
    if (readsm49m51(settings.currentcontrol) && (m == 49 || m == 51)) {
        fanucword();
        const bool follows = m == 49 ? (ncread.ncr.wordletter == "A" || ncread.ncr.wordletter == "C") : ncread.ncr.wordletter == "Z";
        if (follows) {
            if (!fanuclength()) return fstep::endblock;
        } else if (!ncread.ncr.endofblock && !core.statusflag) {
            // The word read ahead belongs to no M49 or M51, so it is given back to be carried out
            // in its own right.
            fstepback();
        }
        core.statusflag = 0;
        gtail(ncread.ncr.Gcode, false);
        return fstep::next;
    }
    // The range test must come before the index, because negative codes and codes above 99 also
    // arrive here.
    const bool legal = m >= 0 && m < static_cast<int16_t>(nc.mcodeused.size()) && nc.mcodeused[static_cast<size_t>(m)];
    if (!legal && !nctools.editorsearch) {
        // qn takes its text from core.qntext, which also holds the block being read, so the block
        // is kept aside and put back.
        const std::string block = core.qntext;
        core.qntext = msg(95, 9, "Illegal M ") + strwhole(m);
        qn(5);
        core.qntext = block;
    }
    core.statusflag = 0;
    return acceptm();
}

// Push a call level; a call past the stack limit is refused, so that its M99 cannot return
// through an empty slot.
bool push(int16_t p) {
    // Slot 0 of the stack stays unused: the depth is raised first, so the first call fills slot 1
    // and depth 0 means the main program.
    core.statusflag = 0;
    if (ncread.ncr.subdepth >= ncread.ncr.substacklimit) {
        ncerror(msg(95, 21, "Stack overflow"));
        return false;
    }
    ++ncread.ncr.subdepth;
    // The frame holds the caller's line, remaining passes and program number, so it must be stored
    // before any of the three is changed for the called program.
    ncread.ncr.substack[static_cast<size_t>(ncread.ncr.subdepth)] = {ncread.ncr.NL, ncread.ncr.repeatcount, ncread.ncr.progno};
    ncread.ncr.progno = p;
    return true;
}

// Takes back what push stored and lowers the depth; at depth 0 nothing changes but the cleared
// status.
void pop() {
    core.statusflag = 0;
    if (ncread.ncr.subdepth <= 0) return;
    const ncsubframe& f = ncread.ncr.substack[static_cast<size_t>(ncread.ncr.subdepth)];
    ncread.ncr.NL = f.returnline;
    ncread.ncr.repeatcount = f.repeats;
    ncread.ncr.progno = f.sub;
    --ncread.ncr.subdepth;
}

// The table of program headers in the line store.
void headertable() {
    // The scan runs in the middle of an M98 block and uses the same block text and positions, so
    // these are kept here and restored at the end; otherwise the rest of the calling block could
    // not be read.
    const std::string keptblock = core.qntext;
    const int32_t keptline = ncread.ncr.NL;
    const int16_t keptpos = ncread.ncr.instrpos;
    const int16_t keptend = ncread.ncr.endofblock;
    const int16_t keptlen = ncread.ncr.blocklen;
    const fanucblockstate keptfb = ncread.fb;
    for (int32_t i = 1; i <= nctools.nlines; ++i) {
        std::string line;
        int32_t n = i, m = 0;
        int16_t status = 0;
        storeline(2, line, n, m, status);
        if (status || line.empty()) continue;
        core.qntext = uppertext(line);
        ncread.ncr.instrpos = 0;
        ncread.ncr.endofblock = 0;
        core.statusflag = 0;
        ncread.ncr.letterpos.fill(0);
        ncread.fb = fanucblockstate{};
        std::size_t p = core.qntext.find('(');
        std::string squeezed;
        for (std::size_t k = 0; k < core.qntext.size(); ++k) {
            unsigned char c = static_cast<unsigned char>(core.qntext[k]);
            // Blanks and control characters go only before the first "(", so "O 1234 (PART A)"
            // becomes "O1234(PART A)". Without a "(" find gives npos and the whole line is
            // squeezed.
            if (k < p && (c == 32 || c == 9 || c == 8 || c == 127)) continue;
            squeezed += static_cast<char>(c);
        }
        core.qntext = squeezed;
        // The length is held in 16 bits, so it is capped at 1000 before the cast.
        ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size() > 1000 ? 1000 : core.qntext.size());
        ncread.fb.commentpos = static_cast<int16_t>(ncread.ncr.blocklen + 1);
        // Reading the header must not report: the letter check would show the line's faults.
        if (core.qntext.empty() || (core.qntext[0] != 'O' && core.qntext[0] != ':')) continue;
        // The number after the letter, read as the block reader reads a four-character whole.
        const fanucwholeread h = readfanucwhole(core.qntext, 1, 4);
        // A bracket leaves no number, so the word must not keep the value of the line before.
        ncread.ncr.wordint = 0;
        ncread.ncr.instrpos = h.word.end;
        ncread.ncr.endofblock = h.atend;
        if (h.number.shape == fanucnumber::bracket) {
            if (h.number.unclosed) {
                ncwarning(msg(101, 3, "Missing ]"));
                core.statusflag = 0;
            }
        } else {
            uis.strreg2 = h.number.digits;
            ncread.ncr.wordint = h.word.integer;
        }
        ncread.ncr.maxdigits = 0;
        if (ncread.ncr.endofblock || core.statusflag) {
            core.statusflag = 0;
            ncread.ncr.endofblock = 0;
            continue;
        }
        ncread.ncr.progno = static_cast<int16_t>(ncread.ncr.wordint);
        // Entries run from 1 to subtablesize. When the table is full the scan stops with a
        // message, and the headers already entered stay usable.
        if (ncread.ncr.subcount >= subtablesize) {
            core.qntext = msg(101, 14, "Too many subroutines");
            qn(7);
            break;
        }
        ++ncread.ncr.subcount;
        ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = i;
        ncread.ncr.subnumbers[static_cast<size_t>(ncread.ncr.subcount)] = static_cast<int16_t>(ncread.ncr.wordint);
        // Set only together with an entry, so a store in which no header was entered is scanned
        // again at the next search.
        ncread.ncr.subtableloaded = 1;
        core.statusflag = 0;
        ncread.ncr.endofblock = 0;
    }
    core.qntext = keptblock;
    core.statusflag = 0;
    ncread.ncr.NL = keptline;
    ncread.ncr.instrpos = keptpos;
    ncread.ncr.endofblock = keptend;
    ncread.ncr.blocklen = keptlen;
    ncread.fb = keptfb;
}

// Sets NL to the header line of program p, building the table at the first need. The search runs
// in line order, so the first of two equal numbers wins; with no match NL stays and the status is
// raised.
bool find(int16_t p) {
    core.statusflag = 0;
    if (!ncread.ncr.subtableloaded) headertable();
    for (int i = 1; i <= ncread.ncr.subcount; ++i) {
        if (ncread.ncr.subnumbers[static_cast<size_t>(i)] == p) {
            ncread.ncr.NL = ncread.ncr.sublines[static_cast<size_t>(i)];
            return true;
        }
    }
    core.statusflag = 1;
    return false;
}

// Reads P, checks the call, then enters the subprogram where the control runs stored programs.
// Other controls stop after the check with endnow, leaving NL alone.
fstep m98() {
    sendsubcall();
    int16_t p = 0;
    if (!ncread.ncr.endofblock) {
        fanucword();
        if (ncread.ncr.wordletter != "P") {
            if (!core.statusflag) ncerror("P EXPECTED");
            reportncerror();
            return fstep::endblock;
        }
        fanucwhole(4);
        if (core.statusflag) {
            reportncerror();
            return fstep::endblock;
        }
        p = static_cast<int16_t>(ncread.ncr.wordint);
    }
    // Zero covers both a written P0 and a block that ended straight after the M word.
    if (p == 0) {
        ncerror(msg(101, 13, "subroutine 0 illegal"));
        return fstep::endblock;
    }
    ncread.ncr.wordint = p;
    ncread.ncr.subcallno = p;
    const int16_t t = settings.currentcontrol;
    if (readsmacrocalls(t) && p >= 9800) {
        // wordint holds the program number by now, so the code 98 is put back for the check.
        ncread.ncr.wordint = 98;
        checkncword();
    } else if (checksm98(t)) {
        const int16_t before = nc.currentprocess;
        ncread.ncr.wordint = 98;
        checkncword();
        // The call starts a process only if none was current before the check and the check itself
        // started none.
        if (startsprocessoncall(t) && settings.verifymode > 0 && before == 0 && nc.currentprocess == 0) {
            ncread.ncr.selprocess = 1;
            takeread(&readhandover::process, 1);
        }
    }
    if (!runsstoredprograms(t)) return fstep::endnow;
    if (ncread.ncr.processmacro || nctools.nlines == 0) return fstep::endnow;
    int16_t n = 0;
    fanucword();
    // L is optional: a missing, zero or negative count means one pass.
    if (!ncread.ncr.endofblock && !core.statusflag && ncread.ncr.wordletter == "L") fanucwhole(4), n = static_cast<int16_t>(ncread.ncr.wordint);
    if (n <= 0) n = 1;
    // push must come before the new count is set, since it saves the caller's repeatcount.
    if (!push(p)) return fstep::endnow;
    ncread.ncr.repeatcount = n;
    if (!find(p)) {
        // Undoes the push, so a program that is not found leaves the caller's line, count and
        // number as they were.
        pop();
        return fstep::endnow;
    }
    fanuclinecheck();
    if (core.statusflag) return fstep::endnow;
    // Every further pass starts from this line; m99 copies it back into NL.
    ncread.ncr.repeatline = ncread.ncr.NL;
    return fstep::endnow;
}

// P and L words after M99: P the block to search for, L the passes.
void m99words(bool& lword) {
    // Reads until the block ends or a word fails. A failure leaves the status raised for m99 to
    // test, and a repeated letter overwrites the earlier value.
    for (;;) {
        fanucword();
        if (ncread.ncr.endofblock || core.statusflag) return;
        if (ncread.ncr.wordletter != "P" && ncread.ncr.wordletter != "L") {
            ncerror(msg(101, 8, "P or L expected"));
            return;
        }
        const bool isp = ncread.ncr.wordletter == "P";
        fanucwhole(4);
        if (core.statusflag) return;
        if (isp) ncread.ncr.gototarget = static_cast<int16_t>(ncread.ncr.wordint);
        else {
            ncread.ncr.repeatcount = static_cast<int16_t>(ncread.ncr.wordint);
            lword = true;
        }
    }
}

// Tries four cases in order: a program named in a process's event texts, a return from a
// subprogram, a main program already repeating, and the first M99 of a main program, which settles
// the number of passes.
fstep m99() {
    if (ncread.ncr.progno > 0) {
        const std::string digits = inttext(ncread.ncr.progno);
        for (int p = 1; processexists(p); ++p) {
            for (int k = 1; k <= 4; ++k) {
                if (holds(eventtext(p, k), digits.c_str())) {
                    ncread.ncr.progno = 0;
                    ncread.ncr.skipstate = 0;
                    return fstep::endnow;
                }
            }
        }
    }
    if (ncread.ncr.subdepth > 0) {
        // The count includes the pass just ended: with L3 it goes 3 to 2 and 2 to 1, each time
        // back to repeatline, and at 0 the third pass returns to the caller.
        --ncread.ncr.repeatcount;
        if (ncread.ncr.repeatcount != 0) {
            ncread.ncr.NL = ncread.ncr.repeatline;
            fanuclinecheck();
            return fstep::endnow;
        }
        pop();
        if (core.statusflag) return fstep::endnow;
        fanuclinecheck();
        return fstep::endnow;
    }
    if (ncread.ncr.mainrepeats != 0) {
        --ncread.ncr.repeatcount;
        if (ncread.ncr.repeatcount > 0) {
            ncread.ncr.repeatline = 0;
            ncread.ncr.NL = 0;
            fanuclinecheck();
            return fstep::endnow;
        }
        if (ncread.ncr.repeatcount == 0) return fstep::endnow;
    }
    bool lword = false;
    m99words(lword);
    if (core.statusflag) return fstep::endnow;
    // L counts the passes of a call, and at depth 0 there is no call to repeat.
    if (lword) {
        ncerror(msg(101, 9, "L address in main routine"));
        return fstep::endblock;
    }
    if (ncread.ncr.nestpartmode) {
        ncerror(msg(101, 10, "M99 in nested program"));
        ncread.ncr.repeatcount = 0;
        return fstep::endblock;
    }
    if (!gfx.plotsuppress) {
        ncread.ncr.repeatcount = ncread.ncr.mainrepeats;
    } else {
        // The default answer of one pass; the reply is read back from the same register.
        core.realreg = 1.0;
        const std::string block = core.qntext;
        core.qntext = msg(101, 11, "M99 in main program.  Number of passes");
        qn(11);
        core.qntext = block;
        // The answer is a pass count of 16 bits: 1 up to the largest count.
        double passes = core.cancelflag ? 1.0 : core.realreg;
        // Written as a negated test so that a NaN also becomes 1.
        if (!(passes >= 1)) passes = 1;
        if (passes > counterlimit) passes = counterlimit;
        // The pass just finished is taken off: an answer of 5 stores 4, and the program starts
        // again four times.
        ncread.ncr.repeatcount = static_cast<int16_t>(cint16(passes) - 1);
        core.cancelflag = 0;
        core.statusflag = 0;
    }
    ncread.ncr.mainrepeats = ncread.ncr.repeatcount;
    if (ncread.ncr.repeatcount > 0) {
        ncread.ncr.NL = ncread.ncr.repeatline;
        fanuclinecheck();
    }
    return fstep::endnow;
}

// Gets codes 0 to 99 only, as mwordfanuc refuses the others first. M51 is accepted here without
// looking for a Z, while M49 reaches illegalcheck through the default; fanucmfollow follows the
// same split.
fstep table1(int16_t m) {
    const int16_t t = settings.currentcontrol;
    switch (m) {
        case 0: case 1: case 2: case 6: case 7: case 8: case 9: case 11: case 12: case 13: case 21: case 22:
        case 23: case 24: case 31: case 32: case 34: case 37: case 40: case 41: case 42: case 43: case 44:
        case 47: case 50: case 51: case 61: case 62: case 63: case 64:
            return acceptm();
        case 30:
            if (runsstoredprograms(t)) {
                // Going to the last stored line leaves nothing behind M30 to be read.
                ncread.ncr.NL = nctools.nlines;
                fanuclinecheck();
                ncread.ncr.programend = 1;
                return fstep::endnow;
            }
            return acceptm();
        case 98: return m98();
        case 99: return runsstoredprograms(t) ? m99() : acceptm();
        case 60: case 65: return checksm60m65(t) ? illegalcheck(m) : acceptm();
        default: return illegalcheck(m);
    }
}

// Most codes here switch a modal on or off in pairs, such as M7 and M8 for modal 18. Unlike the
// first table it also receives codes above 99.
fstep table2(int16_t m) {
    const int16_t t = settings.currentcontrol;
    auto set = [&](int idx, int16_t v) {
        ncread.modals[idx] = v;
        return acceptm();
    };
    switch (m) {
        case 0: case 13: case 14: case 21: case 27: return acceptm();
        // M2 ends the reading at once and, unlike its neighbours, is not sent on as a word.
        case 2: return fstep::endnow;
        case 3: return set(28, 0);
        case 4:
            if (m4setsmodal28(t)) ncread.modals[28] = 1;
            return set(16, 0);
        case 5: return set(3, 1);
        case 6: return set(3, 0);
        case 7: return set(18, 1);
        case 8: return set(18, 0);
        case 9: return set(9, 1);
        case 10: return set(9, 0);
        case 11: return set(8, 1);
        case 12: return set(8, 0);
        case 15: return set(25, 1);
        case 16: return set(25, 0);
        case 18: return set(16, 1);
        case 25: return set(22, 1);
        case 26: return set(22, 0);
        case 34: return set(19, 1);
        case 35: return set(19, 0);
        case 36: return set(20, 1);
        case 37: return set(20, 0);
        case 80: return set(23, 1);
        case 81: return set(24, 1);
        case 82: return set(23, -1);
        case 83: return set(24, -1);
        case 98: return m98();
        case 99: return acceptshighm(t) ? acceptm() : m99();
        default: break;
    }
    if (m >= 84 && m <= 97) return acceptshighm(t) ? acceptm() : illegalcheck(m);
    if (m > 99) {
        if (endsathighm(t)) {
            // Marking the block as ended drops the words after the code; the code itself is
            // neither sent nor reported.
            ncread.ncr.endofblock = 1;
            return fstep::next;
        }
        if ((acceptsm151(t) && m == 151) || acceptshighm(t)) return acceptm();
    }
    return illegalcheck(m);
}

}  // namespace

void fanuclinecheck() {
    if (ncread.ncr.NL < 0 || ncread.ncr.NL > nctools.nlines) {
        ncerror(msg(119, 3, "Requested ") + strwhole(ncread.ncr.NL) + msg(72, 16, " exceeds ") + strwhole(nctools.nlines) +
                msg(101, 12, " stored"));
        ncread.ncr.NL = nctools.nlines;
    }
}

// The order of the tests here and in the tables is mirrored by fanucmfollow, which picks the value
// readers for the words after an M code. A route changed in one place only would leave those words
// read in the wrong form.
fstep mwordfanuc() {
    fanucwhole(3);
    if (core.statusflag) return fstep::endblock;
    const int16_t m = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.mword = m;
    const int16_t t = settings.currentcontrol;
    if (passesm30(t) && ncread.ncr.translating == 1 && m == 30) return fstep::next;
    ncread.ncr.checkword = "M";
    ncread.ncr.wordint = m;
    // The text of the block decides, not the number: where the control calls this way, any M word
    // in a block holding "M98" that gets this far is taken as the call.
    if (callsbym98text(t) && holds(ncread.fanuc.block.line, "M98")) return m98();
    checkncword();
    if (m < 0) return illegalcheck(m);
    // The head codes are set by configuration and may equal a code of the tables, so they are
    // tested first; a head-up code of 0 or less turns both off.
    if (headupM() > 0) {
        if (m == headupM()) {
            ncread.modals[29] = 1;
            return acceptm();
        }
        if (m == headdownM()) {
            ncread.modals[29] = 0;
            return acceptm();
        }
    }
    if (hasmtableone(t)) return m > 99 ? illegalcheck(m) : table1(m);
    return table2(m);
}

}  // namespace cnc
