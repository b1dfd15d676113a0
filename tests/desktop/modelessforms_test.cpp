// Forms that stay up while the program goes on: their own window, live through the program's
// waits, closed when hidden or unloaded; the user's clicks, double clicks and keys in their
// grids, lists and picture boxes reaching the form's handlers; the material picker picking
// only on a double click; the parts list with three parts and a preview as reviewed.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/configstate.h"
#include "config/settings.h"
#include "config/setup.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "desktopfixture.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "nesting/costing/costing.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/view/nestview.h"
#include "nesting/costing/partslist.h"
#include "nesting/plates/platestore.h"
#include "platform/controlevents.h"
#include "platform/raster.h"
#include "platform/ui.h"
#include "ui/listwindow.h"
#include "ui/uistate.h"

namespace cnc::desktoptest {
namespace {

// A form with one control of each kind that takes events, each handler noting its call.
struct EventForm : Form {
    GridControl grid;
    ListControl list;
    TextControl text;
    ButtonControl button;
    // A plain Control has no place for a drawing surface, so this one adds the pointer. Its
    // address is registered with the box's events, and the window fills it in while it is up.
    struct drawn : Control {
        drawn() { kind = ControlKind::Picture; }
        Canvas* surface = nullptr;
    } picture;
    std::vector<std::string> calls;
    // Every handler here appends a line to calls, so a test compares one list and sees order,
    // count and arguments together. A missing, doubled or swapped event changes the list.
    EventForm() {
        formname = "eventform";
        // Forms are measured in units of which fifteen make a pixel: 6000 by 4000 comes up as a
        // window of 400 by 267.
        width = 6000, height = 4000;
        grid.name = "grid";
        grid.place(0, 0, 3600, 1800);
        grid.setsize(4, 3);
        // Row 0 of the form's grid is the heading, so the cells start at row 1. The table widget
        // counts without it: form cell (2,1) is table item (1,1).
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < 3; ++c) grid.at(r, c).text = std::to_string(r) + "," + std::to_string(c);
        list.name = "list";
        list.place(3700, 0, 2000, 1800);
        list.items = {"first", "second", "third"};
        text.name = "text";
        text.place(0, 2000, 2000, 300);
        button.name = "button";
        button.caption = "Go";
        button.place(2200, 2000, 1200, 360);
        picture.name = "picture";
        picture.place(0, 2500, 1500, 1200);
        auto note = [this](const std::string& s) { calls.push_back(s); };
        // The cell is read from the grid when the handler runs, not passed in. The note therefore
        // shows whether the clicked cell was already current by then.
        grid.onmousedown = [this, note](int b, int, double, double) { note("grid down " + cell() + " b" + std::to_string(b)); };
        grid.onclick = [this, note] { note("grid click " + cell()); };
        // Some handlers are members of the control itself, others sit in a record that
        // controlevents finds for it. Those records are not part of the form and have to be
        // dropped separately.
        controlevents(grid).ondoubleclick = [this, note] { note("grid double " + cell()); };
        controlevents(grid).onkeypress = [note](int k) { note("grid press " + std::to_string(k)); };
        controlevents(grid).onkeyup = [note](int k, int s) { note("grid up " + std::to_string(k) + " s" + std::to_string(s)); };
        list.onclick = [note] { note("list click"); };
        controlevents(list).ondoubleclick = [this, note] { note("list double " + std::to_string(list.listindex)); };
        controlevents(text).onkeypress = [this, note](int k) { note("text press " + std::to_string(k) + " " + text.text); };
        button.onclick = [note] { note("button"); };
        picture.onmousedown = [note](int b, int, double x, double y) {
            note("picture down b" + std::to_string(b) + " " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
        };
        controlevents(picture).ondoubleclick = [note] { note("picture double"); };
        controlevents(picture).surface = &picture.surface;
    }
    // The recorded handlers hold this form's address and the picture's surface pointer. They are
    // dropped here, while the controls still exist, so that nothing can call into a form that is
    // gone.
    ~EventForm() override {
        for (Control* c : controls()) dropcontrolevents(*c);
    }
    std::string cell() const { return std::to_string(grid.row) + "," + std::to_string(grid.col); }
    std::vector<Control*> controls() override { return {&grid, &list, &text, &button, &picture}; }
};

// A form shown for the length of a scope: its window goes before the form does, however the
// test ends.
struct Shown {
    // Declare it after the form: locals are destroyed in reverse order, so the hide then runs
    // while the form still exists. It also runs when an ASSERT returns early or when the test has
    // hidden the form already.
    Form& form;
    explicit Shown(Form& f) : form(f) { ui().showform(f); }
    ~Shown() { ui().hideform(form); }
};

template <class W>
W* child(QWidget* window, const char* name) {
    return window ? window->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

// A double click as the window system gives it: press, release, the double click, release.
void doubleclick(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(w, b, {}, at);
    QTest::mouseRelease(w, b, {}, at);
    // Built by hand and sent directly, so the widget has handled it before the last release
    // follows. Local and global positions both come from the same point.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), QPointF(w->mapToGlobal(at)), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &second);
    QTest::mouseRelease(w, b, {}, at);
}

// Takes table rows, one less than the form's: row 1 here is form row 2. The point is in viewport
// coordinates, so clicks must go to the table's viewport, not to the table.
QPoint cellcentre(QTableWidget* t, int row, int col) { return t->visualRect(t->model()->index(row, col)).center(); }

TEST(ModelessForms, StayUpBesideTheProgramAndCloseWhenHiddenOrUnloaded) {
    EventForm form;
    Shown up(form);
    QWidget* window = desktopformwindow(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(form.visible);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the program goes on while it is up";
    EXPECT_EQ(window->size(), QSize(400, 267));
    // Shown again, the form keeps its one window.
    ui().showform(form);
    EXPECT_EQ(desktopformwindow(form), window);

    // A click waits for the program's next wait, where the handler runs.
    QTest::mouseClick(child<QPushButton>(window, "button"), Qt::LeftButton);
    EXPECT_TRUE(form.calls.empty());
    ui().waitinput();
    EXPECT_EQ(form.calls, std::vector<std::string>{"button"});

    // What the program changes in the form shows in its window at the next wait.
    form.grid.at(2, 1).text = "changed";
    ui().waitinput();
    EXPECT_EQ(child<QTableWidget>(window, "grid")->item(1, 1)->text().toStdString(), "changed");

    // Unloaded by its own handler: the window goes with the form.
    form.button.onclick = [&form] { form.unload(); };
    // The new onclick replaces the one that notes the call. It runs inside the wait, so the window
    // has to survive being closed from within its own event handling.
    QTest::mouseClick(child<QPushButton>(window, "button"), Qt::LeftButton);
    ui().waitinput();
    EXPECT_EQ(desktopformwindow(form), nullptr);

    // Unloading took the window, not the form object, which is still this function's local.
    // Showing it again has to make a new window.
    ui().showform(form);
    ASSERT_NE(desktopformwindow(form), nullptr);
    ui().hideform(form);
    EXPECT_FALSE(form.visible);
    EXPECT_EQ(desktopformwindow(form), nullptr);
}

// The list window shown before its lines are printed (the path status) shows them at the
// next wait, and a new listing replaces them.
TEST(ModelessForms, TheListWindowShowsTheLinesPrintedAfterItOpened) {
    LISTFORM& list = listform();
    // The list form is shared, not a local of the test, so it is emptied before use and again at
    // the end to leave no lines for others.
    list.cls();
    // This opens the window while the list is still empty. The Shown that follows finds it up
    // already and serves to hide it at the end of the scope.
    showlistform();
    Shown up(list);
    QWidget* window = desktopformwindow(list);
    ASSERT_NE(window, nullptr);
    list.print("Current path: 1   Kerf: Left  Total paths : 8");
    list.print("Feedrate    : 500 mm/min");
    ui().waitinput();
    auto* printed = child<QLabel>(window, "printed");
    ASSERT_NE(printed, nullptr);
    // When the label carries its whole text in a property, that is compared instead of the visible
    // text. The check then does not depend on how much fits in the label.
    const QString shown = printed->property("textfitfull").isValid() ? printed->property("textfitfull").toString() : printed->text();
    EXPECT_EQ(shown.toStdString(), "Current path: 1   Kerf: Left  Total paths : 8\nFeedrate    : 500 mm/min");
    list.cls();
    list.print("No lines but this");
    ui().waitinput();
    EXPECT_EQ(printed->text().toStdString(), "No lines but this");
    list.cls();
}

TEST(ModelessForms, ClicksKeysAndDoubleClicksReachTheFormsHandlers) {
    // One row of the table: the words shown on failure, the user's acts on the open window, and
    // the exact calls expected, in order. An extra call fails the case as a missing one does.
    struct Case {
        const char* what;
        std::function<void(QWidget&)> act;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a cell clicked becomes current before its handlers",
         [](QWidget& w) {
             auto* t = child<QTableWidget>(&w, "grid");
             // Table row 1 is form row 2, hence 2,2 in both notes. Had the handlers run before the
             // cell became current, they would name the cell that was current before.
             QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellcentre(t, 1, 2));
         },
         {"grid down 2,2 b1", "grid click 2,2"}},
        {"the right button is told as such",
         [](QWidget& w) {
             auto* t = child<QTableWidget>(&w, "grid");
             // Press and release of the right button give the mouse-down with button 2 and no
             // click, so the list ends after one call.
             QTest::mousePress(t->viewport(), Qt::RightButton, {}, cellcentre(t, 0, 1));
             QTest::mouseRelease(t->viewport(), Qt::RightButton, {}, cellcentre(t, 0, 1));
         },
         {"grid down 1,1 b2"}},
        {"a cell double clicked",
         [](QWidget& w) {
             auto* t = child<QTableWidget>(&w, "grid");
             // The second press arrives as the double click alone: one down, one click and one
             // double are expected, not two of the first two.
             doubleclick(t->viewport(), cellcentre(t, 2, 0));
         },
         {"grid down 3,0 b1", "grid click 3,0", "grid double 3,0"}},
        {"a key typed in the grid",
         [](QWidget& w) {
             auto* t = child<QTableWidget>(&w, "grid");
             // For the digit 7 the character code and the key code are both 55. The case with
             // Control and a letter is where the two differ.
             QTest::keyClick(t, Qt::Key_7);
         },
         {"grid press 55", "grid up 55 s0"}},
        {"Escape in the grid is the grid's, not the window's",
         [](QWidget& w) { QTest::keyClick(child<QTableWidget>(&w, "grid"), Qt::Key_Escape); },
         {"grid press 27", "grid up 27 s0"}},
        {"Control and a letter",
         [](QWidget& w) { QTest::keyClick(child<QTableWidget>(&w, "grid"), Qt::Key_A, Qt::ControlModifier); },
         {"grid press 1", "grid up 65 s2"}},
        {"a list line clicked only selects",
         [](QWidget& w) {
             auto* l = child<QListWidget>(&w, "list");
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
         },
         {"list click"}},
        {"a list line double clicked",
         [](QWidget& w) {
             auto* l = child<QListWidget>(&w, "list");
             doubleclick(l->viewport(), l->visualItemRect(l->item(2)).center());
         },
         {"list click", "list double 2"}},
        {"Enter in a text box after typing",
         [](QWidget& w) {
             auto* e = child<QLineEdit>(&w, "text");
             // The handler sees each key before the box takes it: 49 comes with empty text, 50
             // with "1", and Enter, 13, with "12". A filter in such a handler can therefore still
             // refuse the key.
             QTest::keyClicks(e, "12");
             QTest::keyClick(e, Qt::Key_Return);
         },
         {"text press 49 ", "text press 50 1", "text press 13 12"}},
        {"the picture box in its own pixels",
         [](QWidget& w) {
             QWidget* p = child<QWidget>(&w, "picture");
             // Positions are whole pixels from the box's own corner, not form units: 30,40 comes
             // back as 30,40. The double click that follows uses the right button, so its press is
             // noted as b2.
             QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(30, 40));
             doubleclick(p, QPoint(5, 6), Qt::RightButton);
         },
         {"picture down b1 30,40", "picture down b2 5,6", "picture double"}},
    };
    // A new form for each case starts with empty calls and the grid, list and text in their first
    // state, so no case depends on the one before.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EventForm form;
        Shown up(form);
        QWidget* window = desktopformwindow(form);
        ASSERT_NE(window, nullptr);
        k.act(*window);
        ui().waitinput();
        EXPECT_EQ(form.calls, k.calls);
        EXPECT_TRUE(form.visible) << "no event closed the window";
    }
}

