// LEAST FORM of text marking output: `marktextessi`, `marktextlaser` and `marktextalternate`
// write nothing, and no alternate text maker is configured (`alternatetextword` empty);
// `writecommenttext` writes its comment plainly. Left out: the ESSI text blocks, the laser
// text blocks, stroke-font text as moves, the text line separator and the guard of quotes and
// brackets in a comment's text.
#include "core/registers.h"
#include "nc/nc.h"
#include "ui/qn.h"

namespace cnc {

void marktextessi() {}
void marktextlaser() {}
void marktextalternate() {}

void writecommenttext() {
    if (strreg.empty()) return;
    const std::string text = strreg;
    ncfunction = "COMMENT ON";
    ncoutputstep(2);
    strreg2 = text;
    ncoutputstep(4);
    ncfunction = "COMMENT OFF";
    ncoutputstep(2);
}

}  // namespace cnc
