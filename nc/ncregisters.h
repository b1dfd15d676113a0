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

// Gates and frame inputs of the Build dispatcher.

// State of the NC output steps, the operation writer and the line writer.

// State and inputs of the dialect builders. The generator and the NC readers fill the inputs
// (tool, dwell, cycle and address values); the builders keep the rest between calls.

// State of the code templates: tools, piece time, variable entities.

inline int16_t movekind = 0;                    // 0/1 code record, 2 straight move, 5 arc, 6 CAM record
inline std::string motionword = {};             // letter of the motion word ("G")
inline int16_t motionnumber = 0;                // 0 rapid, 1 linear, 2/3 arcs, 41/42 kerf words
inline int16_t codenumber = 0;                  // number of a code record
inline int16_t wordclass = 0;                   // 1 straight move, 2 arc or arc chord
inline vector2 ncposition = {};                 // current NC position, absolute; the builders keep it
inline vector2 ncorigin = {};                   // program origin used in absolute mode
inline vector2 savedorigin = {};                // origin kept across one rotated step 3
inline int16_t moveprocess = 0;                 // process of the current move, 0 a rapid
inline int16_t lastmoveprocess = 0;             // process of the last move written
inline int16_t lastmotionnumber = -99;          // G number of the last G word, -99 none
inline std::string lastmotionword = {};         // letter of the last word built
inline int16_t headmove = 0;                    // a HEAD UP or HEAD DOWN function was written
inline double numreg = 0;                       // number operand of the NC number writer
inline float radiuslimit = 999999.875f;         // RMAX in use, set at program start
inline int16_t ncoutputactive = 0;              // an NC output is in progress
inline int16_t camoutputmode = 0;               // an NC program is being written as a CAM file
inline int16_t blocknumber = 0;                 // running block number
inline int16_t progno = 0;                      // program or subroutine number of the frame texts
inline int32_t subrepeat = 0;                   // repeat count of a subroutine call
inline int16_t sublabel = 0;                    // label of an Allen Bradley loop
inline int16_t placementindex = 0;              // placement of the nest subroutine output
inline float placementangle = 0;                // rotation of that placement, degrees
inline int16_t kerfremovalmode = 0;             // the generator runs for kerf removal
inline int16_t gasaxecount = 0;                 // gas-axe cuts written so far
inline std::string ncoutputfile = {};           // full name of the NC file
inline int16_t ncfileopen = 0;                  // the NC file is open
inline std::string ncfunction = {};             // name of the NC function of output step 2
inline int16_t headersection = 0;               // 0 no HEADER section, 1 one, 2 writing it
inline int16_t burnyheader = 0;                 // BURNY controller on control type 0
inline int16_t modalg90 = 0;                    // modal codes in force
inline int16_t modalg91 = 0;
inline int16_t modalg70 = 0;
inline int16_t modalg71 = 0;
inline int16_t modalg20 = 0;
inline int16_t modalg21 = 0;
inline int16_t kerfstate = 0;                   // kerf in force: -1 left, 0 off, 1 right
inline float lastkerf = 0;                      // kerf value last written with a kerf function
inline int16_t rapidmode = 0;                   // RAPID ON written, RAPID OFF not yet
inline int16_t commentmode = 0;                 // between COMMENT ON and COMMENT OFF
inline int16_t oxybevelmode = 0;                // an oxy bevel head is in use
inline float beveltilt = 0;                     // current and last written bevel tilt and rotation
inline float lastbeveltilt = 0;
inline float currentbevelrotation = 0;
inline float lastbevelrotation = 0;
inline int16_t bevelforce = 0;                  // the builder writes the tilt word at the next move
inline float bevelheld = 0;                     // the tilt value `bevelforce` asks for
inline int16_t swordflag = 1;                   // S-word rule of control type 27 applies
inline std::string bevelrotateword = "C";       // words of the bevel templates
inline std::string beveltiltword = "A";
inline int16_t stationcount = 9;                // stations of the code templates
inline float feedrate = 0;                      // current feed, mm/min
inline float basefeed = 0;                      // first feed of the job
inline float lastfeed = 0;                      // feed of the last F word written
inline int16_t holestate = 0;                   // 1 outside, 2 large hole, 3 small hole
inline int16_t subprogramflag = 0;              // control type 27: M98P9100 active
inline std::string heldkerfline = {};           // KOIKE: kerf line waiting for the next move
inline float currentz = 0;                      // control type 30: Z of the last line holding one
inline std::string wordletters = {};            // results of the code-word scanner
inline int16_t wordnumber = 0;
inline int16_t wordsecond = 0;
inline int32_t programnumber = 0;               // last program number given
inline int16_t pnumdigits = 0;                  // digits the last program number placed
inline int16_t foundprocess = 0;                // process of the last process function
inline float piecetime = 0;                     // piece-time answer of the run
inline float preheatdelay = 0;                  // control type 25: asked once per program
inline int16_t preheatasked = 0;
inline int16_t reloadedgroup = 0;               // control type 33: tool group last reloaded
inline int16_t lasttool = 0;
inline int16_t blocktype = 0;                   // Dynapath block type
inline std::string ncoutputtext = {};           // control type 24: text of the NC list window
inline int16_t nclistshown = 0;                 // control type 24: the NC list window was shown
inline int16_t ncoutputcancelled = 0;           // the program is dropped at close instead of kept
inline int16_t reducedfeed = 0;                 // the hole feed reduction is in force
inline int16_t drillgroupmode = 0;              // 0 whole plate, -1 each part, n part groups
inline int16_t drillgroupcount = 0;
inline std::string alternatetextword = {};      // alternate text maker's word in the control file name
inline int16_t toolnumber = 0;                  // T number of the current tool
inline int16_t tooloffset = 0;                  // its offset number D
inline float dwelltime = 0;                     // dwell of a G4, seconds
inline int16_t lasthvalue = 0;                  // H value last read from a translated program
inline float g88parameter = 0;                  // parameter of a G88 cycle (control type 9)
inline int32_t pwordvalue = 0;                  // value of a P word (control type 7)
inline int16_t rotaryaxis = 0;                  // the pipe is turned by a rotary axis
inline float pipestep = 0;                      // length of one straight step of a rotary arc, mm
inline int16_t bevelnegate = 0;                 // the tilt value is written negated
inline int16_t autobevel = 0;                   // 1 after BEVEL AUTO ON, 2 after BEVEL FIXED
inline int16_t scalingrewrite = 0;              // the scaling tool re-writes a program through ESSI
inline float feedfactor = 0;                    // feed override percentage of ESSI code 140
inline float lastfeedfactor = 0;
inline float essicodevalue = 0;                 // value read with ESSI code 41
inline int16_t sregister = 0;                   // S value of a feed table row or of a read program
inline float qregister = 0;                     // Q value read by a word-address reader
inline float tregister = 0;                     // T value read by a word-address reader
inline float zdepth = 0;                        // depth of the current pass (control type 30)
inline int16_t flushblock = 0;                  // control type 2: step 3 only writes the pending block
inline float abregistera = 0;                   // address values kept by the Allen Bradley reader
inline float abregisterb = 0;
inline float abregisterc = 0;
inline float abregisterv = 0;
inline float abregisterw = 0;
inline int16_t abregisterq = 0;
inline int16_t abregisterr = 0;
inline int16_t abregisters = 0;
inline int16_t abregistert = 0;
inline int16_t cmpstate = 0;                    // a CM program being translated carried a P word
inline int16_t prevmotion = -1;                 // motion number at the end of the previous call
inline float zerostep = 0;                      // arc end displacements below it are a full circle
inline int16_t rotarywritten = 0;               // an absolute rotary angle has been written
inline float lastrotary = 0;                    // the last absolute rotary angle written, degrees
inline double decimalscale = 10;                // 10 to the power of the decimals
inline double remainderx = 0;                   // exact minus written position of incremental words
inline double remaindery = 0;
inline float knifeheading = 0;                  // foam knife heading, radians
inline int16_t knifeset = 0;
inline float lastzdepth = 0;                    // control type 30: last depth and speed written
inline int16_t lastspindle = 0;
inline int16_t bothaxes = 0;                    // setup flag: X and Y written even when zero
inline std::string wordblock = {};              // the word-address block being assembled
inline int16_t piecetimeasked = 0;              // the piece time was asked in this run
inline int16_t variableentity = 0;              // entity of the V variables, 0 none
inline float ventityvalue = 0;                  // stored V value; nothing in this system sets it
inline float boredepth = 0;                     // depth of a BORE or COUNTER hole, 0 none
inline std::string tooltext = {};               // description of the last drill or tap tool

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

