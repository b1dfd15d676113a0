// The full-screen NC editor: edits the program in the line store line by line, draws the text
// itself in a fixed pitch and ties editing to plotting (replot, find the block of a picked
// point, plot up to the cursor line).
#include "nctools/nceditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/corestate.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/joblabel.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "ncread/ncread.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int twipsperpixel = 15;
constexpr int yellow = 0xFFFF00;
constexpr int white = 0xFFFFFF;
constexpr int black = 0x000000;
constexpr int32_t menuupperbound = 1000;  // passes of the plot menu before it gives up

// A reference to the pointer in nctools, so the editor window can hand out its address and have a
// front end fill it in.
Canvas*& installedcanvas = nctools.editorcanvas;

// One run of the editor.
struct session {
    int32_t current = 1;    // line of the cursor
    int32_t top = 1;        // line in the first text row
    int32_t column = 1;     // 1-based position in the current line
    std::string buffer;     // the current line as edited
    // Set while buffer differs from the store. Code that changes current has to call storeback
    // first, or the edit is lost or lands on another line.
    bool modified = false;
    int16_t overtype = 0;
    int16_t hidden = 0;
    int32_t rows = 1;
    // Columns that fit across the screen; the cursor is clamped to it, and overtype uses it as a
    // limit on line length.
    int32_t maxlength = 1;
    double charheight = 240;  // twips
    bool leave = false;
};

int32_t rounded(double v) { return static_cast<int32_t>(std::lround(v)); }

std::string field(long long v, std::size_t width) {
    std::string t = inttext(v);
    if (t.size() < width) t.insert(0, width - t.size(), ' ');
    return t;
}


// Overwrites buffer without looking at modified, so pending edits are dropped unless storeback ran
// before. For a line outside the store the buffer stays as it was.
void loadline(session& s) {
    if (s.current < 1 || s.current > nctools.nlines) {
        core.qntext = msg(89, 12, "*10702 ERROR* dwg1.nls=") + inttext(nctools.nlines) + " LN=" + inttext(s.current);
        qn(7);
        return;
    }
    s.buffer = fetchline(s.current);
    s.modified = false;
}

// The range test means function 1 replaces a line here and does not append one. An unmodified
// buffer is not written, so the call costs nothing when there is no edit.
void storeback(session& s) {
    if (!s.modified) return;
    if (s.current < 1 || s.current > nctools.nlines) {
        core.qntext = msg(89, 13, "*10722 ERROR*");
        qn(7);
        return;
    }
    int32_t n = s.current, m = 0;
    int16_t status = 0;
    std::string text = s.buffer;
    storeline(1, text, n, m, status);
    s.modified = false;
}

// Presents the edited text as a table of one program for the plotting routines. It has to run
// before a plot, because it also writes the pending line to the store that the plot reads.
void preparetable(session& s) {
    storeback(s);
    // Two entries are needed because the program is kept in slot 1.
    if (nctools.progfirst.size() < 2) nctools.progfirst.assign(2, -1);
    if (nctools.proglast.size() < 2) nctools.proglast.assign(2, 0);
    if (nctools.prognames.size() < 2) nctools.prognames.assign(2, std::string());
    nctools.nprogs = 1;
    nctools.currentpart = 1;
    // Slot 1 starts after line 0: the edited text from its first line.
    nctools.progfirst[1] = 0;
    nctools.proglast[1] = std::max<int32_t>(nctools.nlines - 1, 0);
    nctools.prognames[1] = nctools.progname;
    nctools.lineptr = 0;
    nctools.progsource = 1;
}

// Counts from 1: with top = 21 and current = 25 the cursor is in row 5. A result above rows means
// it has left the screen.
int32_t cursorrow(const session& s) { return s.current - s.top + 1; }

void showstatus(const session& s) {
    eform& f = editorform();
    f.Label2.caption = nctools.progname;
    f.Label4.caption = strwhole(s.current) + ":" + strwhole(s.column);
    f.Label1.caption = s.overtype ? msg(107, 17, "OVERTYPE") : msg(107, 16, "INSERT  ");
    f.Label6.caption = field(nctools.nlines, 5);
    // linechars counts stored text, so the difference between the edited line and its stored form
    // is added until storeback runs.
    const long long pending = s.modified ? static_cast<long long>(s.buffer.size()) - static_cast<long long>(fetchline(s.current).size()) : 0;
    f.Label8.caption = field(nctools.linechars + pending, 7);
}

