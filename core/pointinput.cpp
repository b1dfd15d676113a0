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
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

std::string pointtext(vector2 p) {
    float f = settings.unitfactor < core.tolerance ? 1 : settings.unitfactor;
    return strsingle(p.x / f) + "," + strsingle(p.y / f);
}

// The cross mark at the point, the point shown, the reference question. True for Yes.
bool askreference() {
    gio(25);
    core.qntext = "Last point was " + pointtext(core.penpos);
    qn(5);
    int16_t keptdefault = uis.defaultanswer;
    uis.defaultanswer = 1;
    core.qntext = "Use this position for reference";
    qn(8);
    uis.defaultanswer = keptdefault;
    gio(26);
    return core.answerflag == 1;
}

void snapcontrolpoint() {
    int16_t kept = core.ctrlpointmode;
    core.ctrlpointmode = 1;
    snaptoentity();
    core.ctrlpointmode = kept;
}

void incremental() {
    core.penpos = core.lastpoint;
    vector2 reference = core.lastpoint;
    if (core.refset == 0) {
        bool yes = askreference();
        if (core.cancelflag) return;
        core.refset = 1;
        if (!yes) {
            std::string prompt = uis.strreg2;
            uis.strreg2 = "New Reference - Control point";
            snapcontrolpoint();
            if (core.cancelflag) {
                core.penpos = core.lastpoint;
                return;
            }
            reference = core.penpos;
            uis.strreg2 = prompt;
        }
    }
    core.realreg = core.lastinput[1];
    uis.realreg2 = core.lastinput[2];
    core.qntext = "Incremental position of point. X,Y from last point";
    qn(12);
    if (core.cancelflag) {
        core.refset = 0;
        return;
    }
    float dx = static_cast<float>(core.realreg), dy = static_cast<float>(uis.realreg2);
    core.penpos = {reference.x + dx, reference.y + dy};
    core.ic = 0;
    core.lastinput[1] = dx;
    core.lastinput[2] = dy;
    core.lastpoint = core.penpos;
}

void lengthandangle() {
    vector2 reference;
    for (;;) {
        core.penpos = core.lastpoint;
        bool yes = askreference();
        if (!yes || core.cancelflag) {
            core.cancelflag = 0;
            uis.strreg2 = "Reference ";
            snaptoentity();
            if (core.statusflag) {
                core.statusflag = 0;
                continue;
            }
            if (core.cancelflag) return;
        }
        reference = core.penpos;
        break;
    }
    core.realreg = core.lastinput[0];
    core.qntext = "Length";
    qn(11);
    core.lastinput[0] = static_cast<float>(core.realreg);
    if (core.cancelflag) return;
    float length = static_cast<float>(core.realreg);
    if (std::fabs(length) < core.tolerance) {
        core.qntext = "zero length line specified.  Ignore";
        qn(7);
        core.statusflag = 1;
        return;
    }
    uis.strreg2 = "Line angle";
    getangle();
    if (core.cancelflag) return;
    core.penpos = {reference.x + length * std::cos(core.angleresult), reference.y + length * std::sin(core.angleresult)};
    core.ic = 0;
    uis.strreg2.clear();
}

void linemidpointmode() {
    for (;;) {
        waitpoint();
        if (core.cancelflag) return;
        core.pickfilter = 1;
        core.pickselect = 0;
        core.ctrlpointmode = 0;
        findnearest(0, 0, 0, 0);
        if (core.cancelflag) return;
        if (core.pickedentity == 0) {
            core.qntext = "No point found.";
            qn(5);
            continue;
        }
        const entityrecord* e = core.DWG1.entities.at(core.pickedentity);
        if (!e) continue;
        if (e->kind < 0) {
            core.qntext = "Entity #" + strsingle(core.pickedentity) + "is an infinite line. It has no midpoint";
            qn(7);
            continue;
        }
        core.penpos = {(e->x1 + e->x2) / 2, (e->y1 + e->y2) / 2};
        return;
    }
}

