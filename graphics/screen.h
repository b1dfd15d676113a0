#pragma once
// Screen driver: device 0 of the dispatcher. Draws on the drawing window's surface in pixels
// and runs the interactive point, box and direction inputs. The drawing window's input
// registers live here too: its event routines only set them, the waits read them.

#include <cstdint>
#include <string>

#include "graphics/plotarea.h"
#include "platform/form.h"
#include "platform/ui.h"

namespace cnc {

// Drawing state of the screen driver between requests.
inline float lastscreenx = 0;      // end of the last move, line or dot, pixels
inline float lastscreeny = 0;
inline int16_t cursorloaded = 0;   // the cross-hair pointer has been loaded
inline int16_t screeninitialised = 0;
inline int16_t textescapement = 0;  // escapement of the last rotated text, tenths of a degree

inline int16_t picturedrawn = 0;   // set by every move, line and dot
inline int16_t boxrequested = 0;   // set when a two-point input starts: a point wait repeats
inline int16_t& rewaitmark = boxrequested;
inline int16_t reseqrequest = 0;   // nesting: the resequence button breaks into a point wait
inline int16_t& cmdinterrupt = reseqrequest;
inline int16_t pickrequest = 0;    // nesting: a part picked in the part list ends a point wait
inline int16_t nestplot = 0;       // the nest display is in use

// Drawing window input (set by its event routines, read by the waits).
inline int16_t mousecode = 0;      // 13 left, 27 right or cancel, 37-40 gestures, 1 drag press
inline int16_t keycode = 0;        // code of the last key
inline int16_t& lastkey = keycode;
inline int16_t keyflag = 0;        // 1 a key went to the view keys, 2 they used it
inline int16_t inputwait = 0;      // 1 a key wait began, 2 the gesture anchor is set
inline int16_t clickbutton = 0;    // a press ended a click wait (button number in nest mode)
inline int16_t& mousebutton = clickbutton;
inline int16_t clickflag = 0;      // a press happened: long loops and timed waits stop
inline int16_t tracekey = 0;       // last key or click code handed to the block trace
inline int16_t rubberon = 0;       // a rubber line or box follows the pointer
inline int16_t rubberdrawn = 0;
inline int16_t rubberx0 = 0;       // anchor of the rubber figure, pixels
inline int16_t rubbery0 = 0;
inline int16_t rubberx1 = 0;       // last drawn end of the rubber figure
inline int16_t rubbery1 = 0;
inline int16_t gestureanchorx = 0;
inline int16_t gestureanchory = 0;

// Elapsed-time clock of the drawing window (monotonic seconds, so a change of the time of day
// or midnight cannot upset it).
inline double clockbase = 0;       // seconds counted before the last stop
inline double clockstart = 0;      // monotonic time when the clock was started
inline int32_t elapsedsecs = 0;    // whole seconds shown
inline int16_t clockrunning = 0;   // the 100 ms timer is on


// One pending event of the window (a wait's "process pending events").
void processwindowevent();

// The elapsed-time clock: start (when the setting shows it), one timer tick, stop. A later
// start continues the count.
void startclock();
void clocktick();
void stopclock();

// Exclusive-or (on) or copy drawing on the drawing window.
void screenxor(bool on);
// Pen of palette colour `colour` on the drawing window.
void screenpen(int colour);

// Shows the entity count of the drawing on the window's count label.
void entitynum();

// Puts the drawing window's colours back after a setup is read.
void resetcolor();

// The message lines of the drawing window; `backcolour` an RGB colour of the palette for a
// line that stands out, -1 the window's own.
void setusermsg(const std::string& text, bool visible, int backcolour = -1);
void setsupportmsg(const std::string& text, bool visible, int backcolour = -1);

}  // namespace cnc