TEST(ModelessForms, APictureBoxDrawsIntoItsOwnSurfaceWhileShown) {
    EventForm form;
    EXPECT_EQ(form.picture.surface, nullptr);
    Shown up(form);
    Canvas* s = form.picture.surface;
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s, &drawingcanvas()) << "not the drawing window's";
    // The box is 1500 by 1200 form units, which at fifteen to a pixel makes a surface of 100 by
    // 80.
    EXPECT_EQ(s->width(), 100);
    EXPECT_EQ(s->height(), 80);
    s->setpen(0xFF0000);
    s->line(10, 10, 90, 10);
    s->refresh();
    const QImage shown = child<QWidget>(desktopformwindow(form), "picture")->grab().toImage();
    // The line runs from x 10 to 90 at y 10, so (50,10) lies on it and (50,50) is bare black
    // background. The mask removes the alpha byte, which would spoil the comparison.
    EXPECT_EQ(shown.pixel(50, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(50, 50) & 0xFFFFFF, 0u);
    ui().hideform(form);
    EXPECT_EQ(form.picture.surface, nullptr) << "no surface outlives its window";
}

TEST(ModalForms, TheMaterialPickerPicksOnlyOnADoubleClick) {
    cfg.materialcount = 3;
    cfg.materialtable[1].name = "MILD", cfg.materialtable[1].grade = "S275";
    cfg.materialtable[2].name = "STAINLESS", cfg.materialtable[2].grade = "304";
    cfg.materialtable[3].name = "ALUMINIUM", cfg.materialtable[3].grade = "5083";
    nestcosting.genlist = genlistform();
    uis.choicereg = 0;
    // Results leave the lambda through variables, because an ASSERT inside it returns from the
    // lambda alone. Starting at false, it also fails the test if the acts never get that far.
    bool stillup = false;
    // showgenlist does not return until the picker closes, so the user's acts have to be handed
    // over before it is called.
    whileshown([&](QWidget& dialog) {
        auto* l = child<QListWidget>(&dialog, "genlist2");
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->count(), 3);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
        stillup = dialog.isVisible() && nestcosting.genlist.visible;
        doubleclick(l->viewport(), l->visualItemRect(l->item(1)).center());
    });
    showgenlist();
    EXPECT_TRUE(stillup) << "a single click picked";
    EXPECT_EQ(uis.choicereg, 2);
    EXPECT_FALSE(nestcosting.genlist.visible);

    // Escape cancels; the picker's own key, not the dialog's.
    core.cancelflag = 0;
    whileshown([](QWidget& dialog) { QTest::keyClick(child<QListWidget>(&dialog, "genlist2"), Qt::Key_Escape); });
    showgenlist();
    EXPECT_EQ(core.cancelflag, 1);
    core.cancelflag = 0;
}

