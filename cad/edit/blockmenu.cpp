// The Blocks menu: the block table's rules, choosing a block, defining, moving, copying,
// rotating, reflecting, expanding and arraying blocks.
#include <cmath>
#include <string>

#include "cad/edit/blocks.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/edit/selectwindow.h"
#include "cad/shell/trim.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "ui/filehelpers.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "graphics/gioroutines.h"
#include "graphics/view.h"
#include "paths/blocks.h"
#include "paths/pathchains.h"
#include "paths/pathjoints.h"
#include "paths/pathmeasure.h"
#include "paths/pathqueries.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"
#include "platform/ui.h"
#include "ui/blockforms.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/ui.h"
#include "ui/uistate.h"

namespace cnc {

// Runs one block command for the item number in pendingitem, then takes an undo snapshot unless
// the command left a status or cancel flag up or was the listing. A block is a table row that
// names an unbroken run of entities, and its entities carry the block's number. Commands on an
// existing block call chooseblock first, which sets currentblock and the range
// rangefirst..rangelast for the steps after it. Transforming commands draw a preview with mode 0,
// ask satisfactory, and then either run again with a storing mode or wipe the preview by drawing
// it once more inside erasing. Prompts, answers, angles and base points travel in shared
// registers, so they must be set just before the call that reads them.
void explodeparts();

namespace {

constexpr float pi = 3.14159265358979f;
// Upper limit of block numbers. The commands that add a block compare blockcount with the smaller
// of this and the table's own capacity, and removeblocking uses it to bound its loop.
constexpr int16_t maxblocks = 1000;

drawingrecord& dwg() { return core.DWG1; }

// This word is the mark of a removed table row as well as its name. Both the writing and the test
// in removeblocking go through this function, so they must keep using the same text.
std::string emptyname() { return msg(26, 44, "Empty"); }

void error(const std::string& text) {
    core.qntext = text;
    qn(7);
}
// The support text goes into strreg2 after qn(5) has shown the prompt, so it is in place for the
// point input that follows. Callers therefore call this directly before askpoint.
void prompt(const std::string& text, const std::string& support) {
    core.qntext = text;
    qn(5);
    uis.strreg2 = support;
}
// A point from the user; false when cancelled.
bool askpoint(vector2& p) {
    gpoint(1);
    // On a cancel p keeps its old value and cancelflag stays up; the caller has to clear the flag
    // if the menu should still take its undo snapshot.
    if (core.cancelflag != 0) return false;
    p = core.penpos;
    return true;
}
// A cancel counts as a no, so the callers go to the branch that wipes the preview. The cancel flag
// is not cleared here.
bool satisfactory() {
    showsatisfactory();
    return core.answerflag != 0 && core.cancelflag == 0;
}

// Draws with the background pen while `wipe` runs, then restores the pen.
template <class F> void erasing(F wipe) {
    const int16_t keptmode = gfx.highlightmode;
    const int16_t pen = currentpen();
    gfx.highlightmode = 1;
    wipe();
    gfx.highlightmode = keptmode;
    setcurrentpen(pen);
    setpencolour();
}

void drawinpen(int16_t n, int16_t entry) {
    setcurrentpen(settings.pencolours[entry]);
    setpencolour();
    core.NL = n;
    plotent2();
}
void drawown(int16_t n) {
    core.NL = n;
    plotent();
}

// Rounds halves to the even neighbour and clamps before the cast, since converting a double
// outside the int16_t range is undefined. For example 2.5 gives 2, 3.5 gives 4 and 40000 gives
// 32767.
int16_t rounded(double v) {
    const double r = roundhalfeven(v);
    return static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, r)));
}

// ---------------------------------------------------------------- the block table

bool chooseblock() {
    // Sets currentblock, the entity range and blockname for the command that follows. A single
    // block is taken without asking. A cancelled chooser returns false with cancelflag up, while
    // the other failures raise statusflag, and callers test just the return value before using the
    // range.
    drawingrecord& d = dwg();
    blockoptionsrecord& o = cad.blockoptions;
    core.statusflag = 0;
    if (d.blockcount < 1) {
        error(msg(26, 48, "No blocks defined"));
        core.statusflag = 1;
        return false;
    }
    if (d.blockcount == 1) {
        pth.currentblock = 1;
    } else if (o.copystate < 2) {
        // With copystate 0 the form is shown on each call. With 1 it is shown once and the state
        // moves to 2, after which this branch is skipped and currentblock from the earlier pass is
        // used again.
        uis.blockfrm = blockfrmform();
        uis.choicereg = 0;
        ui().showmodal(uis.blockfrm);
        if (core.cancelflag != 0) return false;
        if (uis.choicereg < 1 || uis.choicereg > d.blockcount) {
            core.statusflag = 1;
            return false;
        }
        pth.currentblock = uis.choicereg;
        if (o.copystate == 1) o.copystate = 2;
    }
    // Needed for the paths that skip the form: there currentblock was not compared with the table
    // in this call.
    if (!d.blocks.valid(pth.currentblock)) {
        core.statusflag = 1;
        return false;
    }
    const blockrecord& b = d.blocks[pth.currentblock];
    pth.rangefirst = b.firstentity;
    // The last entity is included in the range, hence the minus one: a block starting at 5 with 3
    // entities covers 5..7. A removed row has firstentity 0 and gives 0, which the next test
    // refuses.
    pth.rangelast = b.firstentity == 0 ? 0 : static_cast<int16_t>(b.firstentity + b.entitycount - 1);
    if (pth.rangefirst <= 0 || pth.rangelast <= 0 || pth.rangelast > d.NLS) {
        error(msg(26, 49, "Empty block. Has been deleted"));
        pth.currentblock = 0;
        core.statusflag = 1;
        return false;
    }
    o.blockname = b.blockname;
    uis.strreg2.clear();
    return true;
}

// Checks currentblock itself, without asking the user, for routines that may be entered with a
// number set elsewhere. Removed rows keep their place in the table with zero first entity and
// count, so a number within blockcount can still be refused.
bool blocknumberok() {
    const drawingrecord& d = dwg();
    core.statusflag = 0;
    const int16_t k = pth.currentblock;
    if (k < 1 || k > d.blockcount || !d.blocks.valid(k)) {
        error(msg(26, 50, "Illegal block number ") + strsingle(k));
        core.statusflag = 1;
        return false;
    }
    if (d.blocks[k].firstentity == 0 || d.blocks[k].entitycount == 0) {
        error(msg(26, 51, "Empty block") + strsingle(k));
        core.statusflag = 1;
        return false;
    }
    return true;
}