void drawscreen(const session& s) {
    Canvas& c = editorcanvas();
    c.setbackcolour(black);
    c.clear();
    c.setxor(false);
    c.setpen(white);
    const double h = s.charheight / twipsperpixel;
    for (int32_t r = 1; r <= s.rows; ++r) {
        const int32_t n = s.top + r - 1;
        if (n < 1 || n > nctools.nlines) continue;
        // The cursor line is taken from buffer, because its stored copy may be out of date while
        // it is being edited.
        std::string text = n == s.current ? s.buffer : fetchline(n);
        if (s.hidden) std::replace(text.begin(), text.end(), ' ', '.');
        if (!text.empty()) c.text(0, r * h - h * 0.2, text, 0, h);
    }
    // Exclusive-or, so the same bar drawn again takes itself off.
    const double x = (s.column - 1) * h / 1.76, y = (cursorrow(s) - 1) * h;
    c.setxor(true);
    c.setpen(yellow, 3);
    c.line(x, y, x, y + h);
    c.setxor(false);
    c.refresh();
    showstatus(s);
}


// storeback comes first because it writes to the line that current still names. The target is
// clamped to the stored lines, so callers may pass a number past either end.
void gotoline(session& s, int32_t line) {
    storeback(s);
    s.current = std::clamp<int32_t>(line, 1, std::max<int32_t>(nctools.nlines, 1));
    loadline(s);
}

void keepcursoronscreen(session& s) {
    s.top = std::max<int32_t>(s.top, 1);
    if (s.current < s.top) s.top = s.current;
    // Scrolls just far enough to bring the cursor into the last row: with 40 rows and current =
    // 45, top becomes 6.
    if (cursorrow(s) > s.rows) s.top = s.current - s.rows + 1;
    s.column = std::clamp<int32_t>(s.column, 1, std::max<int32_t>(s.maxlength, 1));
}

// Letters are stored in upper case. A cursor beyond the end of the line appends without filling
// the gap: in a line of 5 characters with column 9 the character becomes the sixth and the cursor
// goes to 7.
void typechar(session& s, int ascii) {
    char ch = static_cast<char>(ascii);
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    const auto size = static_cast<int32_t>(s.buffer.size());
    if (s.overtype) {
        if (size >= s.maxlength) return;
        if (s.column > size) s.buffer.push_back(ch);
        else s.buffer[static_cast<std::size_t>(s.column - 1)] = ch;
    } else {
        if (s.column > size) s.buffer.push_back(ch);
        else s.buffer.insert(static_cast<std::size_t>(s.column - 1), 1, ch);
    }
    s.column = std::min<int32_t>(s.column, size + 1) + 1;
    s.modified = true;
    // Stays set after the line is stored, unlike modified, so the exit dialogue knows that the
    // program has changed.
    nctools.editchanged = 1;
}

void deletekey(session& s) {
    const auto size = static_cast<int32_t>(s.buffer.size());
    if (s.column <= size) {
        s.buffer.erase(static_cast<std::size_t>(s.column - 1), 1);
        s.modified = true;
        nctools.editchanged = 1;
        return;
    }
    if (s.current >= nctools.nlines) return;
    s.buffer += fetchline(s.current + 1);
    s.modified = true;
    storeback(s);
    int32_t n = s.current + 1, m = 0;
    int16_t status = 0;
    std::string none;
    storeline(3, none, n, m, status);
    nctools.editchanged = 1;
}

void enterkey(session& s) {
    // The split point is capped at the end of the text, so a cursor further right gives an empty
    // new line.
    const std::size_t at = static_cast<std::size_t>(std::min<int32_t>(s.column, static_cast<int32_t>(s.buffer.size()) + 1) - 1);
    std::string rest = s.buffer.substr(at);
    // The new line is appended first: a full store refuses it before anything has moved.
    int32_t n = 0, m = 0;
    int16_t status = 0;
    core.statusflag = 0;
    storeline(1, rest, n, m, status);
    if (status != 0) {
        // The store has already shown its message, so the flag is dropped and the line stays
        // unsplit.
        core.statusflag = 0;
        return;
    }
    for (int32_t k = nctools.nlines; k > s.current + 1; --k) {
        int32_t a = k, b = k - 1;
        std::string none;
        storeline(5, none, a, b, status);
    }
    s.buffer.resize(at);
    s.modified = true;
    // Has to happen before current moves on, since the shortened first half belongs to the old
    // line.
    storeback(s);
    nctools.editchanged = 1;
    s.current += 1;
    s.column = 1;
    loadline(s);
    if (cursorrow(s) > s.rows) ++s.top;
}

