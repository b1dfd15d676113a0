#include "nesting/engine/enginehooks.h"

#include <chrono>
#include <map>
#include <utility>
#include <string>
#include <thread>

#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

enginehooks& enghooks() {
    static enginehooks table;
    return table;
}

void enginedefaults::none() {}
void enginedefaults::noneof(int16_t) {}

// Questions, choices and value entries answer cancel; messages go nowhere.
void enginedefaults::qn(int16_t ifn) {
    if ((ifn >= 8 && ifn <= 12) || ifn == 19) core.cancelflag = 1;
}

// One stored text per entry, so several texts of one expression stay apart.
const std::string& enginedefaults::text(int16_t group, int16_t item, std::string_view english) {
    static std::map<std::pair<int16_t, int16_t>, std::string> held;
    std::string& t = held[{group, item}];
    t.assign(english);
    return t;
}

double enginedefaults::seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void enginedefaults::sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool& enginedefaults::keeppicture() { return eng.keptpicture; }

// Outline plates come from files and the plate stock database, which only the program reads.
void enginedefaults::loadplate() {
    if (!model().curnest.platename.empty() && model().irregular != 0) {
        core.statusflag = 1;
        return;
    }
    loadrectangleplate();
}

}  // namespace cnc