// Frees the entities of currentblock and marks its row as removed; the entities stay in the
// drawing. Rows in the middle are kept so that later blocks keep their numbers, and blockcount
// drops only while the last row is a removed one. With blocks 1 to 3, removing 2 leaves the count
// at 3; removing 3 afterwards makes it 2, finds row 2 marked and goes on to 1.
void removeblocking() {
    drawingrecord& d = dwg();
    if (!blocknumberok()) {
        core.cancelflag = core.statusflag = 0;
        return;
    }
    for (int guard = 0; guard <= maxblocks && d.blocks.valid(pth.currentblock); ++guard) {
        blockrecord& b = d.blocks[pth.currentblock];
        // The test on firstentity makes this loop do nothing for a row that was emptied earlier
        // and is visited again just to lower the count. The limit NLS guards against a range that
        // runs past the drawing.
        for (int n = b.firstentity; b.firstentity > 0 && n < b.firstentity + b.entitycount && n <= d.NLS; ++n) {
            d.entities[n].block = 0;
            drawown(static_cast<int16_t>(n));
        }
        b.firstentity = 0;
        b.entitycount = 0;
        b.blockname = emptyname();
        // Must come before the test of the last row below, which looks at the new last row.
        if (pth.currentblock == d.blockcount) --d.blockcount;
        // highlightwork draws at the pen position, so the pen is moved to the block's label to
        // wipe its mark there and is then put back.
        const vector2 keptpen = core.penpos;
        core.penpos = {b.labelx, b.labely};
        erasing([] { highlightwork(); });
        core.penpos = keptpen;
        if (d.blockcount < 1 || d.blocks[d.blockcount].blockname != emptyname()) break;
        pth.currentblock = d.blockcount;
    }
    core.cancelflag = core.statusflag = 0;
}

void removeall() {
    pth.currentblock = 0;
    clearlayerpaths();
    for (int n = 1; n <= dwg().NLS; ++n) dwg().entities[n].block = 0;
    plotfile();
}

// With no block in the table, leftover block numbers are still cleared from the entities. With one
// block the question is skipped, and with more the user picks between all blocks and one chosen by
// name, the latter being the default.
void removeblockingitem() {
    drawingrecord& d = dwg();
    if (d.blockcount < 1) {
        for (int n = 1; n <= d.NLS; ++n) d.entities[n].block = 0;
        plotfile();
        return;
    }
    if (d.blockcount == 1) return removeall();
    core.qntext = msg(26, 42, "Remove blocking%All/By name/");
    uis.defaultanswer = 2;
    qn(9);
    if (core.cancelflag != 0) return;
    if (uis.choicereg == 1) return removeall();
    uis.strreg2 = msg(26, 43, "Remove blocking");
    if (chooseblock()) removeblocking();
    core.cancelflag = core.statusflag = 0;
    plotfile();
}

// Deletes the current block with its entities.
void deletecurrent() {
    // Three things depend on the order here: the entities are marked while the row still holds its
    // range, later blocks are shifted down, and removeblocking then zeroes the row before
    // erasemarked deletes the marked entities.
    drawingrecord& d = dwg();
    if (!blocknumberok()) return;
    const blockrecord b = d.blocks[pth.currentblock];
    clearerasemarks();
    for (int n = b.firstentity; n < b.firstentity + b.entitycount && n <= d.NLS; ++n) d.entities[n].erasemark = 1;
    // The blocks behind lose as many places as the deleted block had entities. If block 1 covers
    // 1..4 and block 2 starts at 5, block 2 will start at 1. Removed rows stay at 0, which is
    // their mark.
    for (int k = pth.currentblock + 1; k <= d.blockcount && d.blocks.valid(k); ++k)
        if (d.blocks[k].firstentity != 0) d.blocks[k].firstentity = static_cast<int16_t>(d.blocks[k].firstentity - b.entitycount);
    removeblocking();
    core.quieterase = 1;
    erasemarked();
    plotfile();
    core.cancelflag = 0;
}

void deleteblock() {
    uis.strreg2 = msg(26, 45, "Delete block");
    if (chooseblock()) deletecurrent();
}

// ---------------------------------------------------------------- Define

// Undoes the marking of a definition that did not make a block.
void unmark() {
    drawingrecord& d = dwg();
    for (int n = 1; n <= d.NLS; ++n) {
        entityrecord& e = d.entities[n];
        // Touches two groups: entities just given the number of the new block, and those left with
        // workmark 1 because they already belonged to another block. The second group keeps its
        // block number and is merely redrawn in its own pen.
        if (e.block != pth.currentblock && e.workmark != 1) continue;
        if (e.block == pth.currentblock) e.block = 0;
        e.workmark = 0;
        drawown(static_cast<int16_t>(n));
    }
}

// Brings the entities of new block k together directly behind block k - 1, so that a first number
// and a count describe it. If block 1 covers 1..4 and new members sit at 6 and 9, the calls are
// blkswap(5, 6) and blkswap(6, 9), and block 2 becomes first 5, count 2. It relies on the earlier
// blocks lying below start, so that any blocked entity found from there on is a new one.
void gather(int16_t k) {
    drawingrecord& d = dwg();
    const int16_t start = k == 1 ? int16_t{1} : static_cast<int16_t>(d.blocks[k - 1].firstentity + d.blocks[k - 1].entitycount);
    int16_t next = std::max<int16_t>(start, 1);
    for (int16_t n = next; n <= d.NLS; ++n) {
        if (d.entities[n].block == 0) continue;
        core.NL = n;
        blkswap(next, n);
        ++next;
    }
    d.blocks[k].firstentity = std::max<int16_t>(start, 1);
    d.blocks[k].entitycount = static_cast<int16_t>(next - std::max<int16_t>(start, 1));
}

// Tells define how to go on: after again it shows the selection menu once more, after quit it ends
// with statusflag up, and after made or none it ends too, except that character selection asks for
// the next box.
enum class defined { made, none, again, quit };

