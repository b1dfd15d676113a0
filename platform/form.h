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
struct Control {
    std::string name;
    bool enabled = true;
    bool visible = true;
    std::function<void()> onchange;
    void changed() {
        if (onchange) onchange();
    }
};

struct TextControl : Control {
    std::string text;
    int selstart = 0;
    int sellength = 0;
    void settext(const std::string& t) {
        text = t;
        changed();
    }
};

struct CheckControl : Control {
    int value = 0;  // 0 unchecked, 1 checked
    void setvalue(int v) {
        value = v;
        changed();
    }
};

struct ListControl : Control {
    std::vector<std::string> items;
    int listindex = -1;  // 0-based selection, -1 none
    void setindex(int i) {
        listindex = i;
        changed();
    }
};

struct LabelControl : Control {
    std::string caption;
    int backcolour = -1;
    int forecolour = -1;
};

// A menu item or a toolbar button: a caption or a key word, enabled and visible states.
struct MenuControl : Control {
    std::string caption;
    bool checked = false;
};

struct ToolButton : Control {
    std::string key;  // the key word that names the button's command
};

class Form {
public:
    virtual ~Form() = default;
    std::string formname;
    std::string caption;
    bool visible = false;
    bool loading = false;
    // The form was closed by its cancel path (Cancel, Abort, or the window closed).
    bool cancelled = false;

    virtual void load() {}
    virtual void unload() { visible = false; }
    // A headless session answers a modal form with a scripted answer: the form applies it as
    // a user would (types the text, presses the button). False when the answer does not fit.
    virtual bool acceptanswer(const Answer&) { return false; }
};

}  // namespace cnc