inline int16_t lastprocess = 0;                 // process of the last path written
inline int16_t linkedpath = 0;                  // the current path's linked path, or the path itself
inline int16_t prepiercemode = 0;               // 0 off, 1 normal pass after a pierce pass, 2 pierce only
inline int16_t passflag = 0;                    // a pre-pierce pass was chosen
inline int16_t filmcutoption = 0;               // 0 none, 1 offered or refused, 2 chosen
inline int16_t cutshortstate = 0;               // 0 normal, 1 next rapid cut, 2 gap below the contour gap
inline int16_t rapidcount = 0;                  // counters of the summary
inline int16_t headupcount = 0;
inline int16_t addedrapidcount = 0;
inline int16_t oncount = 0;                     // process ON and EDGE functions written
inline int16_t edgecount = 0;
inline int16_t startpointset = 0;               // the program's start point is fixed
inline vector2 programstart = {};               // start point of the program ("Program origin")
inline int16_t startrapid = 0;                  // the program begins with a rapid from the start point
inline vector2 endpoint = {};                   // end point kept for the end rapid of kerf removal
inline int16_t viacapacity = 20;                // via points of a routed rapid
inline int16_t viacount = 0;
inline int16_t rapidcheckstate = 0;             // 0 plain rapid, 1 via points, 2 head lift
inline float clearancemargin = 0;               // kept from a cut contour's box by a routed rapid
inline int16_t requestedkerf = 0;               // kerf side last requested for a path
inline int16_t processonnow = 0;                // process switched on by the path, 0 off
inline int16_t lastonprocess = 0;               // process of the last ON
inline int16_t clampflag = 0;                   // control type 8: the clamp is on
inline int16_t generatedflag = 0;               // the last run wrote a complete program
inline int16_t sortedoutput = 0;                // paths are written per sequence process
inline int16_t sequenceprocess = 0;             // process of the sequence entry being written
inline int16_t lastpartwritten = 0;             // part of the last AFTER PART
inline float workingdepth = 0;                  // control type 30: depth of the pass being written
inline int16_t tappingflag = 0;                 // the path is written again as a tapping pass
inline int16_t chainstart = 0;                  // first entity of the chain being written
inline int16_t lastentity = 0;                  // entity written last in this chain
inline int16_t firstchain = 0;                  // the first chain of the path is being started
inline int16_t keepprocess = 0;                 // 1 or 2: the next path joins, the process stays on
inline int16_t feedreduced = 0;                 // the small-hole feed is in force
inline int16_t breakmarked = 0;                 // corners of the chain are marked for slowdown
inline int16_t bevelon = 0;                     // bevel cutting on for the machine
inline int16_t bevelauto = 0;                   // 0 off, 1 BEVEL AUTO ON, 2 BEVEL FIXED
inline int16_t heightcontrol = 0;               // HEIGHT ON in force
inline int16_t rotateon = 0;                    // BEVEL ROTATE ON in force
inline int16_t bevelactive = 0;                 // BEVEL ON, CHANGE or a burner set-up in force
inline int16_t alignnext = 0;
inline int16_t alignlast = 0;
inline int16_t bevelstarted = 0;
inline int16_t oxybevel = 0;                    // the bevel process chosen is an oxy bevel
inline float maxtilt = 0.785398f;               // largest tilt of the bevel head, radians
inline int16_t lasttorchcount = 0;              // values of the last TORCH SPACING
inline float lasttorchspacing = 0;
inline int16_t lastprocessout = 0;              // process of the last path written without failure
inline int16_t firstnestpath = 0;               // the reference point of the first path was taken
inline float gaplength = 0;                     // gap from the NC position to the entity start
inline int16_t feedoverride = 0;                // an entity's own feed with a percentage is in force
inline float savedfeed = 0;                     // the feed to return to after it
inline float ncheight = 0;                      // control type 30: Z of the head
inline float cutheight = 0;
inline float heightwritten = 0;
inline float extradepth = 0.4f;                 // control type 30: depth cut below the plate
inline std::string ncfolder = {};               // folder of the last NC file
inline std::string batchncfile = {};            // unattended output named by the batch: written there as it stands
inline int16_t deleteentries = 0;               // deletepaths also erases entries and exits
inline int16_t startoption = 0;                 // plotting program: programs begin with a start rapid
inline int16_t translationmode = 0;             // 1 or 2 while an NC program is translated
inline int16_t usesequence = 0;                 // the Sort option of the file types dialog
inline int16_t ncgeneratorfailed = 0;           // a step of the run failed: the new program is dropped
inline int16_t sheetnumber = 0;                 // plate being output and plates of the nest
inline int16_t sheetcount = 0;
inline int16_t ncinworkfolder = 0;              // NC files go to the working folder
inline int16_t batchoutput = 0;                 // no person at hand: the file name is taken as proposed, questions take their default
inline int16_t checkpartpaths = 0;              // the CAD program writes a part program: its cutting paths are checked first

