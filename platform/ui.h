#pragma once
// The user-interface seam: everything the programs ask of the window system. The subsystems
// talk only to this interface; the headless implementation answers from a script and records
// what was shown, the desktop front end renders the same calls and forms.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

// An input event of the drawing window, in device pixels. Buttons and shift states use the
// classic bit values (buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Control, 4 Alt).
// `target` names the label under the pointer for label events; empty for the window itself.
struct InputEvent {
    enum class Kind {
        None,
        Key,          // key down (`key` the key code)
        KeyUp,
        Click,        // press and release of `button` at (x, y)
        Press,        // button down
        Release,      // button up
        Move,         // pointer move, `buttons` held
        DoubleClick,
        Wheel,        // `delta` in wheel units (120 a notch), `buttons` and `shift` held
        Close,        // the main window is being closed
        Tick,         // the window's 100 ms timer
        Resize        // the drawing window's client area is now (x, y) pixels
    };
    Kind kind = Kind::None;
    int key = 0;
    int button = 0;
    int buttons = 0;
    int shift = 0;
    int delta = 0;
    double x = 0, y = 0;
    std::string target;
};

// One scripted user action, consumed by the next wait or modal form.
struct Answer {
    enum class Kind { Text, Number, Point, Choice, Yes, No, Ok, Cancel, Key, Click, Action, Event };
    Kind kind = Kind::Ok;
    std::string text;
    double x = 0, y = 0;
    int choice = 0;  // 1-based popup item
    int key = 0;     // key code (27 Escape, 13 Enter, letters as their character codes)
    int button = 1;  // mouse button of a click
    std::function<void(Form&)> action;
    InputEvent event;  // a drawing-window event of any kind

    static Answer withtext(const std::string& t) { Answer a; a.kind = Kind::Text; a.text = t; return a; }
    static Answer withnumber(double v) { Answer a; a.kind = Kind::Number; a.x = v; return a; }
    static Answer withpoint(double px, double py) { Answer a; a.kind = Kind::Point; a.x = px; a.y = py; return a; }
    static Answer withchoice(int c) { Answer a; a.kind = Kind::Choice; a.choice = c; return a; }
    static Answer yes() { Answer a; a.kind = Kind::Yes; return a; }
    static Answer no() { Answer a; a.kind = Kind::No; return a; }
    static Answer ok() { Answer a; a.kind = Kind::Ok; return a; }
    static Answer cancel() { Answer a; a.kind = Kind::Cancel; return a; }
    static Answer withkey(int k) { Answer a; a.kind = Kind::Key; a.key = k; return a; }
    static Answer click(double px, double py, int b = 1) { Answer a; a.kind = Kind::Click; a.x = px; a.y = py; a.button = b; return a; }
    static Answer withevent(const InputEvent& e) { Answer a; a.kind = Kind::Event; a.event = e; return a; }
    static Answer press(double px, double py, int b = 1) { return withevent(mouse(InputEvent::Kind::Press, px, py, b, b)); }
    static Answer release(double px, double py, int b = 1) { return withevent(mouse(InputEvent::Kind::Release, px, py, b, 0)); }
    static Answer move(double px, double py, int held = 0) { return withevent(mouse(InputEvent::Kind::Move, px, py, 0, held)); }
    static Answer doubleclick(double px, double py) { return withevent(mouse(InputEvent::Kind::DoubleClick, px, py, 1, 0)); }
    static Answer wheel(double px, double py, int delta, int held = 0, int shift = 0) {
        InputEvent e = mouse(InputEvent::Kind::Wheel, px, py, 0, held);
        e.delta = delta;
        e.shift = shift;
        return withevent(e);
    }
    static Answer close() { InputEvent e; e.kind = InputEvent::Kind::Close; return withevent(e); }
    static InputEvent mouse(InputEvent::Kind k, double px, double py, int b, int held) {
        InputEvent e;
        e.kind = k;
        e.x = px;
        e.y = py;
        e.button = b;
        e.buttons = held;
        return e;
    }
    static Answer withaction(std::function<void(Form&)> f) { Answer a; a.kind = Kind::Action; a.action = std::move(f); return a; }
    // An action run by a wait for drawing-window input, standing for a press outside the window
    // (a toolbar button) while the wait goes on.
    static Answer inwait(std::function<void()> f) {
        Answer a;
        a.kind = Kind::Action;
        a.text = waitmark;
        a.action = [f = std::move(f)](Form&) { f(); };
        return a;
    }
    static constexpr const char* waitmark = "(during a wait)";
};

// A form without controls of its own: a scripted Ok accepts it; a Cancel, or no answer,
// cancels it.
class PlainForm : public Form {
public:
    explicit PlainForm(const std::string& name) { formname = name; }
    bool acceptanswer(const Answer& a) override {
        if (a.kind == Answer::Kind::Ok) return true;
        if (a.kind == Answer::Kind::Cancel) {
            cancelled = true;
            return true;
        }
        return false;
    }
};

