#pragma once
// Nest job numbering and the cut-list part table: the columns built so far.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cnc {


// The cut-list part table: parallel columns indexed by part number, slot 0 unused.
struct parttablerecord {
    std::vector<int16_t> flipok;  // flip value of the part; above 0: its copies are placed flipped
    // also called partfirstentity / partlastentity: the part's entities in DWG2
    std::vector<int16_t> partfirst, partlast;
    std::vector<int16_t> partpaths, partfirstpath;  // number of paths and first path in DWG2
    std::vector<int16_t> partreq, partdone, partpri;  // required, taken by earlier output, priority
    std::vector<int16_t> partcut;       // nested count: copies on all plates
    std::vector<int16_t> partrot;       // rotation option 0..5
    std::vector<int16_t> partreduced;   // loaded with entity reduction
    std::vector<int16_t> partprerot;    // pre-rotated by partprerotangle
    std::vector<float> partprerotangle;
    std::vector<float> partwidth, partheight;
    std::vector<float> partcx, partcy;  // the centre of the part's box: its reference point
    std::vector<float> partxmin, partymin, partxmax, partymax;
    std::vector<float> partgx, partgy;    // centre of gravity
    std::vector<float> partclass;           // shape class: 0 irregular, 1 rectangular, 2 square, 3 circular
    std::vector<int16_t> partref;     // entity whose point stands in for the box centre, 0 none
    std::vector<float> partrefdx, partrefdy;
    std::vector<int16_t> partholes;         // an inner contour's box exceeds 2500 mm2
    // Per copy: net area, area of the largest closed cut path, lengths, pierces, point and drill
    // paths, text measure.
    std::vector<float> partarea, partouterarea, partcutlen, partmarklen, partrapidlen, partpierces, partpoints, parttextlen;
    // Array savings per case (both unturned, either turned by a half turn, both turned), mm.
    std::vector<std::array<float, 5>> partxdist, partydist;
    std::vector<std::string> partfile;
    std::vector<int16_t> partorder;  // part numbers in nesting order
    // Every column with rows 0..n (row 0 unused); rows kept.
    void size(int n);
    bool valid(int p) const { return p >= 1 && p < static_cast<int>(partfirst.size()); }
    bool operator==(const parttablerecord&) const = default;
};

// Whether part p is placed flipped: its flip value is above 0. A part outside the table is not.
bool partflipped(int p);

// ---------------------------------------------------------------- plates and the plate list
// The fields of the working plate and of the plate list that the plate stock database fills.

// One nested plate: the fields built so far.
struct nestplaterecord {
    std::string material;     // nest material of the plate
    std::string grade;        // and its grade
    float thickness = 0;      // mm
    float density = 0;
    float stocklength = 0;    // plate size in X, mm
    float torchspacing = 0;   // plate size in Y, mm
    float areacut = 0;        // plate area, mm2
    // Totals of the placements.
    float netarea = 0, utilisation = 0, rapidlength = 0, cutlength = 0, marklength = 0;
    int16_t piercecount = 0, edgestarts = 0, drillcount = 0, textcount = 0;
    int16_t currentplacement = 0;  // placement the commands work on, 0 none
    int16_t platerow = 0;          // plate-list row the plate came from, 0 none
    float outlinewidth = 0, outlineheight = 0;  // of an irregular outline
    int16_t groupcount = 0;
    std::vector<int16_t> grouplist;  // 0..capacity
    // Per placement (0..capacity): 0 cut alone, n > 0 first of a group cut by n torches, -k the
    // k-th member of such a group; and the group's torch spacing, mm.
    std::vector<int16_t> torchrole;
    std::vector<float> torchgroupspacing;
    int16_t gasaxecount = 0;
    bool operator==(const nestplaterecord&) const = default;
};

// One row of the plate list.
struct platelistrecord {
    std::string name;
    float length = 0, width = 0, area = 0;
    int16_t rowparts = 0;     // parts placed on the row's plate
    int32_t dbentry = 0;      // plate-database entry number, 0 when not from the database
    float thickness = 0;
    bool operator==(const platelistrecord&) const = default;
};


}  // namespace cnc
