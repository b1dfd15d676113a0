// The parts list operations: quantities from SHIP file names, the quantity rule of the part
// data, deleting and dropping parts, copying settings to selected rows, clearing the list
// and picking a part to nest by hand.
#include <gtest/gtest.h>

#include <string>

#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/nesting.h"
#include "nesting/costing/partslist.h"
#include "nesting/plates/platestore.h"
#include "../nestviewfixture.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/dialogs/nestjob.h"

namespace cnc {
namespace {

// Runs the parts list operations on a real part store and checks the part table, the totals and
// the grid of the full-data window together. A test adds its parts with rectangle(), calls show()
// to fill the grid from them, sets the current row and then calls the operation. Questions,
// dialogs and waits are answered from a queue on the headless interface, so the answers have to be
// queued before the call that uses them. The part number links the table slots and the grid rows,
// both counted from 1.
class PartsListOps : public NestScreen {
protected:
    fulldataform& f = viewroom.fulldata;
    void SetUp() override {
        NestScreen::SetUp();
        initnestarrays(1);
        nest.curplate = nest.nplates = 1;
        f.spread.width = 13000;
    }
    parttablerecord& t() { return nest.parttable; }
    std::size_t r(int p) { return static_cast<std::size_t>(p); }
    // Adds a closed w by h outline and returns its part number. Without a file name it makes one
    // up from that number, which lets a test recognise a part after others have moved.
    int rectangle(float w, float h, int16_t req = 3, const std::string& file = std::string()) {
        const int p = addpart({polygon({{0, 0}, {w, 0}, {w, h}, {0, h}})});
        t().partfile[r(p)] = file.empty() ? "C:\\JOBS\\P" + std::to_string(p) + ".DXF" : file;
        t().nreq[r(p)] = req;
        return p;
    }
    void show() {
        eng.n1 = 1;
        nest.partlistrow = 1;
        setalldata();
        // Switched on only after setalldata has filled the grid.
        nestcosting.gridevents = 1;
    }
};

// The last bracket pair of the file name counts, and folders are ignored: "A(1)B(40000)" gives
// 40000, while "(7)\BRACKET.DXF" gives -1, meaning that the name states no quantity. Empty
// brackets do state one, namely 0.
TEST(PartsListQuantities, ShipFileNamesAndTheSixteenBitField) {
    const std::pair<const char*, int32_t> names[] = {
        {"BRACKET(7).DXF", 7},
        {"PLATE(12).DXF", 12},
        {"C:\\JOBS\\PLATE (3.5).DXF", 4},
        {"PLATE\xEF\xBC\x88" "9\xEF\xBC\x89.DXF", 9},  // full-width brackets
        {"PLATE(2\xEF\xBC\x89.DXF", 2},                // one of each kind
        {"BRACKET).DXF", -1},
        {"(7)\\BRACKET.DXF", -1},
        {"BRACKET(7.DXF", -1},
        {"BRACKET)7(.DXF", -1},
        {"BRACKET.DXF", -1},
        {"BRACKET().DXF", 0},
        {"A(1)B(40000).DXF", 40000},
    };
    for (const auto& [name, q] : names) EXPECT_EQ(shipquantity(name), q) << name;
    // Values above 32000 become 29999, and not the limit itself, so they stay inside the 16-bit
    // field: 32000 is kept, 32001 turns into 29999. Negative values become 0.
    const std::pair<double, int16_t> fields[] = {{40000, 29999}, {32001, 29999}, {32000, 32000}, {-1, 0}, {0, 0}, {1e300, 29999}, {17, 17}};
    for (const auto& [v, kept] : fields) EXPECT_EQ(quantityfield(v), kept) << v;
}

// The dialog is cancelled each time, yet the quantity changes, so it is taken from the name
// independently of the dialog's result. A name without a usable quantity leaves the 3 that was
// there.
TEST_F(PartsListOps, AShipControllerTakesTheQuantityFromTheFileName) {
    settings.controllername = "Dock ship cutter";
    const struct {
        const char* file;
        int16_t req;
    } rows[] = {{"C:\\JOBS\\BRACKET(7).DXF", 7}, {"C:\\JOBS\\BRACKET).DXF", 3}, {"C:\\(7)\\BRACKET.DXF", 3}, {"C:\\JOBS\\BIG(40000).DXF", 29999}};
    for (const auto& row : rows) {
        // Empties the store, so the next rectangle becomes part 1 again.
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        rectangle(100, 100, 3, row.file);
        nest.partlistrow = 1;
        headlessui().queue(Answer::cancel());
        nestpartdata();
        EXPECT_EQ(t().nreq[1], row.req) << row.file;
    }
    settings.controllername = "Plain";
    eng.partcount = 0;
    core.DWG2.NLS = 0;
    rectangle(100, 100, 3, "C:\\JOBS\\BRACKET(7).DXF");
    nest.partlistrow = 1;
    headlessui().queue(Answer::cancel());
    nestpartdata();
    EXPECT_EQ(t().nreq[1], 3);
}

TEST_F(PartsListOps, TheDialogQuantityFollowsTheNestedAndEarlierCounts) {
    rectangle(100, 100, 6);
    // n nested, p earlier, q the dialog's value, nopartdata: the quantity kept.
    const struct {
        int16_t n, p, q, nopartdata, kept;
    } rows[] = {
        {2, 1, 5, 0, 5},  // p + n <= q
        {2, 1, 5, 1, 6},  // the same with nopartdata: the old quantity
        {2, 3, 4, 1, 4},  // n <= q < n + p
        {2, 3, 4, 0, 4},
        {4, 0, 3, 0, 6},  // below the nested count
        {0, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        // Each case starts from 6 again, which makes a kept old quantity recognisable in the
        // result.
        t().nreq[1] = 6;
        t().nnested[1] = row.n;
        t().nprev[1] = row.p;
        nest.partlistrow = 1;
        nest.editrequired = row.q;
        nest.editpriority = 4;
        nest.editrotoption = 2;
        setkcdata(row.nopartdata);
        EXPECT_EQ(t().nreq[1], row.kept) << row.n << " " << row.p << " " << row.q << " " << row.nopartdata;
        // The edit field is corrected as well, so it agrees with the table after a refused value.
        EXPECT_EQ(nest.editrequired, row.kept);
        EXPECT_EQ(t().priority[1], 4);
        EXPECT_EQ(t().rotoption[1], 2);
    }
    // Only one part exists, so row 5 is out of range. The edit fields still hold priority 4, and
    // the 1 set below would be overwritten if the call wrote anything.
    nest.partlistrow = 5;
    t().priority[1] = 1;
    setkcdata(0);
    EXPECT_TRUE(headlessui().logged("Attempt to set part #5"));
    EXPECT_EQ(t().priority[1], 1);
}

TEST_F(PartsListOps, SelectedRowsTakeTheSettingsButKeepTheirHistory) {
    for (int i = 0; i < 4; ++i) rectangle(100, 100, 2);
    for (int p = 1; p <= 4; ++p) {
        t().nprev[r(p)] = static_cast<int16_t>(10 * p);
        nest.partcommoncut.resize(5, 0);
        filesroom.partjoin.resize(5, 0);
        nest.partcommoncut[r(p)] = static_cast<int16_t>(p % 2);
        filesroom.partjoin[r(p)] = static_cast<int16_t>(p);
    }
    show();
    // The selection runs from the current row 2 to rowsel 4, so part 1 lies outside it and must
    // keep its values.
    f.GRID1.row = 2, f.GRID1.col = 3;
    f.rowsel = 4;
    // The action runs on the dialog that getpartdata opens. The cast is unchecked, so it relies on
    // that dialog being the part form.
    headlessui().queue(Answer::withaction([](Form& form) {
        auto& d = static_cast<nestpartform&>(form);
        d.Text1.settext("8");
        // The trailing blank is intended: the text still has to be read as 7.
        d.prioritytext = "7 ";
        d.Combo1.setindex(4);
        d.enterclick();
    }));
    getpartdata();
    for (int p = 2; p <= 4; ++p) {
        EXPECT_EQ(t().priority[r(p)], 7) << p;
        EXPECT_EQ(t().rotoption[r(p)], 4) << p;
        EXPECT_EQ(t().nreq[r(p)], 8) << p;
        EXPECT_EQ(t().nprev[r(p)], 10 * p) << p;
        EXPECT_EQ(nest.partcommoncut[r(p)], p % 2) << p;
        EXPECT_EQ(filesroom.partjoin[r(p)], p) << p;
        EXPECT_EQ(f.GRID1.at(p, 3).text, "7") << p;
    }
    EXPECT_EQ(t().priority[1], 0);
    // Part 1 keeps 2 and the three selected parts take 8 each, 26 in all.
    EXPECT_EQ(eng.requiredtotal, 2 + 3 * 8);
    EXPECT_EQ(f.nlast, 2);
    EXPECT_EQ(f.GRID1.at(2, 1).backcolour, 0xFFFF);
}

TEST_F(PartsListOps, DeletingAPartAsksUnlessQuietAndKeepsARowCurrent) {
    plate();
    for (int i = 0; i < 5; ++i) rectangle(100 + 10 * i, 100);
    show();
    f.GRID1.row = 5;
    headlessui().queue(Answer::no());
    deletepart();
    EXPECT_TRUE(headlessui().logged("Remove part C:\\JOBS\\P5.DXF"));
    EXPECT_EQ(eng.partcount, 5);
    f.GRID1.row = 5;
    headlessui().queue(Answer::yes());
    deletepart();
    EXPECT_EQ(eng.partcount, 4);
    // The deleted row was the last one, so the current row falls back to the new last row instead
    // of pointing past the end.
    EXPECT_EQ(f.GRID1.row, 4);
    EXPECT_EQ(f.GRID1.rows(), 5);
    EXPECT_EQ(eng.n1, 4);
    headlessui().clearlog();
    // The flag holds for one deletion only; the call resets it, and a later one would ask again.
    pth.quietflag = 1;
    f.GRID1.row = 1;
    deletepart();
    EXPECT_FALSE(headlessui().logged("Remove part"));
    EXPECT_EQ(pth.quietflag, 0);
    EXPECT_EQ(eng.partcount, 3);
    EXPECT_EQ(f.GRID1.at(1, 1).text, "P2.DXF");
}

TEST_F(PartsListOps, RemoveLastDropsThePartFromTheStore) {
    rectangle(100, 100);
    rectangle(200, 100);
    // The path counts are set by hand, one for each part, so that removing a part has something to
    // subtract.
    core.DWG2.pathcount = 2;
    t().npaths[1] = t().npaths[2] = 1;
    show();
    removelast();
    EXPECT_EQ(eng.partcount, 1);
    // The store is cut back to the last entity of the part that remains.
    EXPECT_EQ(core.DWG2.NLS, t().dwglast[1]);
    EXPECT_EQ(core.DWG2.pathcount, 1);
    EXPECT_EQ(f.GRID1.rows(), 2);
    removelast();
    EXPECT_EQ(eng.partcount, 0);
    EXPECT_EQ(core.DWG2.NLS, 0);
    EXPECT_EQ(core.DWG2.pathcount, 0);
    // On an empty list the call changes nothing, and the count doesn't drop below zero.
    removelast();
    EXPECT_EQ(eng.partcount, 0);
}

// Gives the counters, flags and caption a value first, so that each check proves a reset and not a
// default.
TEST_F(PartsListOps, ClearAllEmptiesTheListAndItsCounters) {
    rectangle(100, 100);
    rectangle(200, 100);
    t().nnested[1] = 2;
    show();
    f.commonscale.value = 1;
    nestcosting.commonscaleflag = 1;
    f.lastrow = 1, f.lastcol = 2;
    gfx.PLOTAREA.Done.caption = "12 parts nested";
    gfx.PLOTAREA.Done.visible = true;
    clearall();
    EXPECT_EQ(eng.partcount, 0);
    EXPECT_EQ(t().nnested[1], 0);
    EXPECT_EQ(eng.n1, 0);
    EXPECT_EQ(nest.nplates, 0);
    EXPECT_EQ(f.lastrow, 0);
    EXPECT_EQ(f.GRID1.rows(), 1);
    EXPECT_EQ(f.commonscale.value, 0);
    EXPECT_EQ(nestcosting.commonscaleflag, 0);
    EXPECT_EQ(f.ifgridloaded, 1);
    EXPECT_TRUE(gfx.PLOTAREA.Done.caption.empty());
    EXPECT_FALSE(gfx.PLOTAREA.Done.visible);
}

TEST_F(PartsListOps, PickingAPartWaitsForANestablePart) {
    rectangle(100, 100, 2);  // two required, two nested
    rectangle(100, 100, 0);  // none required
    rectangle(100, 100, 3);
    t().nnested[1] = 2;
    show();
    // The action runs while getonepart is waiting. It clicks Add only as long as the remove button
    // is hidden, which is how the window looks during a pick.
    auto pick = [this](int row) {
        return Answer::inwait([this, row] {
            f.GRID1.row = row;
            f.remove.visible ? void() : f.addclick();
        });
    };
    // Already nested: the message, then the wait goes on until row 3 is picked.
    headlessui().queue({pick(1), Answer::ok(), pick(3)});
    getonepart();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(nest.partlistrow, 3);
    EXPECT_TRUE(headlessui().logged("Already nested.  Delete one first"));
    EXPECT_TRUE(f.remove.visible);
    headlessui().clearlog();
    // Only one pick is queued. Part 2 requires none and is refused, and with no further answer the
    // wait ends as cancelled.
    headlessui().queue({pick(2), Answer::ok()});
    getonepart();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_TRUE(headlessui().logged("No parts required"));
    EXPECT_TRUE(f.remove.visible);
    // Leaving the window cancels.
    headlessui().queue(Answer::withkey(27));
    getonepart();
    EXPECT_EQ(core.cancelflag, 1);
}

TEST_F(PartsListOps, FulldataVisibleFollowsTheWindow) {
    EXPECT_FALSE(fulldatavisible());
    f.visible = true;
    EXPECT_TRUE(fulldatavisible());
    exitcutlist();
    EXPECT_FALSE(fulldatavisible());
    EXPECT_EQ(f.response, 3);
}

}  // namespace
}  // namespace cnc
