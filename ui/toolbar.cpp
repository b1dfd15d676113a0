/*
 * Sets the enabled state of the Toolbar1 buttons by their key texts, depending on whether the CAD
 * or the nesting program is active. One routine serves a point wait and another the normal drawing
 * state; the last two switch the whole bar without conditions.
 */
#include "paths/pathsstate.h"
#include "ui/toolbar.h"

#include "cad/shell/undoring.h"
#include "core/registers.h"
#include "nesting/shell/workflowmenus.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void settoolbarstate() {
    // This local hides the register structure of the same name, hence the cnc::cad below.
    const bool cad = core.cadmode != 0;
    // Hole filling disables RESEQ for its own wait only.
    const bool holes = nest.holefilling != 0;
    for (auto& b : nest.Toolbar1) {
        const std::string& k = b.key;
        if (k == "AUTO2" || k == "INDCORN" || k == "CONTROL")
            b.enabled = true;
        else if (k == "UNDO")
            b.enabled = cad && cnc::cad.trimrunning != 0 && cnc::cad.undosaved >= 1;
        else if (k == "YES" || k == "NO")
            continue;
        else if (k == "RESEQ") {
            // Otherwise RESEQ keeps its state, as YES and NO do.
            if (!cad && holes) b.enabled = false;
        } else if (k == "PAUSE")
            b.enabled = !cad && core.nestmode != 0;
        else
            b.enabled = false;
    }
    // Used up by this wait, so the next one leaves RESEQ alone; in the CAD program the flag stays.
    if (!cad) nest.holefilling = 0;
}

// Keys not named here are enabled, which also brings back RESEQ, YES and NO after a wait.
void settoolbardraw() {
    const bool cad = core.cadmode != 0;
    for (auto& b : nest.Toolbar1) {
        const std::string& k = b.key;
        if (k == "PARA")
            b.enabled = cad;
        else if (k == "PAUSE")
            b.enabled = false;
        else if (k == "UNDO")
            b.enabled = cad && cnc::cad.undosaved >= 1;
        else if (k == "REDO")
            b.enabled = cad && cnc::cad.undoredo >= 1;
        else if (k == "OOPS")
            b.enabled = !cad && nest.oops.buttonon != 0;
        else if (k == "EMAIL")
            b.enabled = cad ? cnc::cad.emailallowed != 0 : nest.servicerequests != 0;
        else if (k == "BRIDGE")
            b.enabled = nest.bridgingpossible != 0 && pth.bridgenest != 0;
        else
            b.enabled = true;
    }
    setmenuoptions();
}

void disabletoolbar() {
    for (auto& b : nest.Toolbar1) b.enabled = false;
}

// Ignores conditions such as an empty undo store; settoolbardraw works those out again.
void enabletoolbar() {
    for (auto& b : nest.Toolbar1) b.enabled = true;
}

}  // namespace cnc
