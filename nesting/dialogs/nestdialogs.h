#pragma once
// The nest dialogs: nest parameters, nest data, the position of a placed part and the gas-axe
// settings. Each is a form driven headless; the one instance of each is reached through its
// accessor, so its kept values live for the run.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {
class Canvas;
}

namespace cnc {

// Program-wide values the dialogs set that no other register holds: the move limit of
// collisions, the nest data's material row and the engine's nest-point display.

// The program-wide parameters of automatic nesting.
class nestparmsform : public Form {
public:
    nestparmsform();
    // Frames.
    LabelControl FraCommonCut, frmcollision, frmplate, searchfrm, frmcorner, parmsfrm, Optimizefrm;
    OptionControl OptStandard, OptCommonCutNest, OptBridgeNest;
    CheckControl chkcollision, Chkmove, chknorotateplate, prerotate, setarraydist, modcornerschk, acutechk;
    OptionControl roundchk, sharpchk;
    LabelControl lblasep, unit4, cornerlbl, unit3, typelbl, partseplabel, unit1, lblplatesep, unit2, lbmaxplates;
    LabelControl angleslbl, angledeltalbl, finelbl;
    TextControl txtasep, txtrad, partsep, txtplatesep, txmaxplates, Anglestxt, anglesteptxt, Finetxt;
    ListControl typecmbo;
    CheckControl Columnchk, newplatepause, internal, chklength;
    ButtonControl enter, cancelbutton;
    int cornerbackcolour = 0xFFFFFF;  // back colour of the corner boxes

    void load() override;
    std::vector<Control*> controls() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;

    void enableinternal() {}
    void disableinternal() {}
    void optstandardclick();
    void optcommoncutclick();
    void optbridgeclick();
    void modcornersclick();
    void sharpclick();
    void internalclick();
    void partseplostfocus();
    void angleslostfocus();
    void finelostfocus();
    void radlostfocus();
    void enterclick();
    void cancelclick();
};
nestparmsform& nestparmsdialog();

// The nest data of the job: names, material, thickness, density.
class nestdataform : public Form {
public:
    nestdataform();
    TextControl Text1[8];  // 0 name, 1 job, 3 thickness, 4 density (locked), 5..7 texts; 2 unused
    ListControl combo1;
    LabelControl Nestnamed, jobd, Materiald, Thicknessd, Densityd, Programmerd, Customerd, Notesd, Label1, Label2;
    ButtonControl ok, Command2;
    int backcolour = 0xC0C0C0;  // the dialog's back colour
    int thicknesscolour = -1;   // back colour of the thickness box
    std::string combotext;      // the material box's text
    void load() override;
    std::vector<Control*> controls() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    void getmat2();
    void setnestdata();
    void showdensity();
    void checkthickness();
    void thicknessgotfocus();
    void resetnestdata();
    void okclick();
    void cancelclick();
};
nestdataform& nestdatadialog();
// The nest data into the current plate and the drawing's part header.
void copynestdata();
// Fills, shows and unloads the nest data dialog; cancelled: statusflag 1.
void shownestdata();

// The place of the current placed part.
class posdataform : public Form {
public:
    posdataform();
    TextControl xposval[2];
    TextControl rotanglepos;  // the rotation in degrees: typed, or picked from its list
    TextControl Text1, Text2;
    LabelControl xpos[11];
    LabelControl Label2, Label3;
    ButtonControl enter, Cancelpos;
    bool closing = false;
    float keptx = 0, kepty = 0, keptangle = 0;
    int16_t keptseq = 0;
    std::vector<int16_t> keptorder;  // the cutting order as it was at opening, by sequence
    void load() override;
    std::vector<Control*> controls() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    void fill();
    void apply();
    void sequencechange();
    void positiongotfocus();
    void cancelclick();
};
posdataform& posdatadialog();

// The gas-axe parameters; "Use Grid" also makes the grid's cuts.
class gasaxeform : public Form {
public:
    gasaxeform();
    TextControl xgridval, ygridval, gasaxemaxval, overcutval, undercutval;
    ListControl cmbgasaxe;
    LabelControl xgridlbl, ygridlbl, gasaxemaxlbl, gasoverlbl, gasunderlbl, lblgasaxe;
    LabelControl xgridunitlbl, ygridunitlbl, gasaxemaxunitlbl, overcutunitlbl, undercutunitlbl;
    ButtonControl enter, cancel;
    bool usegrid = false;  // opened by "Use Grid"
    void load() override;
    std::vector<Control*> controls() override;
    bool acceptanswer(const Answer& a) override;
    void enterclick();
    void cancelclick();
};
gasaxeform& gasaxedialog();

// The plates list: where the nest's plates come from, their size and material, the plates
// chosen, and a preview of one of them.
class blanksdataform : public Form {
public:
    blanksdataform();
    LabelControl spread;  // picture box holding the grid
    GridControl GRID1;
    LabelControl preview;  // drawing control of the plate preview
    ButtonControl Add, remove, bexit, CmdPrint, Searchcmd;
    OptionControl rectangle, remnant, Quorellcam;
    TextControl VLENGTH, VWIDTH, vthickness, nplatestxt, txtnplates;
    ListControl vmaterial, vgrade, cbobranch;
    std::string materialtext, gradetext;  // the list boxes' texts
    CheckControl largefirstchk, commonscale;
    LabelControl Searchframe;
    LabelControl LLENGTH, lwidth, lthickness, lmaterial, lgrade, lblBranch, lblnplates, nplateslbl;
    LabelControl ULENGTH, UWIDTH, uthickness;
    int gridbackcolour = 0xFFFFFF, lengthbackcolour = 0xFFFFFF;
    bool rowchange = false;  // a click or key in the grid: a row change redraws the preview
    int16_t lastrow = -1;    // row last previewed
    int16_t openedsource = 0;
    float openedlength = 0, openedspacing = 0;
    int16_t platestofind = 0;
    int16_t searchmaximum = 0;  // most plates one search finds
    bool cad = false;  // the CAD program's edition: Done only redraws the plate

