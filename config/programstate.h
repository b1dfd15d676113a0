#pragma once
// The state of a program run as it is when the program starts.

namespace cnc {

// Every subsystem's registers and settings back to their start values; files and connections
// a job left open are closed first.
void resetprogramstate();

}  // namespace cnc
