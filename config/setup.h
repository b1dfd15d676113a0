#pragma once
// Start-up configuration and the SETUP.DAT keywords: the settings of the machine in use, the
// setup line store and the routines that fill them in their fixed order.

#include <array>
#include <cstdint>
#include <string>

#include "core/table.h"

namespace cnc {

// Setup file and its line store (lines held in upper case).
constexpr int setuplinecapacity = 500;





// Sets the settings above from the words of `controllername`, `controlfilename` and
// `setupversiontext`.
void controllerwords();




// The drawing area worked out by the first setcolours of a run.
struct screenrecordtype {
    int16_t computed = 0;
    int16_t screenwidth = 0, screenheight = 0, pixelwidth = 0, pixelheight = 0;
    bool operator==(const screenrecordtype&) const = default;
};

// Values only the CAD program's setup listing shows, kept after the line store is emptied.
struct setupvaluesrecord {
    std::string letteringsize;
    std::string labelsize = "30";
    std::string rpunchdevice, rpunchcode, rpunchvalue;
    std::string digitizername, digitizerport;
    int16_t digitizerdelay = 0;
    float digitizercalibration = 0;
    int32_t com3address = 824;
    int32_t com4address = 568;
    std::string strokefontname;
    std::string editorfile1, editorfile2;        // scratch files of the CAD program
    std::string quorellfolder = "\\PLATES\\";
    int16_t quorellset = 0;                      // a QUORELL line was applied
    int16_t databaseset = 0;                     // a DATABASE line was applied
    float stroketextsize = 0;                    // STEXT field 3
    int16_t quorellarea = 0;                     // QUORELL field 4: plates chosen by area
    int16_t nestrapidsabsolute = 0;              // SUBROUTINES field 3
    int16_t labelfullpath = 0;                   // part labels show the file's full path
    bool operator==(const setupvaluesrecord&) const = default;
};



// The start-up entry: defaults, setup or machine list, control file, path defaults, state file.
void readsetup();
void setsetupdefaults();
// Reads `setupfilename` into the line store; statusflag 1 when unnamed or missing.
void readsetuplines();
// Applies the line store and derives the settings that depend on several keywords.
void parsesetup();
// Cuts `qntext` before its first "(" and removes every blank.
void stripcomment();
// Turns `neststartcorner` for `axesturn`.
void axescorner();
// Screen area of the drawing window, worked out once per run.
void setcolours();

}  // namespace cnc
