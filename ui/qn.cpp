#include "ui/qn.h"

#include <algorithm>
#include <cctype>

#include "cad/mainmenu.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/view.h"
#include "graphics/joblabel.h"
#include "graphics/screen.h"
#include "nesting/nesting.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/prompts.h"
#include "ui/title.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int darkred = 0x800000;  // colour 4 of the 16-colour palette

void showline() { setusermsg(qntext, true); }

// Kinds 6 and 7.
void acknowledged() {
    if (uis.msgboxmode == 1 || (nestmode && !cadmode && fulldatavisible())) {
        ui().messagebox(qntext, MB_ICONEXCLAMATION);
        return;
    }
    setusermsg(qntext, true, darkred);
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
    if (qntext.empty()) cancelflag = 1;
}

void numberentry() {
    if (!uis.plainnumber) realreg /= settings.unitfactor;
    realtostr(settings.inchinput ? 4 : 5);
    realreg = 0;
    qn11form form;
    ui().showmodal(form);
    realreg = static_cast<float>(typedvalue(qntext, true));
    if (!uis.plainnumber) realreg = static_cast<float>(realreg * settings.unitfactor);
    uis.plainnumber = 0;
}

void pointentry() {
    if (!uis.strreg2.empty()) setusermsg(uis.strreg2, true);
    strreg = qntext;
    QN12FORM form;
    ui().showmodal(form);
    statusflag = 0;
    realreg = static_cast<float>(typedvalue(strreg, false));
    uis.realreg2 = static_cast<float>(typedvalue(uis.dirpart, false));
    if (!uis.plainnumber) {
        realreg = static_cast<float>(realreg * settings.unitfactor);
        uis.realreg2 = static_cast<float>(uis.realreg2 * settings.unitfactor);
    }
    uis.plainnumber = 0;
}

void popupchoice() {
    std::size_t percent = qntext.find('%');
    if (qntext.size() >= 3 && percent != std::string::npos && percent + 1 < qntext.size())
        setusermsg(qntext.substr(0, percent), true);
    if (!uis.strreg2.empty()) setsupportmsg(uis.strreg2, true);
    loadpopup();
    uis.choicereg = 0;
    ui().pumpevents();
    popuplast();
    if (uis.choicereg == 0) cancelflag = 1;
    setusermsg(std::string(), false);
    setsupportmsg(std::string(), false);
}

}  // namespace

void clearusermsg() { setusermsg(std::string(), false); }

void qn(int16_t ifn) {
    const vector2 keptpen = penpos;
    const int16_t keptcancel = cancelflag;
    cancelflag = 0;
    escchar = "\x1b";
    if (ifn < 7) statusflag = 0;
    settitle();
    if (ifn == 2 || ifn == 3 || ifn == 9) unitstitle();

    if (ifn < 0 || ifn > 21) {
        qntext = msg(2, 1, "..Illegal call to QN") + strsingle(ifn);
        acknowledged();
    } else {
        switch (ifn) {
            case 1: {
                std::string kept = uis.dirpart;
                qntext = uis.dirpart;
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
                int result = ui().messagebox(qntext + "?", style);
                // Enter on the box answers with the default button.
                if (result == IDOK) result = uis.defaultanswer ? IDYES : IDNO;
                answerflag = result == IDYES ? 1 : 0;
                if (withcancel && result != IDYES && result != IDNO) uis.questioncancel = 1;
                break;
            }
            case 9: popupchoice(); break;
            case 10: stringentry(); break;
            case 11: numberentry(); break;
            case 12: pointentry(); break;
            case 18:
                stringentry();
                uis.linelength = static_cast<int16_t>(std::min<std::size_t>(qntext.size(), 32767));
                if (uis.linelength) makeupper(qntext);
                break;
            case 19:
                statusflag = 0;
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
    penpos = keptpen;
    if (ifn == 2) cancelflag = keptcancel;
}

// ---- popup choice ----

void unloadpopup() {
    if (cadmode) cadunloadpopup();
    if (uis.popupitems.size() > 1) {
        uis.popupitems.resize(1);
        uis.popupenabled.resize(1);
    }
}

void loadpopup() {
    unloadpopup();
    // The CAD program's main window holds the popup as menu elements of its own.
    if (cadmode) cadloadpopup();
    uis.menubuildno = cadmode ? 20 : 17;
    // Items follow the "%", each ended by "/"; an "N" in the mask disables the item at its place.
    std::string mask = uis.menumask;
    makeupper(mask);
    uis.popupitems.clear();
    uis.popupenabled.clear();
    std::size_t start = qntext.find('%');
    start = start == std::string::npos ? 0 : start + 1;
    for (std::size_t slash; (slash = qntext.find('/', start)) != std::string::npos; start = slash + 1) {
        std::size_t index = uis.popupitems.size();
        uis.popupitems.push_back(qntext.substr(start, slash - start));
        uis.popupenabled.push_back(!(index < mask.size() && mask[index] == 'N'));
    }
    uis.strreg2.clear();
    uis.menumask.clear();
}

void popuplast() {
    if (cadmode) return cadpopuplast();
    cancelflag = 0;
    if (uis.popupitems.empty()) return;
    std::size_t percent = qntext.find('%');
    std::string title = percent == std::string::npos ? std::string() : qntext.substr(0, percent);
    int choice = ui().popupmenu(title, uis.popupitems, uis.popupenabled);
    if (choice >= 1 && choice <= static_cast<int>(uis.popupitems.size()) && uis.popupenabled[static_cast<std::size_t>(choice - 1)])
        uis.choicereg = static_cast<int16_t>(choice);
}

}  // namespace cnc
