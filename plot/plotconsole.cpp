// The console plot: an NC program of the current machine read through once for its extents,
// drawn fitted on a raster surface and written as a PNG picture, then its totals printed.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "config/jobdefaults.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/extents.h"
#include "graphics/gio.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "ncread/dstvreader.h"
#include "ncread/ncread.h"
#include "nctools/ncverify.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/translate.h"
#include "nc/processtable.h"
#include "nesting/costing/costing.h"
#include "nesting/shell/neststartup.h"
#include "platform/canvas.h"
#include "platform/palette.h"
#include "platform/png.h"
#include "platform/raster.h"
#include "ui/msgtable.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/nestmodel.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int defaultwidth = 1024, defaultheight = 768;
constexpr int largestside = 8192;
// Millimetres of the drawing window a pixel stands for: square pixels keep circles round.
constexpr float pixelmm = 0.25f;
// Share of the fitted view left free around the program.
constexpr float fitmargin = 0.02f;

struct plotrequest {
    std::string program, picture;
    int width = defaultwidth, height = defaultheight;
};

bool readside(const std::string& text, int& side) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5) return false;
    side = std::stoi(text);
    return side >= 16 && side <= largestside;
}

// The part of the start-up the plot needs: tables, tolerances, the setup of the current
// machine and the saved plot parameters; no hand-over is taken.
void startplotting() {
    initlanguage();
    core.plotmode = 1;
    core.nestmode = 0;
    initarrays1();
    initarrays2();
    for (int16_t i = 1; i <= 15; ++i) settings.pencolours[static_cast<std::size_t>(i)] = i;
    settings.pencolours[16] = 0;
    settolerances();
    core.gaptolerance = 0.1f;
    startconstants();
    readsetup();
    settolerancefamily();
    readstatefile();
    core.statusflag = 0;
}

// The program read into the line store; the cause when it cannot be.
bool readprogram(const plotrequest& r, std::string& cause) {
    if (!fileexists(r.program)) {
        cause = r.program + msg(33, 109, " not found ");
        return false;
    }
    if (std::FILE* f = std::fopen(r.program.c_str(), "rb")) {
        std::fclose(f);
    } else {
        cause = r.program + ": " + std::strerror(errno);
        return false;
    }
    std::string upper = r.program;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find(".CAM") != std::string::npos) {
        cause = msg(84, 31, "NC files only.   Use Korvane for CAM files");
        return false;
    }
    nctools.progname = r.program;
    nctools.plotncfilename = r.program;
    nctools.nprogs = 0;
    const int16_t kept = gfx.plotsuppress;
    gfx.plotsuppress = 1;
    multi(1);
    gfx.plotsuppress = kept;
    if (core.statusflag != 0) {
        core.statusflag = 0;
        cause = r.program + ": cannot be read";
        return false;
    }
    return true;
}

// One pass over the stored lines, drawing or (scan) only measuring, which widens the view
// window over every move.
void readpass(int16_t scan) {
    // The resets put the pass back to drawing.
    runstoredlines([scan] {
        gfx.plotsuppress = scan;
        nctools.lastpos = {};
        core.penpos = {};
    });
    core.statusflag = 0;
}

// A count the nest record holds in 16 bits stops at its largest value: say so rather than
// give it as the count.
std::string capped16(int32_t count) { return count >= 32767 ? std::string("32767 or more") : inttext(count); }

std::string lengthline(const char* what, float mm) {
    const bool inch = settings.inchinput != 0;
    const float f = inch ? settings.inchfactor : 1.0f;
    return std::string(what) + " " + fixedtext(mm / f, 2) + (inch ? " in" : " mm");
}

// A DSTV plate file begins with its ST block (after any "**" comment lines), whatever the
// machine's dialect and the file's extension. Only a line's first characters are looked at: a
// file without line ends is not held whole.
bool isdstvfile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    constexpr std::size_t looked = 256;
    for (int n = 0; n < 100 && in; ++n) {
        std::string line;
        int c;
        while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n' && line.size() < looked) line += static_cast<char>(c);
        const bool whole = c == '\n' || c == std::char_traits<char>::eof();
        if (line.empty() && c == std::char_traits<char>::eof()) break;
        const std::size_t a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos || line.compare(a, 2, "**") == 0) {
            // A long blank or comment line is passed over, not kept.
            if (!whole) in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            continue;
        }
        if (!whole) return false;
        const std::size_t b = line.find_last_not_of(" \t\r");
        return line.substr(a, b - a + 1) == "ST";
    }
    return false;
}

// The plate read by the DSTV reader into the drawing; the cause when it cannot be.
bool readplate(const plotrequest& r, std::string& cause) {
    core.inputfilereg = r.program;
    // A program is plotted from the line store; a plate needs the drawing's tables.
    if (!core.DWG1.entities.hasroom(dstvfeaturecapacity)) {
        initcapacities();
        redimtables();
    }
    core.DWG1.NLS = 0;
    const int16_t keptquiet = uis.quietload;
    uis.quietload = 1;
    core.statusflag = 0;
    readdstv();
    uis.quietload = keptquiet;
    if (core.statusflag != 0) {
        core.statusflag = 0;
        cause = r.program + ": " + msg(83, 31, "Bad data. Probably not a DSTV or StruCAD.CAM format file");
        return false;
    }
    if (core.DWG1.NLS <= 0) {
        cause = r.program + ": no outline or holes";
        return false;
    }
    return true;
}

}  // namespace