void intersectionmode() {
    for (;;) {
        int16_t* entity[2] = {&core.pairentity1, &core.pairentity2};
        vector2* pick[2] = {&core.pairpick1, &core.pairpick2};
        const char* prompt[2] = {"Select first entity", "Select second entity"};
        bool restart = false;
        for (int i = 0; i < 2 && !restart; ++i) {
            core.qntext = prompt[i];
            qn(5);
            uis.strreg2 = prompt[i];
            core.pickedentity = 0;
            snaptoentity();
            if (core.cancelflag) return;
            *entity[i] = core.pickedentity;
            *pick[i] = {gfx.extents[0], gfx.extents[1]};
            const entityrecord* e = core.DWG1.entities.at(core.pickedentity);
            if (e && e->kind == 0) {
                core.qntext = "Line or arc please";
                qn(7);
                if (core.cancelflag) return;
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
            core.realreg = core.lastpoint.x;
            uis.realreg2 = core.lastpoint.y;
            core.qntext = "Absolute position of point. X,Y ";
            qn(12);
            if (!core.cancelflag) {
                core.penpos = {static_cast<float>(core.realreg), static_cast<float>(uis.realreg2)};
                core.lastpoint = core.penpos;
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
    if (!core.cancelflag) {
        if (core.statusflag != 0) {
            core.cancelflag = 1;
        } else {
            if (mode != 1) core.lastpoint = core.penpos;
            if (core.addpointsmode) {
                core.ic = 0;
                addpoint();
                setlayerpen();
            } else if (core.noplot == 0) {
                plothilite();
            }
        }
    }
    core.statusflag = 0;
}

}  // namespace

void splitmenuitems() {
    std::size_t p = core.qntext.find('%');
    core.qntext = p == std::string::npos ? core.qntext : core.qntext.substr(p + 1);
    uis.delimiter = "/";
    analyse();
}

void gpoint(int16_t ifn) {
    if (ifn < 1 || ifn > 6) {
        core.qntext = "Illegal call to gpoint with ifn=" + strsingle(ifn);
        qn(7);
        return;
    }
    menudisable();
    std::string prompt = uis.strreg2;
    float keptradius = core.radius;
    core.cancelflag = 0;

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
            runmode(core.pointmode);
            completemode(core.pointmode, prompt);
            break;
        default: {
            vector2 keptpos = core.penpos;
            core.pickfilter = 0;
            uis.defaultanswer = core.pointmode;
            int16_t mode = 0;
            bool ask = true;
            if (ifn == 5) {
                mode = core.pendingitem;
                ask = false;
            } else if (core.pointmode >= 1 && core.pointmode <= 8) {
                mode = core.pointmode;
                ask = false;
            }
            bool needcheck = ifn == 5;
            for (;;) {
                if (ask) {
                    core.qntext = pointmenu;
                    qn(9);
                    if (core.cancelflag) {
                        core.penpos = keptpos;
                        core.ic = 0;
                        break;
                    }
                    mode = uis.choicereg;
                    needcheck = true;
                }
                if (needcheck) {
                    needcheck = false;
                    if (core.DWG1.NLS == 0 && mode > 4) {
                        core.qntext = "No entities";
                        qn(7);
                        if (core.cancelflag) {
                            core.penpos = keptpos;
                            core.ic = 0;
                            break;
                        }
                        ask = true;
                        continue;
                    }
                    core.pointmode = mode;
                }
                core.qntext = pointmenu;
                splitmenuitems();
                const std::string item = mode >= 1 && mode <= core.fieldcount ? core.fieldlist[static_cast<std::size_t>(mode)] : std::string();
                uis.strreg2 = prompt.empty() ? item : prompt + " - " + item;
                std::string modeprompt = uis.strreg2;
                runmode(mode);
                completemode(mode, modeprompt);
                uis.strreg2 = prompt;
                if (core.cancelflag) {
                    ask = true;
                    continue;
                }
                if (ifn == 5) continue;
                core.lastpoint = core.penpos;
                break;
            }
            break;
        }
    }

    if (!core.cancelflag && core.statusflag == 0) core.lastpoint = core.penpos;
    core.radius = keptradius;
    core.pickfilter = 0;
    core.noplot = 0;
    uis.strreg2.clear();
    setusermsg(std::string(), false);
    menuenable();
    core.refset = 0;
}

void waitpoint() {
    core.pointwait = 1;
    core.cancelflag = 0;
    allmenudisable();
    if (nest.nesteditstate == 3 && !core.cadmode) disabletoolbar();
    else settoolbarstate();
    for (;;) {
        gfx.boxrequested = 0;
        if (gfx.reseqrequest) return;
        // The cancel test below is about this wait's own key, not one left from before.
        gfx.keycode = 0;
        core.giocode = 23;
        gio();
        core.penpos = {gfx.extents[0], gfx.extents[1]};
        core.giocode = 0;
        if (!gfx.boxrequested) break;
        gfx.boxrequested = 0;
        if (gfx.reseqrequest) return;
    }
    allmenuenable();
    settoolbardraw();
    if (gfx.keycode == 27 || gfx.clickbutton == 2) core.cancelflag = 1;
    gfx.clickbutton = 0;
    gfx.PLOTAREA.persistentredraw = true;
    core.pointwait = 0;
}

void snaptoentity() {
    int16_t keptfilter = core.pickfilter;
    core.snapwait = 1;
    for (;;) {
        waitpoint();
        if (core.cancelflag) break;
        core.pickfilter = keptfilter;
        findnearest(0, 0, 0, 0);
        if (core.cancelflag || core.pickedentity != 0) break;
        core.qntext = "point not found";
        if (core.noplot) {
            qn(5);
        } else {
            qn(7);
            if (core.cancelflag) break;
        }
        core.statusflag = 0;
        core.cancelflag = 0;
    }
    core.snapwait = 0;
}

}  // namespace cnc