// A form shown modally with a grid that takes keys, as the costing grid does: the keys reach
// the grid's handler, and the editor it opens over the grid takes the typing from there.
struct KeyGridForm : Form {
    GridControl grid;
    TextControl editor;
    std::vector<int> pressed;
    KeyGridForm() {
        formname = "keygrid";
        width = 4000, height = 2500;
        grid.name = "grid";
        grid.place(0, 0, 3600, 1500);
        grid.setsize(3, 3);
        grid.row = 1, grid.col = 1;
        editor.name = "editor";
        editor.place(1200, 255, 1200, 255);
        editor.visible = false;
        // The key that opens the editor becomes its first character, with the caret behind it and
        // nothing selected. With the character selected, the next key would replace it and "4"
        // would be lost.
        controlevents(grid).onkeypress = [this](int k) {
            pressed.push_back(k);
            editor.visible = true;
            editor.text = std::string(1, static_cast<char>(k));
            editor.selstart = 1;
            editor.sellength = 0;
        };
        // Enter alone writes the text back to the current cell and hides the editor; other keys
        // return at once and are left to the box.
        controlevents(editor).onkeydown = [this](int k, int) {
            if (k != 13) return;
            grid.at(grid.row, grid.col).text = editor.text;
            editor.visible = false;
        };
    }
    ~KeyGridForm() override {
        dropcontrolevents(grid);
        dropcontrolevents(editor);
    }
    std::vector<Control*> controls() override { return {&grid, &editor}; }
};

