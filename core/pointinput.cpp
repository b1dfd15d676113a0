#include "core/pointinput.h"

#include <cmath>
#include <string>

#include "config/setup.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "core/plotent.h"
#include "core/registers.h"
#include "core/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/screen.h"
#include "core/toolbar.h"
#include "nesting/nesting.h"
#include "ui/analyse.h"
#include "ui/qn.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

std::string pointtext(vector2 p) {
    float f = settings.unitfactor < tolerance ? 1 : settings.unitfactor;
    return strsingle(p.x / f) + "," + strsingle(p.y / f);
}

// The cross mark at the point, the point shown, the reference question. True for Yes.
bool askreference() {
    gio(25);
    qntext = "Last point was " + pointtext(penpos);
    qn(5);
    int16_t keptdefault = uis.defaultanswer;
    uis.defaultanswer = 1;
    qntext = "Use this position for reference";
    qn(8);
    uis.defaultanswer = keptdefault;
    gio(26);
    return answerflag == 1;
}

void snapcontrolpoint() {
    int16_t kept = ctrlpointmode;
    ctrlpointmode = 1;
    snaptoentity();
    ctrlpointmode = kept;
}

void incremental() {
    penpos = lastpoint;
    vector2 reference = lastpoint;
    if (refset == 0) {
        bool yes = askreference();
        if (cancelflag) return;
        refset = 1;
        if (!yes) {
            std::string prompt = uis.strreg2;
            uis.strreg2 = "New Reference - Control point";
            snapcontrolpoint();
            if (cancelflag) {
                penpos = lastpoint;
                return;
            }
            reference = penpos;
            uis.strreg2 = prompt;
        }
    }
    realreg = lastinput[1];
    uis.realreg2 = lastinput[2];
    qntext = "Incremental position of point. X,Y from last point";
    qn(12);
    if (cancelflag) {
        refset = 0;
        return;
    }
    float dx = static_cast<float>(realreg), dy = static_cast<float>(uis.realreg2);
    penpos = {reference.x + dx, reference.y + dy};
    ic = 0;
    lastinput[1] = dx;
    lastinput[2] = dy;
    lastpoint = penpos;
}

void lengthandangle() {
    vector2 reference;
    for (;;) {
        penpos = lastpoint;
        bool yes = askreference();
        if (!yes || cancelflag) {
            cancelflag = 0;
            uis.strreg2 = "Reference ";
            snaptoentity();
            if (statusflag) {
                statusflag = 0;
                continue;
            }
            if (cancelflag) return;
        }
        reference = penpos;
        break;
    }
    realreg = lastinput[0];
    qntext = "Length";
    qn(11);
    lastinput[0] = static_cast<float>(realreg);
    if (cancelflag) return;
    float length = static_cast<float>(realreg);
    if (std::fabs(length) < tolerance) {
        qntext = "zero length line specified.  Ignore";
        qn(7);
        statusflag = 1;
        return;
    }
    uis.strreg2 = "Line angle";
    getangle();
    if (cancelflag) return;
    penpos = {reference.x + length * std::cos(angleresult), reference.y + length * std::sin(angleresult)};
    ic = 0;
    uis.strreg2.clear();
}

void linemidpointmode() {
    for (;;) {
        waitpoint();
        if (cancelflag) return;
        pickfilter = 1;
        pickselect = 0;
        ctrlpointmode = 0;
        findnearest(0, 0, 0, 0);
        if (cancelflag) return;
        if (pickedentity == 0) {
            qntext = "No point found.";
            qn(5);
            continue;
        }
        const entityrecord* e = DWG1.entities.at(pickedentity);
        if (!e) continue;
        if (e->kind < 0) {
            qntext = "Entity #" + strsingle(pickedentity) + "is an infinite line. It has no midpoint";
            qn(7);
            continue;
        }
        penpos = {(e->x1 + e->x2) / 2, (e->y1 + e->y2) / 2};
        return;
    }
}

void intersectionmode() {
    for (;;) {
        int16_t* entity[2] = {&pairentity1, &pairentity2};
        vector2* pick[2] = {&pairpick1, &pairpick2};
        const char* prompt[2] = {"Select first entity", "Select second entity"};
        bool restart = false;
        for (int i = 0; i < 2 && !restart; ++i) {
            qntext = prompt[i];
            qn(5);
            uis.strreg2 = prompt[i];
            pickedentity = 0;
            snaptoentity();
            if (cancelflag) return;
            *entity[i] = pickedentity;
            *pick[i] = {gfx.extents[0], gfx.extents[1]};
            const entityrecord* e = DWG1.entities.at(pickedentity);
            if (e && e->kind == 0) {
                qntext = "Line or arc please";
                qn(7);
                if (cancelflag) return;
                restart = true;
            }
        }
        if (restart) continue;
        intersect();
        return;
    }
}

