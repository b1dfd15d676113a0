#pragma once
// The scratch file names of the setup, completed as the CAD program uses them.

namespace cnc {

// The first scratch name: "EDITOR" when empty, ".$$$" added when it has no extension.
void seteditorfile();
// The second scratch name, the same with "TEMP".
void settempfile();

}  // namespace cnc
