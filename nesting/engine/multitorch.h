#pragma once
// Multi-torch cutting: groups of identical parts standing in a column at one spacing, cut
// together by several torches on independent carriages.
//
// The finding works on the group entries and the per-group lists of `nest`; the result is
// `nest.torchgroups` (1..torchgroupcount). Per placement the plate keeps `torchrole` (0 cut
// alone, n > 0 first of a group of n, -k the k-th member) and `torchgroupspacing`.

#include <cstdint>

namespace cnc {

void findtorchlimits();       // maxtorches and mintorchspacing of the first cutting process
void findtorchgroups();       // group entries of the plate's placements and their groups
void buildtorchgroups();      // the entries' groups as torchgroups
void splittorchgroups();      // groups cut to the torch limits, groups of one spacing together
void sequencetorchgroups();   // cutting order: the groups first; torch roles and spacings
void marktorchpaths();        // each output path takes its placement's role and spacing
void askvariablespacing();    // variabletorchspacing, asked of the operator through the hooks
void multitorchgroups();      // the groups shown in colours with their labels, and counted
// Group entries a and b are the same part in the same state.
bool samepartentry(int16_t a, int16_t b);
void setsequencenumbers();    // each placement's sequence number from the order list

}  // namespace cnc
