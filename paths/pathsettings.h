#pragma once
// The path settings: the one block of values that steers automatic pathing, its settings file
// (*.PTH), the built-in defaults and the Save / Restore commands.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "config/statefiles.h"

namespace cnc {




// ---------------------------------------------------------------- beside the block
constexpr int16_t selectedcapacity = 25;

// The values of one record of the file, in file order; the round trip and the reader walk it.
using pathvalue = std::variant<int16_t*, float*, double*>;
const std::vector<pathvalue>& mainrecordvalues();
const std::vector<pathvalue>& leadrecordvalues();
const std::vector<pathvalue>& bridgerecordvalues();

void setpathdefaults();
void readpathdefaults();
void savepathdefaults();
void setpathfilename();
void savepathsettings();
void restorepathsettings();
void savenestpathfile();
void initpathsettings();
void pathsettingsmenu(int16_t direct);
void displaykerf();
void setprocessfeed();


void setplist();         // the path settings dialog; cancelflag set on Cancel

}  // namespace cnc
