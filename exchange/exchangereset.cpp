#include "bevel/bevelregisters.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "exchange/exchangehelpers.h"
#include "nc/pipedata.h"
#include "nc/processtable.h"
#include "nesting/camplate.h"

namespace cnc {

void resetexchangeregisters() {
    camfile.clear();
    camname.clear();
    camsubmode = 0;
    camorigin = {};
    insertangle = 0;
    camrange = {};
    pathsequence = 0;
    camtomemory = 0;
    camtext.clear();
    noreplot = 0;
    noplaterecord = 0;
    fontloading = 0;
    multiplefiles = 0;
    caddrawingflag = 0;
    pipeoutput = 0;
    stroketexts = 0;
    for (float& v : tooldiameter) v = 0;
    for (float& v : toolpitch) v = 0;
    lparsemax = 40;
    lparsefields.assign(static_cast<std::size_t>(lparsemax) + 1, std::string());
    clearweldvalues();
    camloadmode = 0;
    camreadkey = weldkey{};
    lastentitycount = 0;
    markprocess = 0;
    closeinputfile3();
    // Registers of subsystems not built yet that only the exchange reads so far.
    resetbevelmoderegisters();
    resetcamplateregisters();
    pipediameter = 0;
}

void resetbevelmoderegisters() { bevelmode = 0; }

}  // namespace cnc