// Message box styles and results use the classic numeric codes, since callers compute them.
enum MessageBoxStyle { MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3, MB_YESNO = 4, MB_ICONEXCLAMATION = 48, MB_DEFBUTTON2 = 256 };
enum MessageBoxResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

enum class MessageLine { User, Support };

// Sizes of the screen, the drawing window and the main window's toolbar, in window-system
// units (twips).
struct WindowMetrics {
    double screenwidth = 0, screenheight = 0;
    double drawingwidth = 0, drawingheight = 0;
    double toolbarheight = 0;
    // The desktop work area (the screen less the task bars) and whether the main window is
    // minimised.
    double workwidth = 0, workheight = 0;
    bool minimised = false;
};

// The seam is three interfaces, every method of them pure: an edition states each answer,
// so none can answer Cancel by leaving a method out.

// What the program asks of the user: messages, questions, menus, forms and choosers.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The two message lines of the drawing window.
    virtual void showmessageline(MessageLine line, const std::string& text, bool visible, int backcolour = -1, int forecolour = -1) = 0;
    // A system message box; returns a MessageBoxResult.
    virtual int messagebox(const std::string& text, int style, const std::string& title = std::string()) = 0;
    // A cause: an error message, why a step failed or what of a file was left out. It is also
    // shown as any message is (message line or box) right after; the terminal puts it on the
    // error stream instead of with the other messages, where a script looks for it.
    virtual void showcause(const std::string& text) = 0;
    // A popup menu of the main window; returns the 1-based item chosen, 0 when dismissed. An
    // item whose `shown` is false is left out and the others keep their numbers (empty: all shown).
    virtual int popupmenu(const std::string& title, const std::vector<std::string>& items, const std::vector<bool>& enabled,
                          const std::vector<bool>& shown = {}) = 0;
    // Shows a form modally until it closes; false when it was cancelled.
    virtual bool showmodal(Form& form) = 0;
    // File and folder choosers; empty result when cancelled. `proposed` is the file name the
    // chooser offers (a save chooser), without folder; empty offers none.
    virtual std::string choosefile(const std::string& title, const std::string& filter, const std::string& folder, bool save,
                                   const std::string& proposed = std::string()) = 0;
    virtual std::string choosefolder(const std::string& title, const std::string& folder) = 0;
};

// The main window and its drawing window: forms that stay up, input and the event pump.
class DrawingWindow {
public:
    virtual ~DrawingWindow() = default;

    // Shows a form modeless (it stays up while the program goes on).
    virtual void showform(Form& form) = 0;
    virtual void hideform(Form& form) = 0;
    // The program's main form: its controls of kind Menu (top menus without a container, items
    // in the container named after their menu) and its toolbar buttons become the window's menu
    // bar and toolbar; a click runs the control's onclick once the window is idle.
    virtual void showmainform(Form& form) = 0;
    // The drawing window's form: its labels, clock, plate navigator and progress bars lie over
    // the drawing. The front end shows them from its controls and follows their state after
    // every event; `refreshdrawingform` asks for that at once (a long step changed them).
    virtual void showdrawingform(Form& form) = 0;
    virtual void refreshdrawingform() = 0;
    // Shows or hides the main window's toolbar.
    virtual void settoolbarvisible(bool visible) = 0;
    // Waits for a key or click in the drawing window.
    virtual InputEvent waitinput() = 0;
    // Whether someone (a person, or a script with answers left) answers the next wait. A wait
    // nobody answers and the window does not end by itself is ended as Escape would end it,
    // and `unanswered` says so where the edition reports such things.
    virtual bool attended() const = 0;
    virtual void unanswered(const std::string& what) = 0;
    // A menu or toolbar command the user chose is waiting to run: a wait for any key gives
    // way to it, as the key would end it.
    virtual bool commandpending() const { return false; }
    // Next pending input without waiting; Kind::None when there is none.
    virtual InputEvent pollinput() = 0;
    // Lets pending window events run (long loops call this).
    virtual void pumpevents() = 0;
    virtual void setcaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;
};

