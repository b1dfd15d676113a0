#pragma once
// Routines of NC program generation: the Build dispatcher and its frame texts, the NC output
// steps, the line writer, the operation codes, the control-file reader, NC number texts, the
// DXF layer table and the code templates. Their registers are in nc/ncregisters.h.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"

namespace cnc {

// ---------------------------------------------------------------- Build dispatcher

// Build steps: 0 initialise, 1 start of program, 2 `qntext` as one line, 3 one move or code
// record, 5 end of program.
void buildnc(int16_t step);
// The builder families; until a family is built they share the least builder.
void buildgeneric(int16_t& step);
void buildessi(int16_t& step);
void buildwordaddress(int16_t& step);
void buildcm(int16_t& step);
void buildallenbradley(int16_t& step);
void buildfichep(int16_t& step);
void builddynapath(int16_t& step);
void buildsectionnc(int16_t& step);
void buildtrumpfnc(int16_t& step);
// The CAM output of an NC program (kerf-compensated drawing output): Build steps 1 start,
// 2 a text block, 3 a move, 5 end, while `camoutputmode` is set.
void writecamfile(int16_t step);
// Moves the centre of the current arc move onto the bisector of its chord when its two
// radii disagree.
void arcfit();

void rotateaxes();
void unrotateaxes();
void rotateccw90(vector2& v);
void rotatecw90(vector2& v);
void rotatebyaxes(vector2& v);
// The nest layout reader's position of a placed part, in the rotated frame.
void rotatenestposition(vector2& position, float stripwidth);
// `value` zero-padded to `width` digits.
std::string formatzeronum(int16_t value, int16_t width);
// `strreg2` as one NC line when not empty.
void writecodeline();
std::string dropleadingspace(std::string text);
// Shows `qntext` on the message line.
void showerrormsg();
// Reports `value` above the machine's radius limit.
void checkrmax(double value);
// Frame texts of programs and subroutines.
void buildproghead();
void writesubcall();
void buildprogend();
void lstsubname();

// ---------------------------------------------------------------- NC output steps

// 0 read the control file, 1 open and write the head, 2 write `ncfunction`, 3 close,
// 4 write `strreg2`.
void ncoutputstep(int16_t step);
void resetncoutput();
// The head's word letters named by the control file's head command lines, where it names them.
void headwordsofcontrolfile();
void opennc();
void writesectionhead();
void setunitsmodes();
void writefichephead();
void writesectionclose();
void writeplaneline();
bool kerfingeometry();
bool compensatestiltedmoves();  // the machine's kerf code is in force while the head tilts
bool kerfonlyingeometry();      // the program takes no kerf code: the paths must be kerf contours
bool essikerfemptied(const std::string& line);  // an ESSI kerf function line that bevel cutting empties
// The machine's head takes tilt and rotation words.
bool bevelheadson();
// The first address word of the code text in `qntext`; marks M numbers in `mcodeused`.
void scancodeword();
// Writes one finished line (CR LF added) to the NC file; false when no file is open or the
// write failed.
bool ncfilewrite(const std::string& line);
// Drops the program being written: the previous file of that name stays as it was.
void cancelncoutput();
// Closing and head files of the LST dialect: the head goes into `lstheadtext` (statusflag 1
// and nothing kept when a list is missing), the end after the closing statements.
void writelstend();
void writelsthead();
// Fills the "@nnnXX" placeholders of `strreg2`.
void expandlstparams();

// ---------------------------------------------------------------- line writer

void substncvars();
// A job value made safe for an NC line: no control characters, no brackets that could open
// or close a comment, and kept out of the control-character expansion.
std::string ncvalue(std::string text);
// A number as text without the blank of a non-negative value.
std::string numberword(double v);
void writeoutline();
void trackmodal(const std::string& line);
void substjobvars(std::string& line);
void ncheader();
void writekerfregisters();
void refreshjobtotals();

// ---------------------------------------------------------------- operation codes

void ncoperation();
void startprocess(int16_t p);
void switchon(int16_t p, bool edge = false);
void switchoff(int16_t p);
void stopprocess(int16_t p);
void stopall();
void writecode(std::string code, int16_t p);
void writesection(const std::string& name);
// Text marking of a text process: the ESSI form of the BURNY controller, the laser form of
// control type 46 and the form of the alternate text maker.
void marktextessi();
void marktextlaser();
void marktextalternate();


// ---------------------------------------------------------------- control file

void readcontrolfile();
// Line n of `controllines` into `strreg2`.
const std::string& getcontroltext(int16_t n);
// First line holding "/name/", 0 when the control file has no such section.
int16_t findcontrolsection(const std::string& name);

// ---------------------------------------------------------------- numbers and words

void initncmachine();
// `v` as an NC number text (through `numreg`, left in `strreg` too).
std::string ncnumber(double v);
void ncbeginnest(const std::string& address, bool whole);
void calcbevelfeed();
float bevelkerf();
void holefeed();
void appendtocode(std::string& line, const std::string& word, const std::string& text, int16_t mode);
void dynapathblocktype(std::string& line);

// ---------------------------------------------------------------- DXF layer table

void adddxflayerrow();
void readdxfdat();
void loaddxflayerprocs();

// ---------------------------------------------------------------- templates

void fillcodes();
void twodecimals();
// The block number put in front of `line` when numbering applies.
void addblocknumber(std::string& line);
int16_t toolstation(int16_t tool);
void drillgrouping();

// ---------------------------------------------------------------- LST parameters

// Text of LST parameter n (100..125) into `strreg`.
void lstparameter(int16_t n);

// ---------------------------------------------------------------- program numbers

void nextprogramnumber();
void programnumberformat();
void applyprogramnumber();
void askninedigitnumber();

// ---------------------------------------------------------------- dialect builders

// How a builder writes one number.
struct ncnumberform {
    int16_t decimals = 1;
    bool padded = false;          // every decimal written, "0" before the point below 1
    bool pointalways = true;      // false: the point only with a fraction
    const char* zero = "0.";      // text of a value that rounds to nothing
    bool integerunits = false;    // whole numbers of the UNITS factor
    bool inunits = false;         // the value is already in output units
    bool nopoint = false;         // the point taken out ("12.5" as "125")
};
// A number text and the value it writes, in millimetres (output units with `inunits`).
struct ncwordtext {
    std::string text;
    double value = 0;
};
// Rounds at 0.48 of the last decimal; reports values above `radiuslimit`.
ncwordtext nctext(double v, const ncnumberform& form);
// `realtostr` of v / `ncfactor` with the decimals, trailing zeros dropped, point kept;
// empty when not above the tolerance.
std::string valuetext(double v);
// Builder start: the output scale guard, the radius limit and the decimal scale; the
// incremental remainder is cleared.
void builderguard();
void builderreset(int16_t zerodecimals);
// The incremental word of one axis: the increment plus the remainder of the words before is
// rounded, the remainder keeps what was not written and `ncposition` moves exactly.
ncwordtext incrementword(double increment, double& remainder, float& position, const ncnumberform& form);
// Whether the moves go out as positions: the setup's choice, unless the dialect knows only
// positions or an open part subprogram fixes increments.
bool absolutewords();
// A move too short to write: its displacement waits in the remainder, the position moves.
void carryshortmove();
// The absolute word of one axis, `v` mm from the origin; the remainder keeps what the word
// leaves out, as for incremental words.
ncwordtext absoluteword(double v, double& remainder, const ncnumberform& form);
// The arc centre offset Q seen from the point the words so far reach, which lies the remainder
// short of the exact start: read back from there, the centre is where it was drawn. Called
// before the arc's own coordinate words.
vector2 centrefromwritten();
// What a build-only step 4 must leave as it found it.
struct buildsnapshot {
    vector2 position;
    double rx = 0, ry = 0;
    int16_t lastnumber = 0;
    buildsnapshot();
    void restore() const;
};
// "IBSTR=" message of an unknown step; `suffix` " BUILD" or " BUILDU".
void unknownstep(int16_t step, const char* suffix);
// A builder's own part of each Build step. `runbuildstep` does the rest the same way for every
// builder: the output guard, the output position kept around step 4, step 5 closing the
// output and the message for a step the builder does not take.
struct buildsteps {
    void (*start)(int16_t step);  // 0 the program, 1 a part: the output begins
    void (*text)();               // 2 the text in `qntext` as a line of its own
    void (*move)();               // 3 the move in `preg`/`qreg`
    void (*word)();               // 4 the move's text into `qntext`, nothing written
    int16_t laststep;             // steps 6 up to this one are taken and do nothing
    const char* unknown;          // suffix of the unknown-step message
};
void runbuildstep(const buildsteps& steps, int16_t step);
// Step 2 as most builders take it: the text becomes a line, an empty one too; or only a text
// that holds something.
void textstep();
void textstepifany();

// ---------------------------------------------------------------- NC generator

// The driver: the pathed drawing in DWG1 into one NC program.
void generatenc();
void checkmaterial();
void readficheptexts();
void pickdrawingprocess();
void updatefeed();
void setprogramstart();
void askstartpoint();
void returntostart();
void askendpoint();
void reopenlinkedpath();
void stopprocessifchanging();
void processstop();
void writeafterpart();
void writetoollist();
void flushheaderlines();
void resetdebugview();
// Shows `qntext` through `qn` (5 status line, 7 acknowledged) without letting the message's
// own answer change the run's status or cancel flag.
void ncnotice(int16_t kind);
// First entity of a chain of `path` not yet done: the lowest-numbered undone member walked
// back along its previous links; a closed ring begins at its lowest-numbered entity. 0 none.
int16_t pathchainstart(int16_t path);
// Fills `pathentities` from DWG1.
void buildpathlists();
// Members of path p in number order (empty for a path out of range).
const std::vector<int16_t>& pathentitylist(int16_t path);
// A cutting path that the machine could not run without harm to the part (broken links, linked
// entities that do not meet, an arc that is none; a contour the path steps built that is open;
// a closed contour pierced on or in the part or with a lead-out into it): reported with its path
// number, counted in `partproblems`, its entities marked done; false then. An open path kept in
// the drawing passes when its links and arcs hold.
bool checkpathgeometry(int16_t path);
// An arc entity's radius at its start and at its end, and whether they agree within the
// dialect's word resolution.
bool truearc(const entityrecord& e, double& rstart, double& rend);
// The same for an arc move from `start` to `end` about `centre`.
bool arcwritable(vector2 start, vector2 end, vector2 centre, double& rstart, double& rend);

// Output file and path deletion.
void chooseoutputfile();
void ncfilename();
void deletepaths();
void askdeleteentries();

// Process switching, kerf codes and feed blocks.
void startkerf();
void outputkerf();
void kerfoff();
// The plotting mode's Kerf Remove: an NC program written again without its kerf offsets.
void kerfremove();
void pathprocesson();
void pathprocessoff();
void processstart();
void clampon();
void setholestate();
void writeholesize();
void updatefeed2();
void writefeedblock();

// Rapids.
void rapidtostart();
void emitrapid();
void emitlinearmove();
void rapidmove();
void firstmove();
void checkcutshort();
void canlinkparts();
void checkrapidpath();
// Rapid routing: the move from-to crosses path's entities (also in answerflag; with
// `endtouches` a contour touched where the move ends does not count); the box
// sides (0-2) the move meets ahead of its start, with the side met first (1 high X, 3 low X,
// 4 high Y, 2 low Y) when two; the move crosses a contour cut before the current path.
bool movecrossespath(vector2 from, vector2 to, int16_t path, bool endtouches = false);
int16_t movehitsbox(vector2 from, vector2 to, const std::array<float, 4>& box, int16_t& firstside);
bool legcrossespath(vector2 from, vector2 to);
// Stored box of a path (xmin, ymin, xmax, ymax); beyond the last path the plate.
std::array<float, 4> getpathextents(int16_t path);
// First entity of the current path's chain, followed back along its links; 0 none.
int16_t findpathentity();

// Per-path output.
void outputnextpath();
void outputpath();
void outputbevel();
void closepathgap();
void resetncstate();
void choosebevelprocess();
// The job's bevel process (plasma fixed bevel or oxy bevel) becomes the current process: the
// first chosen in the path settings, else the machine's first; oxybevel follows its class.
void pickbevelprocess();
void firstcutprocess();
void askthickness();
void writeprepierce();
void writefilmcut();
// control type 30: the passes of one path; false when more than 100 would be needed.
bool depthpasses(float reference, float passdepth, float thickness, bool cutting, std::array<float, 101>& depths, int16_t& count);

// Common-line nest: relinks the chain starting at NL so that its own runs follow one another;
// NL becomes the chain's start.
void ordercommonchain();

// Bevel values of a path.
void setlayerbevels();   // entity tilts of path curpath from their DXF layers
bool hasbevellayers();   // a DXF layer of the control file gives tilts
bool hasbevelprocess();  // the machine has a plasma or oxy bevel process
void loadbevelvalues();  // bevel registers for entity NL of path curpath by process class
void cutbevelpasses();   // a variable bevel path in its passes: bottom bevel, land, top bevel
// Row of the DXF layer table for `layer` (0 none); the current process and hole kind stay.
int16_t dxflayerrowof(const std::string& layer);

// Bevel head commands.
void bevelcorner();
// Head rotation of an entity for the move after one of rotation `previous`, with the bevel
// side of the current path; the current entity is kept.
float entityrotation(int16_t entity, float previous);
void bevelautoon();      // reads the entity copied into tempentity
void bevelrotate();
bool bevelchange();      // true when it wrote the entity's move itself
void writebevelsetup();
void findbevelahead();
void startbevelauto();
void layerbeveltilt();
// The bevel commands that go with the move of entity NL; true when the move was written.
bool bevelmovecommands();
// The automatic bevel commands of entity NL wait until after its move.
bool postponesbevelauto();
// A comment line: strreg between COMMENT ON and COMMENT OFF.
void writecommenttext();

// Path services of the NC generator used by the path pipeline.
void countkerflayers();       // erases the source entities of kerf-offset paths
void chainprocessentities();  // next free entities of a non-cutting process into path curpath

// Small services of the generator's point, corner and text routines.
void writencfunction(const std::string& name);  // the NC function `name` through output step 2

// Corner slowdown and corner codes.
void markcorners();            // marks the corners of the chain starting at NL
void outputcornerslowdown();   // cuts the current move's corner stretches, leaves the rest
void emitcornermove();         // writes the current (partial) move
// The generator's cutting flag for the move about to be written: the modal motion by which the
// CM56/CM100 and Allen Bradley builders write a straight move as a cut or a rapid. 0 for a
// rapid and for the moves of a process of class 0, 1, 8, 9 or 10; 1 for the other cuts.
void setcuttingflag(bool cut);
void cornerangle();            // cornerangleresult: angle at the start of NL, degrees
void junctionangle();          // anglereg: angle at the end of NL towards its next entity
void cornerdwell();            // control type 27: out and back with a dwell at a corner
void splitstartmove();         // control type 29: slow start stretch of a path
void writecodelines(const std::string& text);  // one NC line per "\"-separated piece
void writencline();            // strreg2 expanded and written as one line
void writenclineplain();       // the same without a block number
void writecornercode();        // strreg2: the process's G100 corner code
int16_t isg100process();       // position of "G100" in the process code; answerflag: it applies
bool hasg110();                // the current process's code text holds "G110"
void breakgcode();             // control type 27: G110 line before a move that starts at a corner
void breakoutput();            // control type 27: the corner code and its line at a marked corner

// Height control, burners and auxiliary code around a move.
void writeheightoff();         // HEIGHT OFF when height control is on
void writeheighton();          // HEIGHT ON when height control is off
void burnersoff();             // the burners of the current process that are on, then the bevel inactive
void writeessiaux41();         // ESSI code 41 with the auxiliary value on the dialects that have it

// Plate-edge breakup strokes: all flagged points, or those of the current path flagged 1.
void cutedgebreakups();
void cutpathbreakups();
void straightmove(vector2 by, bool rapid);  // a straight move by `by` from the NC position, G0 or G1

// Point processes, drilling and tapping.
void preparepointprocess();
void repeatfortapping();
void registerdrill();
void finddrilltool();
void outputbyxorder();
void outputpointentity();
void outputpointchain(int16_t start);  // the points, holes or texts of one chain, each in turn

// Text marking.
void writecommenttext();       // the text in strreg between COMMENT ON and COMMENT OFF

// Bevel edge comments of control type 46 around a written move line (`strreg2`).
void beginbeveledge();
void endbeveledge();

// Control type 35: `templatefeed` from the feed table before a cutoff or gas-axe output.
void loadtemplatefeed();

}  // namespace cnc