void reset(session& s) {
    s.current = s.top = s.column = 1;
    s.overtype = s.hidden = 0;
    s.modified = false;
    // The editor needs at least one line, because loadline reports an error for an empty store.
    // rows, maxlength and charheight keep their values.
    if (nctools.nlines < 1) {
        int32_t n = 0, m = 0;
        int16_t status = 0;
        std::string empty;
        storeline(1, empty, n, m, status);
    }
    loadline(s);
}

void showeditor() {
    eform& f = editorform();
    ui().showform(f);
    f.keypreview = true;
}

void hideeditor() { ui().hideform(editorform()); }

bool noscale() { return std::fabs(core.viewscale) < core.tolerance; }

// The pending line is stored by preparetable, so reloading it at the end loses nothing.
void autoscaleplot(session& s) {
    preparetable(s);
    dsplay(3);
    setplotwindow();
    dsplay(4);
    editplot();
    loadline(s);
}

// Plots again in the present view. Without a view scale it falls back to autoscaling.
void repeatplot(session& s) {
    if (core.viewscale >= core.tolerance) {
        preparetable(s);
        gfx.plotsuppress = 0;
        startinterp();
        editplot();
        loadline(s);
    } else {
        autoscaleplot(s);
    }
}

void findblock(session& s) {
    if (gfx.plotdevice != 0) return;
    // A point can be picked only from a plot with a scale, so one is made first.
    if (noscale()) {
        autoscaleplot(s);
        preparetable(s);
        editplot();
    }
    hideeditor();
    gfx.PLOTAREA.visible = true;
    gfx.PLOTAREA.keypreview = true;
    core.qntext = msg(89, 11, "Find matching NC block");
    qn(5);
    gio(8);
    // After a cancel no point is taken from extents, and the cursor line and its pending edit stay
    // as they were.
    if (core.cancelflag) {
        core.cancelflag = 0;
        clearusermsg();
        showeditor();
        return;
    }
    preparetable(s);
    nctools.searchpoint = {core.extents[0], core.extents[1]};
    // The search starts from a large distance and block 0, which lies outside the stored lines and
    // so means that nothing was found.
    nctools.nearestdist = 9999.0f;
    nctools.nearestblock = 0;
    gfx.plotsuppress = 0;
    // Set for this one replot and cleared straight after, so later plots run as ordinary ones.
    nctools.editorsearch = 1;
    core.qntext = "     ..SEARCHING..     ";
    qn(5);
    editreplot();
    nctools.editorsearch = 0;
    showeditor();
    if (nctools.nearestblock >= 1 && nctools.nearestblock <= nctools.nlines) {
        gotoline(s, nctools.nearestblock);
        s.column = 1;
        // A block already on the screen does not scroll it. Otherwise it is put near the middle:
        // block 100 with 40 rows gives top = 80.
        if (s.current < s.top || s.current > s.top + s.rows - 1) s.top = std::max<int32_t>(1, s.current - rounded(s.rows / 2.0));
    } else {
        loadline(s);
    }
}

// Repeats menu and plot until choice 15, a cancel, a close request or nobody attending. The table
// is prepared again on each pass, so every plot starts from the whole program.
void plotmenu(session& s) {
    preparetable(s);
    editreplot();
    for (int32_t pass = 0; pass < menuupperbound; ++pass) {
        preparetable(s);
        core.pendingitem = 0;
        uis.choicereg = 0;
        dsplay(1);
        if (core.cancelflag) {
            startinterp();
            core.cancelflag = 0;
            break;
        }
        const int16_t choice = uis.choicereg;
        setplotwindow();
        dsplay(4);
        if (choice == 15) break;
        startinterp();
        plotfile();
        waitkey();
        if (ui().closerequested() || !ui().attended()) break;
    }
    showeditor();
    loadline(s);
}

// tracefrom hands the cursor line to the plot and is cleared at the end, as later plots would
// otherwise still carry it.
void plotupto(session& s) {
    if (noscale()) {
        autoscaleplot(s);
        return;
    }
    preparetable(s);
    gfx.tracefrom = s.current;
    gio(18);
    editreplot();
    waitkey();
    showeditor();
    loadline(s);
    gfx.tracefrom = 0;
}

// A program without a name is saved as TEMP. statusflag is cleared first, so that afterwards it
// tells how this save went.
void savecurrent() {
    if (nctools.progname.empty()) nctools.progname = "TEMP";
    core.statusflag = 0;
    saveprogram();
}

