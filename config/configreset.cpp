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

namespace cnc {

// Tables keep their capacity; only the rows in use are cleared.
// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues configstart{
    toolslots, controlmode, relativebevel, compensationrapid, threepointarcs, noprogramhead,
    nounitsmodes, versionbevel, bevelheadkerf, toolrapid, bevelalways, bcheadcontroller, bcheadzero,
    negatedhead, maxbeveltilt, g42toolvariant, piecetimefile, setupversiontext, fichepjob, fichepfitting, fichepfilename, blocknumberstart,
    feedcount, currentfeed, defaultfeed, feedcondition, feedtext, pointvalue,
    feedcolumn, feedfallbackdone, feednomaterial, loopindex, setupfilename, setuplinecount,
    programname, customertext, fontfilename, stroketext, ncplotpens, plateoutlinepen,
    markinglayer, hiddenlayer, protectlayer, screentextsize, diagnosticlevel, pencolours,
    punchstartcode, punchendcode, punchblockchar, currentcontrol, controlfilename, controllername,
    controllernamefixed, verifymode, gecontroller, artcontroller, amadacontroller, pa8000controller,
    generalcontroller, fanucntccontroller, neststartcorner, decimalplaces, ncresolution, inchinput,
    inchoutput, absoluteoutput, ncunitsper, ncintegerout, unitfactor, inchfactor,
    ncfactor, printername, monoprint, subroutinelevels, maxtorches, torchoption,
    axesturn, sortoutput, nccomments, trinitymode, blocknumbermode, blocknumberstep,
    absoluterapids, maxarcradius, strokecolour, ncextension, ncprefix, speciallayers,
    processslots, pipemode, pathslocked, undolevels, nestdatabase, platedbmode,
    xptheme, serviceword, showclock, weldprepmode, bevelcolours, weldprepvalues, screenwidth,
    screenheight, pixelwidth, pixelheight, screenrecord, tribonmode, joindistance,
    routerretract, routerallowance, dxfcolours, maxstoredblocks, setupvalues, platelimit,
    stdseparation, drawingextension, lengthlabel, weightlabel, arealabel, longlabel,
    tonnagelabel, densitylabel, speedlabel, lengthscale, densityfactor, weightfactor,
    tonnagefactor, areafactor, longfactor, areadivisor, longmm, areamm,
    speedfactor, dbareafactor, dbweightfactor, pnumfilename, nextpnum, ncoutputfolder,
    plottemplate, plotlabelflags, showtoolbar, progressbars, penwidth, previewnextpart,
    showfilenames, showseqnumbers, showdirections, bevelrotation, showdxflayers, printorientation,
    printmargins, papersize, autocalculate, bridgewidth, cornerradius, cornerlength,
    cornerprofile, excludeacute, platelength, platewidth, nesttorches, torchsheetlength,
    torchsheetwidth, ncplottorches, inputfiletype, outputfiletype, existingentries, includeplate,
    addentrymode, polylineoutput, translationmachine, translationfolder, translationstate, parttopart,
    parttoplate, approachdistance, maxplatenumber, calculatearrays, pauseatnewplate, usecolumns,
    anglesteps, lengthpriority, donotrotateplates, collisioncheck, searchstep, disableinternal,
    commoncutnest, boxnestmode, tapcount, holediameter, tapfound,
    foundtap, materialcount, materialfile, materialsok, materialrow, materialdensity,
    materialcost, materiallst, processrowcount, processcolumns, chosenprocess, chosentech,
    machinecount, currentmachine, previousmachine, absoluteoption, secondoption, altsyntax,
    threepointarc, gprocessvariant, longGvariant, qwordoption, dwellPoption, abscentrevariant, a0option, applyingplotstate,
    curthickness, worktolerance, collectedtextoption, firstblockplate, linebreak};

void resetconfigregisters() {
    // The tables keep their capacity: only the rows in use are cleared, before the counts go.
    setuplines.clearrows(1, setuplinecount);
    machines.clearrows(1, machinecount);
    feedtable.clearrows(1, feedcount);
    taptable.clearrows(1, tapcount);
    materialtable.clearrows(1, materialcount);
    processrows.clearrows(1, processrowcount);
    processthicknesses.clearrows(1, processcolumns);
    configstart.restore();
}

}  // namespace cnc
