#pragma once
// The nest display: the plate redrawn from the nest lists, its torch copies and labels, the
// collisions of the current placement; the cutting sequence drawn as rapids and the plate's
// rapid length; the part preview of the parts list.
//
// refreshnestview is declared in nesting/nesting.h, showpathsequence there too, shownestdone
// in nesting/nestrun.h, previewpart in nesting/nestfiles.h and plotpartrapid in
// nesting/entrymoves.h.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/form.h"

namespace cnc {

// ---------------------------------------------------------------- nest display
void loadplacement();        // trial registers and rotation from placement entityindex
void plotplacement();        // placement entityindex, its torch copies and its label
void labelplotparts();       // on a plot: the label of every placement whose part is listed
void redrawnestentities();   // the nest from the entities of DWG1 (or the saved pathed drawing)
void showpartcollisions();   // the current placement, its entities that meet others marked
// The top and right sides of the box in `pen`; pen, line style and position registers kept.
void drawboxcorner(float x1, float y1, float x2, float y2, int16_t pen);

// ---------------------------------------------------------------- cutting sequence
// Position in cutting order in `n1`, its placement in `entityindex`; the points in
// `rapidstart` and `rapidend`.
void plotpathrapids();        // the rapids inside the part at position n1
void plotpathtopath(int16_t i);  // end of path i to the start of path i + 1
void plotrapidto(int16_t n);  // rapidstart to the start of entity n
void prevpartend();           // rapidstart: where the part before position n1 ends
void nextpartstart();         // rapidend: where placement entityindex starts; statusflag 1 unknown
void calcrapiddistance();     // the plate's rapid length

// ---------------------------------------------------------------- part preview
// A picture box with a user scale: (scaleleft, scaletop) is its top left corner and
// (scaleright, scalebottom) its bottom right one in drawing units, so Y grows upwards when top
// is above bottom. Its size (width, height) is the control's.
struct picturebox : Control {
    picturebox() { kind = ControlKind::Picture; }
    Canvas* surface = nullptr;
    float scaleleft = 0, scaletop = 0, scaleright = 1, scalebottom = 1;
    float currentx = 0, currenty = 0;  // print position, user units
    int forecolour = 0;                // text colour, 0xRRGGBB
    double pixelx(double x) const;
    double pixely(double y) const;
    void cls();
    void drawline(double x1, double y1, double x2, double y2, int colour);
    void circle(double xc, double yc, double r, int colour);
    void print(const std::string& text);
    void refresh();
    bool operator==(const picturebox& o) const {
        return Control::operator==(o) && scaleleft == o.scaleleft && scaletop == o.scaletop && scaleright == o.scaleright &&
               scalebottom == o.scalebottom && currentx == o.currentx && currenty == o.currenty && forecolour == o.forecolour;
    }
};

// The parts list as far as its preview goes: the picture box and the common-scale box.
struct fulldataform : Form {
    fulldataform() { formname = "fulldata"; Preview.name = "Preview"; commonscale.name = "commonscale"; }
    picturebox Preview;
    CheckControl commonscale;
    std::vector<Control*> controls() override { return {&Preview, &commonscale}; }
    bool operator==(const fulldataform& o) const {
        return Form::operator==(o) && Preview == o.Preview && commonscale == o.commonscale;
    }
};

void previewscale();   // the user scale of Preview for part n1

// The file preview of graphics has a previewarc of its own (ten chords into its dialog
// control); the parts list's entity routines keep their names in a namespace apart.
namespace partpreview {
void previewentity();  // the current entity in the preview colour
void previewarc();     // a circle, or 40 chords
}  // namespace partpreview

// ---------------------------------------------------------------- of the other slices

// ---------------------------------------------------------------- of the graphics output
void printdrilltable();   // on a printer: the drill table of the plate

// ---------------------------------------------------------------- of the nest main loop
void indexsequence();     // cutorder from the placements' sequence numbers
void labelnestedparts();  // every placement's labels on the screen, the current one kept
void getpartpoint();      // penpos to a point inside the current placement
void plotpartlabel();     // the labels of the current placement at penpos
void setplateoutline();   // the irregular plate outline into the plate arrays
void billofmaterials();   // the bill of materials on a plot

}  // namespace cnc
