#pragma once
// The nest display: the plate redrawn from the nest lists, its torch copies and labels, the
// collisions of the current placement; the cutting sequence drawn as rapids and the plate's
// rapid length; the part preview of the parts list.
//
// refreshnestview is declared in nesting/nesting.h, showpathsequence there too, shownestdone
// in nesting/engine/nestrun.h, previewpart in nesting/files/nestfiles.h and plotpartrapid in
// nesting/view/entrymoves.h.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/form.h"

namespace cnc {

// ---------------------------------------------------------------- nest display
void loadplacement(int16_t k);  // trial registers and rotation from placement k
void plotplacement(int16_t k);  // placement k, its torch copies and its label; the trial kept
void labelplotparts();       // on a plot: the label of every placement whose part is listed
void redrawnestentities();   // the nest from the entities of DWG1 (or the saved pathed drawing)
void showpartcollisions();   // the current placement, its entities that meet others marked
// The top and right sides of the box in `pen`; pen, line style and position registers kept.
void drawboxcorner(float x1, float y1, float x2, float y2, int16_t pen);

// ---------------------------------------------------------------- cutting sequence
// A position in cutting order and its placement; the points in `rapidstart` and `rapidend`.
void plotpathrapids(int16_t position, int16_t placement);  // the rapids inside the part there
void plotpathtopath(int16_t i);  // end of path i to the start of path i + 1
void plotrapidto(int16_t n);  // rapidstart to the start of entity n
// rapidstart: where the part before position ends (nothing when placement is none)
void prevpartend(int16_t position, int16_t placement);
void nextpartstart(int16_t placement);  // rapidend: where placement starts; statusflag 1 unknown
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

// The parts list: the cut list as a grid beside a preview of the selected part, with in-cell
// editors for Req, Pri and Rot. Its events are methods; the list operations are in
// nesting/costing/partslist.h.
struct fulldataform : Form {
    fulldataform();
    LabelControl spread;  // the grid's container
    GridControl GRID1;
    TextControl txtgrid1;
    ListControl lstgrid1;
    ButtonControl cmdpartdata, Add, remove, bexit;
    picturebox Preview;
    CheckControl commonscale;
    int16_t igridchange = 0;   // the list itself moves the current cell: row/column events are ignored
    int16_t ifgridloaded = 0;  // the grid shows the whole list
    int16_t lastrow = 0, lastcol = 0;  // the editor cell, 0 none
    int16_t nlast = 0;         // row last opened in the part data dialog
    int16_t imessage = 0;
    int16_t response = 1;      // 1 waiting, 2 Add pressed while picking, 3 the window was left
    int16_t selectedrow = 0, selectedcol = 0;  // the last selected cell
    float reqopened = 0;       // a Req cell's value when the editor was opened on it
    int rowsel = 0, colsel = 0;  // far corner of the grid's selection (the current cell the other)
    bool redraw = true;        // the grid repaints as it changes
    int highlight = 1;         // the grid's highlight style
    bool gridfocus = false;
    int16_t yellowrow = 0, yellowcol = 0;  // the cell painted yellow, 0 none
    std::string lsttext;       // the list editor's text
    std::vector<int> headingalign;  // alignment of each column's heading
    bool loaded = false;       // the load step has run
    std::vector<Control*> controls() override {
        return {&spread, &GRID1, &txtgrid1, &lstgrid1, &cmdpartdata, &Add, &remove, &bexit, &commonscale, &Preview};
    }
    void load() override;
    bool queryclose() override;
    void layout(double drawleft, double drawtop, double drawwidth, double drawheight, double toolbarheight);
    // Events.
    void rowcolchange();
    void gridclick();
    void gridmousedown(int button);
    void griddoubleclick();
    void gridgotfocus();
    void gridlostfocus();
    void gridkeyup(int key, int shift);
    void gridkeydown(int key, int shift);
    void txtgrid1keypress(int key);
    void lstgrid1scroll();
    void formmousemove();
    void formclick();
    void deactivate();
    void bexitclick();
    void addclick();
    void removeclick();
    void commonscaleclick();
    void previewmousedown(int button, float x, float y);
    void previewdoubleclick();
    bool operator==(const fulldataform& o) const = default;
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
