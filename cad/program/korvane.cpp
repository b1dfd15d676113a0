// korvane: the CAD/CAM program. Until the desktop front end exists it runs on the console
// platform: start-up, the command line and its batch work, then it ends.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "cad/cad.h"
#include "core/registers.h"
#include "platform/console/console.h"

namespace {

// The program folder is the executable's folder.
std::string programfolder(const char* argv0) {
    char buffer[PATH_MAX + 1] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    std::string path = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(argv0 ? argv0 : "");
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    cnc::installconsole();
    cnc::homedir = programfolder(argc > 0 ? argv[0] : nullptr);
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    cnc::commandline = line;
    cnc::Main();
    if (cnc::programend) return cnc::exitstatus;
    std::puts("korvane: ready; the desktop front end is not part of this build, so there is no work to wait for.");
    return 0;
}
