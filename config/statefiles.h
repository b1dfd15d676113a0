#pragma once
// The program state files LUMETRA.TMP (nesting), SARVIK.TMP (plotting) and KORVANE.TMP (CAD):
// one line of comma-separated values that carries the operator's settings to the next run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cnc {

// Folders and files.
inline std::string ncoutputfolder;      // folder of NC output files
inline std::string plottemplate;        // title block template of plots

// Plot options.
inline int16_t plotlabelflags = 1;      // 1 screen label, 2 standard title block, 4 template title block
inline int16_t showtoolbar = 1;
inline int16_t progressbars = 0;
inline int16_t penwidth = 1;            // 1..100
inline int16_t previewnextpart = 0;
inline int16_t showfilenames = 0;
inline int16_t showseqnumbers = 0;
inline int16_t showdirections = 0;
inline int16_t bevelrotation = 0;
inline int16_t showdxflayers = 0;

// Print options.
inline int16_t printorientation = 0;
inline std::array<float, 5> printmargins{};  // margins 1..4
inline int16_t papersize = 0;

// Part options.
inline int16_t autocalculate = 0;       // feed rate and kerf from the tables
inline float bridgewidth = 0;
inline float cornerradius = 0;          // corner rounding of parts and paths
inline float cornerlength = 0;
inline int16_t cornerprofile = 0;       // negative for sharp corners
inline int16_t excludeacute = 0;

// Plate and torches.
inline float platelength = 0;           // mm
inline float platewidth = 0;            // mm
inline int16_t nesttorches = 1;
inline float torchsheetlength = 0;      // sheet one torch works on
inline float torchsheetwidth = 0;       // with several torches: the torch spacing
inline int16_t ncplottorches = 1;       // torch count of the NC plot

// File types: 0 NC, 1 DXF, 2 IGES, 3 CAM, 4 pathed DXF, 5 DSTV.
inline int16_t inputfiletype = 0;
inline int16_t outputfiletype = 0;
inline int16_t existingentries = 0;     // 0 strip, 1 preserve
inline int16_t includeplate = 0;
inline int16_t addentrymode = 0;        // 0 none, 1 before nesting, 2 after nesting
inline int16_t polylineoutput = 0;

// NC translation.
inline int16_t translationmachine = 0;  // target machine number
inline std::string translationfolder;
inline int16_t translationstate = 0;    // 0 nesting and CAD, 1 plotting, 2 during a batch translation

// Nest parameters.
inline float parttopart = 0;            // mm
inline float parttoplate = 0;           // mm
inline float approachdistance = 0;      // mm
inline int16_t maxplatenumber = 200;
inline int16_t calculatearrays = 1;
inline int16_t pauseatnewplate = 0;
inline int16_t usecolumns = 0;
inline int16_t anglesteps = 0;          // angle steps in 360 degrees
inline int16_t lengthpriority = 0;
inline int16_t donotrotateplates = 0;
inline int16_t collisioncheck = 0;
inline int16_t searchstep = 10;
inline int16_t disableinternal = 0;
inline int16_t commoncutnest = 0;
inline int16_t boxnestmode = 0;         // 0 normal nesting, 1 box nest

// Reads the running program's state file, then the path defaults.
void readstatefile();
// Writes the running program's state file, then MACHINE.DAT.
void writehandover();
void writehandcad();
void writehandplot();
void writehandnest();
void readcadstate();
void readneststate();
// n 0 reads SARVIK.TMP as the state; n > 0 only looks up field n into `qntext`.
void readplotstate(int16_t n);
// The text's value when it is 0 or 1, else 0.
int16_t readflagvalue(std::string_view text);
// Folder of the state files: the machine's home folder when a machine list is in use.
std::string statefolder();

}  // namespace cnc
