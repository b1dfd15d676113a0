#pragma once
// The nesting run: part choice, the start-position scan, trial placement and hole filling.
// Operands and results are the trial registers of `nest`; `ifit`, `answerflag` and
// `statusflag` report.

#include <cstdint>

namespace cnc {

struct fitresult;

// ---------------------------------------------------------------- run
void nestrun(int16_t mode);          // 0 fresh start, 1 continue on the plate, 4 new plate
void choosenextpart(int16_t mode);   // curpart (0 none), runfinished, copiesleft
void partsleft(int16_t part);        // copiesleft and arrayallowed of the part
void clearskipflags();
void clearnestedcounts();
void resetnest();
void newplate();                     // statusflag 1 when the plate cannot be loaded
void stopnestclock();                // pauses the run: clock stopped, abort cleared, paused
void emptyplate();
void checkparttoobig();              // toobig for curpart
void checkparttoobig(int16_t p);     // toobig for part p
void setuptrialpart();               // statusflag 1 when curpart cannot be tried
void settrialsize();                 // trial width and height from the trial extents
void sizenestarray();                // the trial extents cache emptied
void setremainingroom();             // room right of and above the trial part, for arrays
void sizerunlists();                 // the per-part run columns cover every part

// ---------------------------------------------------------------- scan
void setsearchsteps();
void setangleset();
void checklongpart();                // realreg: a length in, the shorter side out; answerflag
void setlargepartstart();            // answerflag 1: a large part's first position is set
void advanceafterplace();
void finalnudge();
void checkarrayangle();              // arrayangleok
// Scans for a place of curpart from the start corner; the result says how it ended.
enum class scanend { placed, nextpart, setupfailed, stopped, noplace };
scanend scanpart(int16_t mode);

// ---------------------------------------------------------------- trial
void checkonce();
void moveleft();
void movedown();
void leftanddown();
void loopleftanddown();
void upandleft();
void turntrialpart();
void restoretrialpart();
void placetrialpart();
void checkinplate();

// ---------------------------------------------------------------- holes
void initholelist();
void addhole();
void compactholes();
int16_t nexthole();                  // 0 a hole became the trial position, 1 none left
void probehole();                    // intersectionflag 1: the probe square touches something
void markcurrenthole();              // the hole being tried is used

// ---------------------------------------------------------------- likeness and counts
bool withinpercent(double a, double b, float percent);  // a within percent of b
void halvecount(int16_t n);          // halffirst, halfsecond

// ---------------------------------------------------------------- of the fit and move tests
void setpartextents();               // trial extents, width and height at the trial angle
fitresult checkinters();             // whether the trial part keeps clear (nestfit.h)
void checktrial();                   // ifit 1 only when the trial fits and is legal
void stepbacktrial();                // one step back by xdist, ydist when that fits
void savepartposition();
void restorepartposition();
bool pointinplate();                 // testpoint inside the irregular plate
void calcmovedistance(int16_t axis, int16_t positive, int16_t skipplate, int16_t partindex);

// ---------------------------------------------------------------- of the nest loop and display
void storeplate();
void drawplate();
void shownestdone();
void shownestinfo();
void inittrimline();
void resetnestjob();
void sizenestedarrays();
void clearplot();
void repeatinsideparts();
void arraypart();
void calcarraycounts();
void setuparray();
void placearray();

}  // namespace cnc
