#include "ui/qn.h"

#include <algorithm>
#include <cctype>

#include "cad/shell/mainmenu.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/joblabel.h"
#include "graphics/screen.h"
#include "nesting/nesting.h"
#include "nesting/shell/shellstate.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/prompts.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int darkred = 0x800000;  // colour 4 of the 16-colour palette

void showline() { setusermsg(core.qntext, true); }

// Kinds 6 and 7.
void acknowledged() {
    ui().showcause(core.qntext);
    if (uis.msgboxmode == 1 || (core.nestmode && !core.cadmode && fulldatavisible())) {
        ui().messagebox(core.qntext, MB_ICONEXCLAMATION);
        return;
    }
    setusermsg(core.qntext, true, darkred);
    // A preview or a reader loading one drawing reports without stopping for each message.
    if (!uis.previewbusy) waitkey();
    setusermsg(std::string(), false);
}

// The typed text of a number entry as a value in the user's units (kind 11 step 5).
double typedvalue(std::string& text, bool diameterrule) {
    if (text.empty()) return 0;
    makeupper(text);
    bool diameter = diameterrule && text.find('D') != std::string::npos;
    double v = uis.plainnumber ? val(text) : parselength(text);
    return diameter ? v / 2 : v;
}

void stringentry() {
    QN10FORM form;
    ui().showmodal(form);
    uis.maskedentry = 0;
    if (core.qntext.empty()) core.cancelflag = 1;
}

void numberentry() {
    if (!uis.plainnumber) core.realreg /= settings.unitfactor;
    realtostr(settings.inchinput ? 4 : 5);
    core.realreg = 0;
    qn11form form;
    ui().showmodal(form);
    core.realreg = static_cast<float>(typedvalue(core.qntext, true));
    if (!uis.plainnumber) core.realreg = static_cast<float>(core.realreg * settings.unitfactor);
    uis.plainnumber = 0;
}

void pointentry() {
    if (!uis.strreg2.empty()) setusermsg(uis.strreg2, true);
    core.strreg = core.qntext;
    QN12FORM form;
    ui().showmodal(form);
    core.statusflag = 0;
    core.realreg = static_cast<float>(typedvalue(core.strreg, false));
    uis.realreg2 = static_cast<float>(typedvalue(uis.dirpart, false));
    if (!uis.plainnumber) {
        core.realreg = static_cast<float>(core.realreg * settings.unitfactor);
        uis.realreg2 = static_cast<float>(uis.realreg2 * settings.unitfactor);
    }
    uis.plainnumber = 0;
}

void popupchoice() {
    std::size_t percent = core.qntext.find('%');
    if (core.qntext.size() >= 3 && percent != std::string::npos && percent + 1 < core.qntext.size())
        setusermsg(core.qntext.substr(0, percent), true);
    if (!uis.strreg2.empty()) setsupportmsg(uis.strreg2, true);
    loadpopup();
    uis.choicereg = 0;
    ui().pumpevents();
    popuplast();
    if (uis.choicereg == 0) core.cancelflag = 1;
    setusermsg(std::string(), false);
    setsupportmsg(std::string(), false);
}

}  // namespace

void clearusermsg() { setusermsg(std::string(), false); }

void qncause() {
    ui().showcause(core.qntext);
    qn(5);
}