// Text angle and bevel edges of the generic builder.

inline int16_t textangleentity = 0;             // text entity whose angle word was written, 0 none
inline int16_t edgeopen = 0;                    // the line just written opened or continued a bevel edge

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

inline float secondbevelangle = 0;              // second bevel value: second angle or start rotation
inline float beveloffset = 0;                   // offsets of the bevel definition
inline float secondbeveloffset = 0;
inline float firstdeftilt = 0;                  // the pair of tilts of the bevel definition
inline float seconddeftilt = 0;
inline int16_t firstbevelside = 0;              // each side of an oxy bevel has a tilt
inline int16_t secondbevelside = 0;
inline int16_t beveltype = 0;                   // type number of the bevel definition
inline float bevelfeed = 0;                     // feed of the bevel definition
inline int16_t bevelpass = 0;                   // variable bevel pass: 1 bottom, 4 land, 2 top, 0 none
inline int16_t bevelkerfside = 0;               // kerf side of the bevel head
inline float setupG = 0;                        // joint gap and option held with setupheld
inline int16_t setupimpopt = 0;
inline int16_t transitioning = 0;               // a stepped bevel transition is being written
inline int16_t bevelpath = 0;                   // path whose bevel commands were written last
inline int16_t negativetilt = 0;                // that path's tilt went negative
inline int16_t chainweldprepmode = 0;           // WELDPREP mode at the start of the chain being written
inline std::array<float, 4> setupheld{};     // weld-joint z3, z2, a3, a1 held for BEVEL SETUP
inline std::array<float, 4> setupwritten{};  // the values of the last BEVEL SETUP written

