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
