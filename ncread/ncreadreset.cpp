#include "core/startvalues.h"
#include "ncread/dialectreaders.h"
#include "ncread/essireader.h"
#include "ncread/ncread.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues ncreadstart{ncmodal, nestprogram, subdefinition, genericoption, ncr, ncw, nclistingsink, essi,
                                autopathread, burny, allenbradley, cm, peddimat, dynapath, sectionreader, lstreader};

void resetncreadregisters() { ncreadstart.restore(); }

}  // namespace cnc
