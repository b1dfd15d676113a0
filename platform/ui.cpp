#include "platform/ui.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>


namespace cnc {

void Ui::showmessageline(MessageLine, const std::string&, bool, int, int) {}
int Ui::messagebox(const std::string&, int style, const std::string&) {
    // Nobody to ask: the safe answer is the cancel or "no" path.
    int buttons = style & 7;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) return IDNO;
    if (buttons == MB_OKCANCEL) return IDCANCEL;
    return IDOK;
}
int Ui::popupmenu(const std::string&, const std::vector<std::string>&, const std::vector<bool>&, const std::vector<bool>&) { return 0; }
bool Ui::showmodal(Form& form) {
    form.visible = false;
    form.cancelled = true;
    return false;
}
void Ui::showform(Form& form) { form.visible = true; }
void Ui::hideform(Form& form) { form.visible = false; }
InputEvent Ui::waitinput() {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = 27;
    return e;
}
InputEvent Ui::pollinput() { return InputEvent{}; }
void Ui::pumpevents() {}
void Ui::setcaption(const std::string& c) { caption_ = c; }
std::string Ui::caption() const { return caption_; }
std::string Ui::clipboardtext() { return clipboard_; }
void Ui::setclipboardtext(const std::string& t) { clipboard_ = t; }
std::string Ui::choosefile(const std::string&, const std::string&, const std::string&, bool, const std::string&) { return std::string(); }
std::string Ui::choosefolder(const std::string&, const std::string&) { return std::string(); }
bool Ui::startprogram(const std::vector<std::string>&) { return false; }
std::string Ui::languagename() const { return "English"; }
std::string Ui::specialfolder(int id) const {
    if (id != 26) return std::string();
    // The XDG base-directory rule: an absolute XDG_CONFIG_HOME, else ~/.config.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config";
    return std::string();
}
bool Ui::capturewindows(const std::string&) { return false; }

WindowMetrics Ui::windowmetrics() const { return {}; }
std::string Ui::countryname() const { return std::string(); }
std::string Ui::localcountryname() const { return countryname(); }
std::string Ui::locallanguagename() const { return languagename(); }
bool Ui::opendocument(const std::string& path) {
    // The desktop's opener, found on PATH and started with an argument vector: no shell.
    const char* searchpath = std::getenv("PATH");
    std::string dirs = searchpath ? searchpath : "/usr/bin:/bin";
    std::string opener;
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/xdg-open";
        if (end > start && access(candidate.c_str(), X_OK) == 0) {
            opener = candidate;
            break;
        }
        start = end + 1;
    }
    if (opener.empty()) return false;
    std::vector<char*> args{opener.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, opener.c_str(), nullptr, nullptr, args.data(), environ) == 0;
}

namespace {
Ui defaultui;
Ui* current = &defaultui;
}  // namespace

Ui& ui() { return *current; }
void setui(Ui* implementation) { current = implementation ? implementation : &defaultui; }

}  // namespace cnc
