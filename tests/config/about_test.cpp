/*
 * Checks how the about box fills its title and its grid of label and value rows. Each test has
 * core.homedir on a scratch folder, runs load() or addgrid() on a form and reads the caption,
 * ngrows and aboutgrid back. The form takes its input from globals such as the mode flags and text
 * registers, so those are set before the call.
 */
#include "config/about.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/registers.h"
#include "nesting/shell/mainwindow.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the name is read only afterwards; the slash lets
        // file names be appended directly.
        std::string pattern = (std::filesystem::temp_directory_path() / "abXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern + "/";
        core.homedir = folder;
        nest.releasetext = "R7";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::vector<std::string> labels(const Aboutfrm& f) const {
        return std::vector<std::string>(f.aboutgrid.labels.begin(), f.aboutgrid.labels.begin() + f.ngrows);
    }
    std::string folder;
};

TEST_F(AboutBox, TitleByModeAndRowsWithoutTheProgramFile) {
    // The first case has all three flags on, so the table shows the precedence: plotmode, then
    // nestmode, then cadmode.
    const struct {
        int16_t plot, nest, cad;
        const char* title;
    } cases[] = {{1, 1, 1, "Korvane(R) KERF"},
                 {0, 1, 1, "Lumetra full shape nesting"},
                 {0, 0, 1, "Korvane Drawing and Pathing system "}};
    for (const auto& c : cases) {
        core.plotmode = c.plot;
        core.nestmode = c.nest;
        core.cadmode = c.cad;
        Aboutfrm form;
        form.load();
        EXPECT_EQ(form.caption, c.title);
        EXPECT_EQ(labels(form), (std::vector<std::string>{"Release", "Compile number", "Path ", "Description ",
                                                          "Company name ", "Comments "}));
        EXPECT_EQ(form.aboutgrid.values[0], "R7 ");
        EXPECT_EQ(form.aboutgrid.values[1], "7.0.14 ");
        EXPECT_EQ(form.aboutgrid.values[2], folder + " ");
        EXPECT_DOUBLE_EQ(form.aboutgrid.height, form.aboutgrid.rowheight * 6 + 100);
    }
}

TEST_F(AboutBox, DateRowFromTheProgramFile) {
    core.cadmode = 1;
    std::ofstream(folder + "korvane") << "x";
    Aboutfrm form;
    form.load();
    // The date row goes in at index 3, after the path, making six rows seven.
    ASSERT_EQ(form.ngrows, 7);
    EXPECT_EQ(form.aboutgrid.labels[3], "Date ");
    EXPECT_EQ(form.aboutgrid.values[3].back(), ' ');
    EXPECT_GT(form.aboutgrid.values[3].size(), 10u);
}

TEST_F(AboutBox, EmptyValueAddsNoRow) {
    Aboutfrm form;
    core.qntext = "Label";
    uis.strreg2.clear();
    form.addgrid();
    EXPECT_EQ(form.ngrows, 0);
    uis.strreg2 = "v";
    // Both calls use the same register texts: a call leaves them in place, so the second adds
    // another row.
    form.addgrid();
    form.addgrid();
    EXPECT_EQ(form.ngrows, 2);
    EXPECT_EQ(form.aboutgrid.rows, 2);
    EXPECT_EQ(form.aboutgrid.values[1], "v ");
}

}  // namespace
}  // namespace cnc
