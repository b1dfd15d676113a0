#pragma once
// The registers of the nest's output room, each with its start value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

// A contour of the output order: its start, path, order and band.
struct contourrow {
    float x = 0, y = 0;
    int16_t path = 0, order = 0, band = 0;
    bool operator==(const contourrow&) const = default;
};

struct nestoutputstate {
    int16_t cutoffadded = 0;   // the operator took the cutoff into the current program
    // Generate Output: its state, the files it wrote and the nest's subroutines.
    int16_t outputbusy = 0;       // Generate Output is running
    int16_t outputentriesmoved = 0;  // entry positions were moved during the output
    std::string lastoutputfile;   // the last file the output wrote
    std::vector<std::string> outputfiles{std::string()};  // per plate: the file its output wrote, empty none
    std::vector<std::string> outputcauses{std::string()};  // per plate: why its output wrote nothing, empty none known
    int16_t outputnomaterial = 0;  // plates the output gave no material or thickness: no feed
    std::vector<drawingrecord> outputcopies;  // plate drawings 1..nplates, kept while paths are added
    std::vector<int16_t> subnumbers{0};  // per placement: n defines, -n calls subroutine n, 0 none
    int16_t subcount = 0;
    std::vector<nestsubroutine> subrecords{nestsubroutine{}};  // 1..subcount
    int16_t subplacement = 0;     // operand of findplacementpaths
    int16_t subfirstpath = 0, sublastpath = 0;  // its result
    int16_t subcallflag = 0;      // a placement is written as a call
    drawingrecord storednest;     // the plate drawing the output order is rebuilt from
    // Output order, part preview and resequencing: working values kept between calls.
    std::vector<char> outputexcluded;           // per path: left out of the order being built
    std::vector<contourrow> outputcontours;     // contours of the order being built
    int16_t nosubnumber = 0;                    // the cell subnumber gives for a placement out of range

    bool operator==(const nestoutputstate&) const = default;
};
inline nestoutputstate outputroom;

}  // namespace cnc
