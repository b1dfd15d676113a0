// The path steps' hook table filled with the programs' routines: the main window's indicators,
// the plate's start corner, the nest-type pictures and the gas-axe lines of the nest.
#include "paths/pathhooks.h"
#include "ui/corehooks.h"

#include "nesting/bridges/gasaxe.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "nesting/shell/nesttoolbar.h"

namespace cnc {

void connectpathhooks() {
    pathhooks& h = pthhooks();
    h.shownesttype = [] { shownesttype(); };
    h.showkerf = [] { showkerf(); };
    h.platestart = [] {
        setplateref();
        return nest.cutstartpoint;
    };
    h.nestpicture = [](const std::string& key) { return nestbitmap(key); };
    h.gasaxetonc = [] {
        nest.axeoutput = 1;
        addaxetonc();
        nest.axeoutput = 0;
    };
}

}  // namespace cnc
