// LEAST FORM of the NC plot pens and texts, until they are built: setmovepen and setbevelpen
// leave the pen as it is; plottext writes the text entity's lines (split at line ends, 1.2
// text heights apart) through the dispatcher, without the text styles of the plot parameters.
#include <cmath>
#include <string>

#include "core/angles.h"
#include "core/drawing.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void setmovepen() {}
void setbevelpen() {}

void plottext() {
    if (gfx.plotsuppress) return;
    std::string all = core.enttext;
    vector2 start = core.penpos;
    float down = core.textangle - core.halfpi;
    std::size_t from = 0;
    for (int line = 0;; ++line) {
        std::size_t to = all.find('\n', from);
        std::string text = all.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        float d = 1.2f * core.textheight * static_cast<float>(line);
        core.penpos = {start.x + d * std::cos(down), start.y + d * std::sin(down)};
        core.enttext = text;
        gio(34);
        if (to == std::string::npos) break;
        from = to + 1;
    }
    core.enttext = all;
    core.penpos = start;
}

}  // namespace cnc