    void load() override;
    std::vector<Control*> controls() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    void activate();
    void setmode(int16_t source);
    void setonerow(int16_t row);
    void showallrows();
    void setgrade();
    void materialclick();
    void enterformdata();
    void blankplot();
    void addblank();
    void deleteblank();
    void search();
    bool cleargrid();
    void exitblankslist();
    void updateblankplate();
    void settness();
    void nplateschange();
    void gridrowchange(int16_t row);
    void griddoubleclick();
    void gridkeyup(int key, int shift);
    void doneclick();
};
blanksdataform& blanksdatadialog();
// The required count over the parts into the nest's total.
void setntotalparts();

// The plates list's material, grade and thickness boxes from the current plate.
void loadboxes();

// The nesting settings of the current part of the cut list, its preview and edge picks.
class nestpartform : public Form {
public:
    nestpartform();
    LabelControl partname, Label2, Label1, path, required, Label3, prerotangleunit;
    LabelControl rotation[2];
    TextControl Text1, prerotangle;
    ListControl Combo2, Combo1;
    std::string prioritytext;  // Combo2's text, chosen or typed
    CheckControl chkflip, finegrid, ArrayPart, chkboundary;
    ButtonControl indicate, Apply, cboentrymove, cbocommoncut, enter, cancel;
    LabelControl Analysis;
    GridControl partdata;
    LabelControl partpreview;  // drawing control of the part preview
    float appliedangle = 0;    // rotation applied to the stored part, radians
    bool commoncutallowed = true;  // off once bridges exist on the plate
    int prioritycolour = 0xFFFFFF; // back colour of the priority list
    void load() override;
    std::vector<Control*> controls() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    void requiredchange();
    void storepartvalues();
    void storepreangle();
    void enterclick();
    void cancelclick();
    void prerotanglegotfocus();
    void applyclick();
    void partdatainit();
    void setpartdata();
    // Indicate base: the line picked proposes the initial rotation; (x, y) the click in the
    // preview's units, (cx, cy) the preview's centre.
    void proposebase(float x, float y, float cx, float cy);
    Canvas* previewcanvas = nullptr;  // the preview's surface while the window is up
    bool cursorloaded = false;        // the pick cursor was loaded once
    int previewpointer = 0;           // 0 default, 99 the pick cursor
    float clickx = 0, clicky = 0;     // the last click that found an entity, preview units
    // A click in the preview while a pick waits; (x, y) in the preview's units.
    void previewmousedown(int button, float x, float y);
    // The pick loop of Indicate base (base) and Common Cut: true when a line was picked.
    bool pickline(bool base);
    void indicateclick();
    void commoncutclick();
    void entrymoveclick();
};
nestpartform& nestpartdialog();

// The current part alone into the preview drawing, and drawn into the dialog's preview.
void setdwgref();
void preplot2();
// Waits for a click in the preview: pickentity (0 nothing), cancelflag after the right button.
void waitpick();
// The preview's entity nearest the current point into pickentity.
void pid3();
// Common Cut's pick of the joining line into pickentity, 0 none.
void getjoin();

// Edge picks: the direction of the current line (`preg`) into `anglereg` and `baseangle`.
void lineangle();
// The quarter a click direction s (radians, [0, 2pi)) falls in: (s + pi/4) / (pi/2) rounded,
// halves to even, so 0 only for s = 0.
int16_t clickquarter(double s);
// The initial rotation Indicate base proposes for base direction u seen from quarter q, with
// `applied` the rotation the stored part has: in [0, 2pi).
float proposedrotation(float u, int16_t q, float applied);
// The pair's file name: folder, base, "-X2" and the first free number (none, 1, 2 ...).
std::string commoncutfilename(const std::string& partfile);

// Header fields 1..n into the part data dialog, and its controls 1..n back into the header.
void setvalpn(int16_t n);
void resetvalpn(int16_t n);
void savelocaldata();
// The part data dialog's material list from the materials table.
void partdatagetmat2();
// The hidden Clear of the part data dialog.
void clearpartdata();

// Routines of the nest loop the dialogs call.
void setpartposition();       // the current placement to penpos and anglereg, its extents, redrawn
void newnest();               // a new nest: plates and placements cleared
void PrintCutlist();          // the parts list's report printed

}  // namespace cnc