// The exit dialogue; true when the editor is left.
bool exitdialogue(session& s) {
    // Stores the pending line before any save. Action 0 asks when there are changes, 1 saves and
    // stays, 2 saves and leaves, 3 starts a new program.
    preparetable(s);
    auto action = static_cast<int>(nctools.editaction);
    bool leave = false, again = false;
    if (action == 0) {
        if (!nctools.editchanged) {
            leave = true;
        } else {
            core.qntext = msg(89, 8, "File changed");
            qn(5);
            core.qntext = msg(89, 9, "Editor%Save/Exit/Cancel/");
            qn(9);
            // A cancel gives 0, which matches neither answer, so the action stays 0 and the editor
            // goes on.
            const int16_t choice = core.cancelflag ? 0 : uis.choicereg;
            if (choice == 1) action = 1;
            else if (choice == 2) action = 2;
        }
    }
    if (action == 1) {
        if (nctools.nlines > 0 || nctools.editchanged) savecurrent();
    } else if (action == 2) {
        savecurrent();
        // A failed save keeps the editor and the changes.
        leave = core.statusflag == 0;
    } else if (action == 3) {
        bool saved = true;
        if (nctools.editchanged) {
            core.qntext = msg(89, 10, "Changes made.  Save changes");
            qn(8);
            if (core.answerflag) {
                savecurrent();
                saved = core.statusflag == 0;
            }
        }
        // A failed save stops here and keeps the program. Answering no to the question gives up
        // the changes and goes on.
        if (saved) {
            nctools.nlines = 0;
            nctools.progname.clear();
            nctools.linechars = 0;
            int32_t n = 0, m = 0;
            int16_t status = 0;
            std::string none;
            storeline(4, none, n, m, status);
            nctools.editchanged = 0;
            again = true;
        }
    }
    // Cleared so that the next Escape starts from the plain exit question and not from the last
    // menu choice.
    nctools.editaction = 0;
    core.cancelflag = 0;
    if (again) reset(s);
    return leave;
}

void functionkey(session& s, int key) {
    switch (key) {
        case 112: autoscaleplot(s); break;
        case 113: repeatplot(s); break;
        case 114: findblock(s); break;
        // plotsuppress stays set after the display settings; repeatplot and findblock clear it
        // before they plot.
        case 115:
            gfx.plotsuppress = 1;
            preparetable(s);
            editplotparms();
            break;
        case 116: plotmenu(s); break;
        case 117:
        case 118: plotupto(s); break;
        default: break;
    }
}

void dispatchkey(session& s, int key) {
    switch (key) {
        case 8:
            // Deletes the character before the cursor by stepping back first. In column 1 nothing
            // happens, so lines are not joined this way.
            if (s.column >= 2) {
                --s.column;
                deletekey(s);
            }
            break;
        case 13:
            enterkey(s);
            break;
        case 46:
            deletekey(s);
            break;
        case 37: s.column = std::max<int32_t>(s.column - 1, 1); break;
        case 39: s.column = std::min<int32_t>(s.column + 1, static_cast<int32_t>(s.buffer.size()) + 1); break;
        case 38:
            if (s.current > 1) {
                // Read before gotoline changes current; the window scrolls up one line when the
                // cursor was already in the top row.
                const bool firstrow = cursorrow(s) == 1;
                gotoline(s, s.current - 1);
                if (firstrow) --s.top;
                s.column = std::min<int32_t>(s.column, static_cast<int32_t>(s.buffer.size()) + 1);
            }
            break;
        case 40:
            if (s.current < nctools.nlines) {
                gotoline(s, s.current + 1);
                if (cursorrow(s) > s.rows) ++s.top;
                s.column = std::min<int32_t>(s.column, static_cast<int32_t>(s.buffer.size()) + 1);
            }
            break;
        case 33:
            storeback(s);
            if (s.top > s.rows) {
                s.current -= s.rows;
                s.top -= s.rows;
            } else {
                s.current = s.top = 1;
            }
            loadline(s);
            break;
        case 34:
            if (s.current != nctools.nlines) {
                storeback(s);
                if (s.current + s.rows > nctools.nlines) {
                    s.current = nctools.nlines;
                    // Scrolls on the last page only while the last line is still out of sight.
                    // With 100 lines, 40 rows, top = 41 and current = 70, the cursor goes to 100
                    // and top to 81.
                    if (nctools.nlines > s.top + s.rows - 1) s.top += s.rows;
                } else {
                    s.current += s.rows;
                    s.top += s.rows;
                }
                loadline(s);
            }
            break;
        case 36:
            gotoline(s, 1);
            s.column = 1;
            s.top = 1;
            break;
        case 35:
            gotoline(s, nctools.nlines);
            s.column = static_cast<int32_t>(s.buffer.size()) + 1;
            // Leaves the last line near the middle of the screen: 100 lines and 40 rows give top =
            // 80. A program shorter than the screen is not scrolled.
            if (nctools.nlines >= s.rows) s.top = nctools.nlines - rounded(s.rows / 2.0);
            break;
        case 45: s.overtype = static_cast<int16_t>(s.overtype ? 0 : 1); break;
        case 120:
            storeback(s);
            s.hidden = static_cast<int16_t>(s.hidden ? 0 : 1);
            break;
        // Codes no key produces by itself: a binding may post them.
        case 5:
            // Deletes the cursor line. A sole line is emptied and not removed, which keeps the
            // store from running empty, and after deleting the last line current falls back to the
            // new last one.
            if (nctools.nlines > 1) {
                int32_t n = s.current, m = 0;
                int16_t status = 0;
                std::string none;
                storeline(3, none, n, m, status);
                s.current = std::min(s.current, nctools.nlines);
                loadline(s);
                nctools.editchanged = 1;
            } else {
                s.buffer.clear();
                s.modified = true;
                nctools.editchanged = 1;
            }
            s.column = 1;
            break;
        // Reads the line back from the store, which undoes edits made since it was loaded or last
        // stored.
        case 15: loadline(s); break;
        case 23:
            if (s.column <= static_cast<int32_t>(s.buffer.size())) {
                s.buffer.resize(static_cast<std::size_t>(s.column - 1));
                s.modified = true;
                nctools.editchanged = 1;
            }
            break;
        default:
            // Plot keys do nothing while quietload is set. The editor is shown again afterwards,
            // because the plot routines hide it.
            if (key >= 112 && key <= 118 && !uis.quietload) {
                functionkey(s, key);
                showeditor();
            }
            break;
    }
}

