// The nesting program's menu builder and the menu texts of the nesting and plotting modes. A
// menu text is an optional title, "%", then items each ended by "/"; the builder numbers the
// items in order, separators ("-") included, so the numbers are the command pairs' items.
#include <limits>

#include "core/lettercase.h"
#include "nesting/shell/nestmenus.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The bars used when the only language file is not the English one.
constexpr const char* chinesenestbar =
    "Lumetra%\xE6\x96\x87\xE4\xBB\xB6\xE5\x88\x87\xE5\x89\xB2\xE8\xA1\xA8/\xE6\x8E\x92\xE6\x96\x99/"
    "\xE8\x87\xAA\xE5\x8A\xA8\xE5\xA5\x97\xE6\x96\x99/\xE6\x89\x8B\xE5\x8A\xA8\xE5\xA5\x97\xE6\x96\x99/"
    "\xE6\x98\xBE\xE7\xA4\xBA/\xE8\xBE\x93\xE5\x87\xBA/\xE5\xAE\x9E\xE7\x94\xA8\xE5\xB7\xA5\xE5\x85\xB7/"
    "\xE8\xAF\xAD\xE8\xA8\x80/\xE5\xB8\xAE\xE5\x8A\xA9/";
constexpr const char* chineseplotbar =
    "NC \xE6\x96\x87\xE4\xBB\xB6/NC \xE5\xB7\xA5\xE5\x85\xB7/NC \xE7\xB3\xBB\xE7\xBB\x9F/"
    "\xE8\xAF\xAD\xE8\xA8\x80/\xE5\xB8\xAE\xE5\x8A\xA9/";

// Built-in English texts of the nesting menus 1..7, messages (3..9, 92).
const char* const nestmenutexts[] = {
    "Parts%New/Open Cutlist/Save Cutlist/Save As/Edit/Print/Nest Data/Add/Delete/Clear Cut Parts/"
    "Set File Types/Set Pierce/E&xit/",
    "Nests%Next/Previous/First/Last/Save Nest/Retrieve Nest/Print/Plot/Nest Parameters/Trim/Plate Data/"
    "Interactive mode/Torches/Check collisions/",
    "Lumetra%Add New Part/Start/Pause/Resume/Remove Part/Move All Left/Move All Down/Move All Up/"
    "Move All Right/Jostle/Clear plate/",
    "Interactive%Nest from Parts List/Select Part/Rotate/Position Data/Align/Move Left/Move Down/Move Up/"
    "Move Right/Edit Part/Show Distance/Omit Current/Array/Flip X/Flip Y/Set Gap/Move First Rapid/",
    "View%Indicate corners/Indicate center/Enter center/Zoom in/Zoom out/Auto-scale/Repeat/Previous view/"
    "Change display/Plate size/Window/Scale only/",
    "Output%Resequence/-/Edit in Korvane/Set Pierce/-/Generate Output/Unfreeze Nest/",
    "Utilities%Explorer/Korvane/-/About/-/Select NC Machine/Show NC Machine/Reset files/Gas Axe/Bridge/"
    "Service Email/Show Variable Torch/",
};

// Built-in English texts of the plotting menus 1..3, messages (39..41, 84).
const char* const plotmenutexts[] = {
    "Scan/Edit/Plot/Cost/List/Kerf Compensate/E&xit/",
    "Convert to CAM/&Expand NC/&Sort NC/Explorer/&Korvane Drawing/-/-/Convert to DXF/Check NC collision/",
    "Profile%Change NC/Display NC/About/-/Translate NC/Box Nest/Reset Files/",
};

// A language's menu name: its file name without the 8-character prefix and ".TXT".
std::string languagename(const std::string& file) {
    return file.size() >= 12 ? file.substr(8, file.size() - 12) : std::string();
}

int16_t languagefilecount() {
    const auto listed = static_cast<int16_t>(std::min<std::size_t>(uis.languagefiles.size(), 32767));
    return std::max<int16_t>(0, std::min(uis.languagecount, listed));
}

// The fixed bar of the one-file edition: only when that file is not the English one.
bool chinesebar() {
    return uis.languagecount == 1 && !uis.languagefiles.empty() &&
           uppertext(languagename(uis.languagefiles[0])) != "ENGLISH";
}

std::string languageitems() {
    std::string items;
    for (int16_t i = 0; i < languagefilecount(); ++i)
        items += "&" + languagename(uis.languagefiles[static_cast<std::size_t>(i)]) + "/";
    return items;
}

// The Language menu's mask: no item disabled, the configured language marked "Y".
void languagemask() {
    uis.menumask.assign(static_cast<std::size_t>(languagefilecount()), ' ');
    if (uis.languagefound >= 0 && uis.languagefound < languagefilecount())
        uis.menumask[static_cast<std::size_t>(uis.languagefound)] = 'Y';
}

}  // namespace

