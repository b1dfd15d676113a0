// LEAST FORM of the nest loop's cut list writer, until it is built: writecutlist writes the
// names of the nest's part files, one a line, instead of the real cut list.
// readnestdat, writenestdat and nextnestnumber do nothing: no NEST.DAT, no nest number.
#include "nesting/neststartup.h"
#include "core/filenames.h"
#include "core/registers.h"
#include "nesting/nestfiles.h"
#include "nesting/nesting.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {


namespace {

bool writepartnames(const std::string& path) {
    std::string text;
    for (int k = 1; k <= nest.nestfilecount && k < static_cast<int>(nest.nestfilelist.size()); ++k)
        text += nest.nestfilelist[k] + "\r\n";
    return writefileatomic(path, text);
}

std::string inworkdir(const std::string& name) {
    if (name.find_first_of("\\/:") != std::string::npos) return name;
    return core.workdir + name;
}

}  // namespace

void writecutlist(int16_t) {
    core.statusflag = 0;
    core.filenamereg = inworkdir(nest.cutlistname);
    if (!writepartnames(core.filenamereg)) core.statusflag = 1;
}


// NEST.DAT is neither read nor written; the nest is named by no number.
void readnestdat() {}
void writenestdat() {}
void nextnestnumber() {}

}  // namespace cnc