// Makes the block from the marked entities; `quit` when the name was cancelled.
defined defineblock(int16_t kind, bool extract = false) {
    drawingrecord& d = dwg();
    std::string name;
    // For a part the text inside it is suggested as the name, but just when exactly one text
    // entity is marked; with none or several the suggestion falls back to the next block number.
    if (kind == 7 || extract) {
        int texts = 0;
        for (int n = 1; n <= d.NLS; ++n)
            if (d.entities[n].workmark != 0 && d.entities[n].kind == 3) ++texts, name = d.entities[n].text;
        if (texts != 1) name.clear();
    }
    for (;;) {
        // A name already in the table is refused and cleared, so the next round suggests the
        // number instead. With 4 rows in the table that suggestion is 5.
        core.strreg = name.empty() ? strsingle(static_cast<float>(d.blockcount + 1)) : name;
        core.qntext = extract ? msg(26, 12, "Part name") : msg(26, 13, "Block name");
        qn(18);
        if (core.cancelflag != 0) return defined::quit;
        name = core.qntext;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        bool used = false;
        for (int k = 1; k <= d.blockcount && d.blocks.valid(k); ++k) used = used || d.blocks[k].blockname == name;
        if (!used) break;
        error(name + msg(26, 47, " Exists"));
        name.clear();
    }
    // The number is used on the entities before the row exists. blockcount is raised much later,
    // so the exits in between need to undo entity marks but not the table.
    pth.currentblock = static_cast<int16_t>(d.blockcount + 1);
    cad.pickcount = 0;
    int blocked = 0;
    for (int16_t n = 1; n <= d.NLS; ++n) {
        entityrecord& e = d.entities[n];
        if (e.workmark == 0) continue;
        // The mark is dropped first and set again just for entities that already have a block, so
        // afterwards workmark 1 means a conflict and unmark can find and redraw them.
        e.workmark = 0;
        if (e.block != 0) {
            ++blocked;
            drawinpen(n, 14);
            e.workmark = 1;
        } else {
            e.block = pth.currentblock;
            drawinpen(n, 7);
            ++cad.pickcount;
        }
    }
    // Reached when the selection was empty or held nothing but entities of other blocks. No entity
    // has received the new number at this point, so define can simply ask again.
    if (cad.pickcount == 0) {
        error(msg(26, 6, "No new entities selected"));
        return defined::again;
    }
    // One entity of another block is enough to give up the whole definition, because an entity
    // holds a single block number and a block must be one unbroken range.
    if (blocked > 0) {
        error(msg(26, 7, "Yellow") + strsingle(static_cast<float>(blocked)) + msg(26, 8, " entities already blocked"));
        unmark();
        return defined::none;
    }
    // The current pen position is the starting value; it remains the block's origin when a
    // character selection has no point entity to supply one.
    vector2 base = core.penpos;
    if (extract) {
        base = {cad.pickwindow[0], cad.pickwindow[1]};
    } else if (kind == 9) {
        // For a character the first point entity among the new members supplies the origin, so the
        // user is not asked between boxes.
        bool found = false;
        for (int n = 1; n <= d.NLS && !found; ++n)
            if (d.entities[n].kind == 0 && d.entities[n].block == pth.currentblock)
                base = {d.entities[n].x1, d.entities[n].y1}, found = true;
        if (!found) {
            error(msg(26, 9, "Failed to find control point"));
            core.statusflag = 1;
        }
    } else {
        prompt(msg(26, 10, "Indicate main block control point"), msg(26, 11, "Block origin"));
        if (!askpoint(base)) {
            unmark();
            return defined::none;
        }
    }
    // gather calls into other routines, so the status from the control point search is held over
    // it and put back for the caller.
    const int16_t keptstatus = core.statusflag;
    ++d.blockcount;
    // The row must exist before gather runs, since gather writes the first entity and the count
    // into it.
    blockrecord& b = d.blocks.freshrow(d.blockcount);
    b.blockname = name;
    b.labelx = base.x, b.labely = base.y;
    gather(d.blockcount);
    core.statusflag = keptstatus;
    return defined::made;
}

// Repeated picks; false when nothing was picked.
bool pickentities(int16_t mask) {
    drawingrecord& d = dwg();
    for (;;) {
        core.pickselect = 1;
        core.pickfilter = mask;
        gpoint(3);
        if (core.cancelflag != 0) break;
        if (core.pickedentity > 0 && core.pickedentity <= d.NLS) {
            d.entities[core.pickedentity].erasemark = 1;
            drawinpen(core.pickedentity, 12);
        }
    }
    cad.pickcount = 0;
    for (int n = 1; n <= d.NLS; ++n) {
        if (d.entities[n].erasemark == 0) continue;
        d.entities[n].workmark = 1;
        ++cad.pickcount;
    }
    core.cancelflag = 0;
    core.pickselect = 0;
    return cad.pickcount > 0;
}

const char* const selectmenu = "Block select%All/Lines/Arcs/Points/Text/Contour/Part/Window/Character/";
// Pick filters indexed by menu item, with 0 as a filler because items start at 1. The bits are 1
// lines, 2 arcs, 4 points and 8 text, so 15 takes the four types together and 3 lets a contour
// consist of lines and arcs.
constexpr int16_t kindmasks[] = {0, 15, 1, 2, 4, 8, 3, 15, 15, 15};

void define() {
    drawingrecord& d = dwg();
    blockoptionsrecord& o = cad.blockoptions;
    // A further round happens only after defined::again, when the selection held no free entity.
    // The table limit is tested again at the start of each round.
    for (int round = 0; round < 1000; ++round) {
        if (d.blockcount >= std::min<int>(maxblocks, d.blocks.capacity())) {
            error(msg(26, 1, "Maximum of ") + strsingle(d.blockcount) +
                  msg(26, 2, "already defined. Cannot add more"));
            return;
        }
        int16_t kind = o.selectkind;
        // The last choice is offered again for items 1 to 7. Window and Character are stored as
        // well but fall back to 1 as the default next time.
        if (kind < 1 || kind > 7) kind = 1;
        cleardonemarks();
        uis.strreg2 = msg(26, 3, "Entity types");
        uis.menumask = "     ";
        core.qntext = msg(26, 4, selectmenu);
        uis.defaultanswer = kind;
        qn(9);
        if (core.cancelflag != 0) return;
        kind = uis.choicereg;
        if (kind < 1 || kind > 9) return;
        o.selectkind = kind;
        int16_t mask = kindmasks[kind];
        if (kind <= 5) {
            if (!pickentities(mask)) return;
        } else if (kind == 6) {
            getcontour();
            if (core.cancelflag != 0) return;
            cad.pickcount = cad.contourcount;
        } else if (kind == 7) {
            selectpart();
            if (core.cancelflag != 0 || core.statusflag != 0 || cad.pickcount == 0) return;
        } else if (kind == 8) {
            // A window needs a second answer, the entity type to take inside it, and so shows the
            // same menu text with another mask. An answer outside 1 to 5 means no limit by type.
            uis.menumask = "YYYYYNNN";
            core.qntext = msg(26, 4, selectmenu);
            uis.defaultanswer = 1;
            qn(9);
            uis.menumask = "     ";
            if (core.cancelflag != 0) return;
            mask = uis.choicereg >= 1 && uis.choicereg <= 5 ? kindmasks[uis.choicereg] : 15;
        } else {
            uis.strreg2 = msg(26, 5, "Box around character");
        }
        bool repeat = false;
        // Selections other than Character leave this loop after one pass. A character selection
        // goes on with a new box after a block was made or refused for a conflict, until a box or
        // name is cancelled, nothing free was selected or the table is full.
        for (int character = 0; character < 10000; ++character) {
            // A cancelled box ends the whole command without an undo snapshot.
            if (kind >= 8 && !selectbox(mask)) return;
            if (core.cancelflag != 0) return;
            const defined r = defineblock(kind);
            if (r == defined::quit) {
                core.statusflag = 1;
                return;
            }
            if (r == defined::again) {
                repeat = true;
                break;
            }
            if (kind != 9) return;
            if (d.blockcount >= std::min<int>(maxblocks, d.blocks.capacity())) return;
            uis.strreg2 = msg(26, 5, "Box around character");
        }
        if (!repeat) return;
    }
}

// ---------------------------------------------------------------- Move, Copy, 2pt Copy, Rotate

void markbase() {
    core.penpos = pth.basepoint;
    plotcolour12();
}

