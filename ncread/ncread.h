#pragma once
// NC program interpreters: the reader state every dialect shares, the one entry `interp` with
// its frame routines, the NC word checks and the error report.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/angles.h"
#include "nc/readhandover.h"

namespace cnc {


constexpr int modalcount = 30;
constexpr int partlistcapacity = 1000;  // part programs of a nest
constexpr int subtablesize = 100;       // subprogram tables, entries 0..100
constexpr int cmvariablecount = readhandover::variablecount;  // V table
constexpr int wvariablecount = 20;      // W table
constexpr int exprstacksize = 11;       // postfix calculator
constexpr int ncblocklimit = 1000;      // longer blocks are not read
constexpr int16_t counterlimit = 32767; // error counts stop here instead of wrapping

// Per-block scanner state of the Fanuc-family reader.
struct fanucblockstate {
    int16_t commentpos = 0;    // first "(" (blocklen + 1 when none)
    int16_t kerfG = 0;         // 41, 42 or 0
    int16_t group = 0;         // G group of the last G code
    int16_t arcstate = 0;      // 0 none, 1 centre words, 2 radius
    float radius = 0;
    int16_t bracket = 0;       // a bracket was met by the number reader
    int16_t exponent = 0;      // an exponent is being read
    int16_t coordwords = 0;    // coordinate words read by the last coordinate reading
    bool operator==(const fanucblockstate&) const = default;
};

// One level of the subprogram stack. Lines are 32-bit: programs run past 32767 blocks.
struct ncsubframe {
    int32_t returnline = 0;
    int16_t repeats = 0;
    int16_t sub = 0;       // caller's subprogram (generic) or program number (Fanuc family)
    bool operator==(const ncsubframe&) const = default;
};

// Everything the dialect readers share. One record with its start values, so that one
// assignment (`resetncreader`) puts all of it back; the program resets clear their own parts.
struct ncreaderstate {
    // Call.
    int16_t INF = 0;                     // function code of the current interp call

    // Block input; `qntext` (core) holds the block.
    int32_t NL = 0;                      // reading line of the program, from 1 (the 16-bit NL of core is the entity)
    int16_t blocklen = 0;
    int16_t instrpos = 0;                // scan position, 1-based
    int16_t linesource = 0;              // 1: lines come from the line store
    std::string ncinputfile;             // otherwise read from this file
    int32_t lastline = 0;                // end line of the current program in the line store
    int32_t blockstartline = 0;
    int32_t storelimit = 0;              // NLS of the part program read from the list (0 none)

    // Word registers.
    int16_t curchar = 0;
    std::string wordletter;
    int32_t wordint = 0;
    float wordreal = 0;
    int16_t maxdigits = 0;
    int16_t endofblock = 0;
    int16_t Gcode = 0;
    std::string checkword;               // word last handed to checkncword
    int16_t mword = 0;
    int16_t stopcount = 0;
    int32_t jumpline = 0;
    std::array<int16_t, 27> legalletters{};  // index letter code - 64
    std::array<int16_t, 27> letterpos{};

    // Motion hand-off; P, Q are `preg`, `qreg`, the turning sense `ic` and the end point
    // `penpos` (core); `movekind` is the NC builder's.
    int16_t arcflag = 0;
    float wordX = 0, wordY = 0, wordZ = 0;
    float targetX = 0, targetY = 0, targetZ = 0;
    float wordI = 0, wordJ = 0, centreI = 0, centreJ = 0;
    float originX = 0, originY = 0, originZ = 0;
    float partoffsetX = 0, partoffsetY = 0;
    float penZ = 0;                      // third value of the pen position
    int16_t motionseen = 0;              // a block of the program moved
    int16_t originwanted = 0;            // 1: G90 read with no origin set, warned at the first move unless G92 or G50 comes first; -1: an origin was set or warned
    int16_t buildernotified = 0;         // the builder has been told of the point operation

    // Transforms: `rotmatrix` (core) with modal 4 or `matrixrotation`; `partmatrix` (graphics).
    int16_t matrixrotation = 0;          // ESSI and Fanuc family: rotation by rotmatrix in force
    float scaleX = 1, scaleY = 1, uniformscale = 1;

    // Program values; the feed, dwell and tool are the NC output's own `feedrate`, `dwelltime` and
    // `toolnumber`, so that a translation writes what was read.
    float kerfvalue = 0;
    int16_t selprocess = 0, lastcutprocess = 0;   // the current process is `currentprocess` (nc)
    float nestfeedrate = 0;

