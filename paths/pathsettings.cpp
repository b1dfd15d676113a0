// The path settings file (*.PTH), its defaults and the Save / Restore commands.
#include "paths/pathsettings.h"
#include "paths/pipelineregisters.h"
#include "paths/paths.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "config/feeds.h"
#include "config/controltraits.h"
#include "config/machines.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/layoutindex.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/exchangehelpers.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "nesting/camplate.h"
#include "nesting/nesting.h"
#include "paths/gasaxe.h"
#include "paths/pathregisters.h"
#include "paths/platebreakups.h"
#include "paths/tidy.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

bool nestingprogram() { return nestmode != 0; }
bool cadprogram() { return cadmode == 1 && nestmode == 0 && plotmode == 0; }

std::string machinefolder() { return machinecount >= 1 ? machinedir : homedir; }

// A number followed by a blank, with a blank in place of a plus sign.
std::string listform(const std::array<int16_t, selectedcapacity + 1>& v, int n) {
    if (n <= 0) return "\"\"";
    std::string s;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) s += ',';
        s += strsingle(static_cast<float>(v[static_cast<std::size_t>(i)])) + " ";
    }
    return s + " ";
}

std::string recordform(const std::vector<pathvalue>& values) {
    std::string s;
    for (const pathvalue& v : values) {
        if (!s.empty()) s += ',';
        if (auto i = std::get_if<int16_t*>(&v)) s += inttext(**i);
        else if (auto f = std::get_if<float*>(&v)) s += exactnumber(**f);
        else s += exactnumber(*std::get<double*>(v));
    }
    return s;
}

// Splits a record line at commas into fieldlist 1..fieldcount.
void splitrecord(const std::string& line) {
    qntext = line;
    uis.delimiter = ",";
    analyse();
}

double fieldvalue(int k) { return val(field(k)); }

// A value beyond its setting's range (or no finite number) is taken as not there: the setting
// keeps the default just set, so nothing unreadable is ever written back.
void store(const pathvalue& v, double x) {
    bool ok = true;
    if (auto i = std::get_if<int16_t*>(&v)) {
        int16_t n = cint16(x, &ok);
        if (ok) **i = n;
    } else if (auto f = std::get_if<float*>(&v)) {
        float r = csingle(x, &ok);
        if (ok) **f = r;
    } else if (std::isfinite(x)) {
        *std::get<double*>(v) = x;
    }
}

// Lines of the settings file; missing lines read as the end of the file.
struct pthfile {
    std::string text;
    std::size_t pos = 0;
    bool next(std::string& line) {
        if (pos >= text.size()) return false;
        std::size_t lf = text.find('\n', pos);
        std::size_t end = lf == std::string::npos ? text.size() : lf;
        line.clear();
        for (std::size_t k = pos; k < end; ++k)
            if (text[k] != '\r') line.push_back(text[k]);
        pos = lf == std::string::npos ? text.size() : lf + 1;
        return true;
    }
};

void readmainrecord(const std::string& line) {
    cornerentry = 1;
    cornerentryinternal = 1;
    breaklongest = 0;
    holeavoid = 0;
    sortmark = 0;
    cutshort = 0;
    splitrecord(line);
    const auto& values = mainrecordvalues();
    int n = fieldcount;
    for (int k = 1; k <= n && k <= static_cast<int>(values.size()); ++k) {
        double x = fieldvalue(k);
        if (k == 7 && nest.platesizex != 0 && nest.platesizey != 0) continue;  // a defined plate keeps its start corner
        if (k == 53) x = roundhalfeven(x);
        store(values[static_cast<std::size_t>(k - 1)], x);
        if (k == 8 && !cadprogram()) sweepcode = static_cast<int16_t>(2 * nestsweep + 1);
        if (k == 22 && nestingprogram()) discrete = 1;
        if (k == 27 && cadprogram()) currentkerf = kerfwidth;
    }
    if (n < 8) exitlength = entrylength;
    if (tagmode < 0) tagmode = 0;
}