void runmode(int16_t mode) {
    switch (mode) {
        case 1: waitpoint(); break;
        case 2:
            realreg = lastpoint.x;
            uis.realreg2 = lastpoint.y;
            qntext = "Absolute position of point. X,Y ";
            qn(12);
            if (!cancelflag) {
                penpos = {static_cast<float>(realreg), static_cast<float>(uis.realreg2)};
                lastpoint = penpos;
            }
            break;
        case 3: incremental(); break;
        case 4: lengthandangle(); break;
        case 5: linemidpointmode(); break;
        case 6: snapcontrolpoint(); break;
        case 7: intersectionmode(); break;
        case 8: snaptoentity(); break;
        default: break;
    }
}

// The mode's completion: a failure counts as a cancel; a point is kept, added or marked.
void completemode(int16_t mode, const std::string& prompt) {
    uis.strreg2 = prompt;
    if (!cancelflag) {
        if (statusflag != 0) {
            cancelflag = 1;
        } else {
            if (mode != 1) lastpoint = penpos;
            if (addpointsmode) {
                ic = 0;
                addpoint();
                setlayerpen();
            } else if (noplot == 0) {
                plothilite();
            }
        }
    }
    statusflag = 0;
}

}  // namespace

void splitmenuitems() {
    std::size_t p = qntext.find('%');
    qntext = p == std::string::npos ? qntext : qntext.substr(p + 1);
    uis.delimiter = "/";
    analyse();
}

void gpoint(int16_t ifn) {
    if (ifn < 1 || ifn > 6) {
        qntext = "Illegal call to gpoint with ifn=" + strsingle(ifn);
        qn(7);
        return;
    }
    menudisable();
    std::string prompt = uis.strreg2;
    float keptradius = radius;
    cancelflag = 0;

    switch (ifn) {
        case 2: waitpoint(); break;
        case 3: snaptoentity(); break;
        case 4: {
            uis.strreg2 += " - ";
            uis.strreg2 += "Control Point";
            snapcontrolpoint();
            break;
        }
        case 6:
            runmode(pointmode);
            completemode(pointmode, prompt);
            break;
        default: {
            vector2 keptpos = penpos;
            pickfilter = 0;
            uis.defaultanswer = pointmode;
            int16_t mode = 0;
            bool ask = true;
            if (ifn == 5) {
                mode = pendingitem;
                ask = false;
            } else if (pointmode >= 1 && pointmode <= 8) {
                mode = pointmode;
                ask = false;
            }
            bool needcheck = ifn == 5;
            for (;;) {
                if (ask) {
                    qntext = pointmenu;
                    qn(9);
                    if (cancelflag) {
                        penpos = keptpos;
                        ic = 0;
                        break;
                    }
                    mode = uis.choicereg;
                    needcheck = true;
                }
                if (needcheck) {
                    needcheck = false;
                    if (DWG1.NLS == 0 && mode > 4) {
                        qntext = "No entities";
                        qn(7);
                        if (cancelflag) {
                            penpos = keptpos;
                            ic = 0;
                            break;
                        }
                        ask = true;
                        continue;
                    }
                    pointmode = mode;
                }
                qntext = pointmenu;
                splitmenuitems();
                const std::string item = mode >= 1 && mode <= fieldcount ? fieldlist[static_cast<std::size_t>(mode)] : std::string();
                uis.strreg2 = prompt.empty() ? item : prompt + " - " + item;
                std::string modeprompt = uis.strreg2;
                runmode(mode);
                completemode(mode, modeprompt);
                uis.strreg2 = prompt;
                if (cancelflag) {
                    ask = true;
                    continue;
                }
                if (ifn == 5) continue;
                lastpoint = penpos;
                break;
            }
            break;
        }
    }

    if (!cancelflag && statusflag == 0) lastpoint = penpos;
    radius = keptradius;
    pickfilter = 0;
    noplot = 0;
    uis.strreg2.clear();
    setusermsg(std::string(), false);
    menuenable();
    refset = 0;
}

void waitpoint() {
    pointwait = 1;
    cancelflag = 0;
    allmenudisable();
    if (nest.nesteditstate == 3 && !cadmode) disabletoolbar();
    else settoolbarstate();
    for (;;) {
        gfx.boxrequested = 0;
        if (gfx.reseqrequest) return;
        // The cancel test below is about this wait's own key, not one left from before.
        gfx.keycode = 0;
        giocode = 23;
        gio();
        penpos = {gfx.extents[0], gfx.extents[1]};
        giocode = 0;
        if (!gfx.boxrequested) break;
        gfx.boxrequested = 0;
        if (gfx.reseqrequest) return;
    }
    allmenuenable();
    settoolbardraw();
    if (gfx.keycode == 27 || gfx.clickbutton == 2) cancelflag = 1;
    gfx.clickbutton = 0;
    gfx.PLOTAREA.persistentredraw = true;
    pointwait = 0;
}

void snaptoentity() {
    int16_t keptfilter = pickfilter;
    snapwait = 1;
    for (;;) {
        waitpoint();
        if (cancelflag) break;
        pickfilter = keptfilter;
        findnearest(0, 0, 0, 0);
        if (cancelflag || pickedentity != 0) break;
        qntext = "point not found";
        if (noplot) {
            qn(5);
        } else {
            qn(7);
            if (cancelflag) break;
        }
        statusflag = 0;
        cancelflag = 0;
    }
    snapwait = 0;
}

}  // namespace cnc
