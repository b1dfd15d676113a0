#pragma once
// Yes/no questions asked the same way by many commands.

#include <string>

namespace cnc {

// A yes/no question through the interaction routine, Yes offered first unless `yesfirst` is
// false; true on Yes, a cancel counts as No. The offered answer is reset afterwards.
bool askyes(const std::string& question, bool yesfirst = true);
// A stop request (Ctrl+C or Escape) answered through "Exit": true when the operator leaves, with
// `cancelflag` set; otherwise both stop and cancel are cleared.
bool stoprequested();

}  // namespace cnc