void readprocesslist(const std::string& line, std::array<int16_t, selectedcapacity + 1>& to, bool kerf) {
    splitrecord(line);
    for (int k = 1; k <= fieldcount && k <= processcount && k <= selectedcapacity; ++k) {
        bool ok = true;
        int16_t v = cint16(fieldvalue(k), &ok);
        if (!ok) continue;
        if (kerf) {
            int16_t cls = processexists(k) ? processclass[static_cast<std::size_t>(k)] : 0;
            if (cls < 2 || cls > 6) v = 0;
        }
        to[static_cast<std::size_t>(k)] = v;
    }
}

// The rules that hold whether or not a file was read.
void finishreading() {
    if (sameasexternal) {
        entrylengthinternal = entrylength;
        entryangleinternal = entryangle;
        exitlengthinternal = exitlength;
        exitangleinternal = exitangleexternal;
    }
    if (inputtype == 1 || inputtype == 2 || inputtype == 4 || inputtype == 5) sortmark = 1;
    if (currentcontrol == 43 || (currentcontrol == 44 && weldprepvalues[1] != 0)) adjustgeometry = 0;
    if (isbevelheaddialect(currentcontrol) && weldprepmode > 0) {
        adjustgeometry = 1;
        kerfwidth = 0;
        currentkerf = 0;
    }
    displaykerf();
    clearusermsg();
}

}  // namespace

const std::vector<pathvalue>& mainrecordvalues() {
    static const std::vector<pathvalue> values = {
        &exittype, &entrytype, &entrylength, &leadradius, &partstart, &outlinemode, &neststart, &nestsweep,
        &exitlength, &taglength, &contourgap, &cornerentryinternal, &cornerentry, &holeavoid, &entryangle,
        &exitangleexternal, &holeradius, &internalsweep, &sortmark, &prepierceradius, &prepierce, &discrete,
        &stitchdistance, &stitchwidth, &stitchmode, &adjustgeometry, &kerfwidth, &breaklongest, &tagmode,
        &smallholesize, &smallholefeed, &cutshort, &partbypart, &tabmode, &tabsegments, &tabwidth,
        &tabmincontour, &tableadout, &edgestart, &oppheight, &oppwidth, &nestsequence, &opplength,
        &opportunities, &opptype, &platebreak, &dualcut, &bridgecolumns, &avoidprotected, &singlekerf,
        &bridgerows, &alignnextpierce, &ramplength, &entryfeed, &extensionlength, &extensionlengthinternal,
        &extension, &extensioninternal, &cutshortdistance};
    return values;
}

const std::vector<pathvalue>& leadrecordvalues() {
    static const std::vector<pathvalue> values = {&sameasexternal,    &entrytypeinternal, &entryangleinternal,
                                                  &entrylengthinternal, &exittypeinternal, &exitangleinternal,
                                                  &exitlengthinternal, &leadradiusinternal};
    return values;
}

const std::vector<pathvalue>& bridgerecordvalues() {
    static const std::vector<pathvalue> values = {&routerdepth, &bridgewidth, &bridgeentry, &bridgetype,
                                                  &tabheight,   &tabspacing,  &flareradius};
    return values;
}

