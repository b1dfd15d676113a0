/*
 * Puts the configuration subsystem back to its start state. While the program starts, configstart
 * copies the listed registers of cfg and settings; resetconfigregisters later empties the table
 * rows in use and writes those copies back. The two parts depend on each other, because the row
 * counts that limit the clearing are themselves among the restored registers. A register takes
 * part only when it is named in the configstart list, so a new one that must be reset has to be
 * added there as well as to its struct.
 */
#include "config/config.h"
#include "config/controls.h"
#include "config/drilltap.h"
#include "config/feeds.h"
#include "config/machines.h"
#include "config/materials.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/startvalues.h"
#include "nc/ncregisters.h"
#include "config/configstate.h"
#include "config/settings.h"

namespace cnc {

// Tables keep their capacity; only the rows in use are cleared.
// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues configstart{
    cfg.toolslots, cfg.controlmode, cfg.relativebevel, cfg.compensationrapid, cfg.threepointarcs, cfg.noprogramhead,
    cfg.nounitsmodes, cfg.versionbevel, cfg.bevelheadkerf, cfg.toolrapid, cfg.bevelalways, cfg.bcheadcontroller, cfg.bcheadzero,
    cfg.negatedhead, cfg.maxbeveltilt, cfg.g42toolvariant, cfg.piecetimefile, settings.setupversiontext, cfg.fichepjob, cfg.fichepfitting, cfg.fichepfilename, cfg.blocknumberstart,
    cfg.feedcount, cfg.currentfeed, cfg.defaultfeed, cfg.feedcondition, cfg.feedtext, cfg.pointvalue,
    cfg.feedcolumn, cfg.feedfallbackdone, cfg.feednomaterial, cfg.loopindex, settings.setupfilename, settings.setuplinecount,
    settings.programname, settings.customertext, settings.fontfilename, settings.stroketext, settings.ncplotpens, settings.plateoutlinepen,
    settings.markinglayer, settings.hiddenlayer, settings.protectlayer, settings.screentextsize, settings.diagnosticlevel, settings.pencolours,
    settings.punchstartcode, settings.punchendcode, settings.punchblockchar, settings.currentcontrol, settings.controlfilename, settings.controllername,
    settings.controllernamefixed, settings.verifymode, settings.gecontroller, settings.artcontroller, settings.amadacontroller, settings.pa8000controller,
    settings.generalcontroller, settings.fanucntccontroller, settings.neststartcorner, settings.decimalplaces, settings.ncresolution, settings.inchinput,
    settings.inchoutput, settings.absoluteoutput, settings.ncunitsper, settings.ncintegerout, settings.unitfactor, settings.inchfactor,
    settings.ncfactor, settings.printername, settings.monoprint, settings.subroutinelevels, settings.maxtorches, settings.torchoption,
    settings.axesturn, settings.sortoutput, settings.nccomments, settings.trinitymode, settings.blocknumbermode, settings.blocknumberstep,
    settings.absoluterapids, settings.maxarcradius, settings.strokecolour, settings.ncextension, settings.ncprefix, settings.speciallayers,
    settings.processslots, settings.pipemode, settings.pathslocked, settings.undolevels, settings.nestdatabase, settings.platedbmode,
    settings.xptheme, settings.serviceword, settings.showclock, settings.weldprepmode, cfg.bevelcolours, settings.weldprepvalues, settings.screenwidth,
    settings.screenheight, settings.pixelwidth, settings.pixelheight, cfg.screenrecord, settings.tribonmode, settings.joindistance,
    settings.routerretract, settings.routerallowance, settings.dxfcolours, settings.maxstoredblocks, settings.setupvalues, settings.platelimit,
    settings.stdseparation, settings.drawingextension, cfg.lengthlabel, cfg.weightlabel, cfg.arealabel, cfg.longlabel,
    cfg.tonnagelabel, cfg.densitylabel, cfg.speedlabel, cfg.lengthscale, cfg.densityfactor, cfg.weightfactor,
    cfg.tonnagefactor, cfg.areafactor, cfg.longfactor, cfg.areadivisor, cfg.longmm, cfg.areamm,
    cfg.speedfactor, cfg.dbareafactor, cfg.dbweightfactor, cfg.pnumfilename, cfg.nextpnum, settings.ncoutputfolder,
    settings.plottemplate, settings.plotlabelflags, settings.showtoolbar, settings.progressbars, settings.penwidth, settings.previewnextpart,
    settings.showfilenames, settings.showseqnumbers, settings.showdirections, settings.bevelrotation, settings.showdxflayers, settings.printorientation,
    settings.printmargins, settings.papersize, settings.autocalculate, settings.bridgewidth, settings.cornerradius, settings.cornerlength,
    settings.cornerprofile, settings.excludeacute, settings.platelength, settings.platewidth, settings.nesttorches, settings.torchsheetlength,
    settings.torchsheetwidth, settings.ncplottorches, settings.inputfiletype, settings.outputfiletype, settings.existingentries, settings.includeplate,
    settings.addentrymode, settings.polylineoutput, settings.translationmachine, settings.translationfolder, settings.translationstate, settings.parttopart,
    settings.parttoplate, settings.approachdistance, settings.maxplatenumber, settings.calculatearrays, settings.pauseatnewplate, settings.usecolumns,
    settings.anglesteps, settings.lengthpriority, settings.donotrotateplates, settings.collisioncheck, settings.searchstep, settings.disableinternal,
    settings.commoncutnest, settings.boxnestmode, cfg.tapcount, cfg.holediameter, cfg.tapfound,
    cfg.foundtap, cfg.materialcount, cfg.materialfile, cfg.materialsok, cfg.materialrow, cfg.materialdensity,
    cfg.materialcost, cfg.materiallst, cfg.processrowcount, cfg.processcolumns, cfg.chosenprocess, cfg.chosentech,
    settings.machinecount, settings.currentmachine, settings.previousmachine, cfg.absoluteoption, cfg.secondoption, cfg.altsyntax,
    cfg.threepointarc, cfg.gprocessvariant, cfg.longGvariant, settings.qwordoption, settings.dwellPoption, cfg.abscentrevariant, cfg.a0option, cfg.applyingplotstate,
    cfg.curthickness, cfg.worktolerance, cfg.collectedtextoption, cfg.firstblockplate, cfg.linebreak};

