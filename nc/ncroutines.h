#pragma once
// Routines of NC program generation: the Build dispatcher and its frame texts, the NC output
// steps, the line writer, the operation codes, the control-file reader, NC number texts, the
// DXF layer table and the code templates. Their registers are in nc/ncregisters.h.

#include <cstdint>
#include <string>

#include "core/angles.h"

namespace cnc {

// ---------------------------------------------------------------- Build dispatcher

// Build steps: 0 initialise, 1 start of program, 2 `qntext` as one line, 3 one move or code
// record, 5 end of program.
void buildnc(int16_t step);
// The builder families; until a family is built they share the least builder.
void buildgeneric(int16_t& step);
void buildessi(int16_t& step);
void buildwordaddress(int16_t& step);
void buildcm56(int16_t& step);
void buildallenbradley(int16_t& step);
void buildfichep(int16_t& step);
void builddynapath(int16_t& step);
void buildsectionlaser(int16_t& step);
void buildlstlaser(int16_t& step);
// The CAM output of an NC program (kerf-compensated drawing output).
void buildcamoutput(int16_t step);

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
void opennc();
void writesectionhead();
void setunitsmodes();
void writefichephead();
void writesectionclose();
void writeplaneline();
bool kerfingeometry();
// The first address word of the code text in `qntext`; marks M numbers in `mcodeused`.
void scancodeword();
// Writes one finished line (CR LF added) to the NC file; false when no file is open or the
// write failed.
bool ncfilewrite(const std::string& line);
// Drops the program being written: the previous file of that name stays as it was.
void cancelncoutput();
// Closing and head files of the LST dialect.
void lstprogramend();
void lstprepareheads();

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

}  // namespace cnc
