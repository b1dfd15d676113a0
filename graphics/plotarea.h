#pragma once
// The drawing window: the one surface every program draws on, its message lines, labels,
// clock and plate navigator, and its input events. The event routines only set registers and
// post command pairs; the waits read them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/ui.h"

namespace cnc {


class plotareaform : public Form {
public:
    plotareaform();

    LabelControl usermsg, supportmsg;      // the two message lines
    LabelControl xcoord, ycoord;           // pointer position
    LabelControl entities;                 // entity count (CAD program)
    LabelControl timebox;                  // elapsed-time clock
    LabelControl Done;                     // nesting result text
    LabelControl plotlabel, nestlabel;     // information panels, bottom right corner
    LabelControl Label3, label4;           // extra information texts
    LabelControl platecontrol;             // plate navigator frame
    LabelControl platenumber;
    LabelControl Play[4];                  // First, Previous, Next, Last plate buttons
    ProgressControl ProgressBar1, ProgressBar2, ProgressBar3;
    TimerControl Timer1;
    Control picb;                          // bevel joint sketch beside the pointer
    LabelControl device, FINISHED;         // never shown
    TextControl debug;

    bool persistentredraw = true;  // the picture is kept in memory
    bool enabled = true;
    int mousepointer = 0;          // 0 default, 2 cross, 11 hourglass, 13 arrow with hourglass, 99 custom
    int backcolour = 0;            // palette colour number of the background
    int drawmode = 13;             // 13 copy pen, 7 exclusive-or pen
    int forecolour = 15;           // palette colour number of the window's drawing
    std::string picture;           // background picture file, empty none

    // Values the window keeps for its lifetime.
    int16_t ixs2 = 0, iys2 = 0;    // where the current drag started, pixels
    float usermsgold = 0;          // normal top of usermsg while it sits at the window's top
    int16_t iwheelon = 0;          // the wheel handler is installed
    int16_t lastentity = 0;        // entity of the last right-button query
    int16_t gesturethreshold = 5;  // pixels
    bool sized = false;            // the drawing was set up for the window's width and height

    std::vector<Control*> controls() override;
    void load() override;          // Form_Load
    void resized() override;
    bool queryclose() override;


public:


    bool operator==(const plotareaform&) const = default;
};


// Event routines of the window. Pixel positions; buttons and shift as in InputEvent.
void Form_Load();
void Form_MouseDown(int button, int shift, int x, int y);
void Form_MouseMove(int button, int shift, int x, int y);
void Form_MouseUp(int button, int shift, int x, int y);
void Form_DblClick();
void Form_KeyDown(int key, int shift);
void Timer1_Timer();
void Play_MouseDown(int index);
// MouseMove and Click of a label, by the label's name.
void labelmousemove(const std::string& name);
void labelclick(const std::string& name);

// The window's one event handler: every event of the window goes through its table, whether
// a wait takes it or it arrives while the program is busy or idle.
void plotareaevent(const InputEvent& e);

// Public methods of the window.
void clearsupportmessage();
void movelabels();
void setplotarea();
void seton();
void showplotter();
void initkeys();
void waitchar();
void setplatearrows();
void showbmp();
void HIDEBMP();
void floodarea();
void checktoolbar();
void removeyellow();
// Sizes and centres a message line for its caption.
void sizeusermsg();
void sizesupportmsg();


}  // namespace cnc
