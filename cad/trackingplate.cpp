// The plate from the tracking database: its drawing written back into the plate's record.
#include "cad/cadmenus.h"
#include "cad/cadregisters.h"

#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "nesting/platedb.h"

namespace cnc {

void updateplaterecord() {
    // The CAM text is built in memory: no file is written and the recent files stay as they are.
    const std::string keptcamfile = camfile;
    camfile = "PLATE" + inttext(plateentry);
    camtomemory = 1;
    camtext.clear();
    int16_t mode = 5;
    camfileio(mode);
    camtomemory = 0;
    camfile = keptcamfile;
    if (statusflag != 0 || camtext.empty()) {
        statusflag = 1;
        return;
    }
    writeplatecamfile();
}

}  // namespace cnc
