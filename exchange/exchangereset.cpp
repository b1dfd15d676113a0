#include "bevel/bevelregisters.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "exchange/exchangehelpers.h"
#include "exchange/sparestore.h"
#include "nc/pipedata.h"
#include "nc/processtable.h"
#include "nesting/camplate.h"

#include "exchange/exchangeregisters.h"
#include "exchange/dxf.h"
#include "exchange/dxfinternal.h"
#include "exchange/dwg.h"
#include "exchange/iges.h"
#include "core/startvalues.h"
#include "bevel/bevelstate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues exchangestart{
    dxfgroupcount, dxfname, dxfnextname, dxfvalue, dxfterminator,
    dxflinecount, dxfscale, extrusionflip, previewabort, coordwarning, dxflayer,
    pathmarker, defaulttextheight, prevvertex, curvertex, firstvertex, bulgereg,
    vertexcount, polyclosed, dxfentitystart, ellipsetoleranceset, dwgconverter, dwgpathreg,
    lastentitycount, markprocess, camloadmode, camreadkey, camfile, camname,
    camsubmode, camorigin, insertangle, camrange, pathsequence, camtomemory, camvaluefault, dwgtimelimit, sparestore,
    camtext, noreplot, noplaterecord, fontloading, multiplefiles, caddrawingflag,
    pipeoutput, stroketexts, tooldiameter, toolpitch, lparsemax, lparsefields,
    weldvalues, igesdirectory, igesdirectorycount, igesdirectorycapacity, recordlength, igesrecordnumber,
    igesstartcount, igesglobalcount, igesdirectorylines, igesparameterlines, igeslastdirectory, igeslastfound,
    igesglobaltext, igesrecorddelimiter, igesfirstrecord, igesmirror, igesstop, cadcleanopt, cadfixopt, orphansopt};

void resetexchangeregisters() {
    exchangestart.restore();
    lparsefields.assign(static_cast<std::size_t>(lparsemax) + 1, std::string());
    clearweldvalues();
    closeinputfile3();
    // Registers of subsystems not built yet that only the exchange reads so far.
    resetbevelmoderegisters();
    resetcamplateregisters();
    pipediameter = 0;
}

void resetbevelmoderegisters() { bevel.bevelmode = 0; }

}  // namespace cnc