    // Subprograms (generic and Fanuc family).
    int16_t subdepth = 0;
    int16_t substacklimit = 5;
    std::array<int32_t, subtablesize + 1> sublines{};
    std::array<std::string, subtablesize + 1> subnames{};
    std::array<int16_t, subtablesize + 1> subnumbers{};
    int16_t subcount = 0;
    int16_t subtableloaded = 0;
    int16_t cursub = 0;
    int16_t repeatcount = 0;
    std::array<ncsubframe, subtablesize + 1> substack{};

    // Modes.
    int16_t skipstate = 0;               // 1 skipping a definition or searching gototarget
    int16_t progno = 0;
    int16_t gototarget = 0;
    int16_t nestpartmode = 0;
    int16_t translating = 0;
    int16_t warnflag = 0;
    int16_t pendingreport = 0;
    // also called ncerrorcount
    int16_t errorcount = 0;              // saturates at counterlimit
    int16_t programend = 0;
    int16_t blockendflag = 0;
    int16_t axisturn = 0;                // 0 X to X; 1 X to -Y, Y to X; other X to Y, Y to -X
    int32_t repeatline = 0;
    int16_t mainrepeats = 0;
    int16_t subcallno = 0;
    int16_t ncplategiven = 0;
    std::array<float, 4> ncplatesize{};  // length, width and the second copy
    int16_t headerread = 0;

    // Generic interpreter.
    int16_t digitcount = 0, pointseen = 0, digitseen = 0, numbersign = 1;
    int16_t signvalue = 0;               // second sign value of the number readers
    int16_t centreform = 1;              // 0 none, 1 centre words, 2 radius
    float arcradius = 0;
    int16_t threepointstate = 0;         // 1 or 2 while G11 pairs alternate
    float middleX = 0, middleY = 0;      // middle point of a three-point arc
    float tiltangle = 0, lasttilt = 0, rotangle = 0, prevrotation = 0;
    int16_t blockrotation = 0;           // the block turned the rotary axis
    std::string storedtext;              // text of type 46
    float storedangle = 0;
    std::string blockcopy;               // copy of the block of type 23
    int16_t bracecomment = 0;            // a brace comment of type 19 is open
    int32_t g59callvalue = 0;            // call value a G59 P word gives the builder
    std::array<float, cmvariablecount + 1> cmvariables{};
    std::array<float, wvariablecount + 1> wvariables{};
    int16_t stacklimit = 8;

    // Fanuc family.
    int16_t lastmotionG = 0;
    float lastZ = 0;
    int16_t Svalue = 0;
    float Qvalue = 0, Tvalue = 0, spindlespeed = 0;
    int16_t offsetno = 0, checkS = 0;
    int16_t processmacro = 0;

    // Part-program list of a nest.
    int16_t nparts = 0, curpartprog = 0;
    std::array<int32_t, partlistcapacity + 1> progfirstline{};
    std::array<int32_t, partlistcapacity + 1> proglastline{};

    bool operator==(const ncreaderstate&) const = default;
};


// Motion kinds of the hand-off (`LT`).
enum : int16_t { ltstraight = 1, ltarc = 2, ltpen = 3, ltmovepen = 5, lttext = 6, ltpoint = 8 };

// The entry: 1 interpret and plot, 2 set up for the control type, 3 new program, 4 interpret
// and only advance the position.
void interp(int16_t inf);
// A dialect reader as `interp` calls it.
using ncinterpreter = void (*)(int16_t inf);
// The reader of a control type (nullptr: the type reads nothing).
ncinterpreter ncreaderfor(int16_t controltype);
void interpgeneric(int16_t inf);
void interpfanuc(int16_t inf);

void setcontrol();
void resetinterpstate();
void resetprogram();
void resetinterp();
void startinterp();
void selectncfile();
void nextpartprogram();
void checkpartprogram();
void addincrement();
void addresserror(int16_t kind);
void clearmotionflags();
void resetmodals();
// The next program read names its own plate, or none.
void forgetplate();
// Jump of the generic reader to `ncr.jumpline`; statusflag 1 when not found.
void jumptoline();

// Fanuc family helpers the NC builder and the word checks meet.
void sendword();
void sendblockend();
void sendsubcall();
void fillprocesscodes();

// NC word checks and the error report.
int16_t checkncword();
void reportncerror();
void openstartrecord();
void deselectoperation();
void pointaction();
// Adds one to an error counter without wrapping.
void countncerror(int16_t& counter);

// State of the word checks that lasts from block to block.
struct ncwordcheckstate {
    int16_t handled = 0, found = 0, callmatched = 0, countpending = 0, counted = 0, twinfound = 0;
    int16_t recordopen = 0;
    vector2 recordstart;
    float recordarea = 0;
    int16_t kerfsign = 0;
    int16_t previousprocess = 0;
    float cutarea = 0;
    int16_t nclisting = 0;               // reports go to the listing
    int16_t showmarkers = 1;
    int16_t bevelprocess = 0;
    int16_t spindleno = 0;
    std::string secondletter;            // second letter register of type 46
    std::array<int16_t, 26> usage{};     // usage counters by operation
    bool operator==(const ncwordcheckstate&) const = default;
};


// Readers of the two laser dialects: the section-structured programs and the LST programs.
void interpsectionnc(int16_t inf);
void interptrumpfnc(int16_t inf);
void readsheetmessage(const std::string& line);
std::string stripsinglequotes(std::string text);
// Jump of the laser readers to `ncr.jumpline`; "LINE n not found" when it is beyond the
// program or the current line.
void jumplaserline();

// Subprogram tables of the laser readers: grown by 500 rows up to the capacity, an error beyond.
constexpr int32_t lasersubgrowth = 500;
constexpr int32_t lasersubcapacity = 5000;
// Room for one more row after `count`: false, with the limit reported, when the table is full.
template <class A, class B>
bool lasertableroom(int32_t count, A& first, B& second);
void reportlasertablefull();
template <class A, class B>
bool lasertableroom(int32_t count, A& first, B& second) {
    if (count >= lasersubcapacity) {
        reportlasertablefull();
        return false;
    }
    if (count >= static_cast<int32_t>(first.size())) {
        first.resize(first.size() + static_cast<std::size_t>(lasersubgrowth));
        second.resize(first.size());
    }
    return true;
}

// Per-block state of the generic reader.
struct genericblock {
    bool scanended = false;    // a word that completes a motion or setting has been read
    bool moved = false;        // the block handed on a move
    bool motiong = false;      // the block gave G0..G3
    bool beveldeferred = false;  // a bevel straight move waits for the end of the block
    bool operator==(const genericblock&) const = default;
};

// The block's words, views into a copy of the block that keeps its storage between blocks.
struct blockwords {
    static constexpr int capacity = 64;
    std::string text;
    std::array<std::string_view, capacity> words{};
    int count = 0;
    int next = 0;

