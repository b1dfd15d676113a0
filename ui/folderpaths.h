#pragma once
// Folder texts as the open dialog and the folder picker show them; both keep the separator a
// folder text already uses ("\" or "/").

#include <string>

#include "platform/form.h"

namespace cnc {

// The folder with its closing separator.
std::string withseparator(const std::string& folder);
// A root keeps its separator ("/", "C:\"); any other folder is shown without it.
std::string foldertext(std::string path);
// The folder exists; "C:" counts as its root.
bool folderfound(const std::string& folder);
// The folder a click in the drive list shows: the drive, or `shown` again after the message
// that the drive cannot be read; empty when no drive is picked.
std::string chosendrive(const ListControl& drvlist, const std::string& shown);

}  // namespace cnc
