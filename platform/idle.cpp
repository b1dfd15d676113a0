/*
 * Keeps one process-wide runner pointer; while it is null, runidlecommands answers false.
 */
#include "platform/idle.h"

namespace cnc {

namespace {
IdleCommands runner = nullptr;
}  // namespace

void setidlecommands(IdleCommands run) { runner = run; }

bool runidlecommands() { return runner != nullptr && runner(); }

}  // namespace cnc
