// LEAST FORM of text marking output: `marktextessi`, `marktextlaser` and `marktextalternate`
// write nothing, and no alternate text maker is configured (`alternatetextword` empty). Left
// out: the ESSI text blocks, the laser text blocks, stroke-font text as moves and the text
// line separator.
#include "nc/nc.h"

namespace cnc {

void marktextessi() {}
void marktextlaser() {}
void marktextalternate() {}

}  // namespace cnc
