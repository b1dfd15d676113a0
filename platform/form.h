#pragma once
// A dialog or window is a form: its controls are members named as the dialog names them and
// its events are methods. The platform shows a form; no form logic lives in the platform.

#include <functional>
#include <string>
#include <vector>

namespace cnc {

struct Answer;

// Controls hold their value; setting a value from code fires the owner's change handler, as
// the original controls did. A form sets `loading` while it fills its controls to stop re-entry.
enum class ControlKind { Label, Text, Button, Check, Option, List, Combo, Frame, Picture, Grid, Progress, Timer, Image, Tabs, Menu, Toolbar };

// Text alignment of a label or text box: the classic values.
enum ControlAlign { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

struct Control {
    virtual ~Control() = default;
    std::string name;
    bool enabled = true;
    bool visible = true;
    std::function<void()> onchange;
    // What the front end needs to show it: kind, place in twips (left < 0: no place given, the
    // renderer lays it out), tool tip, font, alignment, array index (-1 none) and a container.
    ControlKind kind = ControlKind::Label;
    double left = -1, top = 0, width = 0, height = 0;
    std::string tooltip;
    std::string fontname;
    double fontsize = 0;  // points; 0 the form's font
    bool underline = false;
    int alignment = AlignLeft;
    int index = -1;
    bool transparent = false;
    std::string container;  // name of the frame that holds it; empty the form
    // Event slots the front end calls (the form's handlers). A button without a click handler
    // does nothing when clicked.
    std::function<void()> onclick;
    std::function<void(int button, int shift, double x, double y)> onmousedown;
    std::function<void(int button, int shift, double x, double y)> onmousemove;
    std::function<void()> ontick;
    void place(double l, double t, double w, double h) {
        left = l;
        top = t;
        width = w;
        height = h;
    }
    void changed() {
        if (onchange) onchange();
    }

    // Handlers compare by whether they are set: a form's state is its values.
    bool operator==(const Control& o) const {
        return name == o.name && enabled == o.enabled && visible == o.visible && kind == o.kind && left == o.left &&
               top == o.top && width == o.width && height == o.height && tooltip == o.tooltip &&
               fontname == o.fontname && fontsize == o.fontsize && alignment == o.alignment && index == o.index &&
               transparent == o.transparent && container == o.container && !onchange == !o.onchange &&
               !onclick == !o.onclick && !onmousedown == !o.onmousedown && !onmousemove == !o.onmousemove &&
               !ontick == !o.ontick;
    }
};

struct TextControl : Control {
    TextControl() { kind = ControlKind::Text; }
    std::string text;
    bool masked = false;  // typed characters shown as '*'; the text is never logged
    // A box of several lines (line ends "\r\n" or "\n") that the user reads and cannot type
    // into: a file shown as text.
    bool multiline = false;
    bool readonly = false;
    // Texts the box offers to pick from a drop-down list besides typing; empty: a plain box.
    std::vector<std::string> choices;
    int selstart = 0;
    int sellength = 0;
    void settext(const std::string& t) {
        text = t;
        changed();
    }

    bool operator==(const TextControl&) const = default;
};

struct CheckControl : Control {
    CheckControl() { kind = ControlKind::Check; }
    std::string caption;
    int value = 0;  // 0 unchecked, 1 checked
    void setvalue(int v) {
        value = v;
        changed();
    }
};

// A grid of text cells, row 0 the headings; cell colours are palette numbers, -1 none.
struct GridControl : Control {
    GridControl() { kind = ControlKind::Grid; }
    struct gridcell {
        std::string text;
        int backcolour = -1;
        bool operator==(const gridcell&) const = default;
    };
    int cols = 0;
    std::vector<std::vector<gridcell>> cells;  // [row][column]
    std::vector<double> colwidth;              // twips, one per column
    double rowheight = 255;                    // twips
    int row = 0, col = 0;                      // the current cell
    int rows() const { return static_cast<int>(cells.size()); }
    void setsize(int r, int c) {
        cols = c;
        cells.assign(static_cast<std::size_t>(r), std::vector<gridcell>(static_cast<std::size_t>(c)));
        colwidth.assign(static_cast<std::size_t>(c), 0);
    }
    void addrow() { cells.emplace_back(static_cast<std::size_t>(cols)); }
    gridcell& at(int r, int c) { return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
    // The text of a cell; the grid grows to hold it, so a caller never indexes past the end.
    std::string& cell(int r, int c) {
        if (r < 0) r = 0;
        if (c < 0) c = 0;
        if (rows() <= r) cells.resize(static_cast<std::size_t>(r) + 1);
        auto& line = cells[static_cast<std::size_t>(r)];
        if (static_cast<int>(line.size()) <= c) line.resize(static_cast<std::size_t>(c) + 1);
        if (cols <= c) cols = c + 1;
        return line[static_cast<std::size_t>(c)].text;
    }
    double columnwidth(int c) const {
        return c >= 0 && c < static_cast<int>(colwidth.size()) && colwidth[static_cast<std::size_t>(c)] > 0
                   ? colwidth[static_cast<std::size_t>(c)]
                   : 1200;
    }
    bool operator==(const GridControl&) const = default;
};

struct ListControl : Control {
    ListControl() { kind = ControlKind::List; }
    std::vector<std::string> items;
    int listindex = -1;  // 0-based selection, -1 none
    // A list of several selected lines (the extended selection: click, Shift and Control):
    // `selected` holds one flag a line; `listindex` is the line last clicked.
    bool multiselect = false;
    std::vector<bool> selected;
    void setindex(int i) {
        listindex = i;
        changed();
    }
    bool isselected(int i) const {
        if (i < 0 || i >= static_cast<int>(items.size())) return false;
        if (!multiselect) return i == listindex;
        return i < static_cast<int>(selected.size()) && selected[static_cast<std::size_t>(i)];
    }
    void setselected(int i, bool on) {
        if (i < 0 || i >= static_cast<int>(items.size())) return;
        if (selected.size() < items.size()) selected.resize(items.size(), false);
        selected[static_cast<std::size_t>(i)] = on;
    }

