#pragma once
// The materials table MATERIAL.DAT and the technology table choice of PROCESS.DAT.

#include <array>
#include <cstdint>
#include <string>

#include "core/table.h"

namespace cnc {

struct materialrecord {
    std::string name;                 // upper case
    std::string grade;                // upper case
    float density = 8000;
    float cost = 0;                   // per unit of weight
    std::string text5, text6;
    std::array<int16_t, 4> lstvalues{};  // technology numbers of the LST dialect

    bool operator==(const materialrecord&) const = default;
};

struct processfilerecord {
    std::string name;                 // material name
    std::string prefix;               // shown before the thickness in the menu
    Table<std::string> techs{100};    // technology table per thickness column

    bool operator==(const processfilerecord&) const = default;
};

constexpr int materialcapacity = 100;
constexpr int processrowcapacity = 100;
constexpr int processrowlimit = 99;

// Mode 0 loads the table; other modes only count (mode 2 clears `stopcount` first).
void readlistfile(int16_t& mode, int16_t& stopcount);
void pickmaterial();
void setmaterial();
void readprocessfile();
void setprocess();
// Folder of the machine's data files: the machine's home folder when a machine list is in use.
std::string datafolder();

}  // namespace cnc