TEST(ModalForms, GridKeysReachTheGridAndItsEditorTakesTheTyping) {
    KeyGridForm form;
    bool stillup = false;
    whileshown([&](QWidget& dialog) {
        auto* t = child<QTableWidget>(&dialog, "grid");
        t->setFocus();
        QTest::keyClick(t, Qt::Key_4);
        // In this modal dialog the handler has run by the time keyClick returns, so the focus can
        // be read without a wait. The modeless forms keep their events until waitinput.
        QWidget* typing = dialog.focusWidget();
        ASSERT_NE(typing, nullptr);
        EXPECT_EQ(typing->objectName().toStdString(), "editor");
        QTest::keyClicks(typing, "25");
        QTest::keyClick(typing, Qt::Key_Return);
        // Read before the close below: it tells whether Enter had already ended the dialog, which
        // closing would hide.
        stillup = dialog.isVisible();
        dialog.close();
    });
    ui().showmodal(form);
    // Just the opening key reached the grid; 2, 5 and Enter went to the editor. The cell then
    // holds "4" followed by "25".
    EXPECT_EQ(form.pressed, std::vector<int>{'4'});
    EXPECT_EQ(form.grid.at(1, 1).text, "425");
    EXPECT_TRUE(stillup) << "Enter in the editor is the editor's";
}

