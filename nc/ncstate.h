#pragma once
// NC program generation: the registers of the subsystem, each with its start value.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <unordered_map>

#include "core/angles.h"
#include "core/callback.h"
#include "core/table.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "nc/readhandover.h"

namespace cnc {

// A point the cut under way has reached: where exactly, and where its words put it.
struct ncwrittenpoint {
    double x = 0, y = 0, writtenx = 0, writteny = 0;
    bool operator==(const ncwrittenpoint&) const = default;
};

struct ncstate {
    int16_t movekind = 0;                    // 0/1 code record, 2 straight move, 5 arc, 6 CAM record
    std::string motionword = {};             // letter of the motion word ("G")
    int16_t motionnumber = 0;                // 0 rapid, 1 linear, 2/3 arcs, 41/42 kerf words
    int16_t codenumber = 0;                  // number of a code record
    int16_t wordclass = 0;                   // 1 straight move, 2 arc or arc chord
    vector2 ncposition = {};                 // current NC position, absolute; the builders keep it
    vector2 ncorigin = {};                   // program origin used in absolute mode
    vector2 savedorigin = {};                // origin kept across one rotated step 3
    int16_t moveprocess = 0;                 // process of the current move, 0 a rapid
    int16_t lastmoveprocess = 0;             // process of the last move written
    int16_t lastmotionnumber = -99;          // G number of the last G word, -99 none
    std::string lastmotionword = {};         // letter of the last word built
    int16_t headmove = 0;                    // a HEAD UP or HEAD DOWN function was written
    double numreg = 0;                       // number operand of the NC number writer
    float radiuslimit = 999999.875f;         // RMAX in use, set at program start
    int16_t ncoutputactive = 0;              // an NC output is in progress
    int16_t camoutputmode = 0;               // an NC program is being written as a CAM file
    int16_t blocknumber = 0;                 // running block number
    int16_t progno = 0;                      // program or subroutine number of the frame texts
    int32_t subrepeat = 0;                   // repeat count of a subroutine call
    int16_t sublabel = 0;                    // label of an Allen Bradley loop
    int16_t placementindex = 0;              // placement of the nest subroutine output
    float placementangle = 0;                // rotation of that placement, degrees
    int16_t kerfremovalmode = 0;             // the generator runs for kerf removal
    int16_t gasaxecount = 0;                 // gas-axe cuts written so far
    std::string ncoutputfile = {};           // full name of the NC file
    int16_t ncfileopen = 0;                  // the NC file is open
    std::string ncfunction = {};             // name of the NC function of output step 2
    int16_t headersection = 0;               // 0 no HEADER section, 1 one, 2 writing it
    int16_t burnyheader = 0;                 // BURNY controller on control type 0
    int16_t modalg90 = 0;                    // modal codes in force
    int16_t modalg91 = 0;
    int16_t relativeframe = 0;               // a part subprogram opened by G91 is being written: its words are increments
    int16_t modalg70 = 0;
    int16_t modalg71 = 0;
    int16_t modalg20 = 0;
    int16_t modalg21 = 0;
    int16_t kerfstate = 0;                   // kerf in force: -1 left, 0 off, 1 right
    float lastkerf = 0;                      // kerf value last written with a kerf function
    int16_t rapidmode = 0;                   // RAPID ON written, RAPID OFF not yet
    int16_t commentmode = 0;                 // between COMMENT ON and COMMENT OFF
    int16_t oxybevelmode = 0;                // an oxy bevel head is in use
    // also called tiltangle
    float beveltilt = 0;                     // current and last written bevel tilt and rotation
    // also called lasttilt
    float lastbeveltilt = 0;
    // also called rotangle
    float currentbevelrotation = 0;
    // also called lastrot
    float lastbevelrotation = 0;
    int16_t bevelforce = 0;                  // the builder writes the tilt word at the next move
    float bevelheld = 0;                     // the tilt value `bevelforce` asks for
    int16_t swordflag = 1;                   // S-word rule of control type 27 applies
    // Letters of the head's rotation and tilt words, as the builder writes them and the
    // interpreters read them.
    std::string bevelrotateword = "C";
    std::string beveltiltword = "A";
    int16_t stationcount = 9;                // stations of the code templates
    // also called curfeed
    float feedrate = 0;                      // current feed, mm/min
    // also called processfeed
    float basefeed = 0;                      // first feed of the job
    // also called feedwritten
    float lastfeed = 0;                      // feed of the last F word written
    // also called holecode
    int16_t holestate = 0;                   // 1 outside, 2 large hole, 3 small hole
    int16_t subprogramflag = 0;              // control type 27: M98P9100 active
    std::string heldkerfline = {};           // KOIKE: kerf line waiting for the next move
    float currentz = 0;                      // control type 30: Z of the last line holding one
    std::string wordletters = {};            // results of the code-word scanner
    int16_t wordnumber = 0;
    int16_t wordsecond = 0;
    int32_t programnumber = 0;               // last program number given
    int16_t pnumdigits = 0;                  // digits the last program number placed
    int16_t foundprocess = 0;                // process of the last process function
    float piecetime = 0;                     // piece-time answer of the run
    float preheatdelay = 0;                  // control type 25: asked once per program
    int16_t preheatasked = 0;
    int16_t reloadedgroup = 0;               // control type 33: tool group last reloaded
    int16_t lasttool = 0;
    int16_t blocktype = 0;                   // Dynapath block type
    std::string ncoutputtext = {};           // control type 24: text of the NC list window
    int16_t nclistshown = 0;                 // control type 24: the NC list window was shown
    int16_t ncoutputcancelled = 0;           // the program is dropped at close instead of kept
    int16_t reducedfeed = 0;                 // the hole feed reduction is in force
    int16_t drillgroupmode = 0;              // 0 whole plate, -1 each part, n part groups
    int16_t drillgroupcount = 0;
    std::string alternatetextword = {};      // alternate text maker's word in the control file name
    int16_t toolnumber = 0;                  // T number of the current tool
    int16_t tooloffset = 0;                  // its offset number D
    float dwelltime = 0;                     // dwell of a G4, seconds
    int16_t lasthvalue = 0;                  // H value last read from a translated program
    float g88parameter = 0;                  // parameter of a G88 cycle (control type 9)
    int32_t pwordvalue = 0;                  // value of a P word (control type 7)
    int16_t rotaryaxis = 0;                  // the pipe is turned by a rotary axis
    float pipestep = 0;                      // length of one straight step of a rotary arc, mm
    int16_t bevelnegate = 0;                 // the tilt value is written negated
    int16_t autobevel = 0;                   // 1 after BEVEL AUTO ON, 2 after BEVEL FIXED
    float feedfactor = 0;                    // feed override percentage of ESSI code 140
    float lastfeedfactor = 0;
    float essicodevalue = 0;                 // value read with ESSI code 41
    int16_t sregister = 0;                   // S value of a feed table row or of a read program
    float qregister = 0;                     // Q value read by a word-address reader
    float tregister = 0;                     // T value read by a word-address reader
    float zdepth = 0;                        // depth of the current pass (control type 30)
    int16_t flushblock = 0;                  // control type 2: step 3 only writes the pending block
    float abregistera = 0;                   // address values kept by the Allen Bradley reader
    float abregisterb = 0;
    float abregisterc = 0;
    float abregisterv = 0;
    float abregisterw = 0;
    int16_t abregisterq = 0;
    int16_t abregisterr = 0;
    int16_t abregisters = 0;
    int16_t abregistert = 0;
    int16_t cmpstate = 0;                    // a CM program being translated carried a P word
    int16_t prevmotion = -1;                 // motion number at the end of the previous call
    float zerostep = 0;                      // arc end displacements below it are a full circle
    int16_t rotarywritten = 0;               // an absolute rotary angle has been written
    float lastrotary = 0;                    // the last absolute rotary angle written, degrees
    double decimalscale = 10;                // 10 to the power of the decimals
    double remainderx = 0;                   // exact minus written position of incremental words
    double remaindery = 0;
    std::vector<ncwrittenpoint> cutpoints = {};    // the cut's points from its rapid on: an arc back to one ends on its word
    double fichepx = 0;                      // FICHEP: where its position lines have reached, from the program's start
    double fichepy = 0;
    float knifeheading = 0;                  // foam knife heading, radians
    int16_t knifeset = 0;
    float lastzdepth = 0;                    // control type 30: last depth and speed written
    int16_t lastspindle = 0;
    int16_t bothaxes = 0;                    // setup flag: X and Y written even when zero
    std::string wordblock = {};              // the word-address block being assembled
    int16_t piecetimeasked = 0;              // the piece time was asked in this run
    int16_t variableentity = 0;              // entity of the V variables, 0 none
    float ventityvalue = 0;                  // stored V value; nothing in this system sets it
    float boredepth = 0;                     // depth of a BORE or COUNTER hole, 0 none
    std::string tooltext = {};               // description of the last drill or tap tool
    ncwordrecord ncwords;
    toolrecord currenttool;
    std::array<float, 51> drillgrouplast{};  // last part of each drill group
    std::array<std::string, tooldescriptioncapacity + 1> tooldescriptions{};
    // Counters of the LST variables 120 to 124.
    std::array<float, 5> lstcounters{1, 10, 100, 100, 100};
    // Test and tool seam: sees every step the Build dispatcher hands to a builder.
    callback<void(int16_t)> buildobserver;
    int16_t tocam = 0;              // the builder writes a CAM file instead of NC output
    // Bevel heads of the machine as the NC output set-up and the control file give them.
    int16_t bevelheads = 0;         // the set-up's bevel-head type
    std::array<drilltoolrow, drilltoolcapacity + 1> drilltools{};  // rows 1..drilltoolcount
    int16_t drilltoolcount = 0;
    int16_t lastprocess = 0;                 // process of the last path written
    int16_t linkedpath = 0;                  // the current path's linked path, or the path itself
    int16_t prepiercemode = 0;               // 0 off, 1 normal pass after a pierce pass, 2 pierce only
    int16_t passflag = 0;                    // a pre-pierce pass was chosen
    int16_t filmcutoption = 0;               // 0 none, 1 offered or refused, 2 chosen
    int16_t cutshortstate = 0;               // 0 normal, 1 next rapid cut, 2 gap below the contour gap
    int16_t rapidcount = 0;                  // counters of the summary
    int16_t headupcount = 0;
    int16_t addedrapidcount = 0;
    int16_t oncount = 0;                     // process ON and EDGE functions written
    int16_t edgecount = 0;
    int16_t startpointset = 0;               // the program's start point is fixed
    vector2 programstart = {};               // start point of the program ("Program origin")
    int16_t startrapid = 0;                  // the program begins with a rapid from the start point
    vector2 endpoint = {};                   // end point kept for the end rapid of kerf removal
    int16_t viacapacity = 20;                // via points of a routed rapid
    int16_t viacount = 0;
    int16_t rapidcheckstate = 0;             // 0 plain rapid, 1 via points, 2 head lift
    float clearancemargin = 0;               // kept from a cut contour's box by a routed rapid
    int16_t requestedkerf = 0;               // kerf side last requested for a path
    int16_t processonnow = 0;                // process switched on by the path, 0 off
    int16_t lastonprocess = 0;               // process of the last ON
    int16_t clampflag = 0;                   // control type 8: the clamp is on
    int16_t generatedflag = 0;               // the last run wrote a complete program
    int16_t sortedoutput = 0;                // paths are written per sequence process
    int16_t sequenceprocess = 0;             // process of the sequence entry being written
    int16_t lastpartwritten = 0;             // part of the last AFTER PART
    float workingdepth = 0;                  // control type 30: depth of the pass being written
    int16_t tappingflag = 0;                 // the path is written again as a tapping pass
    int16_t chainstart = 0;                  // first entity of the chain being written
    int16_t lastentity = 0;                  // entity written last in this chain
    int16_t firstchain = 0;                  // the first chain of the path is being started
    int16_t keepprocess = 0;                 // 1 or 2: the next path joins, the process stays on
    int16_t feedreduced = 0;                 // the small-hole feed is in force
    // also called cornerflag
    int16_t breakmarked = 0;                 // corners of the chain are marked for slowdown
    int16_t bevelauto = 0;                   // 0 off, 1 BEVEL AUTO ON, 2 BEVEL FIXED
    int16_t heightcontrol = 0;               // HEIGHT ON in force
    int16_t rotateon = 0;                    // BEVEL ROTATE ON in force
    int16_t bevelactive = 0;                 // BEVEL ON, CHANGE or a burner set-up in force
    int16_t alignnext = 0;
    int16_t alignlast = 0;
    int16_t bevelstarted = 0;
    int16_t oxybevel = 0;                    // the bevel process chosen is an oxy bevel
    float maxtilt = 0.785398f;               // largest tilt of the bevel head, radians
    int16_t lasttorchcount = 0;              // values of the last TORCH SPACING
    float lasttorchspacing = 0;
    int16_t lastprocessout = 0;              // process of the last path written without failure
    int16_t firstnestpath = 0;               // the reference point of the first path was taken
    float gaplength = 0;                     // gap from the NC position to the entity start
    int16_t feedoverride = 0;                // an entity's own feed with a percentage is in force
    float savedfeed = 0;                     // the feed to return to after it
    float ncheight = 0;                      // control type 30: Z of the head
    float cutheight = 0;
    float heightwritten = 0;
    float extradepth = 0.4f;                 // control type 30: depth cut below the plate
    std::string ncfolder = {};               // folder of the last NC file
    std::string batchncfile = {};            // unattended output named by the batch: written there as it stands
    int16_t deleteentries = 0;               // deletepaths also erases entries and exits
    int16_t startoption = 0;                 // plotting program: programs begin with a start rapid
    int16_t translationmode = 0;             // 1 or 2 while an NC program is translated
    int16_t usesequence = 0;                 // the Sort option of the file types dialog
    int16_t ncgeneratorfailed = 0;           // a step of the run failed: the new program is dropped
    int16_t sheetnumber = 0;                 // plate being output and plates of the nest
    int16_t sheetcount = 0;
    int16_t ncinworkfolder = 0;              // NC files go to the working folder
    int16_t batchoutput = 0;                 // no person at hand: the file name is taken as proposed, questions take their default
    int16_t nestendmissing = 0;              // the control file has no END OF NEST: said once per run
    int16_t checkpartpaths = 0;              // the CAD program writes a part program: its cutting paths are checked first
    int16_t pathsrefused = 0;                // paths of this run the check left out
    int16_t pathspassed = 0;                 // paths of this run the check let through
    std::vector<int16_t> partsrefused{};     // paths of this run left out with the refused outline of their part
    int16_t textangleentity = 0;             // text entity whose angle word was written, 0 none
    int16_t edgeopen = 0;                    // the line just written opened or continued a bevel edge
    // Entities of each path in number order, built once per run: index p holds path p's members.
    std::vector<std::vector<int16_t>> pathentities;
    std::array<float, viapointcapacity + 1> viax{};  // via points 1..viacount
    std::array<float, viapointcapacity + 1> viay{};
    float secondbevelangle = 0;              // second bevel value: second angle or start rotation
    float beveloffset = 0;                   // offsets of the bevel definition
    float secondbeveloffset = 0;
    float firstdeftilt = 0;                  // the pair of tilts of the bevel definition
    float seconddeftilt = 0;
    int16_t firstbevelside = 0;              // each side of an oxy bevel has a tilt
    int16_t secondbevelside = 0;
    int16_t beveltype = 0;                   // type number of the bevel definition
    float bevelfeed = 0;                     // feed of the bevel definition
    int16_t bevelpass = 0;                   // variable bevel pass: 1 bottom, 4 land, 2 top, 0 none
    int16_t bevelkerfside = 0;               // kerf side of the bevel head
    float setupG = 0;                        // joint gap and option held with setupheld
    int16_t setupimpopt = 0;
    int16_t transitioning = 0;               // a stepped bevel transition is being written
    int16_t bevelpath = 0;                   // path whose bevel commands were written last
    int16_t negativetilt = 0;                // that path's tilt went negative
    int16_t chainweldprepmode = 0;           // WELDPREP mode at the start of the chain being written
    std::array<float, 4> setupheld{};     // weld-joint z3, z2, a3, a1 held for BEVEL SETUP
    std::array<float, 4> setupwritten{};  // the values of the last BEVEL SETUP written
    std::string lstheadtext = {};            // head lines waiting for the NC file's temporary file
    std::string lstplaceholder = {};         // last placeholder whose number is no number
    int16_t precornerwritten = 0;            // a PRE CORNER (or a row's before text) is in force
    float cornerfeedfactor = 0;              // feed factor of the corner stages; the entity's own percentage while a move is written
    float cornerangleresult = 3.1415927f;    // corner angle at the start of the current entity, degrees
    int16_t startslowdown = 0;               // control type 29: the next move gets a slow start stretch
    int16_t currentdrilltool = 0;            // row of the drill tool list of the hole being written
    int16_t tapkind = 0;                     // kind of the tool being registered: 0 drill, 1 tap
    int16_t drillreload = 0;                 // the drill station was full: the machine stopped for a reload
    int16_t textheadset = 0;                 // the angle block of the text forms is written
    // A text block of the process has been written (cleared when a block starts).
    processcolumn16 processtextwritten{};
    // Set by chainprocessentities when it gathered nothing.
    int16_t gatherednothing = 0;
    int16_t holeinforce = 0;                 // hole class function in force: 0 after a corner function
    float g110angle = 0;                     // control type 27: corner angle into the next entity, degrees
    float punchdiameter = 0;                 // diameter of the hole being punched (control type 24)
    float spindlespeed = 0;                  // control type 30: spindle speed of the entity
    float feedpercent = 0;                   // speed percentage of the current entity
    float percentwritten = 0;                // the percentage last written
    int16_t percentflag = 0;                 // a reduced percentage is in force
    int16_t templatefeed = 0;                // feed-table column 9 as a whole number