void click(session& s) {
    const int32_t row = rounded(nctools.editclick.y / s.charheight);
    const int32_t column = rounded(nctools.editclick.x * 1.76 / s.charheight);
    // Clicks below the last text row or past the last line are ignored. A column beyond the end of
    // the line is accepted, and typechar deals with it.
    if (row < 1 || row > s.rows || s.top + row - 1 > nctools.nlines) return;
    gotoline(s, s.top + row - 1);
    s.column = std::max<int32_t>(column, 1);
}

// storeback has to come first so that the last edit reaches the line store. No file is written
// here.
void leaveeditor(session& s) {
    storeback(s);
    core.cancelflag = 0;
    hideeditor();
    nctools.editchanged = 0;
    nctools.editoron = 0;
    gfx.PLOTAREA.visible = true;
}

}  // namespace

Canvas& editorcanvas() { return installedcanvas ? *installedcanvas : drawingcanvas(); }
void seteditorcanvas(Canvas* c) { installedcanvas = c; }

// A line that is not stored gives an empty string, so a caller that must tell it from an empty
// line checks the number itself.
std::string fetchline(int32_t n) {
    std::string text;
    int32_t m = 0;
    int16_t status = 0;
    storeline(2, text, n, m, status);
    return status ? std::string() : text;
}

// Plots, waits for a key and brings the editor back. It does not restart the interpreter, so
// repeatplot does that before calling it.
void editplot() {
    hideeditor();
    gfx.PLOTAREA.visible = true;
    gfx.PLOTAREA.keypreview = true;
    plotfile();
    waitkey();
    clearusermsg();
    showeditor();
}

// Restarts the interpreter itself but leaves the editor hidden and does not wait, so the caller
// shows the editor again.
void editreplot() {
    hideeditor();
    gfx.PLOTAREA.visible = true;
    gfx.PLOTAREA.keypreview = true;
    startinterp();
    plotfile();
    clearusermsg();
}