void setpathdefaults() {
    // Inch users get lengths that read well in inches.
    const bool inch = inchinput != 0;
    const float u = unitfactor;
    exittype = 1;
    entrytype = 1;
    entrylength = inch ? 0.5f * u : 10;
    leadradius = 0;
    partstart = -1;
    outlinemode = 1;
    nestsweep = 1;
    exitlength = inch ? 0.5f * u : 5;
    taglength = 2;
    contourgap = 0.2f;
    cornerentryinternal = 1;
    cornerentry = 1;
    holeavoid = 1;
    entryangle = 45;
    exitangleexternal = 45;
    holeradius = inch ? 0.5f * u : 5;
    internalsweep = 1;
    sortmark = 1;
    prepierceradius = inch ? 2 * u : 2;
    prepierce = 1;
    discrete = 1;
    stitchdistance = inch ? 0.25f * u : 5;
    stitchwidth = inch ? 0.5f : 10;
    stitchmode = 0;
    adjustgeometry = 0;
    kerfwidth = 0;
    breaklongest = 1;
    tagmode = 1;
    cutshort = 1;
    partbypart = 0;
    tabmode = 0;
    tableadout = 0;
    edgestart = 0;
    oppheight = 0;
    oppwidth = 0;
    nestsequence = 0;
    opplength = 0;
    opportunities = 0;
    opptype = 0;
    platebreak = 0;
    dualcut = 0;
    bridgecolumns = 0;
    avoidprotected = 0;
    singlekerf = 0;
    bridgerows = 0;
    alignnextpierce = 0;
    ramplength = 50;
    extensionlength = 0;
    extensionlengthinternal = 0;
    extension = 0;
    extensioninternal = 0;
    sameasexternal = 1;
    entrytypeinternal = 1;
    entryangleinternal = 90;
    entrylengthinternal = inch ? 0.5f * u : 10;
    exittypeinternal = 1;
    exitangleinternal = 45;
    exitlengthinternal = inch ? 0.5f * u : 5;
    pathdescription = msg(32, 1, "test");
    selectedcount = 0;
}

void setpathfilename() {
    if (pathfilename.empty()) pathfilename = machinefolder() + (nestingprogram() ? "NEST.PTH" : "OSTREL.PTH");
    if (pathfilename.find(':') == std::string::npos && pathfilename.find('/') == std::string::npos)
        pathfilename = machinefolder() + pathfilename;
}

void readpathdefaults() {
    trimspaces(pathfilename);
    if (pathfilename.empty()) setpathfilename();
    filenamereg = pathfilename;
    checkfile();
    std::string name = pathfilename;
    pthfile f;
    if (answerflag == 1) {
        setpathdefaults();
        qntext = msg(32, 2, "Reading defaults ") + name;
        qn(5);
        if (readwholefile(name, f.text)) {
            std::string line;
            if (f.next(line)) {
                selectedcount = 0;
                // The list decides how many are taken: a count beyond any list is cut to it.
                int count = cint32(val(line));
                std::string list;
                if (f.next(list) && count > 0) {
                    splitrecord(list);
                    int n = std::min({count, static_cast<int>(fieldcount), static_cast<int>(processcount), static_cast<int>(selectedcapacity)});
                    for (int k = 1; k <= n; ++k) store(&selectedprocesses[static_cast<std::size_t>(k)], fieldvalue(k));
                    selectedcount = static_cast<int16_t>(n < 0 ? 0 : n);
                }
                if (f.next(line)) readmainrecord(line);
                if (f.next(line)) readprocesslist(line, processkerf, true);
                if (f.next(line)) pathdescription = line;
                if (f.next(line)) readprocesslist(line, processside, false);
                if (f.next(line)) {
                    splitrecord(line);
                    const auto& values = leadrecordvalues();
                    for (int k = 1; k <= fieldcount && k <= static_cast<int>(values.size()); ++k) {
                        double x = fieldvalue(k);
                        store(values[static_cast<std::size_t>(k - 1)], k <= 2 ? std::fabs(x) : x);
                    }
                    if (nestsweep < 0) nestsweep = 1;
                    if (internalsweep < 0) internalsweep = 1;
                    if (outlinemode < 0) outlinemode = 0;
                }
                if (f.next(line)) {
                    splitrecord(line);
                    const auto& values = bridgerecordvalues();
                    for (int k = 1; k <= fieldcount && k <= static_cast<int>(values.size()); ++k)
                        store(values[static_cast<std::size_t>(k - 1)], fieldvalue(k));
                }
            }
        }
    }
    finishreading();
}

