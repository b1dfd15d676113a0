// LEAST FORM of routines of the drawing database, until its dialogs, drawing window and
// recent-files list are built: savefiledialog (the platform's file chooser alone), showpartdata
// (the part data form is not shown: the header stays as it is), redrawscreen (no window to
// redraw: only the drawing extents are worked out), addrecentfile, loadrecentfiles and
// saverecentfiles (no list is kept: nothing is added, read or written).
#include <string>

#include "core/drawing.h"
#include "core/extents.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"

namespace cnc {

// The save-file dialog: caption in qntext, mask in filemask, proposal in strreg; the answer in
// qntext, cancelflag on cancel.
void savefiledialog() {
    std::string folder;
    std::size_t sep = strreg.find_last_of("\\/");
    folder = sep == std::string::npos ? workdir : strreg.substr(0, sep + 1);
    std::string chosen = ui().choosefile(qntext, filemask, folder, true);
    if (chosen.empty()) {
        cancelflag = 1;
        qntext.clear();
        return;
    }
    cancelflag = 0;
    qntext = chosen;
}

// The part data form: the header stays as it is.
void showpartdata() {}

// No recent-files list is kept yet.
void addrecentfile() {}

// No drawing window to redraw yet: the extents are worked out all the same.
void redrawscreen() {
    calcdrawingextents();
    statusflag = 0;
}

// No list is kept yet: nothing to read or write.
void loadrecentfiles() {}
void saverecentfiles() {}

}  // namespace cnc
