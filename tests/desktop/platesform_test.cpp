// The plates list as the desktop shows it: three rectangular plates, the grid with its units,
// the used plate's grey cell and the preview box, as reviewed; the close box leaves the list
// as Done would, without a complaint from the toolkit.
#include <QtTest/QTest>

#include <string>

#include "config/configstate.h"
#include "config/settings.h"
#include "desktopfixture.h"
#include "nesting/dialogs/nestdialogs.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "platform/ui.h"

namespace cnc::desktoptest {
namespace {

void row(const std::string& name, float length, float width, float thickness) {
    platelistrecord& r = nest.platelist[static_cast<std::size_t>(++nest.nlistrows)];
    r = platelistrecord{};
    r.name = name;
    r.length = length;
    r.width = width;
    r.area = length * width;
    r.thickness = thickness;
}

TEST(DesktopPlatesList, ThreePlatesAsReviewedAndTheCloseBoxLeavesTheList) {
    core.nestmode = 1;
    settings.inchinput = 0;
    settings.unitfactor = 1;
    settings.platedbmode = 0;
    cfg.areadivisor = 1000000;
    nest.platelist.assign(20, platelistrecord{});
    nest.nlistrows = 0;
    row("P2000X1000.CAM", 2000, 1000, 12);
    row("P1500X800.CAM", 1500, 800, 10);
    row("P1250X600.CAM", 1250.5f, 600, 10);
    nest.platesource = 1;
    nest.nplates = 2;
    nest.curplate = 2;
    core.nestarrays.nplaced = 3;  // the working plate holds row 2's parts
    eng.partcount = 0;
    toolkitwarnings().clear();
    blanksdataform& form = blanksdatadialog();
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        for (const char* name : {"GRID1", "preview", "bexit", "Add", "remove", "rectangle", "remnant", "Quorellcam"})
            EXPECT_NE(widget(dialog, name), nullptr) << name;
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
        // The headings "Parts" and "Thickness" and the label of the plates in the database
        // whole, as every other text.
        expectwholetexts(dialog, "the plates list");
        expectpicture(dialog.grab().toImage(), "form_blanksdata.png");
        dialog.close();
    });
    ui().showmodal(form);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(form.visible);
    // The rows stand as they were: the close box changes no plate.
    EXPECT_EQ(nest.nlistrows, 3);
    EXPECT_EQ(nest.platelist[1].name, "P2000X1000.CAM");
    EXPECT_EQ(nest.platelist[2].rowparts, 3);
    EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
    core.nestmode = 0;
}

}  // namespace
}  // namespace cnc::desktoptest