// The block is wiped at its old place and drawn at the new one before anything is stored. On a yes
// moveblock changes the entities; on a no the new picture is wiped and the old one drawn again, so
// the stored data was never touched.
void moveitem() {
    uis.strreg2 = msg(26, 24, "Block move");
    if (chooseblock()) {
        getblockaxis();
        markbase();
        prompt(msg(26, 25, "Indicate new block origin point"), msg(26, 19, "New origin"));
        vector2 p;
        if (askpoint(p)) {
            const float dx = p.x - pth.basepoint.x, dy = p.y - pth.basepoint.y;
            // transformblock also turns by anglereg, so the register is zeroed for a pure shift;
            // an angle left by an earlier command would otherwise rotate the block.
            core.anglereg = 0;
            erasing([] { transformblock(0, 0, 0); });
            transformblock(dx, dy, 0);
            if (satisfactory()) {
                moveblock(dx, dy, 0);
                cad.arraymode = 0;
            } else {
                core.anglereg = 0;
                erasing([&] { transformblock(dx, dy, 0); });
                transformblock(0, 0, 0);
            }
        }
    }
    core.cancelflag = core.statusflag = 0;
}

// Copies until cancelled; the chooser shows only for the first when `once`.
void copyloop(bool once) {
    for (int guard = 0; guard < 100000; ++guard) {
        // Raises the state to at least 1 and leaves 2 alone, so chooseblock asks in the first pass
        // and keeps the block for the later ones.
        if (once) cad.blockoptions.copystate = std::max<int16_t>(cad.blockoptions.copystate, 1);
        uis.strreg2 = msg(26, 23, "Block copy");
        if (!chooseblock()) break;
        getblockaxis();
        prompt(msg(26, 18, "Indicate new origin"), msg(26, 19, "New origin"));
        vector2 p;
        if (!askpoint(p)) break;
        core.anglereg = 0;
        const float dx = p.x - pth.basepoint.x, dy = p.y - pth.basepoint.y;
        transformblock(dx, dy, 0);
        // Taken before the copy is stored, so that the state ahead of each copy gets its own
        // snapshot; blockmenu adds another after the command.
        saveundo();
        transformblock(dx, dy, 1);
        if (core.statusflag != 0) break;
    }
    core.cancelflag = core.statusflag = 0;
}

void copyitem() {
    cad.blockoptions.copystate = 1;
    copyloop(true);
}

// Places a copy by two points: the block's origin goes to the first and its reference direction
// turns to the second. The reference point is taken from the block if it has one, otherwise asked
// for, and finish clears it from the row at the end.
void twopointcopy() {
    drawingrecord& d = dwg();
    bool chosen = false;
    auto finish = [&] {
        plotfile();
        // chosen stays false until chooseblock has succeeded, so a failed choice does not clear
        // the values of whatever block was current before.
        if (chosen && d.blocks.valid(pth.currentblock)) {
            d.blocks[pth.currentblock].blockvalues[0] = 0;
            d.blocks[pth.currentblock].blockvalues[1] = 0;
        }
        core.cancelflag = core.statusflag = 0;
    };
    uis.strreg2 = msg(26, 14, "Two point copy");
    if (!chooseblock()) return finish();
    chosen = true;
    getblockaxis();
    blockrecord& b = d.blocks[pth.currentblock];
    // A reference point at 0,0 stands for none given, so the user is asked for one. The loop
    // repeats until it differs from the origin, because two equal points give no direction.
    if (std::hypot(pth.blockrefpoint.x, pth.blockrefpoint.y) < core.tolerance) {
        for (;;) {
            markbase();
            prompt(msg(26, 15, "Second point on block needed"), msg(26, 16, "Second point"));
            vector2 s;
            if (!askpoint(s)) return finish();
            b.blockvalues[0] = s.x, b.blockvalues[1] = s.y;
            pth.blockrefpoint = s;
            core.penpos = pth.basepoint;
            core.preg = {s.x - pth.basepoint.x, s.y - pth.basepoint.y};
            plotdeltahilite();
            if (std::hypot(core.preg.x, core.preg.y) >= core.tolerance) break;
            error(msg(26, 17, "Identical to block definition point. Try again"));
        }
    }
    core.vectorreg = {pth.blockrefpoint.x - pth.basepoint.x, pth.blockrefpoint.y - pth.basepoint.y};
    calcangle(1);
    const float a0 = core.anglereg;
    prompt(msg(26, 18, "Indicate new origin"), msg(26, 19, "New origin"));
    vector2 o, dir;
    if (!askpoint(o)) return finish();
    prompt(msg(26, 20, "Indicate new direction"), msg(26, 21, "New direction"));
    if (!askpoint(dir)) return finish();
    if (std::hypot(dir.x - o.x, dir.y - o.y) < core.tolerance) {
        error(msg(26, 22, "Identical points"));
        // Carries on as plain copies, the chooser asked for each.
        cad.blockoptions.copystate = 0;
        const float dx = o.x - pth.basepoint.x, dy = o.y - pth.basepoint.y;
        core.anglereg = 0;
        transformblock(dx, dy, 0);
        saveundo();
        transformblock(dx, dy, 1);
        copyloop(false);
        return;
    }
    core.penpos = o;
    core.preg = {dir.x - o.x, dir.y - o.y};
    plotdeltahilite();
    core.vectorreg = core.preg;
    calcangle(1);
    // The turn is the difference of two directions: with the block's reference at 30 degrees and
    // the new direction at 90, the copy turns by 60.
    core.anglereg = core.anglereg - a0;
    setrotation();
    // The rotation acts about 0,0 and therefore carries the block's origin along, so the shift is
    // measured from the turned origin. An origin at 10,0 turned by 90 degrees lands on 0,10; to
    // reach 50,50 the shift is 50,40 and not 40,50.
    core.vectorreg = pth.basepoint;
    rotatexy();
    const float dx = o.x - core.vectorreg.x, dy = o.y - core.vectorreg.y;
    transformblock(dx, dy, 0);
    if (satisfactory()) transformblock(dx, dy, 1);
    else erasing([&] { transformblock(dx, dy, 0); });
    finish();
}

void rotateitem() {
    uis.strreg2 = msg(26, 36, "Rotate block");
    if (chooseblock()) {
        getblockaxis();
        prompt(msg(26, 37, "Indicate rotation centre"), msg(26, 38, "Rotation centre"));
        vector2 c;
        if (askpoint(c)) {
            pth.basepoint = c;
            core.qntext = msg(26, 39, "Rotation angle");
            core.realreg = 0;
            uis.plainnumber = 1;
            qn(11);
            // A cancelled angle is treated as 0 degrees and ends in the same message as an entered
            // zero, without drawing or storing anything.
            const double degrees = core.cancelflag != 0 ? 0 : core.realreg;
            core.cancelflag = 0;
            if (std::fabs(degrees) < core.tolerance) {
                error(msg(26, 40, "No point in rotating 0 degrees"));
            } else {
                core.anglereg = static_cast<float>(degrees * pi / 180);
                rotateblock(0);
                if (!satisfactory()) {
                    erasing([] { rotateblock(0); });
                } else {
                    core.qntext = msg(26, 41, "Delete original");
                    uis.defaultanswer = 1;
                    qn(8);
                    // A yes removes the original: its picture is wiped first and mode 2 stores the
                    // turned block in its place. A no or a cancel keeps the original and mode 1
                    // adds the turned copy.
                    if (core.answerflag != 0 && core.cancelflag == 0) {
                        // Wiping the original needs a zero angle in the same register that holds
                        // the chosen turn, so the turn is saved around the call.
                        const float kept = core.anglereg;
                        core.anglereg = 0;
                        erasing([] { transformblock(0, 0, 0); });
                        core.anglereg = kept;
                        rotateblock(2);
                    } else {
                        core.cancelflag = 0;
                        rotateblock(1);
                    }
                }
            }
        }
    }
    cad.arraymode = 0;
    core.cancelflag = core.statusflag = 0;
}

