#pragma once
// Registers of NC program generation. Each list below is the one source of the registers'
// declarations and start values: the header declares them from it and `resetncregisters`
// assigns the same values back.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/angles.h"

namespace cnc {

// Current-move registers, filled before Build step 3 (with `preg`, `qreg`, `penpos` and `ic`,
// the arc direction, of core).
#define CNC_NC_MOVE_REGISTERS(X)                                                              \
    X(int16_t, movekind, 0)          /* 0/1 code record, 2 straight move, 5 arc, 6 CAM record */ \
    X(std::string, motionword, {})   /* letter of the motion word ("G") */                     \
    X(int16_t, motionnumber, 0)      /* 0 rapid, 1 linear, 2/3 arcs, 41/42 kerf words */       \
    X(int16_t, codenumber, 0)        /* number of a code record */                             \
    X(int16_t, wordclass, 0)         /* 1 straight move, 2 arc or arc chord */                 \
    X(vector2, ncposition, {})       /* current NC position, absolute; the builders keep it */ \
    X(vector2, ncorigin, {})         /* program origin used in absolute mode */                \
    X(vector2, savedorigin, {})      /* origin kept across one rotated step 3 */               \
    X(int16_t, moveprocess, 0)       /* process of the current move, 0 a rapid */              \
    X(int16_t, lastmoveprocess, 0)   /* process of the last move written */                    \
    X(int16_t, lastmotionnumber, -99) /* G number of the last G word, -99 none */              \
    X(std::string, lastmotionword, {}) /* letter of the last word built */                     \
    X(int16_t, headmove, 0)          /* a HEAD UP or HEAD DOWN function was written */          \
    X(double, numreg, 0)             /* number operand of the NC number writer */              \
    X(float, radiuslimit, 999999.875f) /* RMAX in use, set at program start */

// Gates and frame inputs of the Build dispatcher.
#define CNC_NC_GATE_REGISTERS(X)                                                              \
    X(int16_t, ncoutputactive, 0)    /* an NC output is in progress */                         \
    X(int16_t, camoutputmode, 0)     /* an NC program is being written as a CAM file */        \
    X(int16_t, blocknumber, 0)       /* running block number */                                \
    X(int16_t, progno, 0)            /* program or subroutine number of the frame texts */     \
    X(int32_t, subrepeat, 0)         /* repeat count of a subroutine call */                   \
    X(int16_t, sublabel, 0)          /* label of an Allen Bradley loop */                      \
    X(int16_t, placementindex, 0)    /* placement of the nest subroutine output */             \
    X(float, placementangle, 0)      /* rotation of that placement, degrees */                 \
    X(int16_t, kerfremovalmode, 0)   /* the generator runs for kerf removal */                 \
    X(int16_t, gasaxecount, 0)       /* gas-axe cuts written so far */

// State of the NC output steps, the operation writer and the line writer.
#define CNC_NC_OUTPUT_REGISTERS(X)                                                            \
    X(std::string, ncoutputfile, {})  /* full name of the NC file */                           \
    X(int16_t, ncfileopen, 0)         /* the NC file is open */                                \
    X(std::string, ncfunction, {})    /* name of the NC function of output step 2 */           \
    X(int16_t, headersection, 0)      /* 0 no HEADER section, 1 one, 2 writing it */           \
    X(int16_t, burnyheader, 0)        /* BURNY controller on control type 0 */                 \
    X(int16_t, modalg90, 0)           /* modal codes in force */                               \
    X(int16_t, modalg91, 0)                                                                    \
    X(int16_t, modalg70, 0)                                                                    \
    X(int16_t, modalg71, 0)                                                                    \
    X(int16_t, modalg20, 0)                                                                    \
    X(int16_t, modalg21, 0)                                                                    \
    X(int16_t, kerfstate, 0)          /* kerf in force: -1 left, 0 off, 1 right */             \
    X(float, lastkerf, 0)             /* kerf value last written with a kerf function */       \
    X(int16_t, rapidmode, 0)          /* RAPID ON written, RAPID OFF not yet */                \
    X(int16_t, commentmode, 0)        /* between COMMENT ON and COMMENT OFF */                 \
    X(int16_t, oxybevelmode, 0)       /* an oxy bevel head is in use */                        \
    X(float, beveltilt, 0)            /* current and last written bevel tilt and rotation */   \
    X(float, lastbeveltilt, 0)                                                                 \
    X(float, currentbevelrotation, 0)                                                          \
    X(float, lastbevelrotation, 0)                                                             \
    X(int16_t, bevelforce, 0)         /* the builder writes the tilt word at the next move */  \
    X(float, bevelheld, 0)            /* the tilt value `bevelforce` asks for */               \
    X(int16_t, swordflag, 1)          /* S-word rule of control type 27 applies */             \
    X(std::string, bevelrotateword, "C") /* words of the bevel templates */                    \
    X(std::string, beveltiltword, "A")                                                         \
    X(int16_t, stationcount, 9)       /* stations of the code templates */                     \
    X(float, feedrate, 0)             /* current feed, mm/min */                               \
    X(float, basefeed, 0)             /* first feed of the job */                              \
    X(float, lastfeed, 0)             /* feed of the last F word written */                    \
    X(int16_t, holestate, 0)          /* 1 outside, 2 large hole, 3 small hole */              \
    X(int16_t, subprogramflag, 0)     /* control type 27: M98P9100 active */                   \
    X(std::string, heldkerfline, {})  /* KOIKE: kerf line waiting for the next move */         \
    X(float, currentz, 0)             /* control type 30: Z of the last line holding one */    \
    X(std::string, wordletters, {})   /* results of the code-word scanner */                   \
    X(int16_t, wordnumber, 0)                                                                  \
    X(int16_t, wordsecond, 0)                                                                  \
    X(int32_t, programnumber, 0)      /* last program number given */                          \
    X(int16_t, pnumdigits, 0)         /* digits the last program number placed */              \
    X(int16_t, foundprocess, 0)       /* process of the last process function */               \
    X(float, piecetime, 0)            /* piece-time answer of the run */                       \
    X(float, preheatdelay, 0)         /* control type 25: asked once per program */            \
    X(int16_t, preheatasked, 0)                                                                \
    X(int16_t, reloadedgroup, 0)      /* control type 33: tool group last reloaded */          \
    X(int16_t, lasttool, 0)                                                                    \
    X(int16_t, blocktype, 0)          /* Dynapath block type */                                \
    X(std::string, ncoutputtext, {})  /* control type 24: text of the NC list window */        \
    X(int16_t, nclistshown, 0)        /* control type 24: the NC list window was shown */       \
    X(int16_t, ncoutputcancelled, 0)  /* the program is dropped at close instead of kept */     \
    X(int16_t, reducedfeed, 0)        /* the hole feed reduction is in force */                \
    X(int16_t, drillgroupmode, 0)     /* 0 whole plate, -1 each part, n part groups */         \
    X(int16_t, drillgroupcount, 0)                                                             \
    X(std::string, alternatetextword, {}) /* alternate text maker's word in the control file name */

// State of the code templates: tools, piece time, variable entities.
#define CNC_NC_TEMPLATE_REGISTERS(X)                                                          \
    X(int16_t, piecetimeasked, 0)     /* the piece time was asked in this run */               \
    X(int16_t, variableentity, 0)     /* entity of the V variables, 0 none */                  \
    X(float, ventityvalue, 0)        /* stored V value; nothing in this system sets it */     \
    X(float, boredepth, 0)            /* depth of a BORE or COUNTER hole, 0 none */            \
    X(std::string, tooltext, {})      /* description of the last drill or tap tool */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_MOVE_REGISTERS(CNC_NC_DECLARE)
CNC_NC_GATE_REGISTERS(CNC_NC_DECLARE)
CNC_NC_OUTPUT_REGISTERS(CNC_NC_DECLARE)
CNC_NC_TEMPLATE_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE

// Word registers of the current block (the bevel values of a path and the program number fill
// them), the values of the current tool and the per-process counters.
struct ncwordrecord {
    float c = 0, q = 0, al = 0, ar = 0, hl = 0, hr = 0, kl = 0, kc = 0, kr = 0, s = 0, l = 0;
    int16_t tool = 0;
    int16_t cword = 0, rword = 0;
    float kerf = 0, thickness = 0, drilldiameter = 0, textsize = 0, textangle = 0, bevelangle = 0;
    vector2 neststart;
};
inline ncwordrecord ncwords;

struct toolrecord {
    std::array<float, 7> values{};  // tool values 1..6
    std::string description;
    int16_t station = 0;
};
inline toolrecord currenttool;
inline std::array<float, 51> drillgrouplast{};  // last part of each drill group
// Description of each tool number, written as the tool list ahead of the program.
constexpr int tooldescriptioncapacity = 100;
inline std::array<std::string, tooldescriptioncapacity + 1> tooldescriptions{};
// Counters of the LST variables 120 to 124.
inline std::array<float, 5> lstcounters{1, 10, 100, 100, 100};

// Test and tool seam: sees every step the Build dispatcher hands to a builder.
inline std::function<void(int16_t)> buildobserver;

// Machine heads and tools.

inline int16_t tocam = 0;              // the builder writes a CAM file instead of NC output

// Bevel heads of the machine as the NC output set-up and the control file give them.
inline int16_t bevelheads = 0;         // bevel heads on
inline std::string tiltletter = "A";   // "B" under the second controller option
inline std::string rotaryletter = "C"; // "R" for control type 41

// Drill tool list of the NC generation: the tools registered as the holes are written.
struct drilltoolrow {
    std::string tooltext;
    std::string labeltext;
    float diameter = 0;
    int16_t kind = 0;  // 0 drill, 1 tap
};
constexpr int drilltoolcapacity = 20;  // the largest tool limit
inline std::array<drilltoolrow, drilltoolcapacity + 1> drilltools{};  // rows 1..drilltoolcount
inline int16_t drilltoolcount = 0;

void resetncregisters();

}  // namespace cnc
