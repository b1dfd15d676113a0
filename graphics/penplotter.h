#pragma once
// The pen plotter: the picture written as an HP-GL plot file in the program folder, one
// command a line, with the title block at the end of the picture.

#include <string>

namespace cnc {

// One line of the open plot file as it stands (nothing while a pass only measures).
void plotterwrite(const std::string& line);

// The title block of the plot (code 14, before the end of plot); only with the standard title
// block chosen and output on paper.
void plottertitleblock();
// The paper set-up of the plotter page (codes 10 and 11): defaults for an empty page, the
// device values less one millimetre and the title band.
void plotterpaper();

}  // namespace cnc
