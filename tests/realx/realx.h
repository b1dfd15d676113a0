#pragma once
// The programs' desktop edition on a real X server, driven as a person drives it: an X server
// of its own (Xvfb, on a display it picks itself) with a light window manager, the toolkit's
// xcb platform, mouse and keys sent to the window system by xdotool, and a picture of the
// screen after each step, kept beside the test's output (scrot sees the menus and dialogs the
// program pops up, which a plain dump of the root window leaves black).
//
// Each run has a program folder of its own: the demo files, the program and its desktop module
// hard-linked in (the programs find their data beside themselves).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace cnc::realx {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        bool replaced = false;
        for (const std::string& x : extra)
            if (s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
        if (!replaced) env.push_back(s);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The strings as the C calls take them: pointers into them, a null pointer last.
inline std::vector<char*> cstrings(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// Starts argv with the given environment, its output to `log` (none: thrown away), in `folder`.
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log = "",
                   const std::string& folder = "") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = log.empty() ? "/dev/null" : log;
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> a = cstrings(argv), e = cstrings(env);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    return pid;
}

// Runs a tool to its end and gives what it printed; the exit status in `status`.
inline std::string capture(const std::vector<std::string>& argv, const std::vector<std::string>& env, int* status = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> a = cstrings(argv), e = cstrings(env);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        int st = 0;
        waitpid(pid, &st, 0);
        if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    } else if (status) {
        *status = -1;
    }
    close(fds[0]);
    return out;
}

inline bool waitfor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
}

inline void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int st = 0;
    if (!waitfor([&] { return waitpid(pid, &st, WNOHANG) == pid; }, 3s)) {
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
    }
    pid = -1;
}

// A screen picture as the X server holds it: 0xRRGGBB pixels, row after row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    // Pixels in the rectangle that `match` takes.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& match) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
                if (match(at(x, y))) ++n;
        return n;
    }
};

// Reads an X window dump (xwd's format: a big-endian header, a colour map, then the pixels),
// its first `rows` rows only when that is not negative.
inline Picture readxwd(const std::string& bytes, int rows = -1) {
    Picture p;
    if (bytes.size() < 100) return p;
    auto word = [&](std::size_t i) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + i * 4;
        return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
    };
    const uint32_t header = word(0), w = word(4), h = word(5), order = word(7), bits = word(11), line = word(12), colours = word(19);
    const std::size_t start = header + static_cast<std::size_t>(colours) * 12;
    const std::size_t step = bits / 8;
    if (step < 3 || start + static_cast<std::size_t>(line) * h > bytes.size()) return p;
    p.width = static_cast<int>(w);
    p.height = rows >= 0 && static_cast<uint32_t>(rows) < h ? rows : static_cast<int>(h);
    p.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(p.height));
    for (uint32_t y = 0; y < static_cast<uint32_t>(p.height); ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const auto* q = reinterpret_cast<const unsigned char*>(bytes.data()) + start + y * line + x * step;
            // Least significant byte first: blue, green, red.
            const uint32_t v = order == 0 ? (uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0]) : (uint32_t(q[step - 3]) << 16 | uint32_t(q[step - 2]) << 8 | q[step - 1]);
            p.pixels[y * w + x] = v;
        }
    return p;
}

// Reads a binary portable pixmap (P6, 8 bits a sample), as pdftoppm writes one.
inline Picture readppm(const std::string& bytes) {
    Picture p;
    std::istringstream in(bytes);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (magic != "P6" || w <= 0 || h <= 0 || max != 255) return p;
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    if (start + static_cast<std::size_t>(w) * h * 3 > bytes.size()) return p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        const auto* q = reinterpret_cast<const unsigned char*>(bytes.data()) + start + i * 3;
        p.pixels[i] = uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
    }
    return p;
}

// The box around the pixels `match` takes, rows from `top` on.
struct Box {
    bool found = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double aspect() const { return y1 > y0 ? double(x1 - x0) / double(y1 - y0) : 0; }
};
inline Box boxof(const Picture& p, const std::function<bool(uint32_t)>& match, int top = 0) {
    Box b;
    for (int y = top; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (!match(p.at(x, y))) continue;
            if (!b.found) b = {true, x, y, x, y};
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        }
    return b;
}