TEST(ModalForms, TheCostingGridHandsItsKeysToItsKeyPress) {
    costingform& form = nestcosting.cycle;
    // The returned list is not used. The call has to come before the handlers are looked up, as no
    // window is shown in this test.
    form.controls();
    form.gcosting.setsize(3, 7);
    form.gcosting.row = 1, form.gcosting.col = 2;
    const ControlEvents* grid = findcontrolevents(form.gcosting);
    ASSERT_TRUE(grid && grid->onkeypress);
    // The handler is called directly, without a dialog or focus, so this checks the form's own
    // part: the editor opens with the key as its text.
    grid->onkeypress('7');
    EXPECT_TRUE(form.Txtedit.visible);
    EXPECT_EQ(form.Txtedit.text, "7");
    const ControlEvents* editor = findcontrolevents(form.Txtedit);
    ASSERT_TRUE(editor && editor->onkeydown);
}

// The costing dialog's cell editor takes only what its key filter lets through, typed or
// pasted; a box that takes the focus by a click has its whole text selected.
TEST(ModalForms, TheCostingEditorTakesOnlyWhatItsFilterPassesAndBoxesSelectOnFocus) {
    costingform& form = nestcosting.cycle;
    form.loaded = true;  // no material list: the dialog as a costing left it
    form.gcosting.setsize(3, 7);
    form.gcosting.row = 1, form.gcosting.col = 2;
    form.thickness.text = "12.5";
    form.Text1[1].text = "80";
    // The values are taken while the dialog is up, since widgets cannot be asked once showmodal
    // has returned. The -1 of the selections differs from a real length of 0.
    std::string typed, pasted;
    int thicknessselected = -1, rateselected = -1;
    std::string thicknessshown;
    whileshown([&](QWidget& dialog) {
        auto* grid = child<QTableWidget>(&dialog, "gcosting");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_7);
        auto* editor = child<QLineEdit>(&dialog, "Txtedit");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(dialog.focusWidget(), editor);
        // Behind the 7 that opened the editor, the filter drops a, the minus, x and the space and
        // passes 5, /, 2 and the point: "75/2.".
        QTest::keyClicks(editor, "a5-x/ 2.");
        typed = editor->text().toStdString();
        // Pasted text is judged character by character.
        QApplication::clipboard()->setText("9k,1");
        // Of "9k,1" the 9 and the 1 pass, so "75/2." grows to "75/2.91". The result is read from
        // the form's control, which shows that a paste reaches it without a key event.
        editor->paste();
        pasted = form.Txtedit.text;
        auto* box = child<QLineEdit>(&dialog, "thickness");
        // Clicked near the left edge, where an ordinary click would set the caret and select
        // nothing. The wait that follows lets the event loop run before the selection is read.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        QTest::qWait(50);
        thicknessselected = form.thickness.sellength;
        thicknessshown = box->selectedText().toStdString();
        QTest::mouseClick(child<QLineEdit>(&dialog, "Text1(1)"), Qt::LeftButton);
        QTest::qWait(50);
        rateselected = form.Text1[1].sellength;
        dialog.close();
    });
    ui().showmodal(form);
    EXPECT_EQ(typed, "75/2.");
    EXPECT_EQ(pasted, "75/2.91");
    // No Enter was typed in the editor: leaving it for other boxes and closing the dialog is
    // enough to put its text in the cell.
    EXPECT_EQ(form.gcosting.at(1, 2).text, "75/2.91");
    EXPECT_EQ(thicknessselected, 4);
    EXPECT_EQ(thicknessshown, "12.5");
    // Text1(1) holds "80", so 2 is its whole length, as 4 is for "12.5".
    EXPECT_EQ(rateselected, 2);
}

