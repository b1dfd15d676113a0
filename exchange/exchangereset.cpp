/*
 * Puts the registers of the drawing exchange back to their start values. A constant snapshot of
 * the listed registers is taken at program start, before anything has changed them, and the reset
 * function copies it back. It then handles what the copy does not cover: the list of split fields,
 * the weld values, the open input file and some bevel, plate and pipe registers. A register
 * missing from the snapshot list is not restored by it, so a new one has to be added there.
 */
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
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues exchangestart{
    exch.dxfgroupcount, exch.dxfname, exch.dxfnextname, exch.dxfvalue, exch.dxfterminator,
    exch.dxflinecount, exch.dxfscale, exch.extrusionflip, exch.previewabort, exch.coordwarning, exch.dxflayer,
    exch.pathmarker, exch.defaulttextheight, exch.prevvertex, exch.curvertex, exch.firstvertex, exch.bulgereg,
    exch.vertexcount, exch.polyclosed, exch.dxfentitystart, exch.ellipsetoleranceset, exch.dwgconverter, exch.dwgpathreg,
    exch.lastentitycount, exch.markprocess, exch.camloadmode, exch.camreadkey, exch.camfile, exch.camname,
    exch.camsubmode, exch.camorigin, exch.insertangle, exch.camrange, exch.pathsequence, exch.camtomemory, exch.camvaluefault, exch.dwgtimelimit, exch.sparestore,
    exch.camtext, exch.noreplot, exch.noplaterecord, exch.fontloading, exch.multiplefiles, exch.caddrawingflag,
    exch.pipeoutput, exch.stroketexts, exch.tooldiameter, exch.toolpitch, exch.lparsemax, exch.lparsefields,
    exch.weldvalues, exch.igesdirectory, exch.igesdirectorycount, exch.igesdirectorycapacity, exch.recordlength, exch.igesrecordnumber,
    exch.igesstartcount, exch.igesglobalcount, exch.igesdirectorylines, exch.igesparameterlines, exch.igeslastdirectory, exch.igeslastfound,
    exch.igesglobaltext, exch.igesrecorddelimiter, exch.igesfirstrecord, exch.igesmirror, exch.igesstop, exch.cadcleanopt, exch.cadfixopt, exch.orphansopt};

void resetexchangeregisters() {
    exchangestart.restore();
    // Must follow the restore, which puts lparsemax back to 40. The list then has 41 empty
    // strings, because fields count from 1 and slot 0 stays spare.
    exch.lparsefields.assign(static_cast<std::size_t>(exch.lparsemax) + 1, std::string());
    clearweldvalues();
    closeinputfile3();
    // Registers of subsystems not built yet that only the exchange reads so far.
    resetbevelmoderegisters();
    resetcamplateregisters();
    nc.pipediameter = 0;
}

void resetbevelmoderegisters() { bevel.bevelmode = 0; }

}  // namespace cnc