// An X server of its own with a window manager.
class Screen {
public:
    Screen() {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe");
        // The server writes the display it took to this descriptor once it listens.
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x900x24", "-nolisten", "tcp"}, environment({}));
        close(fds[1]);
        std::string number;
        pollfd pf{fds[0], POLLIN, 0};
        // Generous: on two busy cores the sanitized suite beside it slows every start.
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            if (poll(&pf, 1, 200) > 0) {
                char c[16];
                const ssize_t n = read(fds[0], c, sizeof c);
                if (n <= 0) break;
                number.append(c, static_cast<std::size_t>(n));
            }
        }
        close(fds[0]);
        if (number.empty() || number.find('\n') == std::string::npos) throw std::runtime_error("the X server did not start");
        display = ":" + number.substr(0, number.find('\n'));
        manager_ = spawn({"openbox", "--sm-disable"}, env());
        // The manager is up when it names itself on the root window.
        if (!waitfor([&] { int st = 1; capture({"wmctrl", "-m"}, env(), &st); return st == 0; }, 60s))
            throw std::runtime_error("the window manager did not start");
    }
    ~Screen() {
        stop(manager_);
        stop(server_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    std::vector<std::string> env(const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> e = {"DISPLAY=" + display};
        e.insert(e.end(), extra.begin(), extra.end());
        return environment(e);
    }
    std::string tool(const std::vector<std::string>& argv, int* status = nullptr) const { return capture(argv, env(), status); }
    void keys(const std::vector<std::string>& names) const {
        std::vector<std::string> a = {"xdotool", "key", "--delay", "60"};
        a.insert(a.end(), names.begin(), names.end());
        tool(a);
    }
    void type(const std::string& text) const { tool({"xdotool", "type", "--delay", "40", text}); }
    // Opens a menu of the bar by the keys (the first menu with alt+f, then Right) and takes its
    // item, counting the enabled items only, as Down walks them.
    void menu(int top, int item) const {
        keys({"alt+f"});
        for (int i = 1; i < top; ++i) keys({"Right"});
        for (int i = 1; i < item; ++i) keys({"Down"});
        keys({"Return"});
    }
    void click(int x, int y, int button = 1) const {
        tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
    }
    // Names of the windows shown now.
    std::vector<std::string> windows() const {
        std::vector<std::string> names;
        std::istringstream ids(tool({"xdotool", "search", "--onlyvisible", "--name", "."}));
        for (std::string id; ids >> id;) {
            std::string n = tool({"xdotool", "getwindowname", id});
            while (!n.empty() && (n.back() == '\n' || n.back() == '\r')) n.pop_back();
            names.push_back(n);
        }
        return names;
    }
    bool shown(const std::string& prefix) const {
        for (const std::string& n : windows())
            if (n.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }
    // The ids of the shown windows whose names begin with prefix.
    std::vector<std::string> windowids(const std::string& prefix) const {
        std::vector<std::string> out;
        std::istringstream ids(tool({"xdotool", "search", "--onlyvisible", "--name", "."}));
        for (std::string id; ids >> id;) {
            std::string n = tool({"xdotool", "getwindowname", id});
            if (n.compare(0, prefix.size(), prefix) == 0) out.push_back(id);
        }
        return out;
    }
    // The first shown window whose name begins with prefix: its id, or empty.
    std::string window(const std::string& prefix) const {
        std::istringstream ids(tool({"xdotool", "search", "--onlyvisible", "--name", "."}));
        for (std::string id; ids >> id;) {
            std::string n = tool({"xdotool", "getwindowname", id});
            if (n.compare(0, prefix.size(), prefix) == 0) return id;
        }
        return "";
    }
    // The window's place on the screen (its inside, below the manager's title bar) and size.
    void geometry(const std::string& id, int& x, int& y, int& w, int& h) const {
        std::istringstream in(tool({"xwininfo", "-id", id}));
        x = y = w = h = 0;
        for (std::string line; std::getline(in, line);) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string k = line.substr(0, colon);
            const int v = std::atoi(line.c_str() + colon + 1);
            if (k.find("Absolute upper-left X") != std::string::npos) x = v;
            else if (k.find("Absolute upper-left Y") != std::string::npos) y = v;
            else if (k == "  Width") w = v;
            else if (k == "  Height") h = v;
        }
    }
    // What the window shows now, pixel by pixel.
    Picture grab(const std::string& id) const { return readxwd(tool({"xwd", "-silent", "-id", id})); }
    // The dump itself: two of them are the same picture when they are the same bytes.
    std::string dump(const std::string& id) const { return tool({"xwd", "-silent", "-id", id}); }
    void shot(const std::string& path) const { tool({"scrot", "-o", path}); }
    // The X server's and the window manager's processes: a program is not done while they
    // still work on what it asked of them.
    std::vector<pid_t> helpers() const { return {server_, manager_}; }

    std::string display;

private:
    pid_t server_ = -1, manager_ = -1;
};

inline std::string readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file's lines without their line ends (CR LF or LF).
inline std::vector<std::string> textlines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The environment a program of the folder runs with on the screen: the folder its home, the
// toolkit on the X server.
inline std::vector<std::string> programenv(const fs::path& folder, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env = {"HOME=" + folder.string(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0", "XDG_RUNTIME_DIR=" + folder.string()};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The files of the program folder the kit installs: the programs themselves (the CAD program
// hands its NC to the plotting program), their desktop module and the demo's data.
inline const std::vector<std::string>& kitprograms() {
    static const std::vector<std::string> names = {"korvane", "lumetra", "sarvik", "libcncdesktop.so"};
    return names;
}
inline void programfolder(const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(CNC_REALX_DEMO)) fs::copy(e.path(), folder / e.path().filename(), fs::copy_options::recursive);
    for (const std::string& f : kitprograms()) {
        const fs::path from = fs::path(CNC_REALX_BIN) / f;
        std::error_code ec;
        fs::create_hard_link(from, folder / f, ec);
        if (ec) fs::copy_file(from, folder / f);
    }
}

// One of the programs in a folder of its own on the screen.
class Program {
public:
    // `before` runs once the folder is made, before the program starts: what an earlier day
    // left there.
    Program(Screen& screen, const std::string& name, const fs::path& folder, const fs::path& shots, const std::vector<std::string>& args = {},
            const std::vector<std::string>& extraenv = {}, const std::function<void(const fs::path&)>& before = {})
        : folder(folder), screen_(screen), shots_(shots), name_(name) {
        fs::remove_all(shots);
        fs::remove_all(folder);
        fs::create_directories(shots);
        programfolder(folder);
        const std::string log = (shots / (name + ".log")).string();
        if (before) before(folder);
        std::vector<std::string> argv = {(folder / name).string()};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = spawn(argv, screen.env(programenv(folder, extraenv)), log, folder.string());
    }
    ~Program() {
        if (pid_ > 0) stop(pid_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Follows another program of the folder that this one started (by its file), in place of
    // this one; false when none runs.
    bool adopt(const std::string& program) {
        const fs::path want = fs::canonical(folder / program);
        for (const auto& e : fs::directory_iterator("/proc")) {
            const std::string pid = e.path().filename().string();
            if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
            std::error_code ec;
            const fs::path exe = fs::read_symlink(e.path() / "exe", ec);
            if (ec || exe != want) continue;
            if (pid_ > 0) {
                int st = 0;
                waitpid(pid_, &st, WNOHANG);
            }
            pid_ = std::atoi(pid.c_str());
            adopted_ = true;
            return true;
        }
        return false;
    }
    // CPU clock ticks the process used so far.
    long ticks() const { return ticksof(pid_); }
    static long ticksof(pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto close = s.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream f(s.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; f >> field; ++i) {
            if (i == 14) utime = std::atol(field.c_str());
            if (i == 15) {
                stime = std::atol(field.c_str());
                break;
            }
        }
        return utime + stime;
    }
    // Waits until the program has done its work: no clock tick used for 300 ms by it, the X
    // server or the window manager (a program waiting on the server's answer uses none while
    // the server draws). False when that never came within 30 s. A pause is no proof that a
    // step was taken: a step waits for what it looks for, this only lets a busy machine catch up.
    bool settle() const {
        auto all = [&] {
            long sum = ticks();
            for (pid_t p : screen_.helpers()) sum += p > 0 ? ticksof(p) : 0;
            return sum;
        };
        long last = all();
        int quiet = 0;
        return waitfor(
            [&] {
                const long now = all();
                quiet = now == last ? quiet + 1 : 0;
                last = now;
                return quiet >= 6;
            },
            30s);
    }
    bool running() const {
        int st = 0;
        if (pid_ <= 0) return false;
        // Not a child: it runs while its process is there (and not a zombie of its own).
        if (adopted_) {
            std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
            std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const auto close = s.rfind(')');
            return close != std::string::npos && s.size() > close + 2 && s[close + 2] != 'Z';
        }
        if (waitpid(pid_, &st, WNOHANG) == pid_) {
            status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            pid_ = -1;
            return false;
        }
        return true;
    }
    // Keeps a picture of the screen for this step, numbered in the order of the steps.
    void shot(const std::string& step) {
        settle();
        char n[8];
        std::snprintf(n, sizeof n, "%02d-", ++shots_taken_);
        screen_.shot((shots_ / (n + step + ".png")).string());
    }
    std::string log() const { return readfile(shots_ / (name_ + ".log")); }

    fs::path folder;
    mutable int status = -1;

private:
    Screen& screen_;
    fs::path shots_;
    std::string name_;
    mutable pid_t pid_ = -1;
    bool adopted_ = false;
    int shots_taken_ = 0;
};

// Runs a program of the folder in the terminal to its end, as a shop's batch script runs it:
// the folder its home, its output added to `log`. Its exit status, -1 when it did not end
// within the limit.
inline int batchrun(const fs::path& folder, const std::vector<std::string>& args, const fs::path& log) {
    std::vector<std::string> argv = {(folder / args.front()).string(), "--console"};
    argv.insert(argv.end(), args.begin() + 1, args.end());
    pid_t pid = spawn(argv, environment({"HOME=" + folder.string(), "ASAN_OPTIONS=detect_leaks=0"}), log.string(), folder.string());
    int st = 0;
    if (!waitfor([&] { return waitpid(pid, &st, WNOHANG) == pid; }, 120s)) {
        stop(pid);
        return -1;
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// A program folder as a shop's is after its first day, made by the programs themselves: the
// CAD program's batch wrote the demo's NC programs (with its program number and its drawing
// backups), the nesting batch nested the demo cut list and wrote its plates' programs, its
// saved nest and its job counter, and the plotting program plotted one of the programs. The
// batch's hand-over to the plotting program was taken by that plot, as a user's next start
// would take it. Throws when a batch failed: a second day on a broken first is no test.
inline void firstday(const fs::path& folder, const fs::path& log) {
    const std::vector<std::vector<std::string>> runs = {
        {"korvane", "AUTO", (folder / "DEMO.LST").string()},
        {"lumetra", "NEST", "NESTDEMO.LST"},
        {"sarvik", "PLOT", (folder / "FLANGE.NC").string(), (folder / "firstday.png").string(), "640", "480"},
    };
    for (const std::vector<std::string>& run : runs) {
        const int status = batchrun(folder, run, log);
        if (status != 0) throw std::runtime_error("the first day's " + run[0] + " " + run[1] + " ended " + std::to_string(status) + ": " + log.string());
    }
    std::error_code ec;
    fs::remove(folder / "firstday.png", ec);
}

// What names the kit's programs and data as they are now: a first-day folder made by other
// programs is no first day of these.
inline std::string kitstamp() {
    std::string s;
    std::vector<fs::path> files;
    for (const std::string& f : kitprograms()) files.push_back(fs::path(CNC_REALX_BIN) / f);
    for (const auto& e : fs::recursive_directory_iterator(CNC_REALX_DEMO)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::error_code ec;
        const auto size = fs::is_regular_file(f, ec) ? fs::file_size(f, ec) : 0;
        s += f.string() + " " + std::to_string(size) + " " + std::to_string(fs::last_write_time(f, ec).time_since_epoch().count()) + "\n";
    }
    return s;
}

// The first day's folder made once for every test of the build (the batches take most of a
// minute on a loaded machine) and copied into `folder` in place of the demo's files. The
// batches write the folder's own name into some files: a copy names its own folder.
inline void firstdaycopy(const fs::path& folder, const fs::path& log) {
    const fs::path made = fs::path(CNC_REALX_OUT) / "firstday-folder";
    const std::string stamp = kitstamp();
    fs::create_directories(CNC_REALX_OUT);
    const int lock = open((fs::path(CNC_REALX_OUT) / "firstday.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot lock the first day's folder");
    try {
        if (!fs::exists(made / ".stamp") || readfile(made / ".stamp") != stamp) {
            const fs::path making = made.string() + ".new";
            fs::remove_all(making);
            programfolder(making);
            firstday(making, log);
            for (const std::string& f : kitprograms()) fs::remove(making / f);
            // The name the batches wrote, found again in a copy.
            std::ofstream(making / ".folder", std::ios::binary) << making.string();
            std::ofstream(making / ".stamp", std::ios::binary) << stamp;
            fs::remove_all(made);
            fs::rename(making, made);
        }
    } catch (...) {
        close(lock);
        throw;
    }
    const std::string was = readfile(made / ".folder");
    for (const auto& e : fs::recursive_directory_iterator(made)) {
        const fs::path rel = fs::relative(e.path(), made);
        if (rel == ".folder" || rel == ".stamp") continue;
        const fs::path to = folder / rel;
        if (e.is_directory()) {
            fs::create_directories(to);
            continue;
        }
        std::string text = readfile(e.path());
        for (std::size_t at = 0; (at = text.find(was, at)) != std::string::npos; at += folder.string().size()) text.replace(at, was.size(), folder.string());
        std::error_code ec;
        fs::remove(to, ec);
        std::ofstream(to, std::ios::binary) << text;
        fs::last_write_time(to, fs::last_write_time(e.path()), ec);
    }
    close(lock);
}

// A folder used the day before: the first day's batches, then a window run of the CAD
// program that restored the flange and was left by its close box: its recent-files list names
// the flange, its state file is the one that exit writes (the first day's batch wrote it).
inline void usedfolder(const fs::path& folder, const fs::path& log) {
    firstdaycopy(folder, log);
    std::ofstream(folder / "korvane.lst", std::ios::binary) << (folder / "FLANGE.CAM").string() << "\r\n";
}

// A machine list in place of the one setup: the demo table, its files in a home folder of
// its own. Returns that folder.
inline fs::path machinelist(const fs::path& folder) {
    const fs::path home = folder / "m1";
    fs::create_directories(home);
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string x = e.path().extension().string();
        if (e.is_regular_file() && (x == ".DAT" || x == ".PTH")) fs::copy_file(e.path(), home / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    // The CAD program keeps its recent drawings in the machine's folder.
    if (fs::exists(folder / "korvane.lst")) fs::copy_file(folder / "korvane.lst", home / "korvane.lst", fs::copy_options::overwrite_existing);
    fs::remove(folder / "SETUP.DAT");
    std::ofstream(folder / "MACHINES.DAT", std::ios::binary) << " 2 ,SETUP.DAT,CONTROL.DAT," << home.string() << "/,Demo plasma,\r\n";
    return home;
}

// A machine list of two tables of the demo's control, the second writing ".TAP" programs into a
// folder of its own, and a translation file (DEMO.TRN) from the first to the second into `out`.
inline void twotables(const fs::path& folder) {
    std::error_code ec;
    fs::remove(folder / "CHAIN", ec);
    for (const char* m : {"m1", "m2"}) {
        fs::create_directories(folder / m);
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string x = e.path().extension().string();
            if (e.is_regular_file() && (x == ".DAT" || x == ".PTH")) fs::copy_file(e.path(), folder / m / e.path().filename(), fs::copy_options::overwrite_existing);
        }
    }
    std::string setup = readfile(folder / "SETUP.DAT");
    const std::size_t at = setup.find("EXTENSION,NC,N");
    ASSERT_NE(at, std::string::npos);
    setup.replace(at, 14, "EXTENSION,TAP,N");
    std::ofstream(folder / "m2" / "SETUP.DAT", std::ios::binary) << setup;
    fs::remove(folder / "SETUP.DAT");
    fs::create_directories(folder / "out");
    std::ofstream(folder / "MACHINES.DAT", std::ios::binary) << " 2 ,SETUP.DAT,CONTROL.DAT," << (folder / "m1").string() << "/,Demo plasma,\r\n"
                                                              << " 2 ,SETUP.DAT,CONTROL.DAT," << (folder / "m2").string() << "/,Second table,\r\n";
    std::ofstream(folder / "DEMO.TRN", std::ios::binary) << "1,2\r\n\"" << folder.string() << "/\",\"" << (folder / "out").string() << "/\"\r\n 1, 2, 3, 4\r\n";
}

// Whether `p` was written again since this call: a copy an earlier run left does not count.
inline std::function<bool()> rewrittenlater(const fs::path& p) {
    const auto before = fs::exists(p) ? fs::last_write_time(p) : fs::file_time_type::min();
    return [p, before] {
        std::error_code ec;
        const auto t = fs::last_write_time(p, ec);
        return !ec && t != before;
    };
}

// What every real-window test has: an X server of its own with its window manager, the test's
// output folder (its pictures, logs and the program folder), the program it drives and any it
// started beside it, all ended after the test.
class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        out = fs::path(CNC_REALX_OUT) / test;
        folder = out / "folder";
        screen = std::make_unique<Screen>();
    }
    void TearDown() override {
        program.reset();
        for (pid_t& p : started) stop(p);
        screen.reset();
    }
    bool appears(const std::string& title) { return waitfor([&] { return screen->shown(title); }, 20s); }
    bool gone(const std::string& title) { return waitfor([&] { return !screen->shown(title); }, 20s); }
    int shownwindows(const std::string& prefix) {
        int n = 0;
        for (const std::string& w : screen->windows()) n += w.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    // Another program of the folder started on the screen, as a user starts it from there;
    // its output in <out>/<name>.log.
    void startbeside(const std::string& name, const std::vector<std::string>& extraenv = {}) {
        started.push_back(spawn({(folder / name).string()}, screen->env(programenv(folder, extraenv)), (out / (name + ".log")).string(), folder.string()));
    }

    std::string test;
    fs::path out, folder;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Program> program;
    std::vector<pid_t> started;
};

}  // namespace cnc::realx
