#include "platform/console/console.h"
#include "platform/idle.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>


namespace cnc {

namespace {

// Message texts may carry the line breaks of a message box; one terminal line each. A text
// quoted from a damaged file may carry any byte: a control character would work the terminal.
std::string oneline(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        else if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

void ConsoleUi::print(const std::string& text) {
    const std::string line = oneline(text);
    if (line.empty()) return;
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
    lastline_ = line;
}

void ConsoleUi::showcause(const std::string& text) {
    const std::string line = oneline(text);
    if (line.empty()) return;
    std::fputs(((program_.empty() ? std::string() : program_ + ": ") + line + "\n").c_str(), err_);
    std::fflush(err_);
    // The message line or box that shows it next belongs to the cause.
    lastline_ = line;
    lastcause_ = line;
}

void ConsoleUi::noperson(const std::string& what, const char* answer) {
    print("(" + what + " needs an operator: answered " + answer + ")");
}

void ConsoleUi::showmessageline(MessageLine, const std::string& text, bool visible, int, int) {
    // A message line repeats its text while a step runs; the terminal needs it once.
    if (!visible || oneline(text) == lastline_) return;
    // A bare number is a reader's progress count: a window shows it in place, a terminal would
    // get a column of stray numbers.
    const std::size_t digits = text.find_first_not_of(' ');
    if (digits != std::string::npos && text.find_first_not_of("0123456789 ", digits) == std::string::npos) return;
    print(text);
}

int ConsoleUi::messagebox(const std::string& text, int style, const std::string& title) {
    const int buttons = style & 7;
    const std::string cause = std::exchange(lastcause_, std::string());
    if (buttons == MB_OK && oneline(text) == cause) return IDOK;
    print(title.empty() ? text : title + ": " + text);
    if (buttons == MB_OK) return IDOK;
    // The answer said is the one given: a yes/no question has no Cancel.
    noperson("question", buttons == MB_YESNO ? "No" : "Cancel");
    return buttons == MB_YESNO ? IDNO : IDCANCEL;
}

int ConsoleUi::popupmenu(const std::string& title, const std::vector<std::string>&, const std::vector<bool>&, const std::vector<bool>&) {
    noperson(title.empty() ? std::string("menu") : "menu " + title);
    return 0;
}

bool ConsoleUi::showmodal(Form& form) {
    noperson("dialog");
    form.visible = false;
    form.cancelled = true;
    return false;
}

InputEvent ConsoleUi::waitinput() {
    // Escape ends every wait: an acknowledged message goes on, a pick is cancelled.
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = 27;
    return e;
}

void ConsoleUi::unanswered(const std::string& what) {
    print("(" + what + " needs an operator: answered Escape)");
}

std::string ConsoleUi::choosefile(const std::string& title, const std::string&, const std::string& folder, bool,
                                  const std::string& proposed) {
    std::string what = title.empty() ? std::string("file choice") : title;
    if (!proposed.empty()) what += " (" + folder + proposed + ")";
    noperson(what);
    return std::string();
}

std::string ConsoleUi::choosefolder(const std::string& title, const std::string&) {
    noperson(title.empty() ? std::string("folder choice") : title);
    return std::string();
}

bool ConsoleUi::startprogram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    struct stat st {};
    if (stat(argv[0].c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(argv[0].c_str(), X_OK) != 0) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // No wait: the started program runs on by itself.
    return posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ) == 0;
}

void installconsole(const char* program) {
    static ConsoleUi console(stdout, stderr, program ? program : "");
    setui(&console);
    setidlecommands(nullptr);
}

}  // namespace cnc
