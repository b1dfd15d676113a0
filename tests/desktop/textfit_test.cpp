// Texts as the desktop draws them in controls the forms size for the classic narrow font: a text
// that does not fit is drawn narrower or smaller, one that fits at no readable size is reported;
// a label without a colour of its own reads on its ground; the About box shows every row whole;
// a folder list names its folder.
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/about.h"
#include "core/corestate.h"
#include "desktopfixture.h"
#include "platform/palette.h"
#include "platform/ui.h"
#include "ui/findfile.h"
#include "ui/uistate.h"

namespace cnc::desktoptest {
namespace {

// A form of labels, each its own width and text, in rows, and a check box below them.
class FitLabelsForm : public Form {
public:
    explicit FitLabelsForm(int rows) : labels(static_cast<std::size_t>(rows)) {
        formname = "fitlabels";
        width = 6000;
        height = 960 + 360 * rows;
        for (int i = 0; i < rows; ++i) {
            LabelControl& l = labels[static_cast<std::size_t>(i)];
            l.name = "label" + std::to_string(i);
            l.place(120, 120 + 360 * i, 2400, 285);
        }
        check.name = "check";
        check.place(120, 120 + 360 * rows, 2400, 285);
        check.visible = false;
    }
    std::vector<LabelControl> labels;
    CheckControl check;
    std::vector<Control*> controls() override {
        std::vector<Control*> out;
        for (LabelControl& l : labels) out.push_back(&l);
        out.push_back(&check);
        return out;
    }
};

bool fitreported(const std::vector<std::string>& cut, const std::string& name) {
    for (const std::string& s : cut)
        if (s.rfind(name + ":", 0) == 0) return true;
    return false;
}

TEST(DesktopTextFit, ATextIsNarrowedToFitOrReportedWhenNoReadableSizeFits) {
    struct Case {
        double width;  // twips
        const char* text;
        bool narrowed, reported;
    } cases[] = {
        {2400, "Maximum Plates", false, false},                   // fits as it is
        {2400, "Number of plates in Quorell", true, false},       // a little too wide: narrower
        {1200, "Thickness of the plate", true, false},            // smaller too
        {600, "A text far too long for any size of its font", false, false},  // shortened in sight
        {2400, "Two lines\nin one line's height", true, false},  // too high: smaller
    };
    const int n = static_cast<int>(std::size(cases));
    FitLabelsForm form(n);
    for (int i = 0; i < n; ++i) {
        form.labels[static_cast<std::size_t>(i)].width = cases[i].width;
        form.labels[static_cast<std::size_t>(i)].caption = cases[i].text;
    }
    form.labels[4].height = 360;
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        const std::vector<std::string> cut = clippedtexts(&dialog);
        for (int i = 0; i < n; ++i) {
            const std::string name = "label" + std::to_string(i);
            auto* l = qobject_cast<QLabel*>(widget(dialog, name));
            ASSERT_NE(l, nullptr) << name;
            const QFont base = dialog.font();
            const bool narrowed = (l->font().stretch() < 100 && l->font().stretch() > 0) || QFontInfo(l->font()).pixelSize() < QFontInfo(base).pixelSize();
            EXPECT_EQ(narrowed, cases[i].narrowed) << cases[i].text;
            EXPECT_EQ(fitreported(cut, name), cases[i].reported) << cases[i].text;
        }
        // The label no size fits shows its beginning and end, the whole text in its tip.
        auto* shortened = qobject_cast<QLabel*>(widget(dialog, "label3"));
        ASSERT_NE(shortened, nullptr);
        EXPECT_TRUE(shortened->text().startsWith("A ")) << shortened->text().toStdString();
        EXPECT_TRUE(shortened->text().endsWith("t")) << shortened->text().toStdString();
        EXPECT_TRUE(shortened->text().contains(QChar(0x2026))) << shortened->text().toStdString();
        EXPECT_EQ(shortened->toolTip().toStdString(), cases[3].text);
        EXPECT_TRUE(cut.empty()) << cut.front();
        dialog.close();
    });
    ui().showmodal(form);
    EXPECT_TRUE(seen);

    // A check box's caption no size fits is reported by its control's name.
    FitLabelsForm boxed(0);
    boxed.check.visible = true;
    boxed.check.width = 900;
    boxed.check.caption = "A check box caption far too long for any size";
    seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        const std::vector<std::string> cut = clippedtexts(&dialog);
        EXPECT_TRUE(fitreported(cut, "check")) << (cut.empty() ? std::string("nothing reported") : cut.front());
        dialog.close();
    });
    ui().showmodal(boxed);
    EXPECT_TRUE(seen);
}