// ---------------------------------------------------------------- Reflect, Expand

void runreflection(int16_t kind) {
    // Shared by the three kinds of reflection. The caller must have set basepoint, and for kind 3
    // also anglereg, before this draws the preview.
    plotrefl(kind, 0);
    if (satisfactory()) plotrefl(kind, 1);
    else erasing([&] { plotrefl(kind, 0); });
}

void reflectitem() {
    if (!chooseblock()) return;
    core.qntext = msg(26, 26, "Reflect%X movements/Y movements/About line/");
    uis.defaultanswer = 1;
    qn(9);
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        return;
    }
    const int16_t choice = uis.choicereg;
    vector2 c;
    if (choice == 1 || choice == 2) {
        const bool x = choice == 1;
        uis.strreg2 = x ? msg(26, 27, "Block X reflect") : msg(26, 30, "Block Y reflect");
        prompt(x ? msg(26, 28, "Choose point about which to reflect X movements")
                 : msg(26, 31, "Choose point about which to reflect Y movements"),
               x ? msg(26, 29, "X reflection") : msg(26, 32, "Y reflection"));
        if (askpoint(c)) {
            if (x) pth.basepoint.x = c.x;
            else pth.basepoint.y = c.y;
            runreflection(choice);
        }
    } else if (choice == 3) {
        for (int guard = 0; guard < 10000; ++guard) {
            uis.strreg2 = msg(26, 33, "Line reflect");
            core.qntext = msg(26, 34, "Choose line about which to reflect movements");
            const std::string shown = core.qntext;
            qn(5);
            uis.strreg2 = shown;
            core.pickfilter = 1;
            gpoint(3);
            if (core.cancelflag != 0) break;
            const int16_t n = core.pickedentity;
            // Kind 1 is a line with two end points and kind -1 an infinite line; both can serve as
            // the mirror. Other picks give a message and the loop asks again until a line is
            // chosen or the pick is cancelled.
            if (n >= 1 && n <= dwg().NLS && std::abs(dwg().entities[n].kind) == 1) {
                const entityrecord& e = dwg().entities[n];
                // An infinite line keeps its direction in x2, y2, so it is used as it stands,
                // while for a normal line the direction is the difference of the end points. A
                // line from 10,10 to 30,10 gives 20,0.
                core.vectorreg = e.kind == 1 ? vector2{e.x2 - e.x1, e.y2 - e.y1} : vector2{e.x2, e.y2};
                calcangle(1);
                // The sign is turned so that the rotation lays the mirror line along the X axis: a
                // line at 30 degrees gives -30.
                core.anglereg = -core.anglereg;
                pth.basepoint = {e.x1, e.y1};
                runreflection(3);
                break;
            }
            error(msg(26, 35, "Must choose a line"));
        }
    }
    core.cancelflag = core.statusflag = 0;
}

// scaleblock reads its factor from expansionfactor, which is also the value offered next time. The
// code sets it to 1 for a moment to draw the block at its stored size, and restores the entered
// factor afterwards.
void expanditem() {
    uis.strreg2 = msg(26, 65, "Block expand");
    if (chooseblock()) {
        if (std::fabs(pth.expansionfactor) < core.tolerance) pth.expansionfactor = 1;
        bool asked = false;
        for (int guard = 0; guard < 10000; ++guard) {
            core.qntext = msg(26, 66, "Expansion factor");
            core.realreg = pth.expansionfactor;
            uis.plainnumber = 1;
            qn(11);
            if (core.cancelflag != 0) break;
            pth.expansionfactor = static_cast<float>(core.realreg);
            // Refuses a factor near zero, which would shrink the block to a point. The test uses
            // the absolute value, so a negative factor passes.
            if (std::fabs(pth.expansionfactor) >= core.tolerance) {
                asked = true;
                break;
            }
            error(msg(26, 67, "Zero expansion requested"));
        }
        vector2 c;
        if (asked) {
            prompt(msg(26, 68, "Indicate expansion centre"), msg(26, 69, "Expansion centre"));
            asked = askpoint(c);
        }
        if (asked) {
            pth.basepoint = c;
            scaleblock(0);
            if (core.cancelflag == 0) {
                const float factor = pth.expansionfactor;
                const int16_t pen = currentpen();
                if (satisfactory()) {
                    // On a yes the original picture is wiped at factor 1 while the entities still
                    // have their old size; after that the real factor is put back and mode 1
                    // stores the change.
                    pth.expansionfactor = 1;
                    erasing([] { scaleblock(0); });
                    pth.expansionfactor = factor;
                    core.qntext = msg(26, 70, "Changing block") + strsingle(pth.currentblock);
                    qn(5);
                    setcurrentpen(settings.pencolours[7]);
                    scaleblock(1);
                } else {
                    erasing([] { scaleblock(0); });
                    pth.expansionfactor = 1;
                    setcurrentpen(settings.pencolours[7]);
                    scaleblock(0);
                    pth.expansionfactor = factor;
                }
                setcurrentpen(pen);
                setpencolour();
            }
        }
    }
    core.cancelflag = 0;
}

// ---------------------------------------------------------------- arrays

struct gridarray {
    int16_t type, outer, inner;
    float mx, my;
    // The block itself fills one place of the grid, so 3 by 4 means 11 copies. Counts of zero or
    // less give 0, matching the loops of layoutgrid, which then do not run.
    long copies() const { return std::max<long>(0, outer) * std::max<long>(0, inner) - (outer >= 1 && inner >= 1 ? 1 : 0); }
};

// Serves for preview and storing alike, depending on arraymode. With 3 in X, 2 in Y and a movement
// of 20,10, type 3 visits 20,0 then 40,0 then 0,10 then 20,10 then 40,10, while type 4 runs up Y
// first: 0,10 then 20,0 then 20,10 then 40,0 then 40,10.
void layoutgrid(const gridarray& g) {
    for (int j = 0; j < g.outer; ++j) {
        for (int i = 0; i < g.inner; ++i) {
            if (i == 0 && j == 0) continue;
            // Zeroed for each copy, so the copies keep the block's orientation even if the
            // previous call changed the register.
            core.anglereg = 0;
            const float dx = g.type == 4 ? j * g.mx : i * g.mx;
            const float dy = g.type == 4 ? i * g.my : j * g.my;
            transformblock(dx, dy, cad.arraymode);
            if (core.statusflag != 0) return;
        }
    }
}

