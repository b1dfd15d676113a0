#include "core/startvalues.h"
#include "ncread/dialectreaders.h"
#include "ncread/essireader.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues ncreadstart{ncread.ncmodal, ncread.nestprogram, ncread.subdefinition, ncread.genericoption, ncread.ncr, ncread.ncw, ncread.nclistingsink, ncread.essi,
                                ncread.autopathread, ncread.burny, ncread.allenbradley, ncread.cm, ncread.peddimat, ncread.dynapath, ncread.sectionreader, ncread.lstreader};

void resetncreadregisters() { ncreadstart.restore(); }

}  // namespace cnc