int plotconsole(const std::vector<std::string>& args, std::string& report) {
    report.clear();
    plotrequest r;
    if (args.size() != 2 && args.size() != 4) {
        report = "usage: sarvik --console PLOT <NC file> <PNG file> [width height]\n";
        return 1;
    }
    r.program = args[0];
    r.picture = args[1];
    if (args.size() == 4 && (!readside(args[2], r.width) || !readside(args[3], r.height))) {
        report = "sarvik: the picture size must be two whole numbers of 16 to 8192 pixels\n";
        return 1;
    }
    // The picture is a new file of its own kind: a slip of the words must not turn the program
    // (or a setup file) into a picture.
    std::string kind = r.picture.size() >= 4 ? r.picture.substr(r.picture.size() - 4) : std::string();
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (kind != ".png") {
        report = "sarvik: " + r.picture + ": the picture's name must end in .png; nothing written\n";
        return 1;
    }
    std::error_code same;
    if (std::filesystem::equivalent(r.program, r.picture, same)) {
        report = "sarvik: " + r.picture + " is the program to plot; nothing written\n";
        return 1;
    }
    startplotting();
    std::string cause;
    const bool plate = fileexists(r.program) && isdstvfile(r.program);
    if (!(plate ? readplate(r, cause) : readprogram(r, cause))) {
        report = "sarvik: " + cause + "; nothing written\n";
        return 1;
    }

    RasterCanvas surface;
    Canvas& kept = drawingcanvas();
    setdrawingcanvas(&surface);
    const int16_t keptw = settings.pixelwidth, kepth = settings.pixelheight, keptsw = settings.screenwidth, keptsh = settings.screenheight;
    settings.pixelwidth = static_cast<int16_t>(r.width);
    settings.pixelheight = static_cast<int16_t>(r.height);
    settings.screenwidth = static_cast<int16_t>(std::max(1.0f, r.width * pixelmm));
    settings.screenheight = static_cast<int16_t>(std::max(1.0f, r.height * pixelmm));
    surface.resize(r.width, r.height);
    screenplot();
    gio(11);

    // Scan pass: extents and checks, nothing drawn. The plate reader leaves the plate's
    // points; its arcs reach beyond them (a round plate of two half arcs).
    constexpr float far = 3e38f;
    if (plate) {
        const float reader[4] = {core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3]};
        calcextents();
        core.viewwindow[0] = std::min(reader[0], core.extents[0]);
        core.viewwindow[1] = std::min(reader[1], core.extents[1]);
        core.viewwindow[2] = std::max(reader[2], core.extents[2]);
        core.viewwindow[3] = std::max(reader[3], core.extents[3]);
    } else {
        core.viewwindow[0] = core.viewwindow[1] = far;
        core.viewwindow[2] = core.viewwindow[3] = -far;
        readpass(1);
    }
    gfx.plotsuppress = 0;
    const int16_t errors = plate ? int16_t{0} : ncread.ncr.errorcount;
    const bool extents = core.viewwindow[0] <= core.viewwindow[2] && core.viewwindow[1] <= core.viewwindow[3];
    int status = 1;
    if (!extents) {
        report = "sarvik: " + r.program + ": no moves; nothing written\n";
    } else {
        const float w = core.viewwindow[2] - core.viewwindow[0], h = core.viewwindow[3] - core.viewwindow[1];
        const float margin = std::max(std::max(w, h) * fitmargin, 1.0f);
        core.viewwindow[0] -= margin;
        core.viewwindow[1] -= margin;
        core.viewwindow[2] += margin;
        core.viewwindow[3] += margin;
        setplotwindow();
        checkscale();
        surface.setbackcolour(palettergb[gfx.PLOTAREA.backcolour & 15]);
        surface.clear();
        if (plate) {
            // A plate is a drawing: drawn as the CAD program draws one.
            const int16_t keptmode = core.cadmode;
            core.cadmode = 1;
            plotfile();
            core.cadmode = keptmode;
        } else {
            readpass(0);
        }
        std::string error;
        if (!writepng(surface.buffer(), r.picture, error)) {
            report = "sarvik: " + error + "; nothing written\n";
        } else if (plate) {
            int outline = 0, holes = 0;
            for (const dstvfeature& f : ncread.dstvread.features) {
                if (f.featureclass == 1) ++outline;
                else if (f.featureclass >= 2 && f.featureclass <= dstvclasscount) ++holes;
            }
            report = "plate " + core.DWG1.job + "\n" + "outline entities " + inttext(outline) + "\n" + "holes and inner entities " +
                     inttext(holes) + "\n";
            status = 0;
        } else {
            // The drawing pass alone counted the lengths and starts: the scan pass's were cleared.
            sumprocesstotals();
            storenctotals();
            const nestrecord& t = model().curnest;
            report = lengthline("cut length", t.cutlength) + "\n" + lengthline("rapid length", t.rapid) + "\n" + "pierces " +
                     capped16(t.npierces) + "\n" + "time " + fixedtext(t.cuttime, 2) + " s\n" + "errors " + inttext(errors) + "\n";
            // The picture is drawn; what may be wrong with the program goes to the error
            // stream, and the run ends with 2.
            std::vector<std::string> causes;
            if (errors > 0) causes.push_back(inttext(errors) + (errors == 1 ? " read error" : " read errors") + ": the blocks with errors are not drawn");
            const std::string cut = programendfault(r.program);
            if (!cut.empty()) causes.push_back(cut);
            if (t.npierces == 0 && t.cutlength <= 0) causes.push_back(noprocesstext());
            for (const std::string& c : causes) std::fprintf(stderr, "sarvik: %s: %s\n", r.program.c_str(), c.c_str());
            std::fflush(stderr);
            status = causes.empty() ? 0 : 2;
        }
    }
    setdrawingcanvas(&kept);
    settings.pixelwidth = keptw;
    settings.pixelheight = kepth;
    settings.screenwidth = keptsw;
    settings.screenheight = keptsh;
    return status;
}

}  // namespace cnc