void nestloadnmenu() {
    if (nestshell.itemcapacity <= 0) nestshell.itemcapacity = itemtextsdefault;
    nest.itemtexts.assign(static_cast<std::size_t>(nestshell.itemcapacity) + 1, std::string());
    makeupper(uis.menumask);
    if (uis.menumask.empty()) uis.menumask.assign(core.qntext.size(), ' ');
    // loadc may run handlers: work on copies of the text and the mask.
    const std::string text = core.qntext;
    const std::string mask = uis.menumask;
    nest.menuitemcount = 0;
    std::size_t position = 0;
    std::size_t start = text.find('%');
    start = start == std::string::npos ? 0 : start + 1;
    for (std::size_t slash; (slash = text.find('/', start)) != std::string::npos; start = slash + 1) {
        if (nest.menuitemcount == std::numeric_limits<int16_t>::max()) break;
        ++position;
        const bool off = position <= mask.size() && mask[position - 1] == 'N';
        ++nest.menuitemcount;
        // More items than the table holds (many language files): the table grows.
        if (nest.menuitemcount > nestshell.itemcapacity) {
            nestshell.itemcapacity = static_cast<int16_t>(std::min(2 * static_cast<int>(nestshell.itemcapacity), 32767));
            nest.itemtexts.resize(static_cast<std::size_t>(nestshell.itemcapacity) + 1);
        }
        nestshell.menuitemtext = text.substr(start, slash - start);
        nest.itemtexts[static_cast<std::size_t>(nest.menuitemcount)] = nestshell.menuitemtext;
        nestshell.itemenabled = off ? 0 : 1;
        nestloadc();
    }
    uis.strreg2.clear();
    uis.menumask.clear();
    // Right after the bar is built every shown menu gets a first item named like itself; the
    // count is that of the first menu's items for every menu.
    nestmainform& w = nestshell.mainmenu;
    if (w.itemcount(1) == 1)
        for (int16_t i = 1; i <= nesttopmenucount; ++i)
            if (w.dummy[static_cast<std::size_t>(i)].visible) w.items(i)[1].caption = w.dummy[static_cast<std::size_t>(i)].caption;
}

void nestloadc() {
    nestmainform& w = nestshell.mainmenu;
    const int16_t k = nest.menuitemcount;
    const bool on = nestshell.itemenabled != 0;
    if (k < 1) return;
    if (uis.menubuildno == 1) {
        // Titles beyond the last top menu have none to go to.
        if (k > nesttopmenucount) return;
        MenuControl& m = w.dummy[static_cast<std::size_t>(k)];
        m.caption = nestshell.menuitemtext;
        m.visible = true;
        m.enabled = on;
        return;
    }
    const bool popup = uis.menubuildno < 2 || uis.menubuildno > nesttopmenucount;
    const int16_t menu = popup ? nestpopupmenu : static_cast<int16_t>(uis.menubuildno - 1);
    std::vector<MenuControl>& list = w.items(menu);
    if (static_cast<int>(list.size()) <= k) {
        // A loaded item starts as a copy of item 1, the array's template.
        MenuControl loaded = list[1];
        loaded.index = k;
        loaded.checked = false;
        loaded.onclick = [menu, k] { nestshell.mainmenu.itemclick(menu, k); };
        list.resize(static_cast<std::size_t>(k) + 1, loaded);
    }
    MenuControl& e = list[static_cast<std::size_t>(k)];
    e.caption = nestshell.menuitemtext;
    e.enabled = on;
    if (!popup) e.visible = true;
}

void loadnestmenus() {
    unloadmainmenu();
    nest.nestmenus = 1;
    uis.menubuildno = 1;
    uis.menumask.assign(15, ' ');
    core.qntext = msg(92, 2, "Lumetra%&File Cut List/Nests/Lumetra/Interactive/View/Output/Utilities/Language/");
    if (chinesebar()) core.qntext = chinesenestbar;
    nestloadnmenu();

    uis.menubuildno = 2;
    core.qntext = msg(92, 3, nestmenutexts[0]);
    nest.exititem = 13;
    uis.menumask.assign(13, 'Y');
    uis.menumask[static_cast<std::size_t>(nest.exititem - 2)] = 'N';
    nestloadnmenu();

    for (int16_t menu = 2; menu <= 7; ++menu) {
        uis.menubuildno = static_cast<int16_t>(menu + 1);
        core.qntext = msg(92, static_cast<int16_t>(menu + 2), nestmenutexts[menu - 1]);
        nestloadnmenu();
    }

    uis.menubuildno = 9;
    core.qntext = msg(68, 18, "Language%") + languageitems();
    languagemask();
    nestloadnmenu();
    std::vector<MenuControl>& languages = nestshell.mainmenu.items(nestlanguagemenu);
    for (std::size_t i = 1; i < languages.size(); ++i)
        languages[i].checked = static_cast<int>(i) == uis.languageindex + 1;
}

void loadplotmenus() {
    if (core.nestmode == 1) return;
    const std::string keptqn = core.qntext;
    uis.menubuildno = 0;
    core.qntext = chinesebar() ? std::string(chineseplotbar) : msg(84, 38, "NC &File/NC Utilities/NC Profile/Language/");
    uis.menubuildno = 1;
    nestloadnmenu();
    for (int16_t menu = 1; menu <= 3; ++menu) {
        core.qntext = msg(84, static_cast<int16_t>(38 + menu), plotmenutexts[menu - 1]);
        uis.menubuildno = static_cast<int16_t>(menu + 1);
        nestloadnmenu();
    }
    // The current language's title as it stands: no English comparison here.
    core.qntext = uis.msgtext(68, 18) + languageitems();
    languagemask();
    uis.menubuildno = 5;
    nestloadnmenu();
    nestshell.mainmenu.Toolbar1.visible = false;
    nestshell.mainmenu.visible = true;
    core.qntext = keptqn;
}

}  // namespace cnc
