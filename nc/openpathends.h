// Entry and exit marks on the run-in and run-out moves of paths read from NC programs.
#pragma once

namespace cnc {

void markopenpathends();

}  // namespace cnc
