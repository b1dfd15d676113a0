#pragma once
// The demo installer: the prepared copy of the suite in the folder `App` beside the installer
// goes into the user's data folder, under the product word.

#include <string>
#include <vector>

namespace cnc {

// The folder the copy goes to: $XDG_DATA_HOME when it is an absolute path (else
// $HOME/.local/share), then the word.
std::string installtarget(const std::string& productword);
// Copies every file and folder of `source` into `target` (made as needed), each file written
// beside its place and renamed over it, so an interrupted install leaves no half file. A file
// the user changed is kept as <name>.bak before the shipped one goes back, and its path is
// added to `kept`. Files of the target that the source lacks stay. False with the reason in
// `why` when a step fails.
bool copyfolder(const std::string& source, const std::string& target, std::vector<std::string>& kept, std::string& why);
// Installs `App` from the installer's own folder. 0 done, with a line for each file put back
// over a changed one and one line naming the folder;
// 1 when there is nothing to install or a step failed (said on the error stream).
int installdemo(const std::string& productword);

}  // namespace cnc
