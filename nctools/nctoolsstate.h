#pragma once
// NC display, editing, conversion and hand-over: the registers of the subsystem, each with its start value.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/angles.h"

namespace cnc {

struct nctoolsstate {
    std::vector<std::string> storedlines;  // the line store, 1..linestorecapacity once created
    bool linestoreready = false;
    int16_t expanding = 0;   // set while every NC move is scaled by expandfactor
    float expandfactor = 1;  // move scaling factor
    int16_t chainmode = 0;   // hand-over found at start-up, 0 none
    // NC motion plotter and the plot parameters.
    int16_t plotswitches[18] = {};   // switch table of the motion plotter
    int16_t prevlinestyle = 0;       // line style of the previous plotted move
    int16_t editorkeepflag = 0;      // the NC editor keeps the picture
    int16_t nctextcolour = 14;       // colour of NC texts
    int16_t moveswitch = 0;          // move switch of the motion plotter
    int16_t plotsource = 0;          // 1 blocks from the store or the entity table
    int16_t showpierce = 1;          // plot options of the plot parameters
    int16_t showauxfun = 0;
    int16_t rapidsoff = 0;
    int16_t showpath = 1;
    int16_t showcontrol = 1;
    int16_t shownestlabel = 0;
    int16_t autodimoption = 0;
    float processlengths[26] = {};   // length drawn per process slot (0 rapid)
    int16_t processstarts[26] = {};  // starts (pierces) per process slot
    std::FILE* ncprogramfile = nullptr;  // the open NC program file
    std::string plotncfilename;      // NC program being plotted
    std::string progname;            // program or part file being opened, plotted or edited
    vector2 lastpos;                 // current point of the motion plotter
    // Sees every motion handed to plotncmove first (a test or a trace installs it).
    void (*plotncmovetap)() = nullptr;
    int16_t parmdatapath = 0;       // plot parameters: show the working folder in the caption
    // Hand-over between the programs.
    float chainx = 0;                // view centre and plot scale of a four-field CHAIN line
    float chainy = 0;
    float chainscale = 0;
    int16_t plotinput = 0;           // CAM part files may be plotted; 2 while one is the input
    std::string outputfile;          // the output file last written (NC, CAM or DXF), full name
    // NC verification and replot.
    int16_t verifystate = 0;        // NC verification state
    // Reading NC programs.
    int16_t converting = 0;     // an NC program is converted or sorted into a drawing
    int16_t editorsearch = 0;   // the NC editor searches the program
    int16_t slashskip = 0;      // the rest of a block after "/" is skipped (block delete)
    int16_t nlines = 0;
    int32_t linechars = 0;
    int16_t linereg = 0;        // after store or delete: nlines
    // Path editing.
    int16_t workpath = 0;       // path being deleted or redefined
    // The NC editor window.
    int16_t editoron = 0;       // the NC editor is open
    // Pen of the NC motion plotter chosen by a bevel tilt word (line style 1, colour 13).
    int16_t penbybevel = 0;

    bool operator==(const nctoolsstate&) const = default;
};
inline nctoolsstate nctools;

}  // namespace cnc
