// The NC sequence dialog and the order the NC generator cuts the processes in.

#include "paths/cutseqform.h"

#include <algorithm>

#include "nc/processtable.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Lets the operator choose the order of the cutting processes and turns the choice into the list
// the NC generator follows. asksortedoutput puts the question and runs the dialog; load fills both
// lists from the drawing, clicks build up the right-hand one, and Enter stores it. The result is
// shared through pth.processsequence and pth.sequencecount, where a count of 0 means no sorting.
// sortedprocessorder reads them afterwards, so it has to be called after the question has been
// answered.
std::string processname(int16_t p) {
    if (p >= 0 && static_cast<std::size_t>(p) < nc.processname.size()) return nc.processname[static_cast<std::size_t>(p)];
    return std::string();
}

// The distinct processes of the drawing's paths in order of first use.
std::vector<int16_t> drawingsequence() {
    const drawingrecord& d = core.DWG1;
    std::vector<int16_t> out;
    for (int16_t p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        const int16_t q = d.paths[p].process;
        if (std::find(out.begin(), out.end(), q) == out.end()) out.push_back(q);
    }
    return out;
}

// Entries run from index 1 to sequencecount; slot 0 is a filler, so even an empty order leaves one
// element.
void setsequence(const std::vector<int16_t>& order) {
    pth.processsequence.assign(order.size() + 1, 0);
    std::copy(order.begin(), order.end(), pth.processsequence.begin() + 1);
    pth.sequencecount = static_cast<int16_t>(order.size());
}

}  // namespace

setcutseqform::setcutseqform() {
    formname = "setcutseq";
    width = 4800;
    height = 3900;
    processes.name = "processes";
    cutseq.name = "cutseq";
    Label1.name = "Label1";
    Label2.name = "Label2";
    Enter.name = "Enter";
    Reset.name = "Reset";
    cancelseq.name = "cancelseq";
    Label2.place(120, 120, 2160, 255);
    Label1.place(2520, 120, 2160, 255);
    processes.place(120, 420, 2160, 2580);
    cutseq.place(2520, 420, 2160, 2580);
    Enter.place(120, 3180, 1320, 495);
    Reset.place(1740, 3180, 1320, 495);
    cancelseq.place(3360, 3180, 1320, 495);
}

// The handlers capture this, so they are bound here on the form in use. asksortedoutput assigns a
// temporary form into pth.setcutseq, and handlers bound in the constructor could carry the
// temporary's address along.
std::vector<Control*> setcutseqform::controls() {
    processes.onclick = [this] { processesclick(); };
    Enter.onclick = [this] { enterclick(); };
    Reset.onclick = [this] { resetclick(); };
    cancelseq.onclick = [this] { cancelseqclick(); };
    return {&Label2, &processes, &Label1, &cutseq, &Enter, &Reset, &cancelseq};
}

void setcutseqform::load() {
    caption = msg(189, 1, "NC Sequence");
    Label1.caption = msg(189, 2, "Cut Sequence");
    Label2.caption = msg(189, 3, "Drawing Sequence");
    Enter.caption = msg(189, 4, "Enter");
    Reset.caption = msg(189, 5, "Clear");
    cancelseq.caption = msg(189, 6, "Cancel");
    core.statusflag = 0;
    beeps = 0;
    setsequence(drawingsequence());
    processes.items.clear();
    cutseq.items.clear();
    processesdata.clear();
    cutseqdata.clear();
    processes.listindex = cutseq.listindex = -1;
    for (int16_t k = 1; k <= pth.sequencecount; ++k) {
        const int16_t q = pth.processsequence[static_cast<std::size_t>(k)];
        processes.items.push_back(processname(q));
        processesdata.push_back(q);
        // A single process has no order to choose: Enter then leaves the sequence empty.
        if (pth.sequencecount > 1) {
            // Both lists start out alike, so processesclick refuses each name until Reset has
            // emptied the cut sequence.
            cutseq.items.push_back(processname(q));
            cutseqdata.push_back(q);
        }
    }
    if (pth.sequencecount == 0) {
        core.qntext = msg(189, 7, "No operations");
        qn(7);
    } else if (pth.sequencecount == 1) {
        core.qntext = msg(189, 8, "Only one operation");
        qn(7);
    }
}

void setcutseqform::processesclick() {
    const int i = processes.listindex;
    if (i < 0 || i >= static_cast<int>(processes.items.size())) return;
    const std::string& name = processes.items[static_cast<std::size_t>(i)];
    // Repeats are recognised by name, not by process number, so two processes with equal names
    // count as one here.
    if (std::find(cutseq.items.begin(), cutseq.items.end(), name) != cutseq.items.end()) {
        ++beeps;
        return;
    }
    cutseq.items.push_back(name);
    // Text and number are appended together because unloadseq stores only the numbers and relies
    // on their order.
    cutseqdata.push_back(static_cast<std::size_t>(i) < processesdata.size() ? processesdata[static_cast<std::size_t>(i)] : int16_t{0});
}

void setcutseqform::resetclick() {
    cutseq.items.clear();
    cutseqdata.clear();
    cutseq.listindex = -1;
    pth.sequencecount = 0;
}

// After a Reset with no further picks this stores an empty sequence, which sortedprocessorder
// treats as unsorted.
void setcutseqform::unloadseq() { setsequence(cutseqdata); }

void setcutseqform::enterclick() {
    unloadseq();
    visible = false;
}

void setcutseqform::cancelseqclick() {
    // The stored sequence is left as it is; the caller learns of the cancel from the cancelled
    // member.
    core.statusflag = 1;
    cancelled = true;
    visible = false;
}

bool setcutseqform::queryclose() {
    cancelseqclick();
    return true;
}

bool setcutseqform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: cancelseqclick(); return true;
        default: return false;
    }
}

int16_t asksortedoutput() {
    // Bounded: a session that cancels for ever is taken as No.
    for (int round = 0; round < 100; ++round) {
        core.qntext = msg(25, 3, "Sort output");
        uis.defaultanswer = 0;
        qn(8);
        if (core.cancelflag != 0) return -1;
        if (core.answerflag != 1) {
            pth.sequencecount = 0;
            return 0;
        }
        // A fresh form each round drops the cancelled mark of the round before.
        pth.setcutseq = setcutseqform();
        ui().showmodal(pth.setcutseq);
        const bool cancelled = pth.setcutseq.cancelled;
        pth.setcutseq = setcutseqform();  // unloaded after use
        if (!cancelled) return 1;
        // Cancel set this flag to 1; it is cleared because the question is simply asked again.
        core.statusflag = 0;
    }
    pth.sequencecount = 0;
    return 0;
}

std::vector<int16_t> sortedprocessorder() {
    std::vector<int16_t> out;
    // If processsequence is empty, size() - 1 wraps round and the cast makes it -1, so n is not
    // positive and the result is empty.
    const int16_t n = std::min<int16_t>(pth.sequencecount, static_cast<int16_t>(pth.processsequence.size() - 1));
    if (n <= 0) return out;
    // A sequence of 2, 1 for a drawing that uses 3, 1, 2 comes out as 2, 1, 3.
    for (int16_t k = 1; k <= n; ++k) {
        const int16_t q = pth.processsequence[static_cast<std::size_t>(k)];
        if (std::find(out.begin(), out.end(), q) == out.end()) out.push_back(q);
    }
    // Processes left out of the sequence are still cut, after it, in drawing order.
    for (int16_t q : drawingsequence())
        if (std::find(out.begin(), out.end(), q) == out.end()) out.push_back(q);
    return out;
}

}  // namespace cnc
