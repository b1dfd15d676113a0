#pragma once
// Costing of one NC program: the costing dialog `cycle` with its calculation over the totals
// the last NC run left behind, the file of the operator's last inputs, and the material picker.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

// An editable combo box: its list, the selection and the text it shows.
struct EditComboControl : ListControl {
    EditComboControl() { kind = ControlKind::Combo; }
    std::string text;
    void settext(const std::string& t) {
        text = t;
        changed();
    }
    bool operator==(const EditComboControl&) const = default;
};

// Key codes the grid editor knows.
constexpr int costkeyenter = 13, costkeyescape = 27, costkeyup = 38, costkeydown = 40, costkeybackspace = 8;

class costingform : public Form {
public:
    costingform();

    LabelControl Label1;  // the title
    ButtonControl Command1, Command2;
    LabelControl filenamecaption, filenamevalue, datecaption, datevalue, timecaption, timevalue;
    // Summary: five lines of three columns, each a caption, a value (a box in the middle
    // column's first three lines) and a unit.
    std::array<LabelControl, 5> leftcaption, leftvalue, midcaption, midunit, rightcaption, rightvalue, rightunit;
    std::array<LabelControl, 2> midvalue;  // lines 4 and 5: cut area, cut weight
    TextControl thickness, Text3;
    EditComboControl Combo1;
    GridControl gcosting;
    TextControl Txtedit;
    // Cost block: Text1(0) material price, Text1(1) machine rate, Text1(2) handling minutes.
    std::array<TextControl, 3> Text1;
    LabelControl handlingcaption, minutescaption, totaltimecaption, totaltime, minutesat, perhour;
    LabelControl weightcaption, weight, tonnesat, pertonne;
    LabelControl piercecostscaption, piercecosts, machinetimecaption, machinetime;
    LabelControl materialcostcaption, materialcost, totalcaption, total;

    int16_t ispread = 0;      // an edit of an input recalculates
    bool loaded = false;      // the set-up ran for this costing
    bool gridfocus = false;   // the grid holds the focus (else the editor or a box)

    // Summary value labels by what they show.
    LabelControl& blocks() { return leftvalue[0]; }
    LabelControl& characters() { return leftvalue[1]; }
    LabelControl& machine() { return leftvalue[2]; }
    LabelControl& control() { return leftvalue[3]; }
    LabelControl& torches() { return leftvalue[4]; }
    LabelControl& cutarea() { return midvalue[0]; }
    LabelControl& cutweight() { return midvalue[1]; }
    LabelControl& platewidth() { return rightvalue[0]; }
    LabelControl& plateheight() { return rightvalue[1]; }
    LabelControl& plateweight() { return rightvalue[2]; }
    LabelControl& utilization() { return rightvalue[3]; }
    LabelControl& scrapweight() { return rightvalue[4]; }

    void Form_Load();
    void load() override;
    void unload() override;
    std::vector<Control*> controls() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;

    void calcsheet();
    void setweights();
    void getmat3();
    void loadmat();
    void selmat();
    void applycombomat();

    void thickness_Change();
    void Text3_Change();
    void Text1_Change(int index);
    void thickness_GotFocus();
    void Text3_GotFocus();
    void Text1_GotFocus(int index);

    // Grid editing.
    void gcosting_KeyPress(int key);
    void gcosting_LeaveCell();
    void gcosting_GotFocus();
    void Txtedit_Change();
    void Txtedit_KeyDown(int key);
    // The key the editor lets through, 0 when it is refused.
    int Txtedit_KeyPress(int key);
    // Types a key into the editor as the user would: refused keys are dropped, Backspace
    // removes the last character.
    void typekey(int key);

    void Command1_Click();
    void Command2_Click();

    bool operator==(const costingform&) const = default;
};

// The list picker of the materials: one list, no close box.
class genlistform : public Form {
public:
    genlistform();
    ListControl genlist2;
    bool built = false;  // the list was filled when the picker first loaded

    void load() override;
    std::vector<Control*> controls() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    // Double click, or Enter released: the selected row; Esc or the right button: cancel.
    void genlist2_DblClick();
    void genlist2_KeyUp(int key);
    void genlist2_MouseUp(int button);

    bool operator==(const genlistform&) const = default;
};

// One whole costing: dialog set-up, inputs restored, summary, modal dialog, inputs saved.
void costsummary();
// The operator's last inputs: read into the dialog from TEMP.RES in `homedir` (quietly as far
// as the file goes) and written back from it.
void readtempres();
void writetempres();

// Helpers the costing files share.
namespace costingtext {
// `realtostr` of v with d decimals; `realreg` is kept.
std::string decimals(double v, int16_t d);
// The leading number of a box's or cell's text, 0 when it begins with none.
float value(const std::string& text);
// The processes the costing lists: the control file's count, within the run's totals tables.
int16_t processlimit();
// The grid's row count, every row 7 cells wide; rows kept keep their texts.
void setgridrows(GridControl& g, int rows);
}  // namespace costingtext

// NC run totals into the working plate record (the NC tools build it in full).
void storenctotals();

}  // namespace cnc
