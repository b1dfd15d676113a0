/*
 * Supplies the answers given when no user is present, and holds the pointer through which the
 * program reaches its user interface. Questions, choosers and waits return at once with a refusal,
 * an empty result or Escape, so nothing blocks. Captions, clipboard text and form pointers are
 * still remembered, and opening a document really does start the desktop's opener.
 */
#include "platform/ui.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>


namespace cnc {

int unattendedanswer(int style) {
    // Nobody to ask: the safe answer is the cancel or "no" path.
    int buttons = style & 7;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) return IDNO;
    if (buttons == MB_OKCANCEL || buttons == 5 /* Retry, Cancel */) return IDCANCEL;
    return IDOK;
}

std::string xdgspecialfolder(int id) {
    if (id != 26) return std::string();
    // The XDG base-directory rule: an absolute XDG_CONFIG_HOME, else ~/.config.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value counts as unset: XDG_CONFIG_HOME=conf with HOME=/home/u gives
    // /home/u/.config. The folder is neither created nor checked for existence.
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config";
    return std::string();
}

bool xdgopendocument(const std::string& path) {
    // The desktop's opener, found on PATH and started with an argument vector: no shell.
    const char* searchpath = std::getenv("PATH");
    std::string dirs = searchpath ? searchpath : "/usr/bin:/bin";
    std::string opener;
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/xdg-open";
        // Empty PATH entries are skipped: "/a::/b" tries only /a and /b. The built-in list serves
        // when PATH is unset, not when it is set but empty.
        if (end > start && access(candidate.c_str(), X_OK) == 0) {
            opener = candidate;
            break;
        }
        start = end + 1;
    }
    if (opener.empty()) return false;
    // The argument array must end in a null pointer, and its strings need to live only until the
    // spawn call returns.
    std::vector<char*> args{opener.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    // True means that the opener was started; the call does not wait to learn whether it could
    // show the document.
    return posix_spawn(&pid, opener.c_str(), nullptr, nullptr, args.data(), environ) == 0;
}

void UnattendedUi::showmessageline(MessageLine, const std::string&, bool, int, int) {}
int UnattendedUi::messagebox(const std::string&, int style, const std::string&) { return unattendedanswer(style); }
int UnattendedUi::popupmenu(const std::string&, const std::vector<std::string>&, const std::vector<bool>&, const std::vector<bool>&) { return 0; }
bool UnattendedUi::showmodal(Form& form) {
    form.visible = false;
    // The form is marked as well as false returned, so code that looks at the form later also sees
    // a cancel.
    form.cancelled = true;
    return false;
}
std::string UnattendedUi::choosefile(const std::string&, const std::string&, const std::string&, bool, const std::string&) { return std::string(); }
std::string UnattendedUi::choosefolder(const std::string&, const std::string&) { return std::string(); }

void UnattendedUi::showform(Form& form) { form.visible = true; }
void UnattendedUi::hideform(Form& form) { form.visible = false; }
// Only the address is kept, so the form must outlive its use through mainform; the same holds for
// the drawing form.
void UnattendedUi::showmainform(Form& form) { mainform_ = &form; }
void UnattendedUi::showdrawingform(Form& form) { drawingform_ = &form; }
void UnattendedUi::refreshdrawingform() {}
void UnattendedUi::settoolbarvisible(bool visible) { toolbarvisible_ = visible; }
InputEvent UnattendedUi::waitinput() {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    // Key code 27 is Escape, which lets a loop waiting for input end instead of hanging.
    e.key = 27;
    return e;
}
InputEvent UnattendedUi::pollinput() { return InputEvent{}; }
void UnattendedUi::pumpevents() {}
void UnattendedUi::setcaption(const std::string& c) { caption_ = c; }
std::string UnattendedUi::caption() const { return caption_; }

std::string UnattendedUi::clipboardtext() { return clipboard_; }
void UnattendedUi::setclipboardtext(const std::string& t) { clipboard_ = t; }
bool UnattendedUi::startprogram(const std::vector<std::string>&) { return false; }
bool UnattendedUi::opendocument(const std::string& path) { return xdgopendocument(path); }
std::string UnattendedUi::languagename() const { return "English"; }
std::string UnattendedUi::countryname() const { return std::string(); }
std::string UnattendedUi::localcountryname() const { return countryname(); }
std::string UnattendedUi::locallanguagename() const { return languagename(); }
std::string UnattendedUi::specialfolder(int id) const { return xdgspecialfolder(id); }
bool UnattendedUi::capturewindows(const std::string&) { return false; }
WindowMetrics UnattendedUi::windowmetrics() const { return {}; }
void UnattendedUi::printtextline(const std::string&) {}
void UnattendedUi::printendpage() {}

namespace {
UnattendedUi defaultui;
Ui* current = &defaultui;
}  // namespace

Ui& ui() { return *current; }
// Null brings the unattended answers back, so ui always has an object to return. The caller keeps
// ownership and must keep the object alive while installed. Captions, clipboard text and forms
// stay with the previous object and are not carried over.
void setui(Ui* implementation) { current = implementation ? implementation : &defaultui; }

}  // namespace cnc
