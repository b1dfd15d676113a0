// LEAST FORM, written by the CAM file helper until the plate database is built: the line
// source of a CAM text held in memory, and the start values of the nest values of camplate.h.
// The owner replaces this file.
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

// The main window's kerf and nest-type displays: nothing to show without the main window.
void showkerf() {}
void shownesttype() {}
void checkpara() {}

void resetcamplateregisters() {
    currentnestname.clear();
    nesttorchcount = 1;
    torchpitchx = 0;
    torchpitchy = 0;
    camreadbuf.clear();
}

}  // namespace cnc
