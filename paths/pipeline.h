#pragma once
// The automatic path pipeline and its steps: the run over the selected processes, entry points,
// strong and weak sides, lead-ins and lead-outs, kerf offsets, offset contours, gaps, bridges,
// stitches and tabs.

#include <cstdint>

#include "paths/pipelineregisters.h"

namespace cnc {

// ---------------------------------------------------------------- the run
void autopath();            // paths the drawing with the selected processes and finishes it
void generatepaths();       // the paths of every selected process in order
void setpaths(int16_t tag); // the cutting-path steps for the paths from firstnewpath on
void pathmarkprocess();     // paths of the current non-cutting process
void markprocesspaths();    // marking paths from layer names
void labelpaths();          // every path takes the layer of its first entity as label
void dropemptypath();       // drops the newest, empty path
void restorepathnumbers();  // reserved (negative) path numbers made positive again
void setboundingplate();    // the plate from the entities of no path (CAD program)
void clearpaths();          // no path left in the drawing
void repathall();           // entry points and entries chosen again

// ---------------------------------------------------------------- entry points and sides
void selectentrypoints(int16_t pass);
void storeentry();
void entitymidpoint();
void circlestartangle();
void nextpathpoint(float& x, float& y);
void pathentrypoint();
void splitatentry();
void findstrongsides(int16_t unused);
void choosesidestart();

// ---------------------------------------------------------------- leads
void addentries();
void placeentry();
void addlead();
void addoverlap();
void addpathentry();
void findpathmark();
void pathstartpoint();
void earlierpartner();
void findentryentity();

// ---------------------------------------------------------------- kerf offsets and contours
void addkerf();
void rekerfpaths();
void autopathpart();
void buildcontour();
void checkcontour();
void dropcontourcopy();  // the copy checkcontour made taken out again, references restored
void copyattributes(int16_t source, int16_t target);
void plotentitiesfrom();

// ---------------------------------------------------------------- gaps, bridges, stitches, tabs
void cutgap();
void cutbridgegap();
void applybridge();
void breaktab();
// Tab value (the tab height) on the pieces from tabfirst to tablast; ringstart continues a
// closed contour past its end, 0 for an open one.
void tagtabpiece(int16_t tabfirst, int16_t tablast, int16_t ringstart);
void extendend();
void movealong();
void stitchparts();
void stitchpath();
void tabparts();
void tabpath();

// ---------------------------------------------------------------- owned elsewhere for now
void checkopportunities();  // answerflag: opportunities between parts are looked for
void findopportunities();
void orderopportunities();
void addbridges();
void leadallpaths();
void preparepath();         // answerflag 1 when it finished the path
void alignpathstart();
void breakcircleatstart();

}  // namespace cnc
