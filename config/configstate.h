#pragma once
// Settings, machines and control types: job registers: the registers of the subsystem, each with its start value.

#include <cstdint>
#include <string>
#include <array>

#include "config/drilltap.h"
#include "config/feeds.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/table.h"

namespace cnc {

struct configstate {
    // Unit labels (with their leading blank) and factors of the user interface.
    std::string lengthlabel = " mm";
    std::string weightlabel = " kg";
    std::string arealabel = " m2";
    std::string longlabel = " m";
    std::string tonnagelabel = " tonnes";
    std::string densitylabel = " kg/m3";
    std::string speedlabel = " m/min";
    float lengthscale = 1;        // mm per display length unit
    float densityfactor = 1;      // kg/m3 per display density unit
    float weightfactor = 1;       // kg per display weight unit
    float tonnagefactor = 1000;   // kg per display tonnage unit
    float areafactor = 1;         // m2 per display area unit
    float longfactor = 1000;      // display length units per long unit
    float areadivisor = 1000000;  // divisor the plate list applies to areas
    float longmm = 1000;          // mm per long unit
    float areamm = 1000000;       // mm2 per display area unit
    float speedfactor = 1000.0f / 60.0f;  // mm/s per display speed unit
    // Factors used when remnant plates are recorded in the plate stock database.
    float dbareafactor = 0.000001f;
    float dbweightfactor = 0.001f;
    // Part-number file.
    std::string pnumfilename;
    int32_t nextpnum = 0;         // number the next NC program gets

    Table<taprecord> taptable{tapcapacity};
    int16_t tapcount = 0;
    float holediameter = 0;      // input of findtap
    int16_t tapfound = 0;
    foundtaprecord foundtap;     // results of findtap

    Table<feedrecord> feedtable{feedcapacity};
    int16_t feedcount = 0;
    float currentfeed = 0;         // feed rate of the current process (only getfeedrate writes it)
    float defaultfeed = 0;         // fallback when the table is empty
    int16_t feedcondition = 0;     // condition of the entry chosen
    std::string feedtext;          // block text of the last entry examined
    float pointvalue = 0;          // value 5 of the chosen entry for point processes
    int16_t feedcolumn = 0;        // input of feedvalue: column 1..100
    int16_t feedfallbackdone = 0;  // cleared by the NC output at each program start
    int16_t feednomaterial = 0;    // cleared by the NC output at each program start
    int16_t loopindex = 0;         // loop index: feedvalue interpolates when non-zero; the part drawing helpers take a kind or process slot from it

    Table<materialrecord> materialtable{materialcapacity};
    int16_t materialcount = 0;
    std::string materialfile;      // full name of the materials file, or empty
    int16_t materialsok = 0;       // the materials file exists
    int16_t materialrow = 0;       // row of the current material
    float materialdensity = 0;
    float materialcost = 0;
    std::array<int16_t, 4> materiallst{};
    Table<processfilerecord> processrows{processrowcapacity};
    int16_t processrowcount = 0;
    Table<float> processthicknesses{100};
    int16_t processcolumns = 0;
    std::string chosenprocess;     // menu text of the technology chosen
    std::string chosentech;        // technology table name chosen

    int16_t controlmode = 0;                  // fifth CONTROL value; 2 suppresses all operation codes
    // Controller options and variants the NC readers test (words of the controller name).
    int16_t absoluteoption = 0;               // programs read absolute after every reset
    int16_t altsyntax = 0;                    // alternative word syntax of the generic reader
    int16_t threepointarc = 0;                // G11 pairs are three-point arcs
    int16_t gprocessvariant = 0;              // Fanuc family: motion G codes switch the process
    int16_t longGvariant = 0;                 // Fanuc family: three-character G codes, L E O words
    int16_t abscentrevariant = 0;             // control type 30: absolute centres, S and P lengths
    int16_t a0option = 0;                     // "A0" blocks start only processes whose code holds it
    int16_t applyingplotstate = 0;            // the plotting program's state file is being applied
    float curthickness = 0;                   // material thickness of the job, mm
    float worktolerance = 0;                  // working area limit in Y of control type 30, 0 none
    // Machine settings taken from words of the controller name or the VERSION text.
    int16_t relativebevel = 0;                // bevel tilt written relative to the last one
    int16_t compensationrapid = 0;            // a rapid to the position follows G40
    int16_t threepointarcs = 0;               // arcs as three points; no units code
    int16_t noprogramhead = 0;                // no section head, no program number line
    int16_t nounitsmodes = 0;                 // no units and modes block
    int16_t versionbevel = 0;                 // bevel words of the VERSION text
    int16_t bevelheadkerf = 0;                // bevel head keeps the kerf at every tilt
    int16_t toolrapid = 0;                    // "TOOLRAPID": rapids carry the tool word
    int16_t bevelalways = 0;                  // "BEVELALWAYS": the tilt word at every move
    int16_t bcheadcontroller = 0;             // "BCHEAD": B and C head words; a number after it is the zero angle
    float bcheadzero = 0;                     // zero angle of the B/C head, degrees
    int16_t negatedhead = 0;                  // "NEGHEAD": head angles written negated
    float maxbeveltilt = 0;                   // "MAXTILT" and a number: head tilt limit, degrees; 0: 45
    int16_t g42toolvariant = 0;               // "G42T": kerf-right lines also take the START tool number
    int16_t piecetimefile = 0;                // control file name holds "PTIME": "PXX" asks the piece time
    // FICHEP job data (control type 24).
    std::string fichepjob;
    std::string fichepfitting;
    std::string fichepfilename;
    int16_t blocknumberstart = 0;             // first block number, 0: the step
    int16_t toolslots = 9;                    // drill and tap tool slots of the machine
    int16_t bevelcolours = 0;                 // bevelled entities drawn in the bevel colours
    screenrecordtype screenrecord;
    // ESSI reading options of the setup.
    int16_t collectedtextoption = 0;          // codes 101 and 102 collect and draw texts
    int16_t firstblockplate = 0;              // a first block of three numbers gives the plate size
    std::string linebreak = "|";              // line separator of multi-line texts

    bool readingmaterials = false;  // the materials file is being read

    bool operator==(const configstate&) const = default;
};
inline configstate cfg;

}  // namespace cnc
