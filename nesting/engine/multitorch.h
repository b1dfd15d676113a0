#pragma once
// Multi-torch cutting: groups of identical parts standing in a column at one spacing, cut
// together by several torches on independent carriages, and the Torches dialog of a gantry
// with torches at a fixed spacing.
//
// The finding works on the group entries and the per-group lists of `nest`; the result is
// `nest.torchgroups` (1..torchgroupcount). Per placement the plate keeps `torchrole` (0 cut
// alone, n > 0 first of a group of n, -k the k-th member) and `torchgroupspacing`.

#include <cstdint>
#include <vector>

#include "platform/form.h"

namespace cnc {

struct Answer;

void findtorchlimits();       // maxtorches and mintorchspacing of the first cutting process
void findtorchgroups();       // group entries of the plate's placements and their groups
void buildtorchgroups();      // the entries' groups as torchgroups
void splittorchgroups();      // groups cut to the torch limits, groups of one spacing together
void sequencetorchgroups();   // cutting order: the groups first; torch roles and spacings
void marktorchpaths();        // each output path takes its placement's role and spacing
void askvariablespacing();    // variabletorchspacing from the operator
void multitorchgroups();      // the groups shown in colours with their labels, and counted
// answerflag 1 when group entries a and b are the same part in the same state.
void samepartentry(int16_t a, int16_t b);
void setsequencenumbers();    // each placement's sequence number from the order list

// The Torches dialog: the number of torches of the plate and the torch spacing, which becomes
// the width of the strip the nesting fills.
class settorchesform : public Form {
public:
    settorchesform();
    TextControl torches, platewidth, spacing;
    LabelControl Label1, platewidthlabel, spacinglabel, widthunits, spacingunits;
    ButtonControl Enter, Abort;
    int16_t keptcount = 1;  // the torch count the dialog opened with, for Abort

    void load() override;
    void setspacing();        // proposes plate width / torch count
    void torcheschange();
    void torchesgotfocus();
    void torcheslostfocus();
    void spacingclick();
    void enterclick();
    void abortclick();
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;

    bool operator==(const settorchesform&) const = default;
};

}  // namespace cnc
