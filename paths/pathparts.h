#pragma once
// Parts, path processes and path kinds: which new paths form one part (outer contour n, its
// holes -n), the process of every path, marking paths from layer names, and the kind of a
// contour (small, large or open hole).

#include <cstdint>

namespace cnc {


void findpaths();             // parts among the paths from firstnewpath
void assignpathprocesses();   // a process for every path without one
void layerpaths();            // marking paths from layer names
void isspeciallayer();        // answerflag: entity NL lies on a special layer
void processallpaths();       // classifypath for every path from firstnewpath
// A part that arrives pathed loses its cutting and marking paths; the loose lead lines at its
// contours are marked for the caller to erase.
void removecuttinglayers();
void classifypath();          // kind of path curpath
int16_t nearlyclosed();       // 1 when path curpath counts as closed
int16_t classifypaths();      // inside/outside kind from kerf side and direction

}  // namespace cnc
