/*
 * Decides whether the program runs on the console or in a desktop window, and sets up the one
 * chosen. editionword records what the command line asks for; installedition reads that record,
 * consults the environment if nothing was asked, and has loaddesktop fetch the window's function
 * table from a module beside the executable.
 */
#include "platform/edition.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console/console.h"

namespace cnc {

// A variable that is set but empty counts as not set.
bool desktopavailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

Edition editionword(int argc, char** argv) {
    Edition e;
    // Only the first argument is looked at. With "prog --console x", first becomes 2, the index of
    // x.
    if (argc > 1 && (std::strcmp(argv[1], "--desktop") == 0 || std::strcmp(argv[1], "--console") == 0)) {
        e.desktop = std::strcmp(argv[1], "--desktop") == 0;
        e.asked = true;
        e.first = 2;
    }
    return e;
}

namespace {

// The running executable's folder: the module is looked for there and nowhere else.
std::string ownfolder() {
    char buffer[PATH_MAX + 1] = {};
    // readlink writes no ending zero, so the length comes from n. The slash is kept, as
    // loaddesktop refuses a folder without one: "/opt/app/prog" gives "/opt/app/".
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) return {};
    const std::string path(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Null with an empty why means no module was found; null with a reason means one was refused.
// installedition depends on the difference.
const DesktopCalls* loaddesktop(const std::string& folder, std::string& why) {
    why.clear();
    if (folder.empty() || folder.back() != '/') {
        why = "the program folder is not known";
        return nullptr;
    }
    const std::string path = folder + desktopmodulename;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return nullptr;
    // Code anybody may replace is not run.
    if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWOTH) != 0) {
        why = path + " is not a plain file only its owner may change";
        return nullptr;
    }
    // RTLD_NOW makes a missing function fail here and not in the middle of a run.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* e = dlerror();
        why = e ? e : path + " cannot be loaded";
        return nullptr;
    }
    using entry = const DesktopCalls* (*)();
    const auto calls = reinterpret_cast<entry>(dlsym(module, desktopentryname));
    const DesktopCalls* table = calls ? calls() : nullptr;
    // Interface and size are compared before the function pointers are read, as a table of another
    // layout may not hold them there.
    if (!table || table->interface != desktopinterface || table->size != sizeof(DesktopCalls) || !table->install || !table->run ||
        !table->fixedcanvas) {
        // The module stays mapped: a library the toolkit loaded may not survive its unloading.
        why = path + " is of another build";
        return nullptr;
    }
    return table;
}

bool installedition(const char* program, Edition& edition, bool maywindow, char** argv) {
    // An edition asked for by word is never overridden by the environment.
    if (!edition.asked && maywindow && desktopavailable()) edition.desktop = true;
    if (!edition.desktop) {
        installconsole(program);
        return true;
    }
    std::string why;
    edition.window = loaddesktop(ownfolder(), why);
    if (!edition.window) {
        // Without a module nothing was asked of a display that happens to be named.
        if (why.empty() && !edition.asked) {
            // Only an unasked desktop falls back to the console; a refused module or a failed
            // install ends in false, with the reason on stderr.
            edition.desktop = false;
            installconsole(program);
            return true;
        }
        if (why.empty())
            std::fprintf(stderr, "%s: this build has no desktop edition (use --console)\n", program);
        else
            std::fprintf(stderr, "%s: the desktop edition cannot be loaded: %s (use --console)\n", program, why.c_str());
        return false;
    }
    // The toolkit reads the program's name only; the command line is the program's own.
    int qtargc = 1;
    if (!edition.window->install(qtargc, argv)) {
        std::fprintf(stderr, "%s: no display to open the desktop window on (set DISPLAY or use --console)\n", program);
        return false;
    }
    return true;
}

}  // namespace cnc