void nceditor() {
    session s;
    nctools.editoron = 1;
    eform& f = editorform();
    if (!f.loaded) f.Form_Load();
    showeditor();
    // Twelve points of 20 twips each, that is 240 twips or 16 pixels per row.
    s.charheight = 20.0 * 12;
    if (s.charheight < core.tolerance) {
        leaveeditor(s);
        return;
    }
    const WindowMetrics w = ui().windowmetrics();
    const double height = w.screenheight > 0 ? w.screenheight : 11520, width = w.screenwidth > 0 ? w.screenwidth : 15360;
    // Keeps room for the status row: a screen of 11520 twips gives 48 rows, and 3.5 label heights
    // of 285 take off 4, leaving 44.
    s.rows = std::max<int32_t>(1, rounded(height / s.charheight) - static_cast<int32_t>(3.5 * f.Label2.height / s.charheight));
    s.maxlength = std::max<int32_t>(1, rounded(width / s.charheight));
    reset(s);
    nctools.editaction = 0;
    // A handed-over program is shown at once as Repeat or Auto Scale would, waiting for a key;
    // the hand-over is spent then, so a later plot of the editor is the operator's own.
    if (nctools.chainmode != 0) {
        if (core.viewscale > core.tolerance) {
            setviewwindow();
            repeatplot(s);
        } else {
            autoscaleplot(s);
        }
        nctools.chainmode = 0;
    }
    // A surface the window made anew (its size changed) shows the screen again at once.
    controlevents(f.textsurface).onsurface = [&s] { drawscreen(s); };
    for (;;) {
        keepcursoronscreen(s);
        drawscreen(s);
        showeditor();
        if (ui().closerequested()) break;
        // Nobody to answer: the editor is left with the store as it stands, nothing saved.
        if (!ui().attended()) {
            ui().unanswered(msg(107, 1, "Sarvik NC Editor"));
            break;
        }
        f.ewaitchar();
        const bool escape = nctools.lastascii == 27 || nctools.lastkeycode == 27;
        // A mouse click arrives as character 13 with keyhit at 0. The Enter key comes as key code
        // 13 with keyhit at 1, which is how the two are told apart.
        if (nctools.keyhit == 0 && !escape && nctools.lastascii == 13) {
            click(s);
        } else if (escape) {
            if (exitdialogue(s)) break;
        } else if (nctools.lastkeycode != 0) {
            dispatchkey(s, nctools.lastkeycode);
        } else if (nctools.lastascii >= 32 && nctools.lastascii <= 128) {
            typechar(s, nctools.lastascii);
        }
    }
    controlevents(f.textsurface).onsurface = nullptr;
    leaveeditor(s);
}

// ---------------------------------------------------------------- the editor window

eform::eform() {
    formname = "eform";
    borderstyle = 2;
    Label2.name = "Label2";
    Label3.name = "Label3";
    Label4.name = "Label4";
    Label1.name = "Label1";
    Label5.name = "Label5";
    Label6.name = "Label6";
    Label7.name = "Label7";
    Label8.name = "Label8";
    RichTextBox1.name = "RichTextBox1";
    RichTextBox1.visible = false;
    textsurface.name = "textsurface";
    textsurface.kind = ControlKind::Picture;
    textsurface.fontname = "Courier";
    textsurface.fontsize = 12;
    textsurface.backcolour = 0;
    double left = 0;
    // The labels are placed from left to right in the order of this list, so its order is their
    // order on screen.
    for (LabelControl* l : {&Label2, &Label3, &Label4, &Label1, &Label5, &Label6, &Label7, &Label8}) {
        const double w = l == &Label2 ? 4800 : 1200;
        l->place(left, 0, w, 285);
        l->backcolour = 1;  // the palette's dark blue
        l->forecolour = 15;
        l->fontsize = 9.75;
        left += w;
    }
    // An empty container name makes a top-level menu; the other items name the menu they hang
    // under.
    auto item = [](MenuControl& m, const char* n, const char* menu) {
        m.name = n;
        m.kind = ControlKind::Menu;
        m.container = menu;
    };
    item(efile, "efile", "");
    item(efilesave, "efilesave", "efile");
    item(saveas, "saveas", "efile");
    item(newfile, "newfile", "efile");
    item(efileexit, "efileexit", "efile");
    item(eview, "eview", "");
    item(autoscale, "autoscale", "eview");
    item(Repeat, "Repeat", "eview");
    item(efindblock, "efindblock", "eview");
    item(edisplay, "edisplay", "eview");
    item(eplotmenu, "eplotmenu", "eview");
    item(eplotupto, "eplotupto", "eview");
    item(eshowhidden, "eshowhidden", "eview");
}

