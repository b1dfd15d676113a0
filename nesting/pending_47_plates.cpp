// LEAST FORM of the plate list's row choice, until the plate files are built: firstplate makes
// row 1 current and selectplaterow takes the row's size and file into the current plate. Left
// out: asking for a plate when the list is empty, the row's entry number and the plate file's
// loading.
#include "nesting/neststartup.h"
#include "nesting/neststate.h"

namespace cnc {

void selectplaterow() {
    if (nest.irregularplate != 1 || nest.selrow < 0 || nest.selrow > nest.nlistrows) return;
    if (nest.selrow == 0 || nest.selrow >= static_cast<int>(nest.platelist.size())) return;
    const platelistrecord& r = nest.platelist[static_cast<std::size_t>(nest.selrow)];
    nest.platesizex = r.length;
    nest.platesizey = r.width;
    if (nest.nesttorchcount <= 1 || nest.nlistrows == 0) {
        nest.nestinglength = r.length;
        nest.nestingwidth = r.width;
    }
    nest.platefile = r.name;
}

void firstplate() {
    if (nest.nlistrows == 0) return;
    nest.selrow = 1;
    selectplaterow();
}

}  // namespace cnc
