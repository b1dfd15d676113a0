#pragma once
// Paths built by hand from the Program Path menu: the path definition, its lead-ins, lead-outs
// and tags, full-circle holes, the bar filling and the corner items, with the answers they keep.

#include <array>
#include <cstdint>
#include <string>

namespace cnc {

// Answers the full-circle and lead dialogues keep for one run of the menu only.
struct handpathrun {
    float relativeangle = 0;     // degrees of a straight lead off the path's own direction
    int16_t arcdirection = 0;    // arc leads: 0 unset, -1 clockwise, +1 counter-clockwise
    int16_t circleside = 1;      // "Cut" menu: 1 outside, 2 inside
    int16_t circledirection = 1; // "Direction" menu: 1 CW, 2 CCW
    int16_t circlestart = 1;     // "Start point" menu: 1 nearest quadrant, 2 indicated point
    int16_t circleshape = 3;     // full-circle lead shape 1..5
    float circleentry = 0;       // full-circle straight entry length, mm
    float exitradius = 0;        // exit radius of the combined full-circle shapes, mm
    int16_t chaindirection = 1;  // "Direction" menu of a full circle met while chaining
    bool operator==(const handpathrun&) const = default;
};

struct handpathstate {
    int16_t lastoperation = 1;          // default of the "Operation" menu
    float lastfeed = 0;                 // last feed rate entered or looked up, mm/min
    std::array<int16_t, 26> kerfmemory{};  // last kerf side chosen, per process
    int16_t addentry = 0;               // default answers of "Add entry" and "Add exit"
    int16_t addexit = 0;
    int16_t leadtype = 2;               // 1 straight, 2 quarter circle, 3 half circle
    float entrylength = 0;              // straight lead lengths, mm
    float exitlength = 0;
    float leadradius = 0;               // arc lead radius, mm
    int16_t tagflag = 0;                // the last path left a tag
    float taglength = 0;                // its length, mm
    int16_t moreholes = 0;              // default of the further-holes question
    float barseparation = 0;            // part separation of the last bar filling, mm
    std::string labelreg;               // layer name of the current process's DXF layer row
    int16_t startentity = 0;            // first and last entity of the path being defined
    int16_t lastentity = 0;
    int16_t forkasked = 0;              // the next-element menu was shown for this path
    handpathrun run;
    bool operator==(const handpathstate&) const = default;
};

// The path `pth.curpath` defined from the operator's picks; cancelflag when abandoned.
void definepath();
// The path's label from the first DXF layer row of the current process.
void setpathlabel();
// Asks whether the path leaves an uncut tag and how long.
void asktag();
// Shortens the full circle NL by the tag length.
void tagfullcircle();
// Tag, lead-in and lead-out of the profile path just chained.
void closeprofilepath();
// The dialogue of a full circle picked as the start of a path; cancelflag when abandoned.
void fullcirclepath();
// "Fill Bar": copies of the pathed part laid along a bar.
void fillbar();
void roundcorners();
void sharpencorners();

}  // namespace cnc
