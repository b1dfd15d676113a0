// The CAD program's menu bar: one menu text for the bar and one for each of its 17 menus, each
// taken from the language table with its built-in English default, loaded with its enable mask.
#include "cad/shell/mainmenu.h"

#include "config/setup.h"
#include "cad/shell/recentfiles.h"
#include "core/registers.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// The built-in bar of the Chinese edition.
constexpr const char* chinesebartext =
    "\xE4\xB8\xBB\xE8\x8F\x9C\xE5\x8D\x95%\xE6\x96\x87\xE4\xBB\xB6/\xE7\xBA\xBF/\xE5\xBC\xA7/\xE7\x82\xB9/"
    "\xE6\xA0\x87\xE5\x87\x86\xE4\xBB\xB6/\xE5\x88\xA0\xE9\x99\xA4/\xE5\x9D\x97\xE6\x93\x8D\xE4\xBD\x9C/"
    "\xE6\x98\xBE\xE7\xA4\xBA/\xE5\xB7\xA5\xE5\x85\xB7/\xE6\x96\x87\xE5\xAD\x97/CAD \xE5\xB1\x82/"
    "\xE6\xA0\xA1\xE9\xAA\x8C/\xE4\xBF\xAE\xE5\x89\xAA/\xE7\xBC\x96\xE7\xA8\x8B\xE8\xB7\xAF\xE5\xBE\x84/"
    "-\xE6\x8E\xA7\xE5\x88\xB6\xE7\x82\xB9/\xE5\x9D\xA1\xE5\x8F\xA3/\xE8\xAF\xAD\xE8\xA8\x80/"
    "\xE5\xB8\xAE\xE5\x8A\xA9/";

namespace {

// Built-in English texts of the menus, keys (68, 2) .. (68, 17) in bar order.
const char* const menutexts[] = {
    "CAM file%Save/Restore/New/DXF Restore/DXF Save/IGES Restore/IGES Save/HPGL Restore/DSTV Restore/"
    "StruCAD Restore/DWG Restore/Plot screen/Scale Plot/Part Data/Explorer/E&xit/",
    "Line%Next point/Length and Angle/Two sides/Two points/Angle only/Tan to circle/Tan to 2 circles/"
    "Parallel at dist./at Rt.Angles/Box/Bisect Angle/",
    "Arc%Full circle/Arc/Fillet-Blend/Ring/",
    "Point%Screen position/Absolute co-ords/Incremental co-ords/Length and angle/Line midpoint/Control point/"
    "Intersection/On entity/",
    "Constructs%Ellipse/Faired line/Corners/Offset Contour/Line Notch/Insert Gap/Simple Bridge/Overcut Bridge/"
    "Faired Spiral/Contour Points/Kerf Compensate/Slot/Parametric/Polygon/",
    "Entity Erase%Any/Line/Arc/Point/Text/Window/Contour/Duplicates only/CAD Clean/CAD Compress/"
    "Entries and Exits/Last/Part/Plate Data/UNDO/REDO/By Layer/",
    "Block%Define/Display/Remove blocking/Move/Copy/2pt Copy/Rotate/Reflect/Expand/Rect. Array/Circ. Array/"
    "Write Block/Read Block/Delete Block/Extract Part/Explode Drawing/",
    "View%Indicate corners/Indicate centre/Enter centre/Zoom in/Zoom out/Auto-scale/Repeat/Previous view/"
    "Change display/Plate size/Window/Scale only/",
    "Utility%Change Units/Break/List Control/List Setup/Bevel Calculator/List Entities/Edit Entity/Stretch/"
    "Pts to Holes/Layout/Plot Layout/Smooth/Contour to Slot/Holes to Points/Break Common Lines/",
    "Text Marking%Add/Edit/Move/Copy/Delete/",
    "CAD Layers%Show/Add layers/Remove Layers/Remove All/Feedrate/Protect layer/",
    "Verify%Identify/Distance/Contour/Check dimensions/Remove last/Remove all/Show entity/Show parts/"
    "Show Common Cuts/",
    "Trim%Trim/Smart Trim/",
    "NC paths%Next Path/Delete all paths/Delete last path/Redefine Path/*Output NC code/Status/"
    "Part Description/View Path Data/View/Sarvik Verify/Ostrel/Restore Drawing/Pathed DXF/DELEM DXF/Fill Bar/"
    "Round corners/Sharpen corners/Remove Feeds/",
    // The second item is a separator; item 7 (service e-mail) comes only from the toolbar.
    "Control points%-Control Points/-/About/NC Change/NC Display/Reset files/",
    "Bevel%Add/Edit/Remove/Show bevels/Show Top Paths/Hide Top Paths/",
};

// Writes `letters` into `mask` from position `at` (1-based), widening it with blanks.
void putmask(std::string& mask, std::size_t at, const std::string& letters) {
    if (mask.size() < at - 1 + letters.size()) mask.resize(at - 1 + letters.size(), ' ');
    mask.replace(at - 1, letters.size(), letters);
}

void loadmenu() {
    ++uis.menubuildno;
    LOADNmenu();
    uis.menumask.clear();
}

void takemenu(int16_t k) { core.qntext = msg(68, k, menutexts[k - 2]); }

// The language name a language file carries in its name: without "KORVANE_" and ".TXT".
std::string filelanguage(const std::string& file) {
    return file.size() >= 12 ? file.substr(8, file.size() - 12) : std::string();
}

}  // namespace

