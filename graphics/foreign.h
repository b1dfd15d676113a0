#pragma once
// Registers and routines of other subsystems that the graphics output and the entity plotting
// use, stood in for until their owners build them. Each line goes when its owner's header has
// it; the routines' least forms are in the owners' folders (pending_graphics.cpp).

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/angles.h"

namespace cnc {

// Y of the two-point operand and of an X,Y entry (the interaction routine reads it too).
inline double realreg2 = 0;

// ---- NC display tools: the NC motion plotter and the plot parameters
inline int16_t plotswitches[18] = {};   // switch table of the motion plotter
inline int16_t prevlinestyle = 0;       // line style of the previous plotted move
inline int16_t editorkeepflag = 0;      // the NC editor keeps the picture
inline int16_t nctextcolour = 14;       // colour of NC texts
inline int16_t moveswitch = 0;          // move switch of the motion plotter
inline int16_t plotsource = 0;          // 1 blocks from the store or the entity table
inline int16_t showpierce = 1;          // plot options of the plot parameters
inline int16_t showauxfun = 0;
inline int16_t rapidsoff = 0;
inline int16_t showpath = 1;
inline int16_t showcontrol = 1;
inline int16_t shownestlabel = 0;
inline int16_t autodimoption = 0;
inline float processlengths[26] = {};   // length drawn per process slot (0 rapid)
inline int16_t processstarts[26] = {};  // starts (pierces) per process slot
inline std::FILE* ncprogramfile = nullptr;  // the open NC program file
inline std::string ncfilename;          // NC program being plotted
inline vector2 lastpos;                 // current point of the motion plotter
// One NC motion of kind LT from penpos by preg (qreg for arcs).
void plotncmove();
// Sees every motion handed to plotncmove first (a test or a trace installs it).
inline void (*plotncmovetap)() = nullptr;
void setmovepen();
void setbevelpen();
// The current text entity at penpos along the text angle.
void plottext();
// Program store: 3 forgets the program file, 4 drops the current program.
void multi(int16_t fn);
void showdistance();
// The plot parameters form shown modally between loading and storing its controls.
void runplotparms();

// ---- NC program interpreters
inline int16_t ncmodal[31] = {};        // modal values; entry 6 the inch flag
inline int16_t nestprogram = 0;         // the NC program's header holds NEST

// ---- NC program generation: the DXF layer table and the current process
extern int16_t currentprocess;
constexpr int processcapacity = 25;     // rows of the process table (processtablesize)
struct dxflayerrow {
    std::string name;
    int16_t process = 0;
    float value = 0;
    float colour = 0;
};
constexpr int dxflayercapacity = 100;
inline dxflayerrow dxflayers[dxflayercapacity + 1];
inline int16_t dxflayercount = 0;

// ---- Nest main loop, nest data and plates
struct plateinfo {
    std::string ncfilename, job, customer;
    int16_t torches = 1;
    float partarea = 0, platearea = 0, cuttingtime = 0;
};
inline plateinfo nestrecord;            // the current plate record
inline int16_t platedrawn = 0;          // the plate has been drawn for this picture
inline int16_t nestdata = 0;            // the current program or drawing is a nest on a plate
inline int16_t nesteditstate = 0;       // interactive nest edit state, 0 none
inline int16_t nestscreen = 0;          // the nest screen is set up
inline float drawingpartarea = 0;       // total part area of the drawing shown, mm2
void refreshnestview();
void setplatewindow();
void costcycle();          // costing of the current nest, dialog closed at its end
// Main window: menus during a point request.
void menudisable();
void menuenable();
void allmenudisable();
void allmenuenable();

// ---- Settings
inline int16_t bevelcolours = 0;       // bevelled entities drawn in the bevel colours

// ---- Toolbar state by program mode
void disabletoolbar();
void settoolbardraw();
void settoolbarstate();

// ---- Cut path generation
void linemidpoint();
void arcmidpoint();
inline vector2 workpoint;               // result of the midpoint routines

}  // namespace cnc
