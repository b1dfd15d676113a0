#pragma once
// The automatic path pipeline as its callers see it.

namespace cnc {

// Makes the paths of every selected process in order, from `firstnewpath` on.
void generatepaths();
// Makes the paths of the current non-cutting process from the free entities.
void pathmarkprocess();
// Offsets the selected paths from the first new path on by the kerf.
void addkerf();

}  // namespace cnc
