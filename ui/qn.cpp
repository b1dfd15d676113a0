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

namespace cnc {

namespace {

constexpr int darkred = 0x800000;  // colour 4 of the 16-colour palette

void showline() { setusermsg(qntext, true); }

// Kinds 6 and 7.
void acknowledged() {
    if (msgboxmode == 1 || (nestmode && !cadmode && fulldatavisible())) {
        ui().messagebox(qntext, MB_ICONEXCLAMATION);
        return;
    }
    setusermsg(qntext, true, darkred);
    // A preview or a reader loading one drawing reports without stopping for each message.
    if (!previewbusy) waitkey();
    setusermsg(std::string(), false);
}

// The typed text of a number entry as a value in the user's units (kind 11 step 5).
double typedvalue(std::string& text, bool diameterrule) {
    if (text.empty()) return 0;
    makeupper(text);
    bool diameter = diameterrule && text.find('D') != std::string::npos;
    double v = plainnumber ? val(text) : parselength(text);
    return diameter ? v / 2 : v;
}

void stringentry() {
    QN10FORM form;
    ui().showmodal(form);
    maskedentry = 0;
    if (qntext.empty()) cancelflag = 1;
}

void numberentry() {
    if (!plainnumber) realreg /= unitfactor;
    realtostr(inchinput ? 4 : 5);
    realreg = 0;
    qn11form form;
    ui().showmodal(form);
    realreg = static_cast<float>(typedvalue(qntext, true));
    if (!plainnumber) realreg = static_cast<float>(realreg * unitfactor);
    plainnumber = 0;
}

void pointentry() {
    if (!strreg2.empty()) setusermsg(strreg2, true);
    strreg = qntext;
    QN12FORM form;
    ui().showmodal(form);
    statusflag = 0;
    realreg = static_cast<float>(typedvalue(strreg, false));
    realreg2 = static_cast<float>(typedvalue(dirpart, false));
    if (!plainnumber) {
        realreg = static_cast<float>(realreg * unitfactor);
        realreg2 = static_cast<float>(realreg2 * unitfactor);
    }
    plainnumber = 0;
}

void popupchoice() {
    std::size_t percent = qntext.find('%');
    if (qntext.size() >= 3 && percent != std::string::npos && percent + 1 < qntext.size())
        setusermsg(qntext.substr(0, percent), true);
    if (!strreg2.empty()) setsupportmsg(strreg2, true);
    loadpopup();
    choicereg = 0;
    ui().pumpevents();
    popuplast();
    if (choicereg == 0) cancelflag = 1;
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
                std::string kept = dirpart;
                qntext = dirpart;
                acknowledged();
                dirpart = kept;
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
                const bool withcancel = questioncancel != 0;
                questioncancel = 0;
                int style = (withcancel ? MB_YESNOCANCEL : MB_YESNO) + (defaultanswer ? 0 : MB_DEFBUTTON2);
                int result = ui().messagebox(qntext + "?", style);
                // Enter on the box answers with the default button.
                if (result == IDOK) result = defaultanswer ? IDYES : IDNO;
                answerflag = result == IDYES ? 1 : 0;
                if (withcancel && result != IDYES && result != IDNO) questioncancel = 1;
                break;
            }
            case 9: popupchoice(); break;
            case 10: stringentry(); break;
            case 11: numberentry(); break;
            case 12: pointentry(); break;
            case 18:
                stringentry();
                linelength = static_cast<int16_t>(std::min<std::size_t>(qntext.size(), 32767));
                if (linelength) makeupper(qntext);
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

    msgboxmode = 0;
    penpos = keptpen;
    if (ifn == 2) cancelflag = keptcancel;
}

// ---- popup choice ----

void unloadpopup() {
    if (cadmode) cadunloadpopup();
    if (popupitems.size() > 1) {
        popupitems.resize(1);
        popupenabled.resize(1);
    }
}

void loadpopup() {
    unloadpopup();
    // The CAD program's main window holds the popup as menu elements of its own.
    if (cadmode) cadloadpopup();
    menubuildno = cadmode ? 20 : 17;
    // Items follow the "%", each ended by "/"; an "N" in the mask disables the item at its place.
    std::string mask = menumask;
    makeupper(mask);
    popupitems.clear();
    popupenabled.clear();
    std::size_t start = qntext.find('%');
    start = start == std::string::npos ? 0 : start + 1;
    for (std::size_t slash; (slash = qntext.find('/', start)) != std::string::npos; start = slash + 1) {
        std::size_t index = popupitems.size();
        popupitems.push_back(qntext.substr(start, slash - start));
        popupenabled.push_back(!(index < mask.size() && mask[index] == 'N'));
    }
    strreg2.clear();
    menumask.clear();
}

void popuplast() {
    if (cadmode) return cadpopuplast();
    cancelflag = 0;
    if (popupitems.empty()) return;
    std::size_t percent = qntext.find('%');
    std::string title = percent == std::string::npos ? std::string() : qntext.substr(0, percent);
    int choice = ui().popupmenu(title, popupitems, popupenabled);
    if (choice >= 1 && choice <= static_cast<int>(popupitems.size()) && popupenabled[static_cast<std::size_t>(choice - 1)])
        choicereg = static_cast<int16_t>(choice);
}

}  // namespace cnc
