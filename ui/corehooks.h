#pragma once
// Connects the drawing database's upward calls to the subsystems that answer them. Every
// program calls it once at start-up, before any drawing work; calling it again changes nothing.

namespace cnc {

void connectcorehooks();

}  // namespace cnc