void rectarray() {
    blockoptionsrecord& o = cad.blockoptions;
    uis.strreg2 = msg(26, 58, "Rect. Array");
    if (!chooseblock()) {
        core.statusflag = 0;
        core.cancelflag = 0;
        return;
    }
    getblockaxis();
    markbase();
    for (int guard = 0; guard < 10000; ++guard) {
        core.cancelflag = 0;
        core.qntext = msg(26, 59, "Array type%X line/Y line/X then Y/Y then X/");
        uis.defaultanswer = o.arraytype >= 1 && o.arraytype <= 4 ? o.arraytype : 1;
        qn(9);
        if (core.cancelflag != 0 || uis.choicereg < 1 || uis.choicereg > 4) break;
        o.arraytype = uis.choicereg;
        const int16_t type = o.arraytype;
        float mx = 0, my = 0;
        bool moved = false, totype = false;
        while (!moved && !totype) {
            prompt(msg(26, 60, "Give array as X and Y movement"), msg(26, 61, "X,Y movement of block origin"));
            vector2 p;
            if (!askpoint(p)) {
                core.cancelflag = 0;
                totype = true;
                break;
            }
            mx = p.x - pth.basepoint.x, my = p.y - pth.basepoint.y;
            const bool xok = std::fabs(mx) >= core.tolerance, yok = std::fabs(my) >= core.tolerance;
            // A single line needs movement in its own direction alone, whereas the two grid types
            // need both, since otherwise rows or columns would fall on top of each other.
            moved = type == 1 ? xok : type == 2 ? yok : xok && yok;
            if (!moved) {
                error(msg(26, 62, "Illegal array movement"));
                if (core.cancelflag != 0) totype = true;
            }
        }
        // A cancelled movement leads back to the array type menu, and so does a cancelled item
        // count of a line array. Cancelling the two counts of a grid ends the command.
        if (totype) continue;
        gridarray g{type, 1, 1, mx, my};
        if (type <= 2) {
            core.qntext = msg(26, 54, "Total number of items");
            if (o.itemcount == 0) o.itemcount = 2;
            core.realreg = o.itemcount;
            uis.plainnumber = 1;
            qn(11);
            if (core.cancelflag != 0) continue;
            o.itemcount = rounded(core.realreg);
            (type == 1 ? g.inner : g.outer) = o.itemcount;
        } else {
            core.qntext = msg(26, 63, "Total numbers, X and Y");
            core.realreg = o.xcount == 0 ? 2 : o.xcount;
            uis.realreg2 = o.ycount == 0 ? 2 : o.ycount;
            uis.plainnumber = 1;
            qn(12);
            if (core.cancelflag != 0) break;
            o.xcount = rounded(core.realreg);
            o.ycount = rounded(uis.realreg2);
            g.outer = type == 3 ? o.ycount : o.xcount;
            g.inner = type == 3 ? o.xcount : o.ycount;
        }
        cad.arraymode = 0;
        layoutgrid(g);
        if (!satisfactory()) {
            core.cancelflag = 0;
            // Drawing the same grid again with the background pen removes the preview. arraymode
            // is still 0 here, so nothing is stored, and the user returns to the type menu.
            erasing([&] { layoutgrid(g); });
            continue;
        }
        core.qntext = msg(26, 64, "Adding entities and replotting");
        qn(5);
        // The whole array is refused when the table cannot take it: no half array.
        if (blockroom(g.copies() * (pth.rangelast - pth.rangefirst + 1))) {
            cad.arraymode = 1;
            layoutgrid(g);
        }
        // Back to preview mode, so that a later command that passes arraymode on does not store by
        // accident.
        cad.arraymode = 0;
        qn(2);
        break;
    }
    core.cancelflag = 0;
}

// Starts at 1 because the original takes the first place: 6 items at 60 degrees give copies at 60,
// 120, 180, 240 and 300. The angle is worked out from i each time instead of being added up, so
// rounding errors do not grow along the circle.
void layoutcircle(int16_t count, float step) {
    for (int i = 1; i < count; ++i) {
        core.anglereg = i * step;
        rotateblock(cad.arraymode);
        if (core.statusflag != 0) return;
    }
}

void circarray() {
    blockoptionsrecord& o = cad.blockoptions;
    auto finish = [] { core.cancelflag = core.statusflag = 0; };
    uis.strreg2 = msg(26, 52, "Circ. Array");
    if (!chooseblock()) return finish();
    getblockaxis();
    markbase();
    prompt(msg(26, 53, "Indicate the centre of rotation"), msg(26, 38, "Rotation centre"));
    vector2 c;
    if (!askpoint(c)) return finish();
    // The rotation centre replaces the block's origin in basepoint, the point the rotation works
    // from. getblockaxis must therefore run before this line, and markbase shows the origin before
    // it is replaced.
    pth.basepoint = c;
    for (;;) {
        core.qntext = msg(26, 54, "Total number of items");
        core.realreg = o.itemcount == 0 ? 2 : o.itemcount;
        uis.plainnumber = 1;
        qn(11);
        if (core.cancelflag != 0) return finish();
        o.itemcount = rounded(core.realreg);
        // Fewer than 2 items would leave nothing to copy, so the user may enter the number again
        // or give up.
        if (o.itemcount >= 2) break;
        core.qntext = strsingle(o.itemcount) + msg(26, 55, " parts. Respecify");
        uis.defaultanswer = 1;
        qn(8);
        if (core.answerflag == 0 || core.cancelflag != 0) return finish();
    }
    // The suggested step spreads the items over a full turn, 45 degrees for 8 items. The user can
    // enter another, and a negative one lays the items out clockwise.
    double stepdegrees = 360.0 / o.itemcount;
    float step = 0;
    for (;;) {
        core.qntext = msg(26, 56, "Angle step (+CCW)");
        core.realreg = stepdegrees;
        uis.plainnumber = 1;
        qn(11);
        if (core.cancelflag != 0) return finish();
        stepdegrees = core.realreg;
        step = static_cast<float>(stepdegrees * pi / 180);
        if (std::fabs(step) >= core.tolerance) break;
        core.qntext = msg(26, 57, "Zero angle step. Respecify");
        uis.defaultanswer = 1;
        qn(8);
        if (core.answerflag == 0 || core.cancelflag != 0) return finish();
    }
    const int16_t count = o.itemcount;
    cad.arraymode = 0;
    layoutcircle(count, step);
    if (satisfactory()) {
        if (blockroom(static_cast<long>(count - 1) * (pth.rangelast - pth.rangefirst + 1))) {
            cad.arraymode = 1;
            layoutcircle(count, step);
        }
        cad.arraymode = 0;
    } else {
        cad.arraymode = 0;
        erasing([&] { layoutcircle(count, step); });
    }
    finish();
}

// ---------------------------------------------------------------- block files

