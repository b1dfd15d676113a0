#pragma once
// Path chains: a path is a chain of entities of DWG1 linked by their previous and next
// entity, each naming its path. The walks, the path builder, path numbers, reversal and the
// closure tests.

#include <cstdint>

namespace cnc {


// Gas-axe cuts of the current nest: each end lies on an entity at a distance from its start.
struct axerow {
    int16_t entitya = 0;
    float positiona = 0;
    float marka = 0;
    int16_t entityb = 0;
    float positionb = 0;
    float markb = 0;
    // The two points: given for a free end, otherwise those the line was last worked out at.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const axerow&) const = default;
};
constexpr int16_t axecapacity = 500;

void walktofirst();       // NL, firstent = first entity of the chain of NL; opens a loop
void walktolast();        // NL = last entity of the chain; walkedcount; statusflag on a loop
void findpathfirst();     // firstent, NL = first entity of path |curpath|, NL 0 none
void findpathlast();      // NL = last entity of path |curpath|
void findpathends();      // firstent, lastent; NL = the last
void getpath();           // the path of entity NL, built when it has none
void newpathnumber();     // curpath = a new path number; statusflag 1 when full
void reversepath();       // reverses path curpath and negates its direction
void flipgasaxeends(int16_t entity);  // gas-axe ends on an entity that was flipped
void checkpathsjoin();    // joinflag: the profile of firstent..lastent is closed
void checkpathclosed();   // joinflag: firstent and lastent meet within endtolerance
void checkpathsclosed();  // statusflag 1 when an outside cutting contour is open
void checkpathchain();    // statusflag 1 when the chain of curpath is broken
void pathfirstpoint();    // start of the first entity of curpath into entx1, enty1
void clearentityflags();  // work marks cleared (in the range when rangeflag), walkedcount 0

// findpathfirst answers from an index of the first member of every path while an indexed
// pass is open; the pathing steps open one around their loops over the paths. Routines that
// change path numbers inside the pass keep the index.
struct pathindexpass {
    pathindexpass();
    ~pathindexpass();
    pathindexpass(const pathindexpass&) = delete;
    pathindexpass& operator=(const pathindexpass&) = delete;
    bool outer;
};
// The same pass for a caller that cannot hold the struct (through the core hooks); each open is
// closed once.
void openpathindexpass();
void closepathindexpass();
void notepathmember(int16_t entity);  // entity joined path |path|: the index learns it
void dropmemberindex();               // entities were renumbered: rebuild on the next query

}  // namespace cnc
