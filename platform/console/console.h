#pragma once
// Console platform: a program run from a terminal without a desktop. Message lines and
// message boxes are printed; a box that only needs OK is acknowledged by itself; anything that
// needs a person (a question, a popup, a form, a pick) is answered with Cancel, and the
// terminal is told so. Programs use it until the desktop front end exists.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace cnc {

// What the terminal cannot show or do is answered as nobody there would answer it.
class ConsoleUi : public UnattendedUi {
public:
    // Causes go to `err`, each after the program's name.
    explicit ConsoleUi(std::FILE* out = stdout, std::FILE* err = stderr, std::string program = std::string())
        : out_(out), err_(err), program_(std::move(program)) {}

    // Taken as they are from the unattended answers.
    using UnattendedUi::showform;
    using UnattendedUi::hideform;
    using UnattendedUi::showmainform;
    using UnattendedUi::showdrawingform;
    using UnattendedUi::refreshdrawingform;
    using UnattendedUi::settoolbarvisible;
    using UnattendedUi::attended;
    using UnattendedUi::pollinput;
    using UnattendedUi::pumpevents;
    using UnattendedUi::setcaption;
    using UnattendedUi::caption;
    using UnattendedUi::clipboardtext;
    using UnattendedUi::setclipboardtext;
    using UnattendedUi::opendocument;
    using UnattendedUi::languagename;
    using UnattendedUi::countryname;
    using UnattendedUi::localcountryname;
    using UnattendedUi::locallanguagename;
    using UnattendedUi::specialfolder;
    using UnattendedUi::capturewindows;
    using UnattendedUi::windowmetrics;
    using UnattendedUi::printtextline;
    using UnattendedUi::printendpage;

    void showmessageline(MessageLine line, const std::string& text, bool visible, int backcolour, int forecolour) override;
    int messagebox(const std::string& text, int style, const std::string& title) override;
    void showcause(const std::string& text) override;
    int popupmenu(const std::string& title, const std::vector<std::string>& items, const std::vector<bool>& enabled,
                  const std::vector<bool>& shown = {}) override;
    bool showmodal(Form& form) override;
    InputEvent waitinput() override;
    void unanswered(const std::string& what) override;
    std::string choosefile(const std::string& title, const std::string& filter, const std::string& folder, bool save,
                           const std::string& proposed = std::string()) override;
    std::string choosefolder(const std::string& title, const std::string& folder) override;
    // Starts the program without a shell and without waiting; false when it cannot be run.
    bool startprogram(const std::vector<std::string>& argv) override;

private:
    void print(const std::string& text);
    void noperson(const std::string& what, const char* answer = "Cancel");
    std::FILE* out_;
    std::FILE* err_;
    std::string program_;
    std::string lastline_;
    // The last cause: the box that shows it next is not printed again.
    std::string lastcause_;
};

// Installs one process-wide console edition as the platform's user interface; `program` names
// the program on the error stream.
void installconsole(const char* program = nullptr);

}  // namespace cnc
