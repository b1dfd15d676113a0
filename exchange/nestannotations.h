#pragma once
// What a nested plate's drawing gets before it is written: the title-block template scaled to
// the nest, the parts list inside the template's list box and a label at every placed part.

#include <cstdint>

namespace cnc {

void addnestannotations();
// The plate's parts list as texts from the template's list box on.
void addpartslist();
// The label of placement `index` at penpos.
void addpartlabel(int16_t index);

}  // namespace cnc