// ---------------------------------------------------------------- the parts list

// A part of closed chains into the part store; its reference point is its box centre.
void addpart(const std::string& file, int16_t req, const std::vector<std::vector<vector2>>& chains) {
    drawingrecord& d = core.DWG2;
    const int p = ++eng.partcount;
    // Taken before the loop adds anything, so first and the final NLS bound this part's entities.
    // The flange's two chains of four points give 1 to 8, the gusset 9 to 11, the bracket 12 to
    // 17.
    const int first = d.NLS + 1;
    float box[4];
    emptybox(box);
    for (const auto& c : chains)
        for (std::size_t i = 0; i < c.size(); ++i) {
            entityrecord& e = d.entities[++d.NLS];
            e = entityrecord{};
            e.kind = 1;
            // The modulo leads the last point back to the first and closes the chain: four points
            // give four lines, the last from (0,200) to (0,0).
            e.x1 = c[i].x, e.y1 = c[i].y, e.x2 = c[(i + 1) % c.size()].x, e.y2 = c[(i + 1) % c.size()].y;
            e.outline = 1;
            widenbox(box, e);
        }
    parttablerecord& t = nest.parttable;
    const std::size_t r = static_cast<std::size_t>(p);
    t.partfile[r] = file;
    t.nreq[r] = req;
    t.dwgfirst[r] = static_cast<int16_t>(first);
    t.dwglast[r] = d.NLS;
    // The box holds left, bottom, right, top. The flange's is 0, 0, 300, 200, which puts its
    // reference point at 150, 100.
    t.refx[r] = (box[0] + box[2]) / 2, t.refy[r] = (box[1] + box[3]) / 2;
    t.cgx[r] = t.refx[r], t.cgy[r] = t.refy[r];
    t.extlength[r] = box[2] - box[0], t.extwidth[r] = box[3] - box[1];
    t.pxmin[r] = box[0], t.pymin[r] = box[1], t.pxmax[r] = box[2], t.pymax[r] = box[3];
}