std::vector<Control*> eform::controls() {
    efilesave.onclick = [this] { efilesave_Click(); };
    saveas.onclick = [this] { saveas_Click(); };
    newfile.onclick = [this] { newfile_Click(); };
    efileexit.onclick = [this] { efileexit_Click(); };
    // The view items post the codes of the function keys, so menu and keyboard end in the same
    // branch of dispatchkey.
    autoscale.onclick = [this] { viewitem_Click(112); };
    Repeat.onclick = [this] { viewitem_Click(113); };
    efindblock.onclick = [this] { viewitem_Click(114); };
    edisplay.onclick = [this] { viewitem_Click(115); };
    eplotmenu.onclick = [this] { viewitem_Click(116); };
    eplotupto.onclick = [this] { viewitem_Click(117); };
    eshowhidden.onclick = [this] { viewitem_Click(120); };
    // The text lies over the window down to the status row; a front end that shows the box
    // lends its surface to the editor for as long as the window is up.
    textsurface.place(0, 0, std::max(width, 15.0), std::max(Label2.top, 15.0));
    ControlEvents& events = controlevents(textsurface);
    events.surface = &installedcanvas;
    // Several may arrive in one wait (fast typing): the editor takes them one by one, a
    // character after its key down, control characters by their key down alone.
    events.onkeydown = [this](int key, int shift) { surfaceevents_.push_back([this, key, shift] { Form_KeyDown(key, shift); }); };
    events.onkeypress = [this](int ascii) {
        // Backspace, Enter and the like are dropped here, since their key down already does the
        // work and they would otherwise act twice.
        if (ascii >= 32 && ascii != 127) surfaceevents_.push_back([this, ascii] { Form_KeyPress(ascii); });
    };
    textsurface.onmousedown = [this](int button, int shift, double x, double y) {
        // Queued and not run at once, so that two inputs in one wait do not overwrite each other's
        // codes. The position is turned from pixels into the twips that click expects.
        surfaceevents_.push_back([this, button, shift, x, y] { Form_MouseDown(button, shift, x * twipsperpixel, y * twipsperpixel); });
    };
    return {&RichTextBox1, &textsurface, &Label2, &Label3, &Label4, &Label1, &Label5, &Label6, &Label7, &Label8, &efile, &efilesave, &saveas,
            &newfile, &efileexit, &eview, &autoscale, &Repeat, &efindblock, &edisplay, &eplotmenu, &eplotupto, &eshowhidden};
}

void eform::Form_Load() {
    caption = msg(107, 1, "Sarvik NC Editor");
    Label3.caption = msg(56, 32, "Position");
    Label5.caption = msg(107, 3, "Lines");
    Label7.caption = msg(107, 2, "Chars");
    efile.caption = msg(107, 4, "&File");
    efilesave.caption = msg(107, 5, "&Save File");
    saveas.caption = msg(107, 6, "Save &As");
    newfile.caption = msg(107, 7, "&New");
    efileexit.caption = msg(73, 5, "E&xit");
    eview.caption = msg(107, 8, "&View");
    autoscale.caption = msg(107, 9, "Auto Scale ") + "F1";
    Repeat.caption = msg(107, 10, "Repeat ") + "F2";
    efindblock.caption = msg(107, 11, "Find Block") + " F3";
    edisplay.caption = msg(107, 12, "Display ") + "F4";
    eplotmenu.caption = msg(107, 13, "Plot Menu ") + "F5";
    eplotupto.caption = msg(107, 14, "Plot Up To ") + "F6";
    eshowhidden.caption = msg(107, 15, "Show hidden characters ") + "F9";
    keypreview = true;
    const WindowMetrics w = ui().windowmetrics();
    top = 0;
    height = w.screenheight > 0 ? w.screenheight : 11520;
    width = w.screenwidth > 0 ? w.screenwidth : 15360;
    nctools.keyhit = 0;
    nctools.lastascii = 0;
    for (LabelControl* l : {&Label2, &Label3, &Label4, &Label1, &Label5, &Label6, &Label7, &Label8})
        l->top = height - 3.8 * Label2.height;
    loaded = true;
}

// Refuses the close and posts an Escape in its place, so the exit dialogue decides whether the
// editor is left.
bool eform::queryclose() {
    efileexit_Click();
    return false;
}

void eform::Form_KeyDown(int key, int shift) {
    // Key downs with a modifier are ignored; a shifted character still gets through by its key
    // press.
    if (shift & 7) return;
    nctools.keyhit = 1;
    if (key == 27) core.cancelflag = 1;
    nctools.lastkeycode = static_cast<int16_t>(key);
}

void eform::Form_KeyPress(int ascii) {
    nctools.keyhit = 1;
    nctools.lastascii = static_cast<int16_t>(ascii);
}

void eform::Form_MouseDown(int button, int, double x, double y) {
    nctools.keyhit = 0;
    // The second button acts as Escape; other buttons report character 13 together with the
    // position.
    if (button == 2) {
        core.cancelflag = 1;
        nctools.lastascii = 27;
    } else {
        nctools.lastascii = 13;
        core.cancelflag = 0;
    }
    nctools.editclick = {static_cast<float>(x), static_cast<float>(y)};
}

