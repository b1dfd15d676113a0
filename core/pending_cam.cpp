// LEAST FORM, written by the CAM file helper until the drawing database's dialogs and the
// recent-files list are built: only what the CAM file save asks of them. The owner replaces
// this file.
#include <string>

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

}  // namespace cnc