// State of the LST writer's technology head.

inline std::string lstheadtext = {};            // head lines waiting for the NC file's temporary file
inline std::string lstplaceholder = {};         // last placeholder whose number is no number

void resetgeneratorregisters();

// Corners, point processes and text marking of the generator.

inline int16_t precornerwritten = 0;            // a PRE CORNER (or a row's before text) is in force
inline float cornerfeedfactor = 0;              // feed factor of the corner stages; the entity's own percentage while a move is written
inline float cornerangleresult = 3.1415927f;    // corner angle at the start of the current entity, degrees
inline int16_t startslowdown = 0;               // control type 29: the next move gets a slow start stretch
inline int16_t currentdrilltool = 0;            // row of the drill tool list of the hole being written
inline int16_t tapkind = 0;                     // kind of the tool being registered: 0 drill, 1 tap
inline int16_t drillreload = 0;                 // the drill station was full: the machine stopped for a reload
inline int16_t textheadset = 0;                 // the angle block of the text forms is written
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

inline int16_t holeinforce = 0;                 // hole class function in force: 0 after a corner function
inline float g110angle = 0;                     // control type 27: corner angle into the next entity, degrees
inline float punchdiameter = 0;                 // diameter of the hole being punched (control type 24)

// Feeds an entity asks for while its move is written: the router's spindle speed and the
// speed percentage of the ESSI bevel dialect.

inline float spindlespeed = 0;                  // control type 30: spindle speed of the entity
inline float feedpercent = 0;                   // speed percentage of the current entity
inline float percentwritten = 0;                // the percentage last written
inline int16_t percentflag = 0;                 // a reduced percentage is in force

// Whole-number feed of the code templates of control type 35: the feed table's value for
// contours above the large-hole limit, taken before a cutoff or gas-axe output.

inline int16_t templatefeed = 0;                // feed-table column 9 as a whole number

void resetncregisters();

}  // namespace cnc
