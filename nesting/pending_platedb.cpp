// LEAST FORM of the plate database, until it is built: nextlistitem, the line source of a CAM
// text held in memory (camreadbuf), without the database's record source; makeplateinactive,
// which asks its question and records the change in `platedbchanges` without a database; and
// addremnantplate, which records the remnant's entry without naming, storing or auditing it.
#include "cad/cadregisters.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/camplate.h"
#include "nesting/platedb.h"
#include "ui/ui.h"

namespace cnc {

void nextlistitem(std::string& line) {
    for (;;) {
        statusflag = 0;
        if (camreadbuf.empty()) {
            statusflag = 1;
            return;
        }
        if (camreadbuf == "EOF") {
            line = camreadbuf;
            return;
        }
        std::size_t cr = camreadbuf.find('\r');
        if (cr == std::string::npos) {
            // A last line without its line end is given whole.
            line = camreadbuf;
            camreadbuf.clear();
        } else {
            line = camreadbuf.substr(0, cr);
            camreadbuf.erase(0, cr + 2 <= camreadbuf.size() ? cr + 2 : cr + 1);
        }
        if (line.empty()) continue;
        return;
    }
}

void makeplateinactive() {
    qntext = msg(160, 9, "Make plate ") + strdouble(plateentry) + msg(160, 10, " inactive");
    qn(8);
    if (answerflag == 1 && cancelflag == 0) platedbchanges.push_back("INACTIVE " + inttext(plateentry));
    answerflag = 0;
    cancelflag = 0;
}

void addremnantplate() {
    if (plateentry == 0) return;
    platedbchanges.push_back("REMNANT " + inttext(plateentry));
}

void resetplatedbregisters() {
    platedbchanges.clear();
}

}  // namespace cnc
