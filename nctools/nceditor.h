#pragma once
// The full-screen NC editor, its window and the NC data window of the line-listing controls.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/ui.h"

namespace cnc {

// The editor window: a black surface carrying the program text, a status row of labels and
// the File and View menus, whose commands reach the editor as keys do.
class eform : public Form {
public:
    eform();
    TextControl RichTextBox1;
    // The window's own surface, above the status row: the program text, its keys and clicks.
    LabelControl textsurface;
    LabelControl Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8;
    MenuControl efile, efilesave, saveas, newfile, efileexit;
    MenuControl eview, autoscale, Repeat, efindblock, edisplay, eplotmenu, eplotupto, eshowhidden;
    bool loaded = false;

    std::vector<Control*> controls() override;
    void load() override { Form_Load(); }
    bool queryclose() override;

    void Form_Load();
    void Form_KeyDown(int key, int shift);
    void Form_KeyPress(int ascii);
    void Form_MouseDown(int button, int shift, double x, double y);
    void efileexit_Click();
    void saveas_Click();
    void newfile_Click();
    void efilesave_Click();
    void viewitem_Click(int code);
    // Waits until a key, a menu command or a click arrived.
    void ewaitchar();
    void disableplot();
    // Hands one window event to the event methods above.
    void dispatch(const InputEvent& e);

private:
    int pendingchar_ = 0;  // the character of a key whose key down was handed over first
    // Events of the window's own surface not yet handed over: one per wait, in order.
    std::deque<std::function<void()>> surfaceevents_;
    bool takesurfaceevent();
};

// The process's editor window and the surface its text is drawn on (the drawing window's
// until another is installed).
eform& editorform();
Canvas& editorcanvas();
void seteditorcanvas(Canvas* c);

// Line n of the line store, empty when there is none.
std::string fetchline(int32_t n);
// The program plotted in the drawing window, waiting for a key there.
void editplot();
// The program replotted without waiting.
void editreplot();

// The NC data window of the line-listing controls.
class nclist : public Form {
public:
    nclist();
    TextControl ncdata;
    std::vector<Control*> controls() override { return {&ncdata}; }
    void load() override { Form_Load(); }
    void unload() override { visible = false; }
    void Form_Load();
};
nclist& nclistform();
// Output steps of those controls: cleared at the start, each line appended, shown at the end.
void nclistclear();
void nclistappend(const std::string& line);
void nclistshow();

}  // namespace cnc
