#pragma once
// Registers of NC program generation. Each list below is the one source of the registers'
// declarations and start values: the header declares them from it and `resetncregisters`
// assigns the same values back.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/angles.h"
#include "nc/processtable.h"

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

// State and inputs of the dialect builders. The generator and the NC readers fill the inputs
// (tool, dwell, cycle and address values); the builders keep the rest between calls.
#define CNC_NC_BUILDER_REGISTERS(X)                                                           \
    X(int16_t, toolnumber, 0)        /* T number of the current tool */                        \
    X(int16_t, tooloffset, 0)        /* its offset number D */                                 \
    X(float, dwelltime, 0)           /* dwell of a G4, seconds */                              \
    X(int16_t, lasthvalue, 0)        /* H value last read from a translated program */         \
    X(float, g88parameter, 0)        /* parameter of a G88 cycle (control type 9) */           \
    X(int32_t, pwordvalue, 0)        /* value of a P word (control type 7) */                  \
    X(int16_t, rotaryaxis, 0)        /* the pipe is turned by a rotary axis */                 \
    X(float, pipestep, 0)            /* length of one straight step of a rotary arc, mm */     \
    X(int16_t, bevelnegate, 0)       /* the tilt value is written negated */                   \
    X(int16_t, autobevel, 0)         /* 1 after BEVEL AUTO ON, 2 after BEVEL FIXED */          \
    X(int16_t, scalingrewrite, 0)    /* the scaling tool re-writes a program through ESSI */   \
    X(float, feedfactor, 0)          /* feed override percentage of ESSI code 140 */           \
    X(float, lastfeedfactor, 0)                                                                \
    X(float, essicodevalue, 0)       /* value read with ESSI code 41 */                        \
    X(int16_t, sregister, 0)         /* S value of a feed table row or of a read program */    \
    X(float, qregister, 0)           /* Q value read by a word-address reader */               \
    X(float, tregister, 0)           /* T value read by a word-address reader */               \
    X(float, zdepth, 0)              /* depth of the current pass (control type 30) */         \
    X(int16_t, flushblock, 0)        /* control type 2: step 3 only writes the pending block */ \
    X(float, abregistera, 0)         /* address values kept by the Allen Bradley reader */      \
    X(float, abregisterb, 0)                                                                   \
    X(float, abregisterc, 0)                                                                   \
    X(float, abregisterv, 0)                                                                   \
    X(float, abregisterw, 0)                                                                   \
    X(int16_t, abregisterq, 0)                                                                 \
    X(int16_t, abregisterr, 0)                                                                 \
    X(int16_t, abregisters, 0)                                                                 \
    X(int16_t, abregistert, 0)                                                                 \
    X(int16_t, cmpstate, 0)          /* a CM program being translated carried a P word */      \
    X(int16_t, prevmotion, -1)       /* motion number at the end of the previous call */       \
    X(float, zerostep, 0)            /* arc end displacements below it are a full circle */    \
    X(int16_t, rotarywritten, 0)     /* an absolute rotary angle has been written */           \
    X(float, lastrotary, 0)          /* the last absolute rotary angle written, degrees */     \
    X(double, decimalscale, 10)      /* 10 to the power of the decimals */                     \
    X(double, remainderx, 0)         /* exact minus written position of incremental words */   \
    X(double, remaindery, 0)                                                                   \
    X(float, knifeheading, 0)        /* foam knife heading, radians */                         \
    X(int16_t, knifeset, 0)                                                                    \
    X(float, lastzdepth, 0)          /* control type 30: last depth and speed written */       \
    X(int16_t, lastspindle, 0)                                                                 \
    X(int16_t, bothaxes, 0)          /* setup flag: X and Y written even when zero */          \
    X(std::string, wordblock, {})    /* the word-address block being assembled */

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
CNC_NC_BUILDER_REGISTERS(CNC_NC_DECLARE)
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

