#pragma once
// The weld preparation dialog `frmPB`: one weld-joint definition on three tabs (Joint,
// Verification, Height), and the bevel calculator of the program. Callers load a joint into
// its public values, call ShowBev and read the results, with or without showing it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

class Canvas;

// Back colours of the dialog's boxes, 0xRRGGBB: a box whose text breaks its rule is yellow.
constexpr int weldboxyellow = 0xFFFF00;
constexpr int weldboxnormal = 0xFFFFFF;
// Colours of the sketch, 0xRRGGBB.
constexpr int weldred = 0xFF0000;
constexpr int weldgreen = 0x00FF00;
constexpr int weldgrey = 0x808080;
constexpr int weldplanedge = 0xFFFFC0;  // light yellow mark of the plan dimension edge

struct WeldText : TextControl {
    int backcolour = weldboxnormal;
    bool operator==(const WeldText&) const = default;
};

// A picture box: the surface the front end lends it while it is shown, and its user scale
// (left, top) to (right, bottom) in millimetres, depth growing downward.
struct WeldPicture : LabelControl {
    Canvas* surface = nullptr;
    double scaleleft = 0, scaletop = 0, scaleright = 1, scalebottom = 1;
    bool operator==(const WeldPicture&) const = default;
};

// The legend mark of the plan edge: its fill colour is what the sketch draws the edge in.
struct WeldShape : LabelControl {
    int fillcolour = weldplanedge;
    bool operator==(const WeldShape&) const = default;
};

// A working point of the joint: x across the edge (into the part), z up from mid-thickness;
// after the plan shift, z is the depth below the top surface.
struct weldpoint {
    double x = 0, z = 0;
    bool operator==(const weldpoint&) const = default;
};

class frmPBform : public Form {
public:
    frmPBform();

    // ------------------------------------------------------------ public values, in order
    int16_t Loading = 0;
    int16_t Cancelled = 0;
    float Tmin = 3.0f, Tmax = 200.0f;
    float FAmin = 30.0f, FAmax = 150.0f;
    float Hmin = 50.0f, Wmax = 0, Hmax = 0, Wmin = 20.0f;
    int32_t MacType = 1;
    float GAmin = 0, GAmax = 60.0f;
    float DAmin = 15.0f, DAmax = 165.0f;
    float t = 0, G = 0, d = 0, z2 = 0, z3 = 0, a1 = 0, a3 = 0, z = 0;
    int16_t nZopt = 0;
    int16_t ImpOpt = 0;
    float b1r = 0, b2r = 0, b3r = 0;
    int16_t LimPass = 3;
    float Z1r = 0, E1r = 0, A1r = 0, Z2r = 0, E2r = 0, A2r = 0, Z3r = 0, E3r = 0, A3r = 0;
    float E = 0, En = 0;
    float akerf = 0;
    int16_t ieopt = 0;
    float e0 = 0, e1 = 0, e2 = 0, e3 = 0;
    int32_t BevErr = 0;

    // ------------------------------------------------------------ public methods
    // The text of zz rounded to a whole number ("12." or "0"), through TRUNCATE4.
    std::string truncate3(float zz);
    // realreg as text with nplaces decimals into strreg; realreg kept.
    void TRUNCATE4(int16_t nplaces);
    // Checks and computes the definition and draws it: NoShow 0 from the boxes into the
    // dialog's picture; above 0 compute only; -1 into the picture "picB" of frmtemp; below -1
    // the same mirrored.
    void ShowBev(int16_t& NoShow, Form* frmtemp);

    // ------------------------------------------------------------ controls
    std::array<ButtonControl, 3> SSTab1{};  // tab headers: Joint, Verification, Height
    std::array<LabelControl, 3> page{};     // the tab pages, the chosen one shown
    int tab = 0;

    // Joint tab.
    WeldText txtDA, txtUGA, txtLGA, txtG, txtZU, txtZL, txtR1, txtTH, txtPU, txtPL, Text3;
    std::array<OptionControl, 2> optD{};
    LabelControl lblD, lblG, lblZ1, lblZ2, lblR3, lblR1lbl, lblA3, lblA1, lblTop, lblRootDepth, lblRootFace, lblSupport;
    std::array<LabelControl, 3> lblPT{};  // the "%T" heads of the percentage column
    WeldPicture picJoint;                 // the fixed sketch of the joint behind the boxes

    // Verification tab.
    WeldPicture picB;
    std::array<CheckControl, 3> chkOpt{};
    LabelControl lblOpt, lblSeq, lblGrind, lblSpec, lblDrag, lblDist, lblPlanEdge, lblMargin, lblX, lblZ;
    LabelControl shGrind, shSpec, lnMargin, lnDist, shDist;
    WeldShape Shape1;

    // Height tab.
    std::array<OptionControl, 8> optZ{};
    std::array<LabelControl, 8> lnZ{};  // guide lines at the levels of the options
    WeldText txtZ;
    LabelControl lblHeightNote;
    WeldPicture picHeight;  // the plate with guide lines from the options to their levels

    ButtonControl cmdHelp, cmdCancel, cmdOk;

    // ------------------------------------------------------------ the dialog's own state
    bool created = false;
    std::string helpfile;
    Control* focus = nullptr;  // the control that has the focus, none when unknown
    // Drag measure in the verification picture.
    bool dragging = false, rubbershown = false;
    double dragx = 0, dragz = 0, lastx = 0, lastz = 0;
    // Working points, kept between calls for the sketch.
    weldpoint Ftop, Fbot, Jtop, Jbot, R3, R1, Utop, Lbot, F3, F1, P3, T3, P1, B1, M, XB3, XT1;
    double Xright = 0, halft = 0, planc = 0;

    std::vector<Control*> controls() override;
    void load() override;  // first use, then the activation
    bool acceptanswer(const Answer& a) override;
    bool queryclose() override;

    // Creation (first use): captions, tool tips, the angle limits; Loading set.
    void create();
    void Form_Activate();
    void selecttab(int i);
    void selectoptZ(int i);
    void selectoptD(int i);

    // Events.
    void SSTab1_Click(int i);
    void chkOpt_Click(int i);
    void optZ_Click(int i);
    void optD_Click(int i);
    void txtDA_Change();
    void txtG_Change();
    void txtLGA_Change();
    void txtUGA_Change();
    void txtTH_Change();
    void txtZ_Change();
    void txtZU_Change();
    void txtZL_Change();
    void txtPU_Change();
    void txtPL_Change();
    void txtR1_Change();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void picB_MouseDown(int button, double x, double y);
    void picB_MouseMove(int button, double x, double y);
    void picB_MouseUp(int button, double x, double y);
    void picB_DblClick();

    bool operator==(const frmPBform&) const = default;

private:
    void redraw();
    void makecontrols();
    // The input step of an interactive call: false when a box is not acceptable.
    bool readboxes(double& au, double& al, double& r3, double& r1);
    void sketch(int16_t NoShow, Control& box);
    // The fixed drawings of the Joint and Height tabs, into their pictures' surfaces.
    void drawjoint();
    void drawheight();
    // Pointer pixels to the user scale of picB.
    double userx(double px) const;
    double userz(double py) const;
};

// Prepares the dialog for the drawing: machine limits, thickness, the Joint tab.
void initbevelform();

}  // namespace cnc
