#include "config/config.h"
#include "config/neighbours.h"

namespace cnc {

// Tables keep their capacity; only the rows in use are cleared.
void resetconfigregisters() {
    // Setup settings and the line store.
    setupfilename = "SETUP.DAT";
    setuplines.clearrows(1, setuplinecount);
    setuplinecount = 0;
    programname = {};
    customertext = {};
    fontfilename = "FONTS.CAM";
    stroketext = 1;
    ncplotpens = {};
    plateoutlinepen = 9;
    markinglayer = "MARK";
    hiddenlayer = "HIDDEN";
    protectlayer = "PROTECT";
    screentextsize = 1;
    diagnosticlevel = 0;
    pencolours = {};
    punchstartcode = "%";
    punchendcode = "/";
    punchblockchar = {};
    currentcontrol = 0;
    controlfilename = "CONTROL.DAT";
    controllername = {};
    controllernamefixed = 0;
    verifymode = 0;
    gecontroller = 0;
    artcontroller = 0;
    amadacontroller = 0;
    pa8000controller = 0;
    generalcontroller = 0;
    fanucntccontroller = 0;
    neststartcorner = 0;
    decimalplaces = 1;
    ncresolution = 10;
    inchinput = 0;
    inchoutput = 0;
    absoluteoutput = 0;
    ncunitsper = 1;
    ncintegerout = 0;
    unitfactor = 1;
    inchfactor = 25.4f;
    ncfactor = 1;
    printername = {};
    monoprint = 0;
    subroutinelevels = 0;
    maxtorches = 0;
    torchoption = 1;
    axesturn = 0;
    sortoutput = 0;
    nccomments = 1;
    trinitymode = 0;
    blocknumbermode = 0;
    blocknumberstep = 1;
    absoluterapids = 0;
    maxarcradius = 999000;
    strokecolour = 14;
    ncextension = {};
    ncprefix = "N";
    speciallayers = 0;
    toolslots = 9;
    blocknumberstart = 0;
    controlmode = 0;
    fichepjob.clear();
    fichepfitting.clear();
    fichepfilename.clear();
    relativebevel = 0;
    compensationrapid = 0;
    threepointarcs = 0;
    noprogramhead = 0;
    nounitsmodes = 0;
    versionbevel = 0;
    bevelheadkerf = 0;
    processslots = 50;
    pipemode = 0;
    pathslocked = 0;
    undolevels = 11;
    nestdatabase = 0;
    platedbmode = 0;
    xptheme = 0;
    showclock = 0;
    weldprepmode = 0;
    bevelcolours = 0;
    weldprepvalues = {};
    screenwidth = 0;
    screenheight = 0;
    pixelwidth = 800;
    pixelheight = 600;
    screenrecord = {};
    tribonmode = 0;
    joindistance = 0;
    routerretract = 6;
    routerallowance = 0.4f;
    dxfcolours = 0;
    maxstoredblocks = 32000;
    setupvalues = {};
    platelimit = 200;
    stdseparation = 10;
    drawingextension = ".CAM";

    // Machine list.
    machines.clearrows(1, machinecount);
    machinecount = 0;
    currentmachine = 0;
    previousmachine = 0;

    // Unit labels and factors, PNUM.
    lengthlabel = " mm";
    weightlabel = " kg";
    arealabel = " m2";
    longlabel = " m";
    tonnagelabel = " tonnes";
    densitylabel = " kg/m3";
    speedlabel = " m/min";
    lengthscale = 1;
    densityfactor = 1;
    weightfactor = 1;
    tonnagefactor = 1000;
    areafactor = 1;
    longfactor = 1000;
    areadivisor = 1000000;
    longmm = 1000;
    areamm = 1000000;
    speedfactor = 1000.0f / 60.0f;
    dbareafactor = 0.000001f;
    dbweightfactor = 0.001f;
    pnumfilename = {};
    nextpnum = 0;

    // State-file settings.
    ncoutputfolder = {};
    plottemplate = {};
    plotlabelflags = 1;
    showtoolbar = 1;
    progressbars = 0;
    penwidth = 1;
    previewnextpart = 0;
    showfilenames = 0;
    showseqnumbers = 0;
    showdirections = 0;
    bevelrotation = 0;
    showdxflayers = 0;
    printorientation = 0;
    printmargins = {};
    papersize = 0;
    autocalculate = 0;
    bridgewidth = 0;
    cornerradius = 0;
    cornerlength = 0;
    cornerprofile = 0;
    excludeacute = 0;
    platelength = 0;
    platewidth = 0;
    nesttorches = 1;
    torchsheetlength = 0;
    torchsheetwidth = 0;
    ncplottorches = 1;
    inputfiletype = 0;
    outputfiletype = 0;
    existingentries = 0;
    includeplate = 0;
    addentrymode = 0;
    polylineoutput = 0;
    translationmachine = 0;
    translationfolder = {};
    translationstate = 0;
    parttopart = 0;
    parttoplate = 0;
    approachdistance = 0;
    maxplatenumber = 200;
    calculatearrays = 1;
    pauseatnewplate = 0;
    usecolumns = 0;
    anglesteps = 0;
    lengthpriority = 0;
    donotrotateplates = 0;
    collisioncheck = 0;
    searchstep = 10;
    disableinternal = 0;
    commoncutnest = 0;
    boxnestmode = 0;

    // Feed-rate table.
    feedtable.clearrows(1, feedcount);
    feedcount = 0;
    currentfeed = 0;
    defaultfeed = 0;
    feedcondition = 0;
    feedtext = {};
    pointvalue = 0;
    feedcolumn = 0;
    feedfallbackdone = 0;
    feednomaterial = 0;
    loopindex = 0;

    // Drill and tap table.
    taptable.clearrows(1, tapcount);
    tapcount = 0;
    holediameter = 0;
    tapfound = 0;
    foundtap = {};

    // Materials and processes.
    materialtable.clearrows(1, materialcount);
    materialcount = 0;
    materialfile = {};
    materialsok = 0;
    materialrow = 0;
    materialdensity = 0;
    materialcost = 0;
    materiallst = {};
    processrows.clearrows(1, processrowcount);
    processrowcount = 0;
    processthicknesses.clearrows(1, processcolumns);
    processcolumns = 0;
    chosenprocess = {};
    chosentech = {};

    // Registers of other subsystems stood in for until their owners reset them.
    chainmode = 0;
    genericoption = 0;
}

}  // namespace cnc
