#pragma once
// Commands of the Utility menu that other menus or start-up also reach.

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
void listncprocess();    // List Control
void setupdisplay();     // List Setup
void syncpathpoint();    // Bevel Calculator
void listentities();     // List Entities
void stretchentities();  // Stretch
void layoutoutline();    // Layout
void printdrawing();     // Plot Layout
void splitcommonlines(); // Break Common Lines

}  // namespace cnc
