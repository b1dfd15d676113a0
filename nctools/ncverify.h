#pragma once
// NC verification of the plotting program (Scan, Plot, Cost and List of NC programs), its
// listing lines, the entity counter and the labels of auxiliary functions; the plot parameters
// dialog; and the console plot of an NC program to a PNG picture.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

// The listing line of the move just read: heading first on a new document.
void printncline();
// The entity count on the message line every 50 entities and at the last.
void showplotcount();
// The listing's page orientation: 0 portrait, 1 landscape.
int16_t listingorientation();
void setlistingorientation(int16_t orientation);

// The pen width list's drop-down: its items and the text typed or chosen.
struct PenWidthList : ListControl {
    PenWidthList() { kind = ControlKind::Combo; }
    std::string text;
};

// The template file's box: its background shows whether it can be edited.
struct TemplateText : TextControl {
    int backcolour = -1;
};

// The plot parameters dialog.
class parmdata : public Form {
public:
    parmdata();
    LabelControl generalheading, screenheading, programheading, simulationheading, plotterheading;
    CheckControl autodim, axes, direction, showdxf, showtoolbar;
    CheckControl Path, Screenlabel, Control, nestlabel;
    CheckControl progressbars, Previewpart;
    CheckControl Rapid, Auxfun, Filenames, seqnumbers, Pierce, chkBevelRotation;
    OptionControl nolabel, standard, template_;
    TemplateText templatefile;
    LabelControl penwidthcaption;
    PenWidthList penwidth;
    ButtonControl Command1, Command2;
    int16_t openedflags = 0, openedprogress = 0;  // as the dialog found them

    std::vector<cnc::Control*> controls() override;
    void load() override { Form_Load(); }
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;

    void Form_Load();
    void loadparms();
    void unloadparms();
    void Command1_Click();
    void Command2_Click();
    void nolabel_Click();
    void standard_Click();
    void template_Click();
    void progressbars_Click();
    void templatefile_Click();

private:
    // One of the three label options chosen: the options, the label bits and the template
    // file box follow it.
    void chooselabel(OptionControl& chosen, int16_t bits);
};

// Graphics code 11 (the device set up again) to the dispatcher.
void setplotdev();
// The plotter pen width a typed text gives: rounded, held within 1..100.
int16_t penwidthfromtext(const std::string& text);

// The console plot: the program drawn to a PNG picture of width x height pixels, then the
// totals written to `report`. Exit 0 when the picture was written, 1 when nothing was.
int plotconsole(const std::vector<std::string>& args, std::string& report);

}  // namespace cnc
