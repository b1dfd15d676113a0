#pragma once
// Nest job numbering and the cut-list part table: the columns built so far.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {


// The cut-list part table: parallel columns indexed by part number, slot 0 unused.
struct parttablerecord {
    std::vector<int16_t> flipok;  // flip value of the part; above 0: its copies are placed flipped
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