void savepathdefaults() {
    trimspaces(pathfilename);
    if (pathfilename.empty()) setpathfilename();
    const std::string name = pathfilename;
    if (!quietflag) {
        backupfile(name);
        if (statusflag) return;
    }
    qntext = msg(29, 20, "Saving ") + name;
    qn(5);
    std::string text;
    text += inttext(selectedcount) + "\r\n";
    text += listform(selectedprocesses, selectedcount) + "\r\n";
    text += recordform(mainrecordvalues()) + "\r\n";
    int n = std::min<int>(processcount, selectedcapacity);
    text += listform(processkerf, n) + "\r\n";
    text += pathdescription + "\r\n";
    text += listform(processside, n) + "\r\n";
    text += recordform(leadrecordvalues()) + "\r\n";
    text += recordform(bridgerecordvalues()) + "\r\n";
    errno = 0;
    if (!writefileatomic(name, text)) {
        // The previous file is left as it was.
        ui().messagebox(std::string(errno ? std::strerror(errno) : "") + " " + name, MB_OK | 16);
        statusflag = 1;
        return;
    }
    quietflag = 0;
}

void savepathsettings() {
    const std::string keptworkdir = workdir;
    workdir = machinefolder();
    qntext = msg(29, 18, "Save Ostrel Settings");
    qn(5);
    if (pathfilename.empty()) setpathfilename();
    if (pathfilename.find('/') == std::string::npos) setpathfilename();
    strreg = pathfilename;
    uis.filemask = "*.PTH";
    qntext = msg(29, 19, "Ostrel setup file");
    cancelflag = 0;
    savefiledialog();
    std::string chosen = qntext;
    trimspaces(chosen);
    if (!cancelflag && !chosen.empty()) {
        pathfilename = chosen;
        if (pathfilename.find('.') == std::string::npos) pathfilename += ".PTH";
        qntext = msg(29, 20, "Saving ") + pathfilename;
        qn(5);
        savepathdefaults();
    }
    int16_t kept = statusflag;
    qn(2);
    statusflag = kept;
    workdir = keptworkdir;
}

void restorepathsettings() {
    const std::string keptworkdir = workdir;
    workdir = machinefolder();
    // Bounded: a dialog that keeps being cancelled ends with the file prompt's cancel.
    for (int round = 0; round < 1000; ++round) {
        qn(2);
        qntext = msg(29, 21, "Ostrel setup file");
        uis.filemask = "*.PTH";
        getfilename();
        if (cancelflag || fullpathreg.empty()) break;
        pathfilename = fullpathreg;
        readpathdefaults();
        cancelflag = 0;
        setplist();
        if (!cancelflag) break;
    }
    workdir = keptworkdir;
}

void savenestpathfile() {
    if (nestingprogram() && !nest.currentnestname.empty()) {
        strreg = nest.currentnestname;
        splitfilename();
        pathfilename = uis.dirpart + uis.basepart + ".PTH";
    }
    savepathdefaults();
}

void initpathsettings() {
    outlinepath = 0;
    statusflag = 0;
    if (selectedcount == 0) readpathdefaults();
    if (contourgap < tolerance) contourgap = 2 * gaptolerance;
    routerdepth = 0;
    bridgewidth = 0;
    bridgeentry = 0;
    tabheight = 0;
    tabspacing = 0;
    flareradius = 0;
}

