// Identify of the Verify menu in an inch set-up: lengths in inches with their feet-and-inches
// form beside them.
#include <string>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "cad/edit/listing.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "ui/listwindow.h"

namespace cnc::testing {
namespace {

// Identifies one line through the Verify menu, first in inches and then in millimetres, and checks
// which texts the list window shows. The listing is copied while the command waits for a key, and
// the search runs on that copy.
class VerifyInchTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        core.pointmode = 1;
        cad.listwidth = 100;
        cad.listprintmode = 0;
        cad.pickcount = 0;
        cad.verifynext = 0;
        listform().cls();
    }
    // The settings outlive the test, so inches left on here would change the lengths in later
    // tests.
    void TearDown() override {
        settings.inchinput = 0;
        settings.unitfactor = 1;
        ConstructTest::TearDown();
    }
    std::vector<std::string> shown;
    // Runs while the command waits. It appends, so a test with several listings has to empty shown
    // between them.
    Answer capture() {
        return Answer::inwait([this] { shown.insert(shown.end(), listform().lines.begin(), listform().lines.end()); });
    }
    bool listed(const std::string& fragment) const {
        for (const std::string& l : shown)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(VerifyInchTest, IdentifyGivesALineInInchesAndFeet) {
    // 609.6 mm divided by 25.4 is 24 inches, or 2 feet. The absent texts make sure that neither
    // unit system leaks into the other's listing.
    const struct {
        int16_t inch;
        float length;  // mm
        std::vector<std::string> fragments;
        std::vector<std::string> absent;
    } cases[] = {
        {1, 609.6f, {"Length ", "24", "\"", "or", " 2'"}, {" mm"}},
        {0, 609.6f, {"Length ", "609.6", " mm"}, {"\"", "'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inch);
        tablesize(10);
        settings.inchinput = c.inch;
        settings.unitfactor = c.inch != 0 ? 25.4f : 1.0f;
        line(0, 0, c.length, 0);
        view(-100, -300, 700, 300);
        shown.clear();
        // The capture must come before key 13, which ends the wait, and the cancel then leaves the
        // command.
        script({clickat(c.length / 2, 0), capture(), Answer::withkey(13), Answer::cancel()});
        // Item 1 of the menu is Identify.
        core.pendingitem = 1;
        verifymenu();
        for (const std::string& f : c.fragments) EXPECT_TRUE(listed(f)) << f;
        for (const std::string& f : c.absent) EXPECT_FALSE(listed(f)) << f;
    }
}

}  // namespace
}  // namespace cnc::testing
