// The weld preparation dialog as the desktop shows it: the verification sketch drawn once
// its picture has a surface, the pointer read out as it moves over the picture, and the fixed
// drawings of the Joint and Height tabs.
#include <QLabel>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <string>

#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "core/corestate.h"
#include "desktopfixture.h"
#include "platform/ui.h"

namespace cnc::desktoptest {
namespace {

// Pixels of the widget's picture in exactly this colour (0xRRGGBB).
long pixelsof(QWidget& w, int colour) {
    const QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == static_cast<QRgb>(colour) ? 1 : 0;
    return n;
}

void showtab(QWidget& dialog, int i) {
    QWidget* header = widget(dialog, "SSTab1(" + std::to_string(i) + ")");
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::LeftButton);
    QTest::qWait(50);
}

}  // namespace

TEST(DesktopWeldPreparation, TabsShowTheirDrawingsAndThePointerIsReadOut) {
    // The worked joint on a 20 mm plate: gap 2, both grooves of 30 degrees, the root face from
    // 5 to 15 mm deep, every face chosen.
    frmPBform& f = bevel.frmPB;
    core.DWG1.thickness = 20;
    f.Loading = 1;
    f.d = 90, f.G = 2, f.a1 = 30, f.a3 = 30, f.z2 = 15, f.z3 = 5, f.ImpOpt = 7, f.nZopt = 3, f.z = 0;
    initbevelform();
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
        QTest::qWait(50);  // the pictures' surfaces are announced once the dialog runs
        EXPECT_EQ(f.tab, 1) << "grooves open on Verification";
        QWidget* pic = widget(dialog, "picB");
        ASSERT_NE(pic, nullptr);
        EXPECT_GT(pixelsof(*pic, weldgreen), 1000) << "the first sketch reaches the picture";
        expectwholetexts(dialog, "the verification page");
        expectpicture(dialog.grab().toImage(), "form_frmPB_verification.png");

        // A move without a button shows where the pointer is, in the picture's millimetres.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 80), pic->mapToGlobal(QPointF(60, 80)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pic, &move);
        auto* x = qobject_cast<QLabel*>(widget(dialog, "lblX"));
        auto* z = qobject_cast<QLabel*>(widget(dialog, "lblZ"));
        ASSERT_NE(x, nullptr);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(x->text().toStdString(), f.lblX.caption);
        EXPECT_FALSE(f.lblX.caption.empty());
        EXPECT_EQ(z->text().toStdString(), f.lblZ.caption);

        showtab(dialog, 0);
        QWidget* joint = widget(dialog, "picJoint");
        ASSERT_NE(joint, nullptr);
        EXPECT_GT(pixelsof(*joint, 0xFFFFFF), joint->width() * joint->height() / 2L);
        EXPECT_GT(pixelsof(*joint, 0x000000), 200) << "the joint is drawn, not only named";
        expectwholetexts(dialog, "the joint page");
        expectpicture(dialog.grab().toImage(), "form_frmPB_joint.png");

        showtab(dialog, 2);
        QWidget* height = widget(dialog, "picHeight");
        ASSERT_NE(height, nullptr);
        EXPECT_GT(pixelsof(*height, 0xFFFFFF), height->width() * height->height() / 2L);
        EXPECT_GT(pixelsof(*height, 0x000000), 200) << "the plate and its guide lines are drawn";
        expectwholetexts(dialog, "the height page");
        expectpicture(dialog.grab().toImage(), "form_frmPB_height.png");
        dialog.close();
    });
    EXPECT_FALSE(ui().showmodal(f));
    EXPECT_TRUE(seen);
    EXPECT_EQ(f.Cancelled, 1);
    EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
}

}  // namespace cnc::desktoptest
