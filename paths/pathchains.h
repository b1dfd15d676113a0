#pragma once
// Path chains: a path is a chain of entities of DWG1 linked by their previous and next
// entity, each naming its path. The walks, the path builder, path numbers, reversal and the
// closure tests.

#include <cstdint>

namespace cnc {

inline int16_t curpath = 0;        // the current path; negative while getpath builds it
inline int16_t firstent = 0;       // first entity of the current path as last found
inline int16_t lastent = 0;        // last entity of the current path as last found
inline int16_t joinflag = 0;       // closure tests: 1 when the ends meet
inline int16_t walkedcount = 0;    // entities passed by the last forward walk or linked by getpath
inline int16_t keptpathcount = 0;  // paths that existed before the current pathing run
inline int16_t firstnewpath = 0;   // first path of the current pathing run
inline int16_t rangeflag = 0;      // clearentityflags works on rangefirst..rangelast only
inline int16_t rangefirst = 0;     // entity range of clearentityflags and scaleblock
inline int16_t rangelast = 0;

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
};
constexpr int16_t axecapacity = 500;
inline int16_t axecount = 0;
inline axerow axelist[axecapacity + 1];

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
void notepathmember(int16_t entity);  // entity joined path |path|: the index learns it
void dropmemberindex();               // entities were renumbered: rebuild on the next query

}  // namespace cnc
