#pragma once
// Hand-over between the programs: the CHAIN file and CHAIN.CAM drawing one program leaves for
// the next, and the launchers that start the CAD program. writechain, launchplotprogram and
// checkchain are declared in nctools/nctoolsroutines.h, editincad in nesting/loop/nestcommands.h.

#include <string>
#include <vector>

namespace cnc {

// The plotting program leaves normally (NC File > Exit, the close box, a chain to the CAD
// program): `quitrequest` is set and the window asked to close; its main returns 0.
void endplotprogram();

// Offers to continue in the CAD program with the CAM file in `outputfile`.
void continuetocad();
// Starts the CAD program from the program folder and ends this program; a message for 3
// seconds when none of its names is there.
void chaintocad();
// Starts the CAD program beside this one.
void shelltocad();

// The CAD program's names a launcher tries, in order: six for the chain, five for the others.
const std::vector<std::string>& cadnames(bool chain);
// The first of `names` found in the program folder, with the folder; empty when none is.
std::string findprogram(const std::vector<std::string>& names);

}  // namespace cnc