// An angle in degrees with the support text in front; angleresult in radians.
bool askangle() {
    core.qntext = uis.strreg2 + msg(16, 13, "Angle (CCW +ve)");
    core.realreg = core.lastangledeg;
    uis.plainnumber = 1;
    qn(11);
    if (core.cancelflag != 0) return false;
    core.lastangledeg = static_cast<float>(core.realreg);
    core.angleresult = static_cast<float>(core.realreg * pi / 180);
    return true;
}

// Writes the entities of the current range through camfileio in mode 1. Normally the user chooses
// the block and a save angle; with extract, the caller has already set currentblock and the range.
// The file name register is borrowed for the block name and put back on each exit after that.
void writeblock(bool extract = false) {
    drawingrecord& d = dwg();
    exch.insertangle = 0;
    auto finish = [] { exch.camsubmode = 0; };
    if (d.blockcount < 1) {
        error(msg(26, 71, "You must define a block first"));
        return finish();
    }
    if (!extract && !chooseblock()) return finish();
    const std::string keptfile = exch.camfile;
    blockrecord& b = d.blocks[pth.currentblock];
    exch.camfile = b.blockname;
    exch.camsubmode = 3;
    blockoptionsrecord& o = cad.blockoptions;
    if (extract) {
        // A part file keeps the part's own coordinates.
        core.angleresult = core.anglereg = 0;
        setrotation();
        exch.camorigin = {0, 0};
        exch.insertangle = 0;
        exch.camrange = {pth.rangefirst, pth.rangelast};
        int16_t mode = 1;
        camfileio(mode);
        exch.camfile = keptfile;
        return finish();
    }
    core.qntext = msg(26, 72, "Block angle%Direct Entry/Second point/");
    uis.defaultanswer = o.savechoice >= 1 && o.savechoice <= 2 ? o.savechoice : 1;
    qn(9);
    if (core.cancelflag != 0) {
        exch.camfile = keptfile;
        return finish();
    }
    o.savechoice = uis.choicereg;
    const vector2 base{b.labelx, b.labely};
    // The save angle is either typed in or taken from the direction between the block's label
    // point and a second point. Both ways leave it in anglereg, from where it goes to insertangle.
    if (o.savechoice == 1) {
        uis.strreg2 = msg(26, 73, "Pre-rotate. ");
        if (!askangle()) {
            exch.camfile = keptfile;
            return finish();
        }
        core.anglereg = core.angleresult;
        setrotation();
    } else {
        vector2 s;
        for (;;) {
            prompt(msg(26, 74, "Indicate second point for save angle"), msg(26, 16, "Second point"));
            if (!askpoint(s)) {
                exch.camfile = keptfile;
                return finish();
            }
            b.blockvalues[0] = s.x, b.blockvalues[1] = s.y;
            // Two equal points have no direction, so the question is repeated. The point is
            // written to the block's row before this test.
            if (std::hypot(s.x - base.x, s.y - base.y) >= core.tolerance) break;
            error(msg(26, 75, "Same as block insertion point.  Pick a different point"));
        }
        core.vectorreg = {s.x - base.x, s.y - base.y};
        alignxaxis();
    }
    exch.camorigin = base;
    exch.insertangle = core.anglereg;
    exch.camrange = {pth.rangefirst, pth.rangelast};
    // The block's name stands in camname just for the write and the earlier name comes back
    // afterwards.
    const std::string keptname = exch.camname;
    exch.camname = o.blockname;
    int16_t mode = 1;
    camfileio(mode);
    exch.camname = keptname;
    exch.camfile = keptfile;
    finish();
}

// Wipes the entities of the block range from the screen.
void eraseblockrange() {
    erasing([] {
        // The range is clipped to existing entities at both ends. Callers must wipe before they
        // lower NLS, since the loop stops there and the rest would remain on the screen.
        for (int16_t n = std::max<int16_t>(pth.rangefirst, 1); n <= pth.rangelast && n <= dwg().NLS; ++n) {
            core.indexreg = n;
            getentity();
            drawown(n);
        }
    });
}

// Reads a block file at a chosen point and angle. The new entities are appended behind the last
// one, so undoing the insertion means wiping them and setting NLS back: with 40 entities and 6
// read, the range is 41..46 and a refusal returns NLS to 40.
void readblock() {
    drawingrecord& d = dwg();
    blockoptionsrecord& o = cad.blockoptions;
    exch.insertangle = 0;
    exch.camsubmode = 3;
    const std::string keptfile = exch.camfile;
    auto finish = [&] {
        exch.camfile = keptfile;
        exch.camsubmode = 0;
        core.cancelflag = core.statusflag = 0;
    };
    std::string name;
    // A remembered name is offered first. Cancelling that question clears the name, and the next
    // pass opens the file choice instead; a cancel there ends the command.
    for (int guard = 0; guard < 3; ++guard) {
        if (o.blockname.empty()) {
            uis.filemask = "*" + cad.drawingext;
            getfilename();
            uis.filemask = "*.*";
            if (core.cancelflag != 0 || core.fullpathreg.empty()) return finish();
            name = core.fullpathreg;
            break;
        }
        core.strreg = o.blockname;
        core.qntext = msg(26, 13, "Block name");
        qn(10);
        if (core.cancelflag == 0) {
            name = core.qntext;
            break;
        }
        core.cancelflag = 0;
        o.blockname.clear();
    }
    if (name.empty()) return finish();
    o.blockname = name;
    core.fullpathreg = name;
    prompt(msg(26, 76, "Indicate insertion point"), msg(26, 77, "Insertion point"));
    vector2 at;
    if (!askpoint(at)) return finish();
    for (;;) {
        core.qntext = msg(26, 78, "Insert angle%Direct Entry/Second point/");
        uis.defaultanswer = o.insertchoice >= 1 && o.insertchoice <= 2 ? o.insertchoice : 1;
        qn(9);
        if (core.cancelflag != 0) return finish();
        o.insertchoice = uis.choicereg;
        if (o.insertchoice == 1) {
            uis.strreg2.clear();
            if (!askangle()) return finish();
            core.anglereg = core.angleresult;
            break;
        }
        prompt(msg(26, 79, "Indicate second point"), msg(26, 80, "Insertion angle"));
        vector2 s;
        if (!askpoint(s)) return finish();
        if (std::hypot(s.x - at.x, s.y - at.y) >= core.tolerance) {
            // The direction from the insertion point to the second point is turned into anglereg
            // by calcangle, the same register the typed angle is put into above.
            core.vectorreg = {s.x - at.x, s.y - at.y};
            calcangle(1);
            break;
        }
        error(msg(26, 81, "Points identical.  An angle is required"));
    }
    exch.camorigin = at;
    exch.insertangle = core.anglereg;
    setrotation();
    const int16_t before = d.NLS;
    pth.rangefirst = static_cast<int16_t>(d.NLS + 1);
    exch.camsubmode = 3;
    // Both flags are cleared right before the read, so what they show afterwards comes from the
    // read and not from an earlier question.
    core.statusflag = core.cancelflag = 0;
    int16_t mode = 3;
    camfileio(mode);
    exch.camsubmode = 0;
    pth.rangelast = d.NLS;
    if (core.statusflag != 0 || core.cancelflag != 0) {
        // What a failed read appended is not kept: the drawing stays as it was.
        if (d.NLS > before) {
            eraseblockrange();
            d.NLS = before;
        }
        return finish();
    }
    qn(2);
    if (!satisfactory()) {
        eraseblockrange();
        d.NLS = static_cast<int16_t>(pth.rangefirst - 1);
    }
    finish();
}

