#pragma once
// The events of lists, grids, text boxes and picture boxes beyond those every control has
// (its change, click, mouse down and move): the double click, the keys, the mouse up and the
// focus, and a picture box's drawing surface. A form sets them on its controls as it loads;
// the front end that shows the form looks them up by the control. Kept beside the controls,
// so a form that takes none of them is the same value it always was.

#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

class Canvas;

struct ControlEvents {
    std::function<void()> ondoubleclick;
    // Keys: the classic key codes (down and up), or the character typed (press).
    std::function<void(int key, int shift)> onkeydown;
    std::function<void(int key, int shift)> onkeyup;
    std::function<void(int ascii)> onkeypress;
    // A drop-down list that takes typing when its form sets this: its text as each key
    // changes it (after the key's press).
    std::function<void(const std::string& text)> ontextchange;
    // A picture box's pointer is in its own pixels, the other controls' in twips.
    std::function<void(int button, int shift, double x, double y)> onmouseup;
    std::function<void()> ongotfocus;
    std::function<void()> onlostfocus;
    // Where a picture box keeps its surface: the front end that shows the box puts one there
    // the size of its widget while the form is shown, and takes it back after.
    Canvas** surface = nullptr;
    // A picture box's drawing, called once the front end has lent it a surface (its form may
    // have drawn before there was one) and again whenever that surface is made anew.
    std::function<void()> onsurface;
    // A text box's judge of each character typed, asked before the character reaches the box:
    // 0 refuses it (the box stays as it was), anything else lets it in.
    std::function<int(int ascii)> keyfilter;
    // A grid's heading alignments, one a column (the classic values); a column without one
    // keeps the view's own.
    std::vector<int> headingalign;
    // A folder list's folder: the front end names it with the folders the list holds, so the
    // one looking sees where they are.
    std::string folder;
};

// The control's events, made empty on first use.
ControlEvents& controlevents(const Control& c);
// The control's events; none when its form set none.
const ControlEvents* findcontrolevents(const Control& c);
// A control that goes out of existence takes its events with it.
void dropcontrolevents(const Control& c);

}  // namespace cnc
