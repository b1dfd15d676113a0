#pragma once
// The NC sequence dialog: the operator picks the order in which the drawing's processes are
// cut; the NC generator shows it when sorted output is asked for.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

class setcutseqform : public Form {
public:
    setcutseqform();
    ListControl processes;  // the drawing sequence
    ListControl cutseq;     // the cut sequence
    LabelControl Label1, Label2;
    ButtonControl Enter, Reset, cancelseq;
    std::vector<int16_t> processesdata;  // item data: the process number of each item
    std::vector<int16_t> cutseqdata;
    int beeps = 0;  // refusals of a process already in the cut sequence

    std::vector<Control*> controls() override;
    void load() override;
    void processesclick();
    void enterclick();
    void resetclick();
    void cancelseqclick();
    void unloadseq();  // the cut sequence into the process sequence
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    bool operator==(const setcutseqform&) const = default;
};

// Asks "Sort output" and, on yes, shows the dialog (asking again after its Cancel): 1 sorted,
// 0 not sorted, -1 the question was cancelled. The process sequence holds the chosen order.
int16_t asksortedoutput();
// The order in which the generator cuts the processes: the sequence first, then every other
// process of the drawing in order of first use; empty when the sequence is empty.
std::vector<int16_t> sortedprocessorder();

}  // namespace cnc
