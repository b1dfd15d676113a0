#pragma once
// Connects the drawing database's upward calls to the subsystems that answer them. Every
// program calls it once at start-up, before any drawing work; calling it again changes nothing.

namespace cnc {

void connectcorehooks();

// The nesting engine's upward calls, connected by connectcorehooks with the rest, so every
// program that runs the engine (the nesting program, plotting mode, the batches) has them.
void connectenginehooks();
// The nest main loop's part of them, connected by connectenginehooks.
void connectloophooks();
// The path steps' and the NC generator's upward calls, connected by connectcorehooks.
void connectpathhooks();

}  // namespace cnc