// ---------------------------------------------------------------- NC generator
// State of one generator run: the driver, process switching, rapids and the per-path output.
#define CNC_NC_GENERATOR_REGISTERS(X)                                                         \
    X(int16_t, lastprocess, 0)        /* process of the last path written */                   \
    X(int16_t, linkedpath, 0)         /* the current path's linked path, or the path itself */ \
    X(int16_t, prepiercemode, 0)      /* 0 off, 1 normal pass after a pierce pass, 2 pierce only */ \
    X(int16_t, passflag, 0)           /* a pre-pierce pass was chosen */                       \
    X(int16_t, filmcutoption, 0)      /* 0 none, 1 offered or refused, 2 chosen */             \
    X(int16_t, cutshortstate, 0)      /* 0 normal, 1 next rapid cut, 2 gap below the contour gap */ \
    X(int16_t, rapidcount, 0)         /* counters of the summary */                            \
    X(int16_t, headupcount, 0)                                                                 \
    X(int16_t, addedrapidcount, 0)                                                             \
    X(int16_t, oncount, 0)            /* process ON and EDGE functions written */              \
    X(int16_t, edgecount, 0)                                                                   \
    X(int16_t, startpointset, 0)      /* the program's start point is fixed */                 \
    X(vector2, programstart, {})      /* start point of the program ("Program origin") */      \
    X(int16_t, startrapid, 0)         /* the program begins with a rapid from the start point */ \
    X(vector2, endpoint, {})          /* end point kept for the end rapid of kerf removal */   \
    X(int16_t, viacapacity, 20)       /* via points of a routed rapid */                       \
    X(int16_t, viacount, 0)                                                                    \
    X(int16_t, rapidcheckstate, 0)    /* 0 plain rapid, 1 via points, 2 head lift */           \
    X(float, clearancemargin, 0)      /* kept from a cut contour's box by a routed rapid */    \
    X(int16_t, requestedkerf, 0)      /* kerf side last requested for a path */                \
    X(int16_t, processonnow, 0)       /* process switched on by the path, 0 off */             \
    X(int16_t, lastonprocess, 0)      /* process of the last ON */                             \
    X(int16_t, clampflag, 0)          /* control type 8: the clamp is on */                    \
    X(int16_t, generatedflag, 0)      /* the last run wrote a complete program */              \
    X(int16_t, sortedoutput, 0)       /* paths are written per sequence process */             \
    X(int16_t, sequenceprocess, 0)    /* process of the sequence entry being written */        \
    X(int16_t, lastpartwritten, 0)    /* part of the last AFTER PART */                        \
    X(float, workingdepth, 0)         /* control type 30: depth of the pass being written */   \
    X(int16_t, tappingflag, 0)        /* the path is written again as a tapping pass */        \
    X(int16_t, chainstart, 0)         /* first entity of the chain being written */            \
    X(int16_t, lastentity, 0)         /* entity written last in this chain */                  \
    X(int16_t, firstchain, 0)         /* the first chain of the path is being started */       \
    X(int16_t, keepprocess, 0)        /* 1 or 2: the next path joins, the process stays on */  \
    X(int16_t, feedreduced, 0)        /* the small-hole feed is in force */                    \
    X(int16_t, breakmarked, 0)        /* corners of the chain are marked for slowdown */       \
    X(int16_t, bevelon, 0)            /* bevel cutting on for the machine */                   \
    X(int16_t, bevelauto, 0)          /* 0 off, 1 BEVEL AUTO ON, 2 BEVEL FIXED */              \
    X(int16_t, heightcontrol, 0)      /* HEIGHT ON in force */                                 \
    X(int16_t, rotateon, 0)           /* BEVEL ROTATE ON in force */                           \
    X(int16_t, bevelactive, 0)        /* BEVEL ON, CHANGE or a burner set-up in force */       \
    X(int16_t, alignnext, 0)                                                                   \
    X(int16_t, alignlast, 0)                                                                   \
    X(int16_t, bevelstarted, 0)                                                                \
    X(int16_t, oxybevel, 0)           /* the bevel process chosen is an oxy bevel */           \
    X(float, maxtilt, 0.785398f)      /* largest tilt of the bevel head, radians */            \
    X(int16_t, lasttorchcount, 0)     /* values of the last TORCH SPACING */                   \
    X(float, lasttorchspacing, 0)                                                              \
    X(int16_t, lastprocessout, 0)     /* process of the last path written without failure */  \
    X(int16_t, firstnestpath, 0)      /* the reference point of the first path was taken */    \
    X(float, gaplength, 0)            /* gap from the NC position to the entity start */       \
    X(int16_t, feedoverride, 0)       /* an entity's own feed with a percentage is in force */ \
    X(float, savedfeed, 0)            /* the feed to return to after it */                     \
    X(float, ncheight, 0)             /* control type 30: Z of the head */                     \
    X(float, cutheight, 0)                                                                     \
    X(float, heightwritten, 0)                                                                 \
    X(float, extradepth, 0.4f)        /* control type 30: depth cut below the plate */         \
    X(std::string, ncfolder, {})      /* folder of the last NC file */                         \
    X(std::string, batchncfile, {})   /* unattended output named by the batch: written there as it stands */ \
    X(int16_t, deleteentries, 0)      /* deletepaths also erases entries and exits */          \
    X(int16_t, startoption, 0)        /* plotting program: programs begin with a start rapid */ \
    X(int16_t, translationmode, 0)    /* 1 or 2 while an NC program is translated */           \
    X(int16_t, usesequence, 0)        /* the Sort option of the file types dialog */           \
    X(int16_t, ncgeneratorfailed, 0)  /* a step of the run failed: the new program is dropped */ \
    X(int16_t, sheetnumber, 0)        /* plate being output and plates of the nest */          \
    X(int16_t, sheetcount, 0)                                                                  \
    X(int16_t, ncinworkfolder, 0)     /* NC files go to the working folder */                  \
    X(int16_t, batchoutput, 0)        /* no person at hand: the file name is taken as proposed, questions take their default */ \
    X(int16_t, checkpartpaths, 0)     /* the CAD program writes a part program: its cutting paths are checked first */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_GENERATOR_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE

