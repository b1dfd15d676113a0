#pragma once
// The selection list the open dialog writes (FILELIST.$$$ and the lists moved from it): a folder
// record numbered 0, then the files chosen in it.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

struct selectionrecord {
    int16_t number = 0;  // 0 a folder, otherwise a file in the last folder
    std::string name;
};

// A list field without its blanks, carriage return and surrounding double quotes.
std::string unquotedfield(std::string s);
// The records of the list file, those without a name left out; none when it cannot be read.
std::vector<selectionrecord> readselectionlist(const std::string& path);
// The batch's output folder from the folder picker, which opens on `folder` and asks
// `prompt`; the folder chosen (with its separator) goes into `folder`. False when cancelled
// (the cancel cleared).
bool chooseoutputfolder(const std::string& prompt, std::string& folder);

}  // namespace cnc