class PartsListWindow : public ::testing::Test {
protected:
    fulldataform& f = viewroom.fulldata;
    void SetUp() override {
        core.nestmode = 1;
        // The capacities are set before the calls that prepare the tables, and the drawing's
        // arrays are then created with the same 2000 and 200. Keep the pairs equal when changing
        // one.
        core.entitycapacity = 2000;
        core.pathcapacity = 200;
        initcapacities();
        redimtables();
        core.DWG2.entities.create(2000);
        core.DWG2.paths.create(200);
        nest.parttable.size(nest.partlimit);
        sizenestarrays();
        settings.inchinput = 0;
        settings.unitfactor = 1;
        addpart("/jobs/FLANGE.DXF", 4, {{{0, 0}, {300, 0}, {300, 200}, {0, 200}}, {{100, 60}, {200, 60}, {200, 140}, {100, 140}}});
        addpart("/jobs/GUSSET.DXF", 12, {{{0, 0}, {250, 0}, {0, 250}}});
        addpart("/jobs/BRACKET.DXF", 2, {{{0, 0}, {200, 0}, {200, 60}, {60, 60}, {60, 200}, {0, 200}}});
        // The gusset asks for 12 and has 12 nested, so it is the part cut in full among the three;
        // the others have none set here.
        nest.parttable.nnested[2] = 12;
        // The window's size from a drawing window of its own, whatever the tests before left.
        gfx.PLOTAREA.top = 0;
        gfx.PLOTAREA.width = 15330;
        gfx.PLOTAREA.height = 11520;
        ui().settoolbarvisible(false);
        // The window as the Parts menu opens it.
        loadfulldata();
        // The part in hand, counted from 1. It is set before setalldata and previewpart so that
        // both start from the flange.
        eng.n1 = 1;
        setalldata();
        f.caption = "Cutlist DEMO";
        ui().showform(f);
        // Scale and preview follow showform because a picture box has a surface only while its
        // window is up. The two switches after them are turned on once the first preview is drawn.
        setiscale();
        previewpart();
        nestcosting.rowpreviewon = 1;
        nestcosting.gridevents = 1;
        // Up in front, as a window the user works in is.
        ASSERT_NE(window(), nullptr);
        // Coming to the front is what marks the current cell and opens its editor. The wait for
        // input after it lets the handlers run, so each test starts from that state.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window(), 2000));
        ui().waitinput();
    }
    void TearDown() override {
        // The form and the toolbar setting outlive the test. The form is hidden even when a test
        // has closed it, and the toolbar is put back.
        ui().hideform(f);
        ui().settoolbarvisible(true);
    }
    QWidget* window() { return desktopformwindow(f); }
    QTableWidget* grid() { return child<QTableWidget>(window(), "GRID1"); }
    // Pixels of the preview that are not its black background.
    long drawn() {
        QWidget* p = child<QWidget>(window(), "Preview");
        const QImage image = p->grab().toImage();
        long n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0;
        return n;
    }
};

