#pragma once
// The drawing tidy-up run before paths are found: the entities it finds superfluous get the
// erase mark, for `erasemarked` to remove.

namespace cnc {

void tidydrawing();

}  // namespace cnc
