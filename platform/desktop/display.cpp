// Choosing the window-system plugin before the toolkit starts. The toolkit ends the process
// (abort) when its plugin cannot reach its display, so the display is tried here first, in ways
// that only fail: an X connection opened and closed again, a connection to the compositor's
// socket, a look for the plugin file.
#include "platform/desktop/display.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLibraryInfo>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace cnc {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find(sep, start);
        out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// The plugin file in the toolkit's plugin folder or a folder the environment adds.
bool pluginfound(const std::string& name) {
    std::vector<std::string> folders;
    for (const std::string& f : split(env("QT_QPA_PLATFORM_PLUGIN_PATH"), ':'))
        if (!f.empty()) folders.push_back(f);
    for (const std::string& f : split(env("QT_PLUGIN_PATH"), ':'))
        if (!f.empty()) folders.push_back(f + "/platforms");
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
    std::error_code ignored;
    for (const std::string& f : folders)
        if (std::filesystem::exists(f + "/libq" + name + ".so", ignored)) return true;
    return false;
}

// An X display: a connection opened and closed through the X client library the plugin uses.
bool xdisplayanswers(const std::string& display) {
    if (display.empty()) return false;
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    using connectfn = void* (*)(const char*, int*);
    using errorfn = int (*)(void*);
    using disconnectfn = void (*)(void*);
    auto connect = reinterpret_cast<connectfn>(dlsym(library, "xcb_connect"));
    auto haserror = reinterpret_cast<errorfn>(dlsym(library, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<disconnectfn>(dlsym(library, "xcb_disconnect"));
    bool answers = false;
    if (connect && haserror && disconnect) {
        int screen = 0;
        void* c = connect(display.c_str(), &screen);
        // A failed connection is still an object to free.
        if (c) {
            answers = haserror(c) == 0;
            disconnect(c);
        }
    }
    // The library stays loaded: the plugin loads it again at once.
    return answers;
}

// A Wayland compositor: its socket accepts a connection.
bool waylandanswers(const std::string& name) {
    std::string path = name.empty() ? std::string("wayland-0") : name;
    if (path[0] != '/') {
        const std::string runtime = env("XDG_RUNTIME_DIR");
        if (runtime.empty()) return false;
        path = runtime + "/" + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    const bool answers = connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(s);
    return answers;
}

// Whether one plugin entry ("name" or "name:arguments") can start.
bool entrystarts(const std::string& entry, std::string& why) {
    const std::string name = entry.substr(0, entry.find(':'));
    if (name.empty()) return false;
    if (!pluginfound(name)) {
        why = "no window-system plugin \"" + name + "\" is installed";
        return false;
    }
    if (name == "xcb") {
        const std::string display = env("DISPLAY");
        if (xdisplayanswers(display)) return true;
        why = display.empty() ? std::string("DISPLAY is not set") : "cannot connect to display \"" + display + "\"";
        return false;
    }
    if (name == "wayland" || name == "wayland-egl") {
        if (waylandanswers(env("WAYLAND_DISPLAY"))) return true;
        why = "cannot connect to the Wayland display \"" + env("WAYLAND_DISPLAY") + "\"";
        return false;
    }
    // The others (offscreen, minimal, frame buffer, VNC) need no display server.
    return true;
}

}  // namespace

std::vector<std::string> displaycandidates() {
    const std::string asked = env("QT_QPA_PLATFORM");
    std::vector<std::string> out;
    if (!asked.empty()) {
        for (const std::string& e : split(asked, ';'))
            if (!e.empty()) out.push_back(e);
        return out;
    }
    if (!env("WAYLAND_DISPLAY").empty()) out.push_back("wayland");
    if (!env("DISPLAY").empty()) out.push_back("xcb");
    return out;
}

std::string choosedisplay(std::string& why) {
    why.clear();
    const std::vector<std::string> candidates = displaycandidates();
    if (candidates.empty()) {
        why = "no display is named (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)";
        return std::string();
    }
    std::string first;
    for (const std::string& c : candidates) {
        std::string reason;
        if (entrystarts(c, reason)) return c;
        if (first.empty()) first = reason;
    }
    why = first;
    return std::string();
}

}  // namespace cnc