// A changed caption is fitted again: a short text after a long one is drawn at the full size.
TEST(DesktopTextFit, AShorterCaptionGetsTheFullFontBack) {
    QLabel label;
    label.setGeometry(0, 0, 160, 19);
    label.show();
    const QFont full = label.font();
    label.setText("Number of plates in Quorell");
    fitwidgettext(&label);
    EXPECT_NE(label.font(), full) << "the long caption is drawn as it is";
    EXPECT_TRUE(clippedtexts(&label).empty());
    label.setText("Plates");
    fitwidgettext(&label);
    EXPECT_EQ(label.font(), full);
    // The room grown for the long text again: no narrowing needed.
    label.setText("Number of plates in Quorell");
    label.resize(400, 19);
    fitwidgettext(&label);
    EXPECT_EQ(label.font(), full);
}

// A label fitted in a window that is not shown yet, whose size is still the toolkit's first
// guess, keeps its whole text: only a shown window's edge takes room from it.
TEST(DesktopTextFit, AWindowNotYetShownTakesNoRoomFromItsLabels) {
    QWidget window;
    window.resize(60, 40);
    auto* label = new QLabel(&window);
    label->setGeometry(200, 10, 80, 19);
    label->setText("Width");
    fitwidgettext(label);
    EXPECT_EQ(label->text().toStdString(), "Width");
    window.resize(400, 40);
    window.show();
    fitwidgettext(label);
    EXPECT_EQ(label->text().toStdString(), "Width");
    EXPECT_TRUE(clippedtexts(&window).empty());
    // Shortened while its window's edge cut it, it is whole again once there is room.
    window.resize(230, 40);
    label->setText("A folder far too long for the little room it has");
    fitwidgettext(label);
    EXPECT_NE(label->text().toStdString(), "A folder far too long for the little room it has");
    window.resize(800, 40);
    label->resize(500, 19);
    fitwidgettext(label);
    EXPECT_EQ(label->text().toStdString(), "A folder far too long for the little room it has");
}

// A character no font on the machine has is drawn as a box: its text is reported as a cut one
// is, in a label, a button and a tab alike. The path settings' CJK caption has its font.
TEST(DesktopTextFit, ATextWhoseGlyphsNoFontHasIsReported) {
    const QString cjk = QString::fromUtf8("\xe5\x9c\x86\xe5\xbc\xa7\xe5\x8d\x8a\xe5\xbe\x84");
    const QString none = QString::fromUcs4(U"\U0010FFFD");
    QWidget window;
    window.resize(500, 120);
    auto* drawn = new QLabel(cjk, &window);
    drawn->setObjectName("drawn");
    drawn->setGeometry(10, 10, 200, 20);
    auto* boxed = new QLabel("Radius " + none, &window);
    boxed->setObjectName("boxed");
    boxed->setGeometry(10, 40, 200, 20);
    auto* button = new QPushButton(none + none, &window);
    button->setObjectName("button");
    button->setGeometry(220, 10, 200, 24);
    auto* tabs = new QTabBar(&window);
    tabs->setObjectName("tabs");
    tabs->addTab("Router");
    tabs->addTab("Bridges " + none);
    tabs->setGeometry(10, 70, 400, 30);
    window.show();
    EXPECT_TRUE(missingglyphs(drawn->font(), cjk).isEmpty()) << "no font draws the CJK captions: tools/deps.sh installs one";
    EXPECT_EQ(missingglyphs(boxed->font(), "Radius " + none + " " + none), none) << "each missing character is named once";
    const std::vector<std::string> cut = clippedtexts(&window);
    auto has = [&cut](const std::string& start) {
        return std::any_of(cut.begin(), cut.end(), [&start](const std::string& s) { return s.rfind(start, 0) == 0; });
    };
    EXPECT_FALSE(has("drawn")) << cut.front();
    EXPECT_TRUE(has("boxed (no glyphs for "));
    EXPECT_TRUE(has("button (no glyphs for "));
    EXPECT_TRUE(has("tabs tab 2 (no glyphs for "));
    EXPECT_FALSE(has("tabs tab 1"));
}

