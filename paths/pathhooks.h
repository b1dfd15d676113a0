#pragma once
// Calls from the path steps and the NC generator up into the programs above them: the main
// window's nest type and kerf indicators, the plate's start corner, the pictures of the nest
// types and the gas-axe lines of the nest. The programs fill the table at start-up
// (`connectpathhooks`); unconnected, nothing is shown, the start corner is the origin, no
// picture is drawn and no gas-axe line is cut.

#include <string>

#include "core/angles.h"

namespace cnc {

struct pathhooks {
    void (*shownesttype)() = [] {};  // the nest type on the toolbar
    void (*showkerf)() = [] {};      // the current kerf on the main window
    // The plate's reference point worked out again for the nest start corner: where the torch
    // stands before the first part.
    vector2 (*platestart)() = [] { return vector2{}; };
    // The nest-type picture named `key` ("BRIDGE", "TABCUT", ...); nullptr when none is drawn.
    const char* const* (*nestpicture)(const std::string& key) = [](const std::string&) -> const char* const* { return nullptr; };
    // The plate's gas-axe lines written into the NC program being made.
    void (*gasaxetonc)() = [] {};
};

// The table; kept across program resets, which reset registers, not connections.
pathhooks& pthhooks();

}  // namespace cnc