// Works in two stages, first the tables by their current counts, then all listed registers at once
// through configstart. The copies are taken during static initialisation, and cfg is an inline
// variable defined in a header included above configstart, so its initialisers have run before
// they are copied. Calling this twice in a row is harmless: the second call finds the counts
// already at their start values.
void resetconfigregisters() {
    // The tables keep their capacity: only the rows in use are cleared, before the counts go.
    settings.setuplines.clearrows(1, settings.setuplinecount);
    settings.machines.clearrows(1, settings.machinecount);
    cfg.feedtable.clearrows(1, cfg.feedcount);
    // With tapcount at 12, rows 1 to 12 are cleared here, and the restore below then sets tapcount
    // to its start value 0. In the opposite order the range would be 1 to 0 and the twelve old
    // records would stay in the table behind a count of 0.
    cfg.taptable.clearrows(1, cfg.tapcount);
    // The row, density and cost of the current material are registers of the configstart list, so
    // they go back together with this table and do not outlive the rows they were taken from.
    cfg.materialtable.clearrows(1, cfg.materialcount);
    cfg.processrows.clearrows(1, cfg.processrowcount);
    // The thicknesses have a count of their own: 40 process rows with 6 columns mean 40 records
    // cleared above and 6 numbers cleared here.
    cfg.processthicknesses.clearrows(1, cfg.processcolumns);
    // Copies are used instead of zeros because many start values are not zero: toolslots is 9,
    // linebreak is "|", lengthlabel is " mm" and tonnagefactor is 1000. Changing an initialiser in
    // configstate therefore changes the reset value too, with nothing to adjust here.
    configstart.restore();
}

}  // namespace cnc