TEST_F(PartsListWindow, ThreePartsAndThePreviewAsReviewed) {
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->windowTitle().toStdString(), "Cutlist DEMO");
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(grid()->rowCount(), 3);
    // The part was stored as "/jobs/GUSSET.DXF"; the list shows the name without its folder.
    EXPECT_EQ(grid()->item(1, 1)->text().toStdString(), "GUSSET.DXF");
    EXPECT_EQ(grid()->item(0, 2)->text().toStdString(), "4");
    // A part still to cut is white, one cut in full grey.
    EXPECT_EQ(grid()->item(0, 5)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(grid()->item(1, 5)->background().color(), QColor(192, 192, 192));
    // The window came to the front with the grid's current cell: yellow, its editor over it.
    EXPECT_EQ(grid()->item(0, 3)->background().color(), QColor(255, 255, 0));
    EXPECT_TRUE(child<QLineEdit>(window(), "txtgrid1")->isVisible());
    ASSERT_NE(f.Preview.surface, nullptr);
    EXPECT_GT(drawn(), 300) << "the first part is previewed";
    // The headings of the number columns stand over their right edges; the heading row is as
    // high as a row of parts.
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ((grid()->horizontalHeaderItem(col)->data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask).toInt(),
                  Qt::Alignment(col >= 2 ? Qt::AlignRight : Qt::AlignLeft).toInt())
            << col;
    EXPECT_EQ(grid()->horizontalHeader()->height(), grid()->rowHeight(0));
    // Add and Remove show their pictures.
    EXPECT_FALSE(child<QPushButton>(window(), "Add")->icon().isNull());
    EXPECT_FALSE(child<QPushButton>(window(), "remove")->icon().isNull());
    expectwholetexts(*window(), "the parts list");
    expectpicture(window()->grab().toImage(), "fulldata_three_parts.png");
}

TEST_F(PartsListWindow, ACellClickedMovesThePreviewAndOpensItsEditor) {
    // The count of lit pixels stands for the picture: the flange and the bracket light different
    // numbers, so a changed count shows that the preview moved on.
    const long first = drawn();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellcentre(grid(), 2, 2));
    ui().waitinput();
    EXPECT_EQ(f.GRID1.row, 3);
    EXPECT_EQ(f.GRID1.col, 2);
    EXPECT_EQ(eng.n1, 3);
    // The Req editor lies over the cell, with the cell's value, and has the typing.
    auto* editor = child<QLineEdit>(window(), "txtgrid1");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text().toStdString(), "2");
    EXPECT_NE(drawn(), first) << "the third part is previewed";

    // Typed over and committed with Enter.
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "40000");
    QTest::keyClick(editor, Qt::Key_Return);
    ui().waitinput();
    // 40000 is over the largest count taken, and the table gets 29999 instead. The window stays up
    // after Enter.
    EXPECT_EQ(nest.parttable.nreq[3], 29999);
    EXPECT_TRUE(f.visible);
}

TEST_F(PartsListWindow, AClickInThePreviewPicksTheEntityUnderThePointer) {
    // The flange's right side, entity 2 of the part, halfway up.
    const QPoint at(static_cast<int>(std::lround(f.Preview.pixelx(300))), static_cast<int>(std::lround(f.Preview.pixely(100))));
    QTest::mouseClick(child<QWidget>(window(), "Preview"), Qt::LeftButton, {}, at);
    ui().waitinput();
    EXPECT_EQ(nest.pickentity, 2);
}

TEST_F(PartsListWindow, ControlCPutsTheSelectedCellsOnTheClipboardAndEscapeLeaves) {
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellcentre(grid(), 1, 1));
    ui().waitinput();
    // The click has opened the cell's editor, which would take the keys; the focus goes back to
    // the grid so that Control+C and Escape reach its handlers.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    ui().waitinput();
    // One selected cell gives its bare text, with no tab or line end behind it.
    EXPECT_EQ(ui().clipboardtext(), "GUSSET.DXF");
    QTest::keyClick(grid(), Qt::Key_Escape);
    ui().waitinput();
    EXPECT_FALSE(f.visible);
    EXPECT_EQ(f.response, 3);
    EXPECT_EQ(desktopformwindow(f), nullptr);
}

}  // namespace
}  // namespace cnc::desktoptest
