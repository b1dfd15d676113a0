#pragma once
// The block chooser and the parametric variables window. Only the CAD program opens them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"
#include "ui/prompts.h"

namespace cnc {


// The modal block chooser: one list line per block of the drawing.
class blockfrmform : public Form {
public:
    blockfrmform();
    ListControl List1;
    ButtonControl Enterbtn, Cancelbtn;

    std::vector<Control*> controls() override;
    void load() override;
    void enterclick();
    void cancelclick();
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
public:
    bool operator==(const blockfrmform&) const = default;
};

// The parametric variables window: the drawing's dimension values, editable in a grid.
class paraform : public Form {
public:
    paraform();
    LabelControl parametricdata;  // frame around the grid
    GridControl paragrid;
    TextControl Text1;            // edit box laid over the current cell
    ButtonControl recalc, minus, add;

    std::vector<Control*> controls() override;
    void load() override;
    void addclick();
    void minusclick();
    void recalcclick();
    void gridenter();          // the grid gets the focus or is clicked
    void text1change();        // typing copies the text into the current cell
    void gridleave();
    void keydown(int key);     // in Text1 or on the grid
    void terminate();
    void adjframe();
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;

private:
    void overlay();
public:
    bool operator==(const paraform&) const = default;
};



}  // namespace cnc
