#pragma once
// Headless platform: answers come from a script queue, everything shown is recorded. Tests
// and batch runs use it; a wait with an empty script gets Escape / Cancel, so nothing hangs.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace cnc {

class HeadlessUi : public Ui {
public:
    // Script: answers consumed in order by waits, questions, popups and modal forms.
    void queue(const Answer& a) { script_.push_back(a); }
    void queue(std::initializer_list<Answer> answers) {
        for (const auto& a : answers) script_.push_back(a);
    }
    bool scriptempty() const { return script_.empty(); }
    std::size_t scriptleft() const { return script_.size(); }

    // Log lines: "MSGLINE user: text", "MSGBOX 48: text", "POPUP title: a|b|c -> 2",
    // "CAPTION: text", "FORM name", "START prog arg", "CLIPBOARD: text".
    const std::vector<std::string>& log() const { return log_; }
    bool logged(const std::string& fragment) const;
    void clearlog() { log_.clear(); }
    // Current contents of the message lines.
    std::string usermsg, supportmsg;
    bool usermsgvisible = false, supportmsgvisible = false;
    int usermsgback = -1;
    // The causes shown, in order (kept apart from the log: each is shown as a message too).
    std::vector<std::string> causes;

    void reset();

    void showmessageline(MessageLine line, const std::string& text, bool visible, int backcolour, int forecolour) override;
    int messagebox(const std::string& text, int style, const std::string& title) override;
    void showcause(const std::string& text) override { causes.push_back(text); }
    int popupmenu(const std::string& title, const std::vector<std::string>& items, const std::vector<bool>& enabled,
                  const std::vector<bool>& shown = {}) override;
    bool showmodal(Form& form) override;
    void showform(Form& form) override;
    void hideform(Form& form) override;
    InputEvent waitinput() override;
    bool attended() const override { return !script_.empty(); }
    // Logged as "(what needs an operator: answered Escape)", as the console edition prints it.
    void unanswered(const std::string& what) override;
    InputEvent pollinput() override;
    void pumpevents() override { ++pumps; }
    void setcaption(const std::string& caption) override;
    std::string caption() const override { return caption_; }
    // The program's main and drawing forms are kept, never shown; the toolbar is a flag.
    void showmainform(Form& form) override { mainform_ = &form; }
    void showdrawingform(Form& form) override { drawingform_ = &form; }
    void refreshdrawingform() override {}
    void settoolbarvisible(bool visible) override { toolbarvisible_ = visible; }
    std::string clipboardtext() override { return clipboard_; }
    void setclipboardtext(const std::string& text) override;
    // A scripted text is the chosen path; a scripted Ok accepts the proposed name in the folder.
    // The log line names the proposal: "SAVEFILE title [NAME]".
    std::string choosefile(const std::string& title, const std::string& filter, const std::string& folder, bool save,
                           const std::string& proposed = std::string()) override;
    std::string choosefolder(const std::string& title, const std::string& folder) override;
    bool startprogram(const std::vector<std::string>& argv) override;
    // Logged as "PRINT: text" and "PAGE".
    void printtextline(const std::string& line) override { log_.push_back("PRINT: " + line); }
    void printendpage() override { log_.push_back("PAGE"); }
    // Writes the drawing canvas as the picture of the windows: its lines on white.
    bool capturewindows(const std::string& path) override;
    // The locale's language name a session reports; "English" after reset.
    std::string localename = "English";
    std::string languagename() const override { return localename; }
    // Special folders a session knows, by identifier; every other one is missing.
    std::map<int, std::string> specialfolders;
    std::string specialfolder(int id) const override {
        auto it = specialfolders.find(id);
        return it == specialfolders.end() ? std::string() : it->second;
    }

    long pumps = 0;

    // Country of the session's locale; whether a document viewer exists, and what it opened.
    std::string localcountry = "United States";
    std::string countryname() const override { return localcountry; }
    // The session's names stand for the local ones too.
    std::string localcountryname() const override { return countryname(); }
    std::string locallanguagename() const override { return languagename(); }
    bool documentviewer = true;
    std::vector<std::string> opened;
    bool opendocument(const std::string& path) override;

    // The window a session reports: a 1024 x 768 screen of 15 twips a pixel with the drawing
    // window covering it and no toolbar, until a test sets other sizes.
    WindowMetrics metrics{15360, 11520, 15360, 11520, 0, 15360, 11520, false};
    WindowMetrics windowmetrics() const override { return metrics; }

private:
    bool next(Answer& a);
    std::deque<Answer> script_;
    std::vector<std::string> log_;
};

// Records every drawing call as a text line and as a primitive, and writes an SVG picture.
class RecordingCanvas : public Canvas {
public:
    void resize(int w, int h) override {
        width_ = w;
        height_ = h;
    }
    struct Call {
        enum class Op { Pen, Back, Xor, Line, Arc, Point, Text, Fill, Clear, Print } op;
        double a = 0, b = 0, c = 0, d = 0, e = 0;
        int colour = 0, width = 0, style = 0;
        bool xormode = false;
        std::string text;
    };
    void setpen(int colour, int width, int style) override;
    void setbackcolour(int colour) override;
    void setxor(bool on) override;
    void line(double x1, double y1, double x2, double y2) override;
    void arc(double xc, double yc, double r, double a1, double sweep) override;
    void point(double x, double y) override;
    void text(double x, double y, const std::string& s, double angle, double height) override;
    void floodfill(double x, double y, int colour) override;
    // Records the border colour in `c`.
    void floodborder(double x, double y, int colour, int border) override;
    bool setpicture(const std::string& path) override;
    std::string picture;  // the background picture shown, empty none
    void clear() override;
    void printpicture() override;
    // Nothing on screen to repaint: the calls are the picture.
    void refresh() override {}

    const std::vector<Call>& calls() const { return calls_; }
    void reset() { calls_.clear(); }
    // Keeps memory: a plot loop records without reallocating once the buffer has grown.
    void reserve(std::size_t n) { calls_.reserve(n); }
    std::string svg() const;
    bool writesvg(const std::string& path) const;

private:
    std::vector<Call> calls_;
    int colour_ = 0, width_pen_ = 1, style_ = 0;
    bool xor_ = false;
    int back_ = 0xFFFFFF;
};

// A clock whose time moves only when told (or when something sleeps on it).
class FakeClock : public Clock {
public:
    double now = 1000.0;
    std::tm date{};
    FakeClock();
    double monotonicseconds() override { return now; }
    std::tm localtime() override { return date; }
    void sleepseconds(double s) override {
        if (s > 0) now += s;
    }
};

// The process-wide headless instances; the test main installs them.
HeadlessUi& headlessui();
FakeClock& fakeclock();
void installheadless();

}  // namespace cnc
