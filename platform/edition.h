#pragma once
// The edition a program runs in, chosen before its start-up: the terminal, or the desktop
// window. The desktop edition lives in a module of its own beside the programs, loaded only
// when a window is wanted, so a terminal run never maps the toolkit.

#include <cstdint>
#include <string>

namespace cnc {

class Canvas;

// What the desktop module gives a program. `interface` and `size` are checked before anything
// else of the table is used: a module of another build is refused, never called.
struct DesktopCalls {
    std::uint32_t interface = 0;
    std::uint32_t size = 0;
    // Starts the toolkit (argc, argv as main got them) and installs the desktop as the user
    // interface and drawing surface; false, with the cause printed, when no display answers.
    bool (*install)(int& argc, char** argv) = nullptr;
    // Runs the window until the user closes it.
    void (*run)() = nullptr;
    // The drawing surface with its texts in a fixed-pitch font, for program text in columns.
    Canvas& (*fixedcanvas)() = nullptr;
};
inline constexpr std::uint32_t desktopinterface = 1;
// The module's one entry, by this name.
inline constexpr const char* desktopentryname = "cncdesktopcalls";
// The module's file in the program folder.
inline constexpr const char* desktopmodulename = "libcncdesktop.so";

// Whether the desktop can be shown: a display named in the environment.
bool desktopavailable();

struct Edition {
    bool desktop = false;  // the window, else the terminal
    bool asked = false;    // the command line chose (`--desktop` or `--console`)
    int first = 1;         // the first argument the program itself reads
    const DesktopCalls* window = nullptr;  // the desktop's calls, once installed
};

// The edition word, when the command line starts with one.
Edition editionword(int argc, char** argv);

// Installs the edition: the desktop when asked for, or when nothing was asked, `maywindow`
// holds, a display is named and the program folder holds the module; the terminal otherwise.
// False, with the cause on the error stream under the program's name, when the desktop was
// wanted and cannot open.
bool installedition(const char* program, Edition& edition, bool maywindow, char** argv);

// The desktop module of `folder` (ending in '/'); null with the cause in `why` (empty when
// the folder holds no module: a build without the desktop edition).
const DesktopCalls* loaddesktop(const std::string& folder, std::string& why);

}  // namespace cnc