// Saves a part to its own file and takes it out of the drawing. The part is made into a temporary
// block, written with writeblock and, if both flags stayed down, deleted with its entities.
void extractpart() {
    drawingrecord& d = dwg();
    if (d.blockcount >= std::min<int>(maxblocks, d.blocks.capacity())) return;
    cad.blockoptions.selectkind = 7;
    const int16_t before = d.blockcount;
    cleardonemarks();
    selectpart();
    bool made = false;
    // selectpart reports failure through the flags or a zero count, so the three are tested before
    // a block is defined. Comparing blockcount with its earlier value confirms that a row was
    // added.
    if (core.cancelflag == 0 && core.statusflag == 0 && cad.pickcount > 0) {
        made = defineblock(7, true) == defined::made && d.blockcount > before;
    }
    if (made) {
        const float keptscale = core.viewscale;
        const vector2 keptcentre = core.viewcentre;
        // The view is set to the window around the part for the time of the write and put back
        // afterwards; the scale and centre were saved above for this.
        for (int k = 0; k < 4; ++k) core.viewwindow[k] = cad.pickwindow[k];
        setplotwindow();
        core.viewcentre = {(core.viewwindow[0] + core.viewwindow[2]) / 2, (core.viewwindow[1] + core.viewwindow[3]) / 2};
        core.viewscale *= 1.06f;
        const blockrecord& b = d.blocks[d.blockcount];
        pth.currentblock = d.blockcount;
        pth.rangefirst = b.firstentity;
        pth.rangelast = static_cast<int16_t>(b.firstentity + b.entitycount - 1);
        core.statusflag = core.cancelflag = 0;
        writeblock(true);
        core.viewscale = keptscale;
        core.viewcentre = keptcentre;
        setviewwindow();
        if (core.cancelflag == 0 && core.statusflag == 0) deletecurrent();
    }
    // After a successful write the temporary block is gone and the count no longer exceeds its
    // earlier value. If the write failed or was cancelled the block is still there, so its
    // blocking is removed and the entities stay in the drawing.
    if (d.blockcount > before) {
        pth.currentblock = d.blockcount;
        removeblocking();
        plotfile();
    }
}

}  // namespace

// ---------------------------------------------------------------- part selection

void markinsidecontour() {
    drawingrecord& d = dwg();
    core.pickfilter = 15;
    selectwindow();
    const int16_t current = static_cast<int16_t>(std::abs(pth.curpath));
    for (int n = 1; n <= d.NLS; ++n) {
        entityrecord& e = d.entities[n];
        if (!(e.workmark != 0 || (e.erasemark != 0 && std::abs(e.path) != current))) continue;
        // One point decides whether an entity is inside: the middle of its two stored points for
        // lines and arcs, so a line from 0,0 to 20,10 is tested at 10,5. Other kinds, and infinite
        // lines whose second pair is a direction, use the first point.
        vector2 t{e.x1, e.y1};
        if (std::abs(e.kind) == 1 || std::abs(e.kind) == 2) t = {(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
        if (e.kind == -1) t = {e.x1, e.y1};
        pth.workpoint = t;
        pointinpath();
        // pointinpath answers through answerflag. Both marks are cleared for an entity outside, so
        // later steps do not take it for a selected one.
        if (core.answerflag == 0) e.erasemark = e.workmark = 0;
    }
    cad.pickcount = 0;
    for (int n = 1; n <= d.NLS; ++n) {
        entityrecord& e = d.entities[n];
        if (e.path == pth.curpath && e.path != 0) e.workmark = 1;
        if (e.workmark != 0) ++cad.pickcount;
    }
}

// Lets the user pick a contour and marks it together with what lies inside. The path built for
// this is temporary and is removed at the end, also when the walk failed; a cancelled pick returns
// before any path is made. Callers look at the flags and pickcount for the result.
void selectpart() {
    drawingrecord& d = dwg();
    for (int guard = 0; guard < 10000; ++guard) {
        pickcontourstart();
        if (core.cancelflag != 0) return;
        const int16_t n = core.pickedentity;
        if (n < 1 || n > d.NLS) continue;
        // An infinite line has no end from which a contour could be followed, so another pick is
        // asked for.
        if (d.entities[n].kind == -1) {
            error(msg(26, 99, "Infinite line"));
            continue;
        }
        break;
    }
    core.NL = core.pickedentity;
    core.statusflag = 0;
    getpath();
    cad.pickcount = pth.walkedcount;
    if (core.statusflag == 0 && cad.pickcount != 0 && core.cancelflag == 0) {
        // Set to the picked entity again, because measurepath is to start from it and getpath ran
        // in between.
        core.NL = core.pickedentity;
        measurepath();
        // A small margin around the contour's box, so entities touching its edge still fall within
        // the window: a box from 0 to 50 is widened to -0.1 to 50.1.
        const float t = 0.1f;
        cad.pickwindow[0] = core.itembox[0] - t;
        cad.pickwindow[1] = core.itembox[1] - t;
        cad.pickwindow[2] = core.itembox[2] + t;
        cad.pickwindow[3] = core.itembox[3] + t;
        markinsidecontour();
    }
    removelastpath();
}

void blockmenu() {
    // Clears a state 2 that an earlier copy command may have left, which would make chooseblock
    // skip its form and reuse the old block.
    cad.blockoptions.copystate = 0;
    clearfreelinks();
    if (core.pointmode != 1 && core.pointmode != 6) core.pointmode = 6;
    uis.defaultanswer = 1;
    uis.strreg2.clear();
    uis.menumask = std::string(15, 'Y');
    const int16_t item = core.pendingitem;
    switch (item) {
        case 1: define(); break;
        case 2: listblocks(); break;
        case 3: removeblockingitem(); break;
        case 4: moveitem(); break;
        case 5: copyitem(); break;
        case 6: twopointcopy(); break;
        case 7: rotateitem(); break;
        case 8: reflectitem(); break;
        case 9: expanditem(); break;
        case 10: rectarray(); break;
        case 11: circarray(); break;
        case 12: writeblock(); break;
        case 13: readblock(); break;
        case 14: deleteblock(); break;
        case 15: extractpart(); break;
        case 16: explodeparts(); break;
        default: break;
    }
    // A raised statusflag means the command failed, so no snapshot is taken; a cancelflag left up
    // has the same effect. Commands that clear both flags themselves get a snapshot even when the
    // user backed out. Item 2 changes nothing and is left out.
    if (core.statusflag != 0) {
        core.statusflag = 0;
    } else if (item >= 1 && item <= 16 && item != 2 && core.cancelflag == 0) {
        saveundo();
    }
    core.cancelflag = core.statusflag = 0;
    core.pickselect = 0;
    clearmarks();
}

}  // namespace cnc
