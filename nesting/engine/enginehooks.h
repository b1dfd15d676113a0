#pragma once
// Calls from the nesting engine up into the program that runs it: the trial display and the
// diagnostics drawn on the nest view, the event pump, messages and questions, the clock and the
// toolbar. The program fills the table at start-up (`connectenginehooks`); unconnected, nothing
// is drawn or shown, questions answer cancel (a yes-or-no one its default button), texts are
// their English defaults and the clock is the process's own, so the engine places parts on its
// own.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/angles.h"

namespace cnc {

// Settings the engine reads, handed in by the program that runs it.
struct enginesettings {
    int16_t disableinternal = 0;  // a free move takes a placed part as its outline alone
    int16_t markpen = 14;         // pen of the placed part a move is measured against
    int16_t bevelmode = 0;        // 1: a placed part's bevel heads turn with it
    bool operator==(const enginesettings&) const = default;
};

// Closes the rows of a two-ended list (bridges, gas-axe cuts) that touch entities
// first..first+n-1 and renumbers the entities above them. A row counts once per end it loses;
// when the rows kept and the ends found do not add up to the old count, a row lost both ends,
// and `lost` is called.
template <typename Row, typename EntityA, typename EntityB, typename Lost>
void closelinkedrows(Row* rows, int16_t& count, int capacity, int first, int n, EntityA a, EntityB b, Lost lost) {
    const int last = first + n - 1;
    const int old = count < capacity ? count : capacity;
    if (old <= 0) return;
    auto inrange = [&](int16_t e) { return e >= first && e <= last; };
    auto less = [n](int16_t v) { return static_cast<int16_t>(v - n); };
    int found = 0;
    for (int r = 1; r <= old; ++r) found += (inrange(a(rows[r])) ? 1 : 0) + (inrange(b(rows[r])) ? 1 : 0);
    if (found > 0) {
        int kept = 0;
        for (int r = 1; r <= old; ++r)
            if (!inrange(a(rows[r])) && !inrange(b(rows[r]))) rows[++kept] = rows[r];
        if (kept + found != old) lost();
        count = static_cast<int16_t>(kept);
    }
    for (int r = 1; r <= count; ++r) {
        int16_t& ea = a(rows[r]);
        int16_t& eb = b(rows[r]);
        if (ea > first) ea = less(ea);
        if (eb > first) eb = less(eb);
    }
}

namespace enginedefaults {
void none();
void noneof(int16_t);
void qn(int16_t ifn);
const std::string& text(int16_t group, int16_t item, std::string_view english);
double seconds();
void sleep(double seconds);
bool& keeppicture();
void loadplate();
}  // namespace enginedefaults

struct enginehooks {
    // ---- messages and questions
    // The language table's text of (group, item), `english` when the table has none.
    const std::string& (*text)(int16_t group, int16_t item, std::string_view english) = enginedefaults::text;
    void (*qn)(int16_t ifn) = enginedefaults::qn;  // core.qntext shown as message or question ifn
    // A question the operator answers yes or no, `yes` the default button; unattended, the
    // default button's answer.
    bool (*askyesno)(const std::string& question, bool yes) = [](const std::string&, bool yes) { return yes; };
    void (*messagebox)(const std::string& text) = [](const std::string&) {};  // a diagnostic, OK only
    void (*showwaiting)() = enginedefaults::none;  // a diagnostic's pause for the operator
    void (*splitfilename)() = enginedefaults::none;  // the name parts of core.strreg for the display

    // ---- settings
    enginesettings (*settings)() = [] { return enginesettings{}; };

    // ---- multi-torch groups
    // The torch count and least spacing of the first cutting process, selected ones first.
    bool (*torchlimits)(int16_t& most, float& spacing) = [](int16_t&, float&) { return false; };
    bool (*pathcuts)(int16_t path) = [](int16_t) { return false; };  // the path is cut by a torch
    float (*shownlength)(float mm) = [](float mm) { return mm; };     // in the operator's unit
    // v with `decimals` decimals, as core.strreg also holds it.
    std::string (*numbertext)(float v, int16_t decimals) = [](float v, int16_t) { return std::to_string(v); };
    std::string (*lengthlabel)() = [] { return std::string(); };  // the unit after a length

    // ---- the plate's bridges and gas-axe cuts, which name entities of the nest drawing
    void (*placedcount)(int16_t n) = enginedefaults::noneof;  // placements on the plate
    void (*clearbridges)() = enginedefaults::none;
    void (*clearaxes)() = enginedefaults::none;
    void (*entitymoved)(int16_t entity) = enginedefaults::noneof;  // bridge ends on it measured again
    // Rows on entities first..first+n-1 closed, later entities renumbered; the gas-axe rows left.
    int16_t (*entitiesremoved)(int first, int n) = [](int, int) { return int16_t{0}; };
    // core.anglereg: the angle the current entity values subtend at `point`.
    void (*windingterm)(vector2 point) = [](vector2) {};

    // ---- the nest main loop's upkeep of the plate, its labels, sequence and view
    void (*drawnestextras)() = enginedefaults::none;    // trim line, gas-axe lines and sequence marks
    void (*partbox)() = enginedefaults::none;           // the current placement's box into the trim line
    void (*labelplacement)() = enginedefaults::none;    // the current placement's labels
    void (*refreshmovedpart)() = enginedefaults::none;  // the moved placement's sequence marks
    void (*redrawnestview)() = enginedefaults::none;
    void (*highlightpart)() = enginedefaults::none;     // the current placement and its box highlighted
    void (*selectplate)() = enginedefaults::none;       // the plate `currentplate` shown again
    void (*indexsequence)() = enginedefaults::none;     // cutorder from the placements' sequence numbers
    void (*refreshnestview)() = enginedefaults::none;   // the plate and its placements drawn again
    void (*redrawnest)() = enginedefaults::none;        // the same after a clear, the current placement highlighted
    void (*setplatewindow)() = enginedefaults::none;    // the view window fitted to the working plate
    // The working plate's outline as the first entities of DWG1, core.statusflag 1 when it cannot
    // be had. Unconnected, a rectangular plate of the working plate's size; an outline plate fails.
    void (*loadplate)() = enginedefaults::loadplate;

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
