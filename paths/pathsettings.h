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

// ---------------------------------------------------------------- main record, in file order
inline int16_t exittype = 1;              // external exit: 0 none, 1 straight, 2 quarter, 3 half circle, 4 overburn
inline int16_t entrytype = 1;             // external entry: 0 none, 1 straight, 2 quarter, 3 half circle, 4 running pierce
inline float entrylength = 10;
inline float leadradius = 0;
inline int16_t partstart = -1;            // first pierce of a part: -1 none, 0..7 corner or side
inline int16_t outlinemode = 1;           // 0 none, 1 nest plate, 2 silhouette
inline int16_t neststart = 0;             // nest start corner
inline int16_t nestsweep = 1;             // 0 columns, 1 rows, 2 next closest
inline float exitlength = 5;
inline float taglength = 2;               // the profile stops this short of closure
inline float contourgap = 0.2f;           // largest gap in a part before re-piercing
inline int16_t cornerentryinternal = 1;
inline int16_t cornerentry = 1;
inline int16_t holeavoid = 1;             // 0 off, 1 rectangular head-down rapids, 2 head lifts when necessary
inline float entryangle = 45;             // degrees
inline float exitangleexternal = 45;      // exit angle, degrees (exitangle is the current entity's)
inline float holeradius = 5;              // centre pierce below this hole radius
inline int16_t internalsweep = 1;
inline int16_t sortmark = 1;              // sort marking paths to shorten travel
inline float prepierceradius = 2;
inline int16_t prepierce = 1;
inline int16_t discrete = 1;              // each part has one boundary
inline float stitchdistance = 5;
inline float stitchwidth = 10;
inline int16_t stitchmode = 0;            // bits: 1 internal, 2 external contours, 4 internal slitting
inline int16_t adjustgeometry = 0;        // kerf-compensate by adjusting the geometry
inline float kerfwidth = 0;               // kerf radius
inline int16_t breaklongest = 1;
inline int16_t tagmode = 1;               // 0 none, 1 all, 2 inside, 3 outside
inline float smallholesize = 0;
inline float smallholefeed = 0;           // feed factor of small holes
inline int16_t cutshort = 1;
inline int16_t partbypart = 0;
inline int16_t tabmode = 0;               // bits: 1 internal, 2 external contours
inline int16_t tabsegments = 0;
inline float tabwidth = 0;
inline float tabmincontour = 0;
inline int16_t tableadout = 0;
inline int16_t edgestart = 0;             // 0 none, 1 left, 2 bottom, 3 top of plate
inline float oppheight = 0;
inline float oppwidth = 0;
inline int16_t nestsequence = 0;          // preserve the original sequence
inline float opplength = 0;
inline int16_t opportunities = 0;
inline int16_t opptype = 0;
inline int16_t platebreak = 0;
inline int16_t dualcut = 0;
inline int16_t bridgecolumns = 0;
inline int16_t avoidprotected = 0;
inline int16_t singlekerf = 0;            // 1 single (plasma), 0 both (oxy)
inline int16_t bridgerows = 0;
inline int16_t alignnextpierce = 0;
inline float ramplength = 50;             // percent of the thickness
inline float entryfeed = 0;               // feed factor of entries
inline float extensionlength = 0;
inline float extensionlengthinternal = 0;
inline int16_t extension = 0;
inline int16_t extensioninternal = 0;
inline float cutshortdistance = 0;

// ---------------------------------------------------------------- lead line
inline int16_t sameasexternal = 1;        // internal leads as the external ones
inline int16_t entrytypeinternal = 1;
inline float entryangleinternal = 90;
inline float entrylengthinternal = 10;
inline int16_t exittypeinternal = 1;
inline float exitangleinternal = 45;
inline float exitlengthinternal = 5;
inline float leadradiusinternal = 0;

// ---------------------------------------------------------------- bridge line
inline float routerdepth = 0;             // depth of each router pass
// bridgewidth: declared with the state file values, which keep it between runs.
inline float bridgeentry = 0;             // length of the entry to a tab
inline int16_t bridgetype = 1;            // 1 bridge, 2 negative bridge, 3 skip, 4 skip + entry, 5 tab, 6 tab + entry
inline float tabheight = 0;
inline float tabspacing = 0;
inline double flareradius = 0;            // flare at each end of a straight cut

// ---------------------------------------------------------------- beside the block
constexpr int16_t selectedcapacity = 25;
inline std::array<int16_t, selectedcapacity + 1> selectedprocesses{};  // 1..selectedcount, cutting order
inline int16_t selectedcount = 0;
inline std::array<int16_t, selectedcapacity + 1> processkerf{};        // per process: -1 left, 0 none, 1 right
inline std::array<int16_t, selectedcapacity + 1> processside{};        // per process: -1 inside, 0 both, 1 outside
inline std::string pathdescription = "test";
inline std::string pathfilename;          // the settings file, empty until set
inline int16_t sweepcode = 3;             // 2 x nestsweep + 1
inline float currentkerf = 0;             // kerf used by kerf offsetting
inline int16_t outlinepath = 0;           // outline path of the pipeline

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

void resetpathsregisters();

void setplist();         // the path settings dialog; cancelflag set on Cancel

}  // namespace cnc