    void split(const std::string& block) {
        text = block;
        count = next = 0;
        const std::string_view all(text);
        std::size_t p = 0;
        while (p < all.size() && count < capacity) {
            while (p < all.size() && (all[p] == ' ' || all[p] == '\t' || all[p] == '\r')) ++p;
            if (p >= all.size()) break;
            std::size_t e = p;
            while (e < all.size() && all[e] != ' ' && all[e] != '\t' && all[e] != '\r') ++e;
            words[static_cast<std::size_t>(count++)] = all.substr(p, e - p);
            p = e;
        }
    }
    std::string_view word(int k) const { return k < count ? words[static_cast<std::size_t>(k)] : std::string_view(); }
    bool operator==(const blockwords&) const = default;
};

struct sectionreaderstate {
    int16_t sectionopen = 0;
    std::string sectionname;
    int16_t planeflag = 0, traceflag = 0, offsetflag = 0;
    int16_t skipnumber = 0;              // subprogram whose definition is being read
    std::vector<int16_t> subnumbers;     // defined subprograms and the lines of their PROGRAM
    std::vector<int32_t> sublines;
    int32_t subcount = 0;
    int16_t callnumber = 0;              // active call, 0 none; one level only
    int32_t callline = 0;
    float callx = 0, cally = 0, callangle = 0;
    int16_t origincorner = 0;            // 0 top left, 1 bottom left, 2 bottom right, 3 top right

    bool operator==(const sectionreaderstate&) const = default;
};

struct lstreaderstate {
    int16_t sheettech = 0, sheetload = 0, lttcalls = 0, microjoint = 0, partslist = 0, programflag = 0;
    int16_t defining = 0, mainprogram = 0;
    std::vector<std::string> subnames;   // defined subprograms and the lines of their DA line
    std::vector<int32_t> sublines;
    int32_t subcount = 0;
    std::string callname;                // active call, one level only
    int32_t callindex = 0, callline = 0;
    int16_t origincorner = 0;            // set to bottom left by a sheet message

    bool operator==(const lstreaderstate&) const = default;
};


}  // namespace cnc

namespace cnc {

// ESSI-family reader (control types 0, 26, 43, 49) and the steel-detailing plate readers.
void interpe(int16_t inf);
// Reads the DSTV or StruCAD part file named in `inputfilereg` into DWG1; statusflag 1 on bad data.
void readdstv();
// The one exchange of two values of the same type.
void swapvalues(float& a, float& b);
void swapvalues(int16_t& a, int16_t& b);
void swapvalues(double& a, double& b);
void swapvalues(std::string& a, std::string& b);

// Control type 8: 0 shifts `penpos` by minus the X tool offset of the operation in use, 1 shifts
// it back and moves the plotter's pen there.
void tooloffsetshift(int16_t back);

}  // namespace cnc