void pathsettingsmenu(int16_t direct) {
    statusflag = 0;
    discrete = 1;
    if (selectedcount == 0) readpathdefaults();
    if (outlinemode < 0) outlinemode = 0;
    if (contourgap < tolerance) contourgap = 2 * gaptolerance;
    for (int round = 0; selectedcount == 0; ++round) {
        cancelflag = 0;
        statusflag = 0;
        setplist();
        if (cancelflag || statusflag || round >= 1000) {
            statusflag = 0;
            cancelflag = 0;
            return;
        }
        if (selectedcount > 0) {
            savepathdefaults();
            qn(2);
            break;
        }
        qntext = msg(29, 1, "Must define Cut process");
        qn(7);
        if (cancelflag) {
            statusflag = 0;
            cancelflag = 0;
            return;
        }
    }
    float keptsize = smallholesize;
    cancelflag = 0;
    if (direct) {
        setplist();
    } else {
        uis.strreg2 = msg(29, 4, "voruzira2 Options");
        qntext = msg(29, 5, "Ostrel%Edit Settings/Save Settings/Restore Settings/");
        uis.menumask = "YYY";
        qn(9);
        if (cancelflag || uis.choicereg < 1 || uis.choicereg > 3) {
            statusflag = 0;
            cancelflag = 0;
            return;
        }
        if (uis.choicereg == 1) {
            setplist();
        } else {
            keptsize = 0;
            if (uis.choicereg == 3) restorepathsettings();
        }
    }
    if (std::fabs(smallholesize - keptsize) > tolerance && smallholefeed < 1 && DWG1.pathcount > 1) processallpaths();
    shownesttype();
    if (!cancelflag) savepathsettings();
    statusflag = 0;
    cancelflag = 0;
}

void displaykerf() { showkerf(); }

void setprocessfeed() {
    if (currentprocess == 0) return;
    processreg = currentprocess;
    iscutoperation();
    if (answerflag != 1) return;
    getfeedrate();
    displaykerf();
}

void resetpathsregisters() {
    setpathdefaults();
    partsfound = 0;
    pathdescription = "test";
    processreg = 0;
    workpoint = {};
    inputtype = outputtype = 0;
    neststart = 0;
    smallholesize = 0;
    smallholefeed = 0;
    tabsegments = 0;
    tabwidth = 0;
    tabmincontour = 0;
    entryfeed = 0;
    cutshortdistance = 0;
    leadradiusinternal = 0;
    routerdepth = 0;
    bridgewidth = 0;
    bridgeentry = 0;
    bridgetype = 1;
    tabheight = 0;
    tabspacing = 0;
    flareradius = 0;
    selectedprocesses.fill(0);
    processkerf.fill(0);
    processside.fill(0);
    pathfilename.clear();
    sweepcode = 3;
    currentkerf = 0;
    outlinepath = 0;
    quietflag = 0;
    // Path chains, measuring and identification.
    curpath = firstent = lastent = joinflag = walkedcount = 0;
    keptpathcount = firstnewpath = 0;
    rangeflag = rangefirst = rangelast = 0;
    axecount = 0;
    for (axerow& row : axelist) row = axerow{};
    resetgasaxeregisters();
    resetbreakupregisters();
    patharea = pathcutlength = pathmarklength = pathtextlength = 0;
    pathdirection = pathpointcount = pathtextcount = markpath = 0;
    momentx = momenty = 0;
    measureorigin = measurepoint = {};
    slotwidth = 0;
    deletepathno = removepathno = partfirstpath = 0;
    partextentwidth = partextentheight = 0;
    entitya = entityb = 0;
    jointendflags[0] = jointendflags[1] = 0;
    leftangle = rightangle = offsetdistance = 0;
    for (float& v : drawingextents) v = 0;
    extentwidth = extentheight = 0;
    basepoint = blockrefpoint = {};
    blockangle = 0;
    expansionfactor = 1;
    currentblock = 0;
    partranges = placedcount = searchfrom = searchto = 0;
    pathholdflag = 0;
    kerfmode = 1;
    kerfsidereg = drawingnokerf = 0;
    startcorner = 0;
    targetentity = 0;
    partsfound = sidesign = 0;
    indexedsearch = 1;
    sequencedpart = 0;
    alongpoint = {};
    resetpipelineregisters();
    resettidyregisters();
}

}  // namespace cnc
