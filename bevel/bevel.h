#pragma once
// Bevel cutting: weld-joint data of entities, the passes a bevel head cuts along a bevelled
// run of a path (ramps, steps, transitions, loops and joins), the head rotation angles and the
// bevel views of the drawing window. Routines work on DWG1 and the registers in `bevel`.

#include <cstdint>

namespace cnc {

// ---------------------------------------------------------------- entity bevel data
void isbeveled();       // answerflag: NL has a groove angle or a fixed tilt
void isbeveled2();      // answerflag: probeentity has a groove angle
void isbeveledpick();   // answerflag: NL has a groove angle of at least the tolerance
void getbeveldata(int16_t highlight);  // NL's joint into the dialog's values
void storebeveldata();  // the dialog's joint values into NL
void editentitybevel(); // the weld preparation dialog for NL
void plotentitypasses();  // NL with its pass lines
void offsetentity();    // NL moved parallel by offsetdist into the current-entity values
// Whether an entity's head tilts, the test the NC generator asks of pass entities (they keep
// their tilts but not their joint values).
bool hasbeveltilt(int16_t entity);
template <class A, class B>
A maxvar(A a, B b) { return b > a ? static_cast<A>(b) : a; }
template <class A, class B>
A minvar(A a, B b) { return b < a ? static_cast<A>(b) : a; }

// ---------------------------------------------------------------- passes of the paths
void calcbevelpaths(int16_t tag);  // the passes of every bevelled path (tag as the pipeline's)
void buildbevelpasses(int16_t runcount, int16_t& pass1, int16_t& pass2, int16_t& pass3, int16_t& passcount);
void classifyjunctions();
void linkentities(int16_t a, int16_t b);
void findbevelentity();  // answerflag: path curpath has a bevelled entity; NL its first entity
void addbevelleads(int16_t& runcount, int16_t& pass1, int16_t& pass2, int16_t& pass3, int16_t& passcount, int16_t& mode,
                   int16_t& before, int16_t& after);
void setramplength();
void entitiestouch();    // answerflag: entitya ends where entityb starts
void checkoxybevel();
void addcornerloops(int16_t& runcount, int16_t& pass1, int16_t& pass2, int16_t& pass3, int16_t& passcount);
void addcornerloop(int16_t& a, int16_t& b, float& c, int16_t& flag);
void addoxyleads();
void breakoxylead(int16_t& which, float& length);
void joinbevelsection(int16_t before, int16_t after, int16_t mode);
void roundbevelstep();

// ---------------------------------------------------------------- run helpers
void samebevel(int16_t& a, int16_t& b);  // answerflag: the two carry one joint definition
void clearentitybevel();   // indexreg: joint fields and head values cleared
void clearjointfields();   // indexreg: d, G, a1, a3, ImpOpt, word after z, pass number cleared
void unlinkmarked();
void replacepathbykerfcontour();
void plotbevelmarker();

// ---------------------------------------------------------------- head rotation (registers)
void bevelheadangle();
void stepbevel();
void arcbevelangle();
void bevelsegangle();
void entityheadangle();
void entitybevelangle();
void pathhasbevel();     // answerflag: path curpath has an entity of positive end tilt

// ---------------------------------------------------------------- views
void showentitybevel(int16_t view);
void plotbevelpaths();

}  // namespace cnc
