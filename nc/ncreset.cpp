#include "nc/nc.h"

namespace cnc {

void resetprocesstable() {
    processcount = 0;
    for (int p = 0; p <= processtablesize; ++p) {
        const auto i = static_cast<std::size_t>(p);
        processname[i].clear();
        processclass[i] = 0;
        processkerfside[i] = 0;
        processcolour[i] = 15;
        processlabel[i] = 1;
        processpen[i] = 1;
        oncode[i].clear();
        offcode[i].clear();
        startcode[i].clear();
        stopcode[i].clear();
        edgecode[i].clear();
        ignorestart[i] = 0;
        processdialectvalue[i] = 0;
        processoption[i] = 1;
        onword[i].clear();
        offword[i].clear();
        startword[i].clear();
        stopword[i].clear();
        edgeword[i].clear();
        onnumber[i] = offnumber[i] = startnumber[i] = stopnumber[i] = edgenumber[i] = 0;
        startsecond[i] = 0;
        processkerfwidth[i] = 0;
        processstarted[i] = 0;
        processison[i] = 0;
        processcounter1[i] = 0;
        processcounter2[i] = 0;
        processcounter3[i] = 0;
        processcounter4[i] = 0;
        torchcount[i] = 0;
        torchspacing[i] = 0;
    }
    processname[0] = "RAPID";
    torchesloaded = 0;
    mcodeused.fill(0);
}

// The settings a read starts from. SWITCHES values that keep their previous value across reads
// are carried over by the reader itself.
void resetcontrolsettings() {
    controlsettings = controlsettingsrecord{};
    sectionflags = sectionflagsrecord{};
    for (auto& row : feedratetable) row = {};
    feedraterows = 0;
    feedrateloaded = 0;
    for (auto& row : breakangletable) row = breakanglerecord{};
    breakanglecount = 0;
    breakoutstages = {};
    breakoutcount = 0;
}

void resetncregisters() {
#define CNC_NC_RESET(type, name, start) name = start;
    CNC_NC_MOVE_REGISTERS(CNC_NC_RESET)
    CNC_NC_GATE_REGISTERS(CNC_NC_RESET)
    CNC_NC_OUTPUT_REGISTERS(CNC_NC_RESET)
    CNC_NC_BUILDER_REGISTERS(CNC_NC_RESET)
    CNC_NC_TEMPLATE_REGISTERS(CNC_NC_RESET)
    CNC_NC_TEXTEDGE_REGISTERS(CNC_NC_RESET)
    CNC_NC_LST_REGISTERS(CNC_NC_RESET)
    CNC_NC_WHOLEFEED_REGISTERS(CNC_NC_RESET)
#undef CNC_NC_RESET
    ncwords = ncwordrecord{};
    currenttool = toolrecord{};
    drillgrouplast = {};
    for (auto& d : tooldescriptions) d.clear();
    lstcounters = {1, 10, 100, 100, 100};
    controllines.clearrows(1, controllinecount);
    controllinecount = 0;
    controlsections.clear();
    controlfileloaded = 0;
    resetprocesstable();
    resetcontrolsettings();
    for (auto& row : dxflayertable) row = dxflayerrecord{};
    dxflayercount = 0;
    dxfcontrolrows = 0;
    gatherednothing = 0;
    currentprocess = 0;
    holekind = 0;
    layerrow = 0;
    tocam = 0;
    buildobserver = nullptr;
    bevelheads = 0;
    tiltletter = "A";
    rotaryletter = "C";
    drilltools = {};
    drilltoolcount = 0;
    nokerfflag = 0;
    pointprocessflag = 0;
    resetgeneratorregisters();
}

void resetgeneratorregisters() {
#define CNC_NC_RESET(type, name, start) name = start;
    CNC_NC_GENERATOR_REGISTERS(CNC_NC_RESET)
    CNC_NC_BEVEL_REGISTERS(CNC_NC_RESET)
    CNC_NC_POINTCORNER_REGISTERS(CNC_NC_RESET)
    CNC_NC_MOVECLASS_REGISTERS(CNC_NC_RESET)
    CNC_NC_MOVEFEED_REGISTERS(CNC_NC_RESET)
#undef CNC_NC_RESET
    setupheld = {};
    setupwritten = {};
    processtextwritten = {};
    viax = {};
    viay = {};
    pathentities.clear();
}

}  // namespace cnc