// Posts an Escape for the main loop to find. The other File items work the same way, and those
// that need a special action set editaction first.
void eform::efileexit_Click() {
    nctools.editaction = 0;
    nctools.lastascii = 27;
    nctools.keyhit = 1;
}

void eform::saveas_Click() {
    nctools.editaction = 2;
    nctools.lastascii = 27;
    nctools.keyhit = 1;
}

void eform::newfile_Click() {
    nctools.editaction = 3;
    nctools.lastascii = 27;
    nctools.keyhit = 1;
}

void eform::efilesave_Click() {
    nctools.lastascii = 27;
    nctools.keyhit = 1;
}

void eform::viewitem_Click(int code) {
    nctools.lastkeycode = static_cast<int16_t>(code);
    nctools.keyhit = 1;
}

void eform::disableplot() { eview.enabled = uis.quietload == 0; }

void eform::dispatch(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key:
            // A typed character arrives as its key press alone.
            if (e.target == "KeyPress") {
                Form_KeyPress(e.key);
                break;
            }
            Form_KeyDown(e.key, e.shift);
            // A printable key's character follows its key down, as the window system sends it.
            if ((e.shift & 6) == 0 && (e.key == 32 || (e.key >= '0' && e.key <= '9') || (e.key >= 'A' && e.key <= 'Z')) &&
                nctools.lastkeycode != 0)
                pendingchar_ = e.key;
            break;
        case InputEvent::Kind::Click:
        case InputEvent::Kind::Press:
            Form_MouseDown(e.button, e.shift, e.x * twipsperpixel, e.y * twipsperpixel);
            break;
        case InputEvent::Kind::Close: queryclose(); break;
        default: break;
    }
}

// Returns after one input, taken first from the pending character, then from the queued surface
// events and last from the window. Both codes are cleared on entry, so a stale key cannot act
// twice.
void eform::ewaitchar() {
    keypreview = true;
    nctools.lastascii = 0;
    nctools.lastkeycode = 0;
    if (pendingchar_ != 0) {
        Form_KeyPress(pendingchar_);
        pendingchar_ = 0;
        return;
    }
    if (takesurfaceevent()) return;
    for (int guard = 0; guard < 100000 && nctools.lastkeycode == 0 && nctools.lastascii == 0; ++guard) {
        // The attended test is skipped on the first pass, so one input is still read before an
        // unattended run turns into an exit.
        if (ui().closerequested() || (!ui().attended() && guard > 0)) {
            efileexit_Click();
            break;
        }
        const InputEvent e = ui().waitinput();
        if (e.kind == InputEvent::Kind::Close || ui().closerequested()) {
            efileexit_Click();
            break;
        }
        dispatch(e);
        // The wait may have filled the queue through the surface handlers without returning an
        // event that sets a code, so the queue is looked at again.
        if (nctools.lastkeycode == 0 && nctools.lastascii == 0 && takesurfaceevent()) break;
    }
}

// Runs queued events until one sets a code. Those that set none, such as a key down with a
// modifier, are used up on the way; the rest stay for the next wait.
bool eform::takesurfaceevent() {
    while (!surfaceevents_.empty()) {
        // Taken off the queue before it is called, so the event is gone from there whatever the
        // call does.
        const std::function<void()> f = std::move(surfaceevents_.front());
        surfaceevents_.pop_front();
        f();
        if (nctools.lastkeycode != 0 || nctools.lastascii != 0) return true;
    }
    return false;
}

eform& editorform() {
    return nctools.editor;
}

// ---------------------------------------------------------------- the NC data window

nclist::nclist() {
    formname = "nclist";
    borderstyle = 2;
    ncdata.name = "ncdata";
}

void nclist::Form_Load() { caption = msg(70, 1, "NC DATA output to ") + core.fullpathreg; }

nclist& nclistform() {
    return nctools.nclistwindow;
}

void nclistclear() {
    nclist& f = nclistform();
    f.ncdata.text.clear();
}

void nclistappend(const std::string& line) {
    nclist& f = nclistform();
    f.ncdata.text += line;
    f.ncdata.text += "\r\n";
}

// Runs Form_Load on every show, so the caption follows the path held in fullpathreg at that
// moment.
void nclistshow() {
    nclist& f = nclistform();
    f.Form_Load();
    ui().showform(f);
}

}  // namespace cnc
