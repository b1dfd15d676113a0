// The service diagnostic dialog: the running clock, the nest points and the trial positions of
// a range of parts with a pause after each. The values live for the run.
#include <string>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/dialogs/diagnostic.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/ui.h"
#include "ui/msgtable.h"

namespace cnc {

Diagnostic::Diagnostic() {
    formname = "Diagnostic";
    width = 5160;
    height = 3240;
    chkshowclock.name = "chkshowclock";
    chkshowclock.place(240, 180, 4560, 285);
    chkshowpoints.name = "chkshowpoints";
    chkshowpoints.place(240, 540, 4560, 285);
    showimagechk.name = "showimagechk";
    showimagechk.place(240, 900, 4560, 285);
    nstartlbl.name = "nstartlbl";
    nstartlbl.place(240, 1290, 3360, 285);
    npartstarttxt.name = "npartstarttxt";
    npartstarttxt.place(3720, 1260, 960, 315);
    nendlbl.name = "nendlbl";
    nendlbl.place(240, 1680, 3360, 285);
    npartendtxt.name = "npartendtxt";
    npartendtxt.place(3720, 1650, 960, 315);
    Label1.name = "Label1";
    Label1.place(240, 2070, 3360, 285);
    pauseimagetxt.name = "pauseimagetxt";
    pauseimagetxt.place(3720, 2040, 960, 315);
    enterbtn.name = "enterbtn";
    enterbtn.place(960, 2580, 1335, 435);
    cancelbtn.name = "cancelbtn";
    cancelbtn.place(2760, 2580, 1335, 435);
}

std::vector<Control*> Diagnostic::controls() {
    enterbtn.onclick = [this] { enterclick(); };
    cancelbtn.onclick = [this] { cancelclick(); };
    return {&chkshowclock, &chkshowpoints, &showimagechk, &nstartlbl, &npartstarttxt, &nendlbl,
            &npartendtxt,  &Label1,        &pauseimagetxt, &enterbtn, &cancelbtn};
}

void Diagnostic::load() {
    controls();
    caption = msg(152, 1, "Diagnostic");
    chkshowclock.caption = "SHOW CLOCK";
    chkshowpoints.caption = "SHOW NEST POINTS";
    showimagechk.caption = "SHOW NEST ATTEMPTS";
    Label1.caption = "PAUSE IN SECONDS";
    nstartlbl.caption = "PART NUMBER TO START DISPLAY";
    nendlbl.caption = "PART NUMBER TO END DISPLAY";
    enterbtn.caption = msg(54, 6, "Enter");
    cancelbtn.caption = msg(54, 5, "Cancel");
    if (eng.attemptpause < 0.001f) changerunsettings([](runsettings& s) { s.attemptpause = 0.1f; });
    chkshowclock.value = settings.showclock >= 1 ? 1 : 0;
    // The CAD program keeps no nest points: its box always opens clear.
    chkshowpoints.value = core.nestmode && nestdialogs.shownestpoints != 0 ? 1 : 0;
    showimagechk.value = eng.showattempts != 0 ? 1 : 0;
    npartstarttxt.text = eng.attemptfirst != 0 ? inttext(eng.attemptfirst) : std::string();
    npartendtxt.text = eng.attemptlast != 0 ? inttext(eng.attemptlast) : std::string();
    pauseimagetxt.text = numtext(eng.attemptpause);
    cancelled = false;
}

void Diagnostic::enterclick() {
    settings.showclock = static_cast<int16_t>(chkshowclock.value);
    changerunsettings([&](runsettings& s) {
        s.showattempts = static_cast<int16_t>(showimagechk.value);
        s.attemptfirst = cint16(val(npartstarttxt.text));
        s.attemptlast = cint16(val(npartendtxt.text));
        s.attemptpause = csingle(val(pauseimagetxt.text));
    });
    if (core.nestmode) nestdialogs.shownestpoints = static_cast<int16_t>(chkshowpoints.value);
    visible = false;
}

void Diagnostic::cancelclick() {
    showimagechk.value = 0;
    npartstarttxt.text.clear();
    npartendtxt.text.clear();
    pauseimagetxt.text = "0.1";
    if (core.nestmode) {
        chkshowpoints.value = 0;
        nestdialogs.shownestpoints = 0;
    }
}

// Closing from the close box reads the boxes as Enter does; it is still the cancel path.
bool Diagnostic::queryclose() {
    enterclick();
    cancelled = true;
    return true;
}

bool Diagnostic::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: cancelclick(); return true;
        default: return false;
    }
}

}  // namespace cnc