// Text angle and bevel edges of the generic builder.
#define CNC_NC_TEXTEDGE_REGISTERS(X)                                                          \
    X(int16_t, textangleentity, 0)    /* text entity whose angle word was written, 0 none */   \
    X(int16_t, edgeopen, 0)           /* the line just written opened or continued a bevel edge */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_TEXTEDGE_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE

// Entities of each path in number order, built once per run: index p holds path p's members.
inline std::vector<std::vector<int16_t>> pathentities;

constexpr int viapointcapacity = 20;
inline std::array<float, viapointcapacity + 1> viax{};  // via points 1..viacount
inline std::array<float, viapointcapacity + 1> viay{};

// The per-path output's names for registers the NC output keeps.
inline float& curfeed = feedrate;
inline float& processfeed = basefeed;
inline float& feedwritten = lastfeed;
inline int16_t& holecode = holestate;
inline float& tiltangle = beveltilt;
inline float& lasttilt = lastbeveltilt;
inline float& rotangle = currentbevelrotation;
inline float& lastrot = lastbevelrotation;
inline int16_t& curprocess = currentprocess;

// ---------------------------------------------------------------- bevel values and head commands
// The bevel values of the path being written and the state of the bevel head writers.
#define CNC_NC_BEVEL_REGISTERS(X)                                                             \
    X(float, secondbevelangle, 0)     /* second bevel value: second angle or start rotation */ \
    X(float, beveloffset, 0)          /* offsets of the bevel definition */                    \
    X(float, secondbeveloffset, 0)                                                             \
    X(float, firstdeftilt, 0)         /* the pair of tilts of the bevel definition */          \
    X(float, seconddeftilt, 0)                                                                 \
    X(int16_t, firstbevelside, 0)     /* each side of an oxy bevel has a tilt */               \
    X(int16_t, secondbevelside, 0)                                                             \
    X(int16_t, beveltype, 0)          /* type number of the bevel definition */                \
    X(float, bevelfeed, 0)            /* feed of the bevel definition */                       \
    X(int16_t, bevelpass, 0)          /* variable bevel pass: 1 bottom, 4 land, 2 top, 0 none */ \
    X(int16_t, bevelkerfside, 0)      /* kerf side of the bevel head */                        \
    X(float, setupG, 0)               /* joint gap and option held with setupheld */           \
    X(int16_t, setupimpopt, 0)                                                                 \
    X(int16_t, transitioning, 0)      /* a stepped bevel transition is being written */        \
    X(int16_t, bevelpath, 0)          /* path whose bevel commands were written last */        \
    X(int16_t, negativetilt, 0)       /* that path's tilt went negative */                     \
    X(int16_t, chainweldprepmode, 0)  /* WELDPREP mode at the start of the chain being written */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_BEVEL_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE
