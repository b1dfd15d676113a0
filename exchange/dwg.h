#pragma once
// DWG import: an outside converter program turns the DWG into a DXF inside a private
// temporary folder made for the call; the DXF is read and the folder removed again.

#include <string>
#include <string_view>

namespace cnc {


// The converter program for a name as the set-up writes it: a name with a folder part is
// taken relative to the program folder unless it starts at the root or a drive; a bare name
// stays as written, to be found on the PATH.
std::string findconverter(std::string_view name);

// Imports the DWG named in dwgpathreg (or filenamereg) into DWG1 through readdxf.
// statusflag 1 when the conversion or the read failed.
void importdrawing();
// Converts the DWG at `path` into a DXF of the same folder and base name and puts that name
// into `path`. Refuses when that DXF already exists. statusflag 0 on success, 1 otherwise.
void dwgtodxf(std::string& path);


}  // namespace cnc
