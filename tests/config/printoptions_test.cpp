/*
 * Drives the print options form without a window and checks what reaches PrintOptions.ini and the
 * flags of the print preview. Each test has its own temporary folder as the program folder, so the
 * form finds only the file that the test wrote, or none. An action queued in the headless
 * interface acts as the operator while showprintoptions runs.
 */
#include "ui/printoptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/inivalues.h"
#include "core/registers.h"
#include "platform/headless/headless.h"
#include "ui/printpreview.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

class PrintOptions : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "poXXXXXX").string();
        // mkdtemp replaces the six X characters in the string's own buffer, so pattern holds the
        // real folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        core.homedir = folder + "/";
        file = folder + "/PrintOptions.ini";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void write(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
    std::string content() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string folder, file;
};

// The comparison is exact: "true" and "1" both leave their boxes unticked.
TEST_F(PrintOptions, OnlyTheExactTextTrueTicksABox) {
    write("[Options]\r\nClosePreview=true\r\nPartPicture=TRUE\r\nPlatePicture=1\r\n");
    frmPrintOptions form;
    form.load();
    EXPECT_EQ(form.chkClosePreview.value, 0);
    EXPECT_EQ(form.chkPartPic.value, 1);
    EXPECT_EQ(form.chkPlatePic.value, 0);
    EXPECT_EQ(form.cmdOK.caption, "OK");
    EXPECT_EQ(form.caption, "Printing Options ...");
}

TEST_F(PrintOptions, OkWithoutAFileCreatesAllThreeKeysAndRebuildsThePreview) {
    // The action gets the form as its base type; the cast holds only because showprintoptions is
    // the next call to show a form.
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& form = static_cast<frmPrintOptions&>(f);
        form.chkPlatePic.setvalue(1);
        form.cmdOK_Click();
    }));
    showprintoptions();
    // Boxes nobody touched are written out as FALSE, so the new file holds all three keys.
    EXPECT_EQ(readinivalue("Options", "ClosePreview", file), "FALSE");
    EXPECT_EQ(readinivalue("Options", "PartPicture", file), "FALSE");
    EXPECT_EQ(readinivalue("Options", "PlatePicture", file), "TRUE");
    EXPECT_FALSE(uis.frmPreview.blClosePreview);
    EXPECT_TRUE(uis.frmPreview.blPlatePic);
    EXPECT_EQ(uis.frmPreview.documentbuilds, 1);
}

TEST_F(PrintOptions, CancelLeavesFileAndPreviewAlone) {
    // The comment line and the foreign section are there so that any rewriting of the file would
    // show in the byte comparison.
    const std::string before = "; kept\r\n[Options]\r\nClosePreview=FALSE\r\n[Other]\r\nX=1\r\n";
    write(before);
    uis.frmPreview.blPartsPic = false;
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& form = static_cast<frmPrintOptions&>(f);
        form.chkPartPic.setvalue(1);
        form.chkClosePreview.setvalue(1);
        form.cmdCancel_Click();
    }));
    showprintoptions();
    EXPECT_EQ(content(), before);
    EXPECT_FALSE(uis.frmPreview.blPartsPic);
    EXPECT_EQ(uis.frmPreview.documentbuilds, 0);
    // Closing the window by its box is a cancel too.
    showprintoptions();
    EXPECT_EQ(content(), before);
}

}  // namespace
}  // namespace cnc
