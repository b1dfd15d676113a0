#pragma once
// Nesting program: shell, engine, nest main loop, nest dialogs and databases.

#include <cstdint>
#include <string>

#include "core/angles.h"

namespace cnc {

// Current plate.
inline int16_t irregularplate = 0;  // 1 while the plate is an outline from a plate file
inline std::string platefile;       // plate outline file
inline float platesizex = 0;        // plate length (X), mm
inline float platesizey = 0;        // plate width (Y), mm

// Nest main loop and the nesting program's shell.
inline int16_t submode = 0;         // interactive sub-command of the nest display, 0 none
inline int16_t nestmenus = 0;       // the nesting program's own menus are built

inline matrix2 nestmatrix;          // rotation of the current nest placement
inline float partspacing = 0;       // spacing between nested parts, mm

// Makes the current plate an empty rectangular plate.
void clearplate();

void resetnestingregisters();

}  // namespace cnc