void qn(int16_t ifn) {
    const vector2 keptpen = core.penpos;
    const int16_t keptcancel = core.cancelflag;
    core.cancelflag = 0;
    core.escchar = "\x1b";
    if (ifn < 7) core.statusflag = 0;
    settitle();
    if (ifn == 2 || ifn == 3 || ifn == 9) unitstitle();

    if (ifn < 0 || ifn > 21) {
        core.qntext = msg(2, 1, "..Illegal call to QN") + strsingle(ifn);
        acknowledged();
    } else {
        switch (ifn) {
            case 1: {
                std::string kept = uis.dirpart;
                core.qntext = uis.dirpart;
                acknowledged();
                uis.dirpart = kept;
                break;
            }
            case 2:
            case 16:
            case 17: clearusermsg(); break;
            case 4:
            case 5: showline(); break;
            case 6:
            case 7: acknowledged(); break;
            case 8: {
                const bool withcancel = uis.questioncancel != 0;
                uis.questioncancel = 0;
                int style = (withcancel ? MB_YESNOCANCEL : MB_YESNO) + (uis.defaultanswer ? 0 : MB_DEFBUTTON2);
                int result = ui().messagebox(core.qntext + "?", style);
                // Enter on the box answers with the default button.
                if (result == IDOK) result = uis.defaultanswer ? IDYES : IDNO;
                core.answerflag = result == IDYES ? 1 : 0;
                if (withcancel && result != IDYES && result != IDNO) uis.questioncancel = 1;
                break;
            }
            case 9: popupchoice(); break;
            case 10: stringentry(); break;
            case 11: numberentry(); break;
            case 12: pointentry(); break;
            case 18:
                stringentry();
                uis.linelength = static_cast<int16_t>(std::min<std::size_t>(core.qntext.size(), 32767));
                if (uis.linelength) makeupper(core.qntext);
                break;
            case 19:
                core.statusflag = 0;
                choosemenu();
                break;
            case 21:
                showline();
                waitanykey();
                clearusermsg();
                break;
            default: break;  // 0, 3, 13, 14, 15, 20: the common steps only
        }
    }

    uis.msgboxmode = 0;
    core.penpos = keptpen;
    if (ifn == 2) core.cancelflag = keptcancel;
}

// ---- popup choice ----

void unloadpopup() {
    if (core.cadmode) cadunloadpopup();
    // The nesting window's popup menu keeps its first item, the array's template.
    std::vector<MenuControl>& held = nestshell.mainmenu.items(nestpopupmenu);
    if (!core.cadmode && held.size() > 2) held.resize(2);
    if (uis.popupitems.size() > 1) {
        uis.popupitems.resize(1);
        uis.popupenabled.resize(1);
    }
}

void loadpopup() {
    unloadpopup();
    // The CAD program's main window holds the popup as menu elements of its own.
    if (core.cadmode) cadloadpopup();
    uis.menubuildno = core.cadmode ? 20 : 17;
    if (!core.cadmode) {
        // The nesting window's menu builder makes the popup its menu 16; the choices are read
        // back from the item texts it leaves.
        nestloadnmenu();
        const std::vector<MenuControl>& held = nestshell.mainmenu.items(nestpopupmenu);
        uis.popupitems.clear();
        uis.popupenabled.clear();
        for (std::size_t k = 1; k <= static_cast<std::size_t>(std::max<int16_t>(nest.menuitemcount, 0)) && k < nest.itemtexts.size(); ++k) {
            uis.popupitems.push_back(nest.itemtexts[k]);
            uis.popupenabled.push_back(k < held.size() && held[k].enabled);
        }
        return;
    }
    // Items follow the "%", each ended by "/"; an "N" in the mask disables the item at its place.
    std::string mask = uis.menumask;
    makeupper(mask);
    uis.popupitems.clear();
    uis.popupenabled.clear();
    std::size_t start = core.qntext.find('%');
    start = start == std::string::npos ? 0 : start + 1;
    for (std::size_t slash; (slash = core.qntext.find('/', start)) != std::string::npos; start = slash + 1) {
        std::size_t index = uis.popupitems.size();
        uis.popupitems.push_back(core.qntext.substr(start, slash - start));
        uis.popupenabled.push_back(!(index < mask.size() && mask[index] == 'N'));
    }
    uis.strreg2.clear();
    uis.menumask.clear();
}

void popuplast() {
    if (core.cadmode) return cadpopuplast();
    core.cancelflag = 0;
    if (uis.popupitems.empty()) return;
    std::size_t percent = core.qntext.find('%');
    std::string title = percent == std::string::npos ? std::string() : core.qntext.substr(0, percent);
    int choice = ui().popupmenu(title, uis.popupitems, uis.popupenabled);
    if (choice >= 1 && choice <= static_cast<int>(uis.popupitems.size()) && uis.popupenabled[static_cast<std::size_t>(choice - 1)])
        uis.choicereg = static_cast<int16_t>(choice);
}

}  // namespace cnc
