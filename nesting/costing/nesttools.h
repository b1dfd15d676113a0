#pragma once
// The nesting program's plate and array tools and its printed lists: the plate cutoff dialog,
// the Array dialog with the triangular fit it shows, the box nest of one part in a grid, and the
// part and remnant plate lists laid out in the print preview.

#include <cstdint>

#include "platform/form.h"

namespace cnc {

struct Answer;

// The plate cutoff dialog: the trim line type, the minimum remnant width and the trim line
// clearance of `nest.trimsettings`, shown in display units.
class cutoffform : public Form {
public:
    cutoffform();
    LabelControl label3, Label1, Label2, widthunits, sepunits;
    ListControl cutofflist;
    TextControl scrapwidthval, scrapsepval;
    ButtonControl enter, cancel;
    int widthbackcolour = 0xC0C0C0, sepbackcolour = 0xC0C0C0;  // back colours of the two boxes

    void load() override;
    void setcutoffon();        // boxes enabled and coloured by the trim type
    void cutofflistclick();
    void cutofflistscroll();   // the next entry, the first after the last
    void scrapwidthvalclick();
    void scrapsepvalclick();
    void enterclick();
    void cancelclick();
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;

    bool operator==(const cutoffform&) const = default;
};
cutoffform& cutoffdialog();

// The triangular fit of the current part in the array room for one orientation: mode 1 columns
// stacked, mode 0 rows stacked. Sets the fit count (`eng.arraycount`) and the orientation flag
// (`eng.offsetrows`, 1 for mode 0); no count is below 0. Another mode gives a fit count of 0.
void arrayfitcount(int16_t mode, int16_t& fitcolumns, int16_t& fitrows);

// The Array dialog: the pattern, the triangular orientation, the maximum columns and rows,
// the total and whether collisions are ignored.
class arraydataform : public Form {
public:
    arraydataform();
    LabelControl ArrayData, tritype, rowslabel, columnslabel, totallabel;
    OptionControl rectangular[2];  // 0 rectangular, 1 triangular
    OptionControl touchtype[2];    // 0 rows stacked, 1 columns stacked
    TextControl rows, columns, arraytotal;
    CheckControl floodpart;
    ButtonControl reset, accept, reject;
    int16_t fitcolumns = 0, fitrows = 0;  // the counts of the last triangular fit

    void load() override;
    void rectangularclick(int index);
    void touchtypeclick(int index);
    void resetclick();
    void acceptclick();
    void rejectclick();
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;

private:
    void showcounts();
};
arraydataform& arraydatadialog();

// The box nest: one part read from an NC program laid out in a grid of columns and rows on a
// rectangular plate, and the plate's NC program written.
void boxnest();
// The default grid of the box nest: a count below 1 becomes what the plate holds of part 1
// with the part gap between copies and the plate gap at the edges.
void boxnestcounts(int16_t& nx, int16_t& ny);
// The plate emptied and nx x ny copies of part 1 placed, row by row from the plate gap; the
// first copy always. Stops at the placement capacity.
void boxnestlayout(int16_t nx, int16_t ny);

// The parts list window's grid `GRID1`: nine columns, row 0 the headings, rows 1.. the parts.
GridControl& partslistgrid();

// The remnant plate list of the Plates List dialog's grid, laid out in the print preview.
void PrintPlateList();

}  // namespace cnc