// What the system around the program provides.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    virtual std::string clipboardtext() = 0;
    virtual void setclipboardtext(const std::string& text) = 0;
    // Starts another program with an argument vector (never through a shell); no wait.
    virtual bool startprogram(const std::vector<std::string>& argv) = 0;
    // Opens a document with the desktop's viewer (argv, never a shell); false when no viewer
    // could be started.
    virtual bool opendocument(const std::string& path) = 0;
    // English name of the user's language from the locale ("English", "German", ...).
    virtual std::string languagename() const = 0;
    // Country names of the locale, in English and in the user's language, and the user's
    // language name in that language.
    virtual std::string countryname() const = 0;
    virtual std::string localcountryname() const = 0;
    virtual std::string locallanguagename() const = 0;
    // Path of a special system folder by its identifier (36 the Windows folder, 26 the user's
    // application-data folder: the XDG configuration folder); empty when the system has none.
    virtual std::string specialfolder(int id) const = 0;
    // Writes a picture of the program's windows as a BMP file; false when none was written.
    virtual bool capturewindows(const std::string& path) = 0;
    // Sizes of the screen, the drawing window and the toolbar as they are now.
    virtual WindowMetrics windowmetrics() const = 0;
    // The printer: a text line goes onto the page being printed, and the page ends with the
    // plot that is printed last. Without a printer nothing is printed.
    virtual void printtextline(const std::string& line) = 0;
    virtual void printendpage() = 0;
};

// An edition of the platform: the three interfaces, and the state every edition keeps alike.
class Ui : public Dialogs, public DrawingWindow, public SystemServices {
public:
    // The drawing window's one event handler: events that arrive while the program is busy or
    // idle (a pump) go straight to it; a wait takes them one by one through waitinput.
    using InputHandler = void (*)(const InputEvent&);
    void setinputhandler(InputHandler h) { inputhandler_ = h; }
    InputHandler inputhandler() const { return inputhandler_; }
    // The user asked to close the program: every wait and modal form ends as a cancel and the
    // program leaves by its top loop.
    bool closerequested() const { return closerequested_; }
    void requestclose() { closerequested_ = true; }
    // The program stays after all: the close request is withdrawn.
    void cancelclose() { closerequested_ = false; }
    Form* mainform() const { return mainform_; }
    Form* drawingform() const { return drawingform_; }
    bool toolbarvisible() const { return toolbarvisible_; }
    // The item the next popup opens with selected (1-based; 0 none): Enter takes it.
    void setpopuppreselected(int item) { popuppreselected_ = item; }
    int popuppreselected() const { return popuppreselected_; }

protected:
    std::string caption_;
    std::string clipboard_;
    InputHandler inputhandler_ = nullptr;
    bool closerequested_ = false;
    bool toolbarvisible_ = true;
    Form* mainform_ = nullptr;
    int popuppreselected_ = 0;
    Form* drawingform_ = nullptr;
};

// The answers when nobody is there to ask (the default until an edition is installed; batch
// runs and the console take them): nothing is shown, a question takes its cancel or "no" path,
// a wait gets Escape, a form is cancelled.
class UnattendedUi : public Ui {
public:
    void showmessageline(MessageLine line, const std::string& text, bool visible, int backcolour, int forecolour) override;
    int messagebox(const std::string& text, int style, const std::string& title) override;
    void showcause(const std::string& text) override { (void)text; }
    int popupmenu(const std::string& title, const std::vector<std::string>& items, const std::vector<bool>& enabled,
                  const std::vector<bool>& shown = {}) override;
    bool showmodal(Form& form) override;
    std::string choosefile(const std::string& title, const std::string& filter, const std::string& folder, bool save,
                           const std::string& proposed = std::string()) override;
    std::string choosefolder(const std::string& title, const std::string& folder) override;

    void showform(Form& form) override;
    void hideform(Form& form) override;
    void showmainform(Form& form) override;
    void showdrawingform(Form& form) override;
    void refreshdrawingform() override;
    void settoolbarvisible(bool visible) override;
    InputEvent waitinput() override;
    bool attended() const override { return false; }
    void unanswered(const std::string& what) override { (void)what; }
    InputEvent pollinput() override;
    void pumpevents() override;
    void setcaption(const std::string& caption) override;
    std::string caption() const override;

    std::string clipboardtext() override;
    void setclipboardtext(const std::string& text) override;
    bool startprogram(const std::vector<std::string>& argv) override;
    bool opendocument(const std::string& path) override;
    std::string languagename() const override;
    std::string countryname() const override;
    std::string localcountryname() const override;
    std::string locallanguagename() const override;
    std::string specialfolder(int id) const override;
    bool capturewindows(const std::string& path) override;
    WindowMetrics windowmetrics() const override;
    void printtextline(const std::string& line) override;
    void printendpage() override;
};

// The message box answer of nobody: the cancel or "no" path of the box's buttons.
int unattendedanswer(int style);
// The user's configuration folder by the XDG rule for identifier 26; empty for every other.
std::string xdgspecialfolder(int id);
// Opens a document with the desktop's opener found on PATH; false when there is none.
bool xdgopendocument(const std::string& path);

// The installed implementation. Until a program or test installs one, the unattended answers.
Ui& ui();
void setui(Ui* implementation);
// The installed implementation by what is asked of it.
inline Dialogs& dialogs() { return ui(); }
inline DrawingWindow& drawingwindow() { return ui(); }
inline SystemServices& systemservices() { return ui(); }

}  // namespace cnc