    float pipediameter = 0;  // outside diameter of the pipe, mm

    Table<std::string> controllines{controllinecapacity};  // upper case, no TAB, no "*" comment
    int16_t controllinecount = 0;
    int16_t controlfileloaded = 0;  // the control file of the machine has been read
    // First line at which each "/NAME/" marker occurs; built when the file is read.
    std::unordered_map<std::string, int16_t> controlsections;
    int16_t processcount = 0;          // processes the control file defines
    processcolumntext processname = {"RAPID"};    // 0 is the rapid move "RAPID"
    processcolumn16 processclass{};    // 0 point, 1 mark, 2 cut, 3/4 plasma bevel, 5 oxy bevel, 6 text, 7 variable bevel, 8 drill, 9/10 punch
    processcolumn16 processkerfside{};
    processcolumn16 processcolour = filledcolumn(15);   // screen colour 0..15
    processcolumn16 processlabel = filledcolumn(1);    // character code of the label letter
    processcolumn16 processpen = filledcolumn(1);
    processcolumntext oncode, offcode, startcode, stopcode, edgecode;
    processcolumn16 ignorestart{};
    // also called processxoffset
    processcolumnreal processdialectvalue{};  // control type 8
    processcolumn16 processoption = filledcolumn(1);
    // First address word of each code and its number (the scanner's letters and number).
    processcolumntext onword, offword, startword, stopword, edgeword;
    processcolumn16 onnumber{}, offnumber{}, startnumber{}, stopnumber{}, edgenumber{};
    processcolumn16 startsecond{};       // the number after "+" of the START code
    processcolumnreal processkerfwidth{};  // per-process kerf (control type 40)
    processcolumn16 processstarted{}, processison{};  // run-time state of the NC output
    std::array<int32_t, processtablesize + 1> processcounter1{};
    processcolumnreal processcounter2{};
    std::array<int32_t, processtablesize + 1> processcounter3{};
    processcolumn16 processcounter4{};
    // also called legalMcodes
    std::array<int16_t, mcodecapacity + 1> mcodeused{};
    int16_t nokerfflag = 0;        // the current process cuts without kerf (points, text, drills)
    int16_t pointprocessflag = 0;  // the current process works at arc centres
    // also called switchvalues (controlsettings.switchvalues), secondswitches (controlsettings.secondswitches)
    controlsettingsrecord controlsettings;
    sectionflagsrecord sectionflags;
    std::array<std::array<float, 4>, feedratecapacity + 1> feedratetable{};
    int16_t feedraterows = 0;
    int16_t feedrateloaded = 0;
    std::array<breakanglerecord, breakanglecapacity + 1> breakangletable{};
    int16_t breakanglecount = 0;
    processcolumn16 torchcount{};
    processcolumnreal torchspacing{};
    int16_t torchesloaded = 0;
    std::array<breakoutstage, 4> breakoutstages{};
    int16_t breakoutcount = 0;
    std::array<dxflayerrecord, dxflayercapacity + 1> dxflayertable{};
    int16_t dxflayercount = 0;
    // also called curprocess, processreg
    int16_t currentprocess = 0;
    int16_t holekind = 0;   // hole kind of the drilling layer found
    int16_t layerrow = 0;   // row the last lookup found, 0 none
    // Rows that came from the control file's /DXF section (they come first); DXF.DAT holds the rest.
    int16_t dxfcontrolrows = 0;

