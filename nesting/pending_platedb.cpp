// LEAST FORM of the plate database, until it is built: nextlistitem, the line source of a CAM
// text held in memory (camreadbuf), without the database's record source.
#include "core/registers.h"
#include "nesting/camplate.h"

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

}  // namespace cnc
