#pragma once
// Controller types and their names, code-text expansion, unit labels and factors, and the
// number of the last NC program written (PNUM).

#include <cstdint>
#include <string>

namespace cnc {

constexpr int16_t maxcontroltype = 50;

// Unit labels (with their leading blank) and factors of the user interface.
inline std::string lengthlabel = " mm";
inline std::string weightlabel = " kg";
inline std::string arealabel = " m2";
inline std::string longlabel = " m";
inline std::string tonnagelabel = " tonnes";
inline std::string densitylabel = " kg/m3";
inline std::string speedlabel = " m/min";
inline float lengthscale = 1;        // mm per display length unit
inline float densityfactor = 1;      // kg/m3 per display density unit
inline float weightfactor = 1;       // kg per display weight unit
inline float tonnagefactor = 1000;   // kg per display tonnage unit
inline float areafactor = 1;         // m2 per display area unit
inline float longfactor = 1000;      // display length units per long unit
inline float areadivisor = 1000000;  // divisor the plate list applies to areas
inline float longmm = 1000;          // mm per long unit
inline float areamm = 1000000;       // mm2 per display area unit
inline float speedfactor = 1000.0f / 60.0f;  // mm/s per display speed unit

// Factors used when remnant plates are recorded in the plate stock database.
inline float dbareafactor = 0.000001f;
inline float dbweightfactor = 0.001f;

// Part-number file.
inline std::string pnumfilename;
inline int32_t nextpnum = 0;         // number the next NC program gets

// Sets `controllername` and `strreg` for `currentcontrol`.
void controlname();
// The one check of a control type: 0..50 passes; anything else is refused with
// "Unknown CONTROL #" and the number, and statusflag 1.
bool checkcontroltype(double type);
// Expands bracketed control-character names in `qntext` in place.
void expandcontrolchars();
void setunitlabels();
void setunitfactors();
void pnumfile();
void readpnum();

// Control types that count the centres of their drill process as point operations: the first
// only along arcs, the others along every entity.
inline bool arcdrillcontrol(int16_t type) { return type == 11; }
inline bool layerdrillcontrol(int16_t type) { return type == 23 || type == 33; }

}  // namespace cnc