    // Kerf-compensated drawing output: the CAM writer of an NC replay.
    int16_t camnextentity = 0;               // number of the next entity, written into each entity
    int16_t campreventity = 0;               // previous entity of the same path, 0 first
    float campathfeed = 0;                   // feed of the current path
    int16_t camentitycount = 0;              // entities counted while paths are tracked
    int16_t campathkerf = 0;                 // kerf side of the current path: -1, 0, +1
    int16_t camwritten = 0;                  // entity records written to the file
    int16_t campaths = 0;                    // track paths while writing
    int16_t maxlayercount = 0;               // path capacity once the path table is set up
    int16_t camfileopen = 0;                 // step 1 opened the output; step 5 commits it
    std::string camtext = {};                // the output until step 5 renames it into place
    int16_t pathprocess = 0;                 // process of the path being written
    std::string movelayer = {};              // layer text of the current move
    float movelead = 0;                      // lead marker of the current move
    int16_t textmode = 0;                    // a text block is being handed over
    std::string textstring = {};             // text of that block
    float textheight = 0;                    // its height; its angle is ncwords.textangle
    int16_t ncpathtableset = 0;              // the path table is set up for reading NC back
    vector2 kerfendpoint = {};               // position after the kerf source was read
    int16_t nestprogram = 0;                 // the program being written or read is a nest's
    // The motion a move that names none takes, and whether the output cuts (1) or rapids (0):
    // the CAD output sets it move by move; a program being read hands over its own.
    int16_t modalmotion = 0;
    // What the output keeps of the program being read, as the reader handed it over.
    int16_t readtranslating = 0;             // its moves are handed to the output one by one
    int16_t readsubdefinition = 0;           // it is inside a subroutine definition: nothing is written
    std::array<float, 4> readplatesize{};    // plate it names: length, width and the second copy
    std::array<float, readhandover::variablecount + 1> readvariables{};  // its V table, for the G55 words
    int32_t kerfsourcelimit = 0;             // kerf removal: entities up to it are source geometry to erase (0 none); spent by the erase

    // The bracketed text kept beside a process's START code written as a tool word with its
    // text ("T5(PLASMA)": code "T5", text "(PLASMA)"); empty otherwise.
    processcolumntext starttext;

    bool operator==(const ncstate&) const = default;
};
inline ncstate nc;

}  // namespace cnc