inline std::array<float, 4> setupheld{};     // weld-joint z3, z2, a3, a1 held for BEVEL SETUP
inline std::array<float, 4> setupwritten{};  // the values of the last BEVEL SETUP written

// State of the LST writer's technology head.
#define CNC_NC_LST_REGISTERS(X)                                                               \
    X(std::string, lstheadtext, {})   /* head lines waiting for the NC file's temporary file */ \
    X(std::string, lstplaceholder, {}) /* last placeholder whose number is no number */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_LST_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE

void resetgeneratorregisters();

// Corners, point processes and text marking of the generator.
#define CNC_NC_POINTCORNER_REGISTERS(X)                                                       \
    X(int16_t, precornerwritten, 0)   /* a PRE CORNER (or a row's before text) is in force */  \
    X(float, cornerfeedfactor, 0)     /* feed factor of the corner stages; the entity's own percentage while a move is written */ \
    X(float, cornerangleresult, 3.1415927f) /* corner angle at the start of the current entity, degrees */ \
    X(int16_t, startslowdown, 0)      /* control type 29: the next move gets a slow start stretch */ \
    X(int16_t, currentdrilltool, 0)   /* row of the drill tool list of the hole being written */ \
    X(int16_t, tapkind, 0)            /* kind of the tool being registered: 0 drill, 1 tap */  \
    X(int16_t, drillreload, 0)        /* the drill station was full: the machine stopped for a reload */ \
    X(int16_t, textheadset, 0)        /* the angle block of the text forms is written */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_POINTCORNER_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE
// The corner flag is the chain's "corners marked" register: set by markcorners, then loaded
// with the current entity's mark while a move is written.
inline int16_t& cornerflag = breakmarked;
// A text block of the process has been written (cleared when a block starts).
inline processcolumn16 processtextwritten{};
// X distance of each process's head from the reference head (control type 8).
inline auto& processxoffset = processdialectvalue;


// Set by chainprocessentities when it gathered nothing.
inline int16_t gatherednothing = 0;

// Per-move hole class, corner code choice and punch size of the generator.
#define CNC_NC_MOVECLASS_REGISTERS(X)                                                         \
    X(int16_t, holeinforce, 0)        /* hole class function in force: 0 after a corner function */ \
    X(float, g110angle, 0)            /* control type 27: corner angle into the next entity, degrees */ \
    X(float, punchdiameter, 0)        /* diameter of the hole being punched (control type 24) */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_MOVECLASS_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE

// Feeds an entity asks for while its move is written: the router's spindle speed and the
// speed percentage of the ESSI bevel dialect.
#define CNC_NC_MOVEFEED_REGISTERS(X)                                                          \
    X(float, spindlespeed, 0)         /* control type 30: spindle speed of the entity */       \
    X(float, feedpercent, 0)          /* speed percentage of the current entity */             \
    X(float, percentwritten, 0)       /* the percentage last written */                        \
    X(int16_t, percentflag, 0)        /* a reduced percentage is in force */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_MOVEFEED_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE

// Whole-number feed of the code templates of control type 35: the feed table's value for
// contours above the large-hole limit, taken before a cutoff or gas-axe output.
#define CNC_NC_WHOLEFEED_REGISTERS(X)                                                         \
    X(int16_t, templatefeed, 0)       /* feed-table column 9 as a whole number */

#define CNC_NC_DECLARE(type, name, start) inline type name = start;
CNC_NC_WHOLEFEED_REGISTERS(CNC_NC_DECLARE)
#undef CNC_NC_DECLARE

void resetncregisters();

}  // namespace cnc
