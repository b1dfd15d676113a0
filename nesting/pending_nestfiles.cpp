// LEAST FORM of the nest layout writer, until it is built: savenestfile writes the names of the
// nest's part files, one a line, instead of the real layout.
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

void savenestfile() {
    core.statusflag = 0;
    if (!writepartnames(inworkdir(nest.nestfilename))) core.statusflag = 1;
}


}  // namespace cnc
