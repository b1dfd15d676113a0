#include "core/hooks.h"

#include "core/corestate.h"

namespace cnc {

corehooks& hooks() {
    static corehooks table;
    return table;
}

hookdefaults::cells& hookdefaults::sparecells() { return core.hookspares; }

// Questions, choices and value entries answer cancel; messages go nowhere.
void hookdefaults::qn(int16_t ifn) {
    if ((ifn >= 8 && ifn <= 12) || ifn == 19) core.cancelflag = 1;
}

}  // namespace cnc
