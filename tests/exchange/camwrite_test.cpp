#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "camfixture.h"

using namespace cnc;
using namespace camtest;

namespace {

// The fixture drawing with many more entities after it: coordinates of both signs, fractions
// of every decade and a long text, so the text outgrows any first guess at its size.
void largedrawing() {
    makefixture(true);
    drawingrecord& d = DWG1;
    const int first = d.NLS + 1;
    const int count = 1500;
    for (int i = first; i < first + count; ++i) {
        const float f = static_cast<float>(i - first);
        entityrecord e = line(-f * 0.0625f, f * 3.0517578e-5f, f * 1234.5678f, -f / 3.0f);
        e.text = std::string(static_cast<std::size_t>(i % 40), 'T');
        e.feedrate = f * 0.001f;
        d.entities[i] = e;
    }
    d.NLS = first + count - 1;
}

}  // namespace

class CamWrite : public testing::TestWithParam<int> {
protected:
    tempfolder folder;
};

// Both forms: the text goes onto the end of what the string held, whole however far it grows,
// and a file written so reads back the same drawing.
TEST_P(CamWrite, LargeTextIsAppendedWholeAndReadsBack) {
    largedrawing();
    camtomemory = static_cast<int16_t>(GetParam());
    std::string alone;
    writecamtext(alone, 45000);
    ASSERT_GT(alone.size(), 100000u);
    EXPECT_EQ(alone.substr(alone.size() - 5), "EOF\r\n");

    std::string after = "KEPT\r\n";
    writecamtext(after, 45000);
    EXPECT_EQ(after, "KEPT\r\n" + alone);

    // A string that already has room writes the same text.
    std::string roomy;
    roomy.reserve(alone.size() * 2);
    writecamtext(roomy, 45000);
    EXPECT_EQ(roomy, alone);

    if (camtomemory) {
        // Numbers in the sign-blank form: a minus sign takes the blank's place.
        EXPECT_NE(alone.find("\r\n 1,-.0625, 3.051758E-05, 1234.568,-.3333333,"), std::string::npos);
        return;
    }
    EXPECT_NE(alone.find("\r\n1,-.0625,3.051758E-05,1234.568,-.3333333,"), std::string::npos);
    snapshot s = snapshot::take();
    const std::string name = folder.path("LARGE.CAM");
    save(name);
    ASSERT_EQ(statusflag, 0);
    load(name);
    ASSERT_EQ(statusflag, 0);
    ASSERT_EQ(DWG1.NLS, s.d.NLS);
    for (int i = 1; i <= s.d.NLS; ++i) {
        const entityrecord& a = s.d.entities[i];
        const entityrecord& b = DWG1.entities[i];
        // Seven digits are kept, so each value reads back within its last digit.
        for (auto [x, y] : {std::pair{a.x1, b.x1}, {a.y1, b.y1}, {a.x2, b.x2}, {a.y2, b.y2}, {a.feedrate, b.feedrate}})
            ASSERT_NEAR(y, x, std::fabs(x) * 1e-6f) << "entity " << i;
        ASSERT_EQ(b.text, a.text) << "entity " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CamWrite, testing::Values(0, 1), [](const auto& info) { return info.param ? "Memory" : "File"; });
