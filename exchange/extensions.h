#pragma once
// File-name extensions of the drawings a reader or writer names after the file in hand.

#include <string>

namespace cnc {

// The name with the extension of its file name (from the last "." after the last separator)
// replaced by `extension`, or `extension` appended when it has none.
std::string withextension(std::string name, const std::string& extension);
// camname and camfile: fullpathreg with ".CAM" for its extension.
void setcamname();

}  // namespace cnc