TEST(DesktopTextFit, ALabelWithoutAColourOfItsOwnReadsOnItsGround) {
    struct Case {
        int back, fore;
        bool transparent;
        QRgb expected;
    } cases[] = {
        {0, -1, true, qRgb(255, 255, 255)},    // on a black window it shows through
        {0, -1, false, qRgb(255, 255, 255)},
        {4, -1, false, qRgb(255, 255, 255)},   // dark red
        {15, -1, false, qRgb(0, 0, 0)},        // white
        {14, -1, false, qRgb(0, 0, 0)},        // yellow
        {0, 14, true, static_cast<QRgb>(0xFF000000u | static_cast<unsigned>(palettergb[14]))},  // its own colour stays
    };
    const int n = static_cast<int>(std::size(cases));
    FitLabelsForm form(n);
    for (int i = 0; i < n; ++i) {
        LabelControl& l = form.labels[static_cast<std::size_t>(i)];
        l.caption = "Scale 1:2.5";
        l.backcolour = cases[i].back;
        l.forecolour = cases[i].fore;
        l.transparent = cases[i].transparent;
    }
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        for (int i = 0; i < n; ++i) {
            auto* l = widget(dialog, "label" + std::to_string(i));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->palette().color(QPalette::WindowText).rgb(), cases[i].expected) << "back " << cases[i].back << " fore " << cases[i].fore;
        }
        dialog.close();
    });
    ui().showmodal(form);
    EXPECT_TRUE(seen);
}

// The About box of each program with a long program folder: every row inside the grid, every
// text whole (the box widens for the folder rather than cut it), closed by Escape as it has no
// button of its own.
TEST(DesktopTextFit, TheAboutBoxShowsEveryRowWhole) {
    const std::string keptdir = core.homedir;
    const int16_t keptcad = core.cadmode, keptnest = core.nestmode, keptplot = core.plotmode;
    struct Case {
        const char* program;
        int16_t cad, nest, plot;
    } cases[] = {{"CAD", 1, 0, 0}, {"nesting", 0, 1, 0}, {"plotting", 0, 0, 1}};
    core.homedir = "/work/shop/cutting/programs/korvane/installed/version-7/program-folder/";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.program);
        core.cadmode = k.cad;
        core.nestmode = k.nest;
        core.plotmode = k.plot;
        Aboutfrm form;
        bool seen = false;
        whileshown([&](QWidget& dialog) {
            seen = true;
            auto* grid = qobject_cast<QTableWidget*>(widget(dialog, "aboutgrid"));
            EXPECT_NE(grid, nullptr);
            if (grid) {
                // Compile number, path, description, company and comments at least.
                EXPECT_GE(grid->rowCount(), 5);
                const int last = grid->rowCount() - 1;
                EXPECT_LE(grid->rowViewportPosition(last) + grid->rowHeight(last), grid->viewport()->height()) << "the last row is cut";
                EXPECT_LE(grid->x() + grid->width(), dialog.width());
            }
            expectwholetexts(dialog, k.program);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        ui().showmodal(form);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(form.visible) << "Escape closes the About box";
    }
    core.homedir = keptdir;
    core.cadmode = keptcad;
    core.nestmode = keptnest;
    core.plotmode = keptplot;
}

// The chooser's folder list names the folder the chooser lists, below the folders in it.
TEST(DesktopTextFit, TheChoosersFolderListNamesItsFolder) {
    const std::string keptwork = core.workdir;
    core.workdir = CNC_DEMO_FOLDER;
    uis.filemask = "*.CAM";
    findfileform form;
    form.previewsallowed = false;
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        auto* folder = qobject_cast<QLabel*>(widget(dialog, "dirlist.folder"));
        ASSERT_NE(folder, nullptr) << "no folder line in the folder list";
        EXPECT_TRUE(folder->isVisible());
        // Its end is the demo folder's own name, however much of the path before it shows.
        EXPECT_TRUE(folder->text().endsWith(QStringLiteral("demo"))) << folder->text().toStdString();
        EXPECT_EQ(folder->toolTip().toStdString(), std::filesystem::path(CNC_DEMO_FOLDER).parent_path().string());
        expectwholetexts(dialog, "the chooser");
        dialog.close();
    });
    ui().showmodal(form);
    EXPECT_TRUE(seen);
    core.workdir = keptwork;
}

}  // namespace
}  // namespace cnc::desktoptest