    bool operator==(const ListControl&) const = default;
};

struct LabelControl : Control {
    std::string caption;
    int backcolour = -1;
    int forecolour = -1;
    const char* const* picture = nullptr;  // a picture box's or picture button's pixel-map lines
    // Setting the caption from code runs the owner's Change handler, as a label's did.
    void setcaption(const std::string& c) {
        caption = c;
        changed();
    }

    bool operator==(const LabelControl&) const = default;
};

// A button: its caption is all the forms need of it.
struct ButtonControl : LabelControl {
    ButtonControl() { kind = ControlKind::Button; }
    bool operator==(const ButtonControl&) const = default;
};

// An option button: one of a group, checked when chosen.
struct OptionControl : CheckControl {
    OptionControl() { kind = ControlKind::Option; }
};

struct ProgressControl : Control {
    ProgressControl() { kind = ControlKind::Progress; }
    int value = 0, max = 100;

    bool operator==(const ProgressControl&) const = default;
};

struct TimerControl : Control {
    TimerControl() { kind = ControlKind::Timer; enabled = false; }
    int interval = 0;  // milliseconds

    bool operator==(const TimerControl&) const = default;
};

// A menu item or a toolbar button: a caption or a key word, enabled and visible states.
struct MenuControl : Control {
    std::string caption;
    bool checked = false;
    bool operator==(const MenuControl&) const = default;
};

struct ToolButton : Control {
    std::string key;  // the key word that names the button's command
    bool separator = false;   // a gap between groups of buttons; no key, no command
    std::string description;  // what the button does, in the current language
    const char* const* picture = nullptr;  // its icon as pixel-map lines; none shows the key

    bool operator==(const ToolButton&) const = default;
};

// One picture of a toolbar's image list: its key and its pixel map.
struct ToolImage {
    std::string key;
    const char* const* picture = nullptr;
    bool operator==(const ToolImage&) const = default;
};

class Form;
// Forms that are loaded, by name: an edition notes a form when it loads it for showing, and a
// form leaves the register when it is unloaded by name or goes out of existence.
void noteformloaded(Form& form);
void forgetform(const Form* form);
Form* loadedform(const std::string& name);
// Unloads the loaded form of that name; false when none is loaded.
bool unloadform(const std::string& name);

class Form {
public:
    Form() = default;
    Form(const Form&) = default;
    Form& operator=(const Form&) = default;
    virtual ~Form() { forgetform(this); }
    std::string formname;
    std::string caption;
    bool visible = false;
    bool loading = false;
    // The form was closed by its cancel path (Cancel, Abort, or the window closed).
    bool cancelled = false;
    // Client size and place in twips (0 size: the front end sizes it), border style (0 none,
    // 1 fixed single, 2 sizable, 3 fixed dialog), key preview.
    double width = 0, height = 0, left = 0, top = 0;
    int borderstyle = 3;
    bool keypreview = false;

    // The controls the front end shows, in tab order.
    virtual std::vector<Control*> controls() { return {}; }
    // The front end resized the form (client size in twips).
    virtual void resized() {}
    // The window's close box; true lets it close (the default runs the cancel path).
    virtual bool queryclose() {
        cancelled = true;
        return true;
    }

    virtual void load() {}
    virtual void unload() { visible = false; }
    // A headless session answers a modal form with a scripted answer: the form applies it as
    // a user would (types the text, presses the button). False when the answer does not fit.
    virtual bool acceptanswer(const Answer&) { return false; }

public:

    bool operator==(const Form&) const = default;
};

}  // namespace cnc