void buildmenus() {
    const std::string keptqn = core.qntext;
    uis.menubuildno = 0;

    // The Chinese bar is for the Chinese edition: its one language file is not the English one.
    core.qntext = msg(68, 1,
                 "Main%&Files/Line/Arc/Point/Constructs/Erase/Blocks/View/Utility/Text Marking/CAD Layers/Verify/"
                 "Trim/Program Path/-Control pts/Bevel/Language/");
    if (uis.languagecount == 1 && uis.languageindex == 0 && !uis.languagefiles.empty() &&
        uppertext(filelanguage(uis.languagefiles[0])) != "ENGLISH")
        core.qntext = chinesebartext;
    loadmenu();

    // File menu: recent-file entries of an earlier build go; element 1 is the array's template.
    takemenu(2);
    auto& files = cad.mainmenu.items(filesmenu);
    if (files.size() > 2) files.resize(2);
    // The entries are gone: the dispatcher must not take File items for them any longer.
    core.recentmenucount = 0;
    uis.menumask.assign(16, 'Y');
    putmask(uis.menumask, 8, "NYY");
    putmask(uis.menumask, 11, "Y");
    loadmenu();

    for (int16_t k = 3; k <= 5; ++k) {
        takemenu(k);
        loadmenu();
    }
    takemenu(6);
    uis.menumask.assign(13, 'Y');
    putmask(uis.menumask, 13, "N");
    loadmenu();
    takemenu(7);
    loadmenu();
    takemenu(8);
    loadmenu();
    takemenu(9);
    uis.menumask.assign(15, ' ');
    putmask(uis.menumask, 14, "N");
    loadmenu();
    takemenu(10);
    uis.menumask.assign(14, 'Y');
    putmask(uis.menumask, 3, "NNN");
    putmask(uis.menumask, 10, "NN");
    loadmenu();
    takemenu(11);
    loadmenu();
    takemenu(12);
    loadmenu();
    takemenu(13);
    uis.menumask = "YYYYYYYYN";
    loadmenu();
    takemenu(14);
    loadmenu();

    takemenu(15);
    uis.menumask.assign(17, 'Y');
    putmask(uis.menumask, 11, "NN");
    if (settings.speciallayers == 0) putmask(uis.menumask, 14, "N");
    putmask(uis.menumask, 15, "N");
    putmask(uis.menumask, 16, "Y");
    loadmenu();
    takemenu(16);
    loadmenu();
    takemenu(17);
    loadmenu();

    // Language menu: one item per language file, the chosen one marked in the mask.
    std::string text = "Language%";
    for (const std::string& file : uis.languagefiles) text += "&" + filelanguage(file) + "/";
    core.qntext = msg(68, 18, "Language%");
    if (core.qntext.find('%') == std::string::npos) core.qntext += "%";
    core.qntext = core.qntext.substr(0, core.qntext.find('%') + 1) + text.substr(9);
    uis.menumask.assign(uis.languagefiles.size(), ' ');
    if (uis.languageindex >= 0 && static_cast<std::size_t>(uis.languageindex) < uis.languagefiles.size())
        uis.menumask[static_cast<std::size_t>(uis.languageindex)] = 'Y';
    auto& languages = cad.mainmenu.items(languagemenu);
    if (languages.size() > 2) languages.resize(2);
    loadmenu();

    uis.menubuildno = 0;
    core.qntext = keptqn;
}

}  // namespace cnc
