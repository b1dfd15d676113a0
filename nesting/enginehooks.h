#pragma once
// Calls from the nesting engine up into the program that runs it: the trial display and the
// diagnostics drawn on the nest view, the event pump, messages and questions, the clock and the
// toolbar. The program fills the table at start-up (`connectenginehooks`); unconnected, nothing
// is drawn or shown, questions answer cancel, texts are their English defaults and the clock is
// the process's own, so the engine places parts on its own.

#include <cstdint>
#include <string>
#include <string_view>

namespace cnc {

namespace enginedefaults {
void none();
void noneof(int16_t);
void qn(int16_t ifn);
const std::string& text(int16_t group, int16_t item, std::string_view english);
double seconds();
void sleep(double seconds);
bool& keeppicture();
}  // namespace enginedefaults

struct enginehooks {
    // ---- messages and questions
    // The language table's text of (group, item), `english` when the table has none.
    const std::string& (*text)(int16_t group, int16_t item, std::string_view english) = enginedefaults::text;
    void (*qn)(int16_t ifn) = enginedefaults::qn;  // core.qntext shown as message or question ifn
    void (*messagebox)(const std::string& text) = [](const std::string&) {};  // a diagnostic, OK only
    void (*showwaiting)() = enginedefaults::none;  // a diagnostic's pause for the operator
    void (*splitfilename)() = enginedefaults::none;  // the name parts of core.strreg for the display

    // ---- event pump; an abort comes back in core.cancelflag or nest.pauseflag
    void (*pumpevents)() = enginedefaults::none;

    // ---- clock
    double (*seconds)() = enginedefaults::seconds;  // a steady clock, seconds
    void (*sleep)(double seconds) = enginedefaults::sleep;
    void (*startclock)() = enginedefaults::none;  // the nest view's run clock
    void (*stopclock)() = enginedefaults::none;

    // ---- toolbar and menus
    void (*settoolbarstate)() = enginedefaults::none;
    void (*settoolbardraw)() = enginedefaults::none;
    void (*menudisable)() = enginedefaults::none;
    void (*menuenable)() = enginedefaults::none;

    // ---- trial display on the nest view
    void (*drawplacement)() = enginedefaults::none;  // part n1 at the trial placement, extents kept
    void (*drawentities)() = enginedefaults::none;   // every entity of DWG1 in the current pen
    void (*drawentity)() = enginedefaults::none;     // entity NL of DWG1
    void (*drawelement)() = enginedefaults::none;    // the element in the current-entity values
    void (*hilite)() = enginedefaults::none;         // the current entity highlighted
    void (*mark)(int16_t colour) = enginedefaults::noneof;  // the current entity marked in a colour
    void (*drawline)(float x1, float y1, float x2, float y2, int16_t pen) = [](float, float, float, float, int16_t) {};
    int16_t (*currentpen)() = [] { return int16_t{0}; };
    void (*setcurrentpen)(int16_t pen) = enginedefaults::noneof;
    void (*setlinestyle)(int16_t style) = enginedefaults::noneof;
    void (*gio)(int16_t code) = enginedefaults::noneof;  // a request to the drawing window
    bool& (*keeppicture)() = enginedefaults::keeppicture;  // the nest view keeps its picture on redraw
    int (*setpointer)(int pointer) = [](int) { return 0; };  // the view's pointer set; the one it had

    // ---- the nest view's run controls
    void (*showprogressbars)(bool shown) = [](bool) {};  // shown enabled, or hidden
    void (*hideruncontrols)() = enginedefaults::none;     // labels, counts and plate control hidden
    void (*enableview)() = enginedefaults::none;
    void (*progress)(int percent) = [](int) {};
    void (*hidedone)() = enginedefaults::none;  // the Done label hidden
};

// The table; kept across program resets, which reset registers, not connections.
enginehooks& enghooks();

}  // namespace cnc
