#pragma once
// Commands of the Utility menu that other menus or start-up also reach.

#include <cstdint>

namespace cnc {

// The first Utility item's caption: the unit system Change Units switches to.
void setunitnames();
void editentity();       // Edit Entity
void smoothdrawing();    // Smooth
// The new paths from pth.firstnewpath + 1 smoothed; the lines replaced get negative path numbers.
void smoothpath();
// Erases the entities up to cad.smoothcount whose path number is negative, without asking.
void erasenegativepaths();
void slotpaths();        // Contour to Slot
// Paths with a process in nearest-neighbour order from the nest start corner, then the rest.
void reorderpaths();
// p linked in between q and r.
void linkbetween(int16_t p, int16_t q, int16_t r);
void listncprocess();    // List Control
void setupdisplay();     // List Setup
void syncpathpoint();    // Bevel Calculator
void listentities();     // List Entities
void stretchentities();  // Stretch
void layoutoutline();    // Layout
void printdrawing();     // Plot Layout
void splitcommonlines(); // Break Common Lines

}  // namespace cnc
