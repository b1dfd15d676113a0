// The nest position dialog as the desktop shows it: a value typed into a position box moves the
// part when Enter is pressed in it or the box is left, the dialog staying up; a rotation typed
// into the rotation box turns it on Enter, one picked from its list at once; Cancel puts it back.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include <cmath>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "desktopfixture.h"
#include "graphics/graphicsstate.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/plates/nestlists.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "platform/ui.h"

namespace cnc::desktoptest {
namespace {

// One 100 x 100 square in the part store, placed with its centre at (200, 150).
void posdatasquare() {
    core.nestmode = 1;
    core.entitycapacity = 2000;
    core.pathcapacity = 200;
    initcapacities();
    redimtables();
    core.DWG2.entities.create(2000);
    core.DWG2.paths.create(200);
    eng.partcount = 0;
    nest.parttable.size(nest.partlimit);
    sizenestarrays();
    nest.curnest.platelength = 1000, nest.curnest.platewidth = 400;
    nest.curnest.platename.clear();
    loadplate();
    drawingrecord& d = core.DWG2;
    d.NLS = 0;
    const vector2 c[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int i = 0; i < 4; ++i) {
        entityrecord& e = d.entities[++d.NLS];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = c[i].x, e.y1 = c[i].y, e.x2 = c[(i + 1) % 4].x, e.y2 = c[(i + 1) % 4].y;
        e.outline = 1;
        e.process = 1;
        e.prev = static_cast<int16_t>(i == 0 ? 0 : d.NLS - 1);
        e.next = static_cast<int16_t>(i == 3 ? 0 : d.NLS + 1);
    }
    eng.partcount = 1;
    parttablerecord& t = nest.parttable;
    t.partfile[1] = "SQUARE.CAM";
    t.dwgfirst[1] = 1, t.dwglast[1] = 4;
    t.refx[1] = 50, t.refy[1] = 50;
    t.extlength[1] = 100, t.extwidth[1] = 100;
    t.pxmin[1] = 0, t.pymin[1] = 0, t.pxmax[1] = 100, t.pymax[1] = 100;
    eng.curpart = eng.n1 = 1;
    eng.xcd = 200, eng.ycd = 150, eng.anglenest = 0, eng.trialflip = 0;
    setpartangle();
    placepart(1);
    nest.curnest.curpart = 1;
    settings.inchinput = 0;
    gfx.ncunit = 1;
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
}

TEST(DesktopNestPosition, TypedValuesMoveThePartAtOnceAndCancelPutsItBack) {
    posdatasquare();
    nestplacementarrays& a = core.nestarrays;
    ASSERT_EQ(a.nplaced, 1);
    ASSERT_FLOAT_EQ(a.placex[1], 200);
    toolkitwarnings().clear();
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        auto* x = qobject_cast<QLineEdit*>(widget(dialog, "xposval(0)"));
        auto* y = qobject_cast<QLineEdit*>(widget(dialog, "xposval(1)"));
        auto* turn = qobject_cast<QComboBox*>(widget(dialog, "rotanglepos"));
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(x->text().toStdString(), "200.");
        // Enter in the box: the part moves and the dialog stays.
        x->setFocus(Qt::MouseFocusReason);
        x->selectAll();
        QTest::keyClicks(x, "250");
        QTest::keyClick(x, Qt::Key_Return);
        settle();
        EXPECT_FLOAT_EQ(a.placex[1], 250);
        EXPECT_TRUE(dialog.isVisible());
        // Leaving the box for the next one moves it too.
        y->setFocus(Qt::MouseFocusReason);
        settle();
        y->selectAll();
        QTest::keyClicks(y, "175");
        x->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_FLOAT_EQ(a.placey[1], 175);
        EXPECT_FLOAT_EQ(a.placex[1], 250);
        // The rotation box takes a typed angle: Enter turns the part about its place.
        ASSERT_TRUE(turn->isEditable());
        ASSERT_NE(turn->lineEdit(), nullptr);
        EXPECT_EQ(turn->currentText().toStdString(), "0");
        turn->lineEdit()->setFocus(Qt::MouseFocusReason);
        settle();
        turn->lineEdit()->selectAll();
        QTest::keyClicks(turn->lineEdit(), "37.5");
        settle();
        EXPECT_NEAR(a.angle[1], 0, 1e-6) << "half an angle turns nothing";
        QTest::keyClick(turn->lineEdit(), Qt::Key_Return);
        settle();
        EXPECT_NEAR(a.angle[1], 37.5 * 3.14159265 / 180, 1e-5);
        EXPECT_FLOAT_EQ(a.placex[1], 250);
        EXPECT_FLOAT_EQ(a.placey[1], 175);
        EXPECT_TRUE(dialog.isVisible());
        // Its list still offers the angle at opening and the quarter turns: 90 picked turns it.
        ASSERT_EQ(turn->count(), 5);
        EXPECT_EQ(turn->itemText(2).toStdString(), "90");
        // Picked by the keys, as the list's lines go by: each line picked turns the part.
        for (int i = 0; i < 5 && turn->currentText() != "90"; ++i) {
            QTest::keyClick(turn->lineEdit(), Qt::Key_Down);
            settle();
        }
        ASSERT_EQ(turn->currentIndex(), 2);
        EXPECT_NEAR(a.angle[1], 3.14159265f / 2, 1e-5);
        EXPECT_FLOAT_EQ(a.placex[1], 250);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(widget(dialog, "Cancelpos"), Qt::LeftButton);
    });
    ui().showmodal(posdatadialog());
    EXPECT_TRUE(seen);
    EXPECT_FALSE(posdatadialog().visible);
    EXPECT_FLOAT_EQ(a.placex[1], 200);
    EXPECT_FLOAT_EQ(a.placey[1], 150);
    EXPECT_NEAR(a.angle[1], 0, 1e-6);
    EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
    core.nestmode = 0;
}

}  // namespace
}  // namespace cnc::desktoptest
