#pragma once
// The nest's state and its rooms' states together, as a test starts them afresh or checks
// that a run left them untouched.

#include "nesting/costing/costingstate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/parts/partsstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/output/outputstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"

namespace cnc {

inline void freshneststates() {
    nest = neststate{};
    nestshell = nestshellstate{};
    nestloop = nestloopstate{};
    platesroom = nestplatesstate{};
    partsroom = nestpartsstate{};
    filesroom = nestfilesstate{};
    viewroom = nestviewstate{};
    outputroom = nestoutputstate{};
    nestdialogs = nestdialogsstate{};
    nestcosting = nestcostingstate{};
}

inline bool neststatesfresh() {
    return nest == neststate{} && nestshell == nestshellstate{} && nestloop == nestloopstate{} && platesroom == nestplatesstate{} && partsroom == nestpartsstate{} && filesroom == nestfilesstate{} && viewroom == nestviewstate{} && outputroom == nestoutputstate{} &&
           nestdialogs == nestdialogsstate{} && nestcosting == nestcostingstate{};
}

}  // namespace cnc
