// Generate Output's count check: more placements than the cut list requires asks before
// anything is written. No leaves the folder as it was; Yes goes on to the backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nesting/output/nestoutput.h"
#include "../nestviewfixture.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/files/filesstate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Runs nestoutput() on a plate with three placed copies and checks how far it gets. Each test sets
// the required number, queues its answer before the call because the question comes up during it,
// then reads the log, the error flag and the folder. The work and home folders are one fresh
// temporary folder, so written files show up there.
class OutputCount : public NestScreen {
protected:
    std::string root;
    int part = 0;
    void SetUp() override {
        NestScreen::SetUp();
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/cncoutputcountXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.workdir = core.homedir = root;
        part = square(50);
        plate();
        nest.curplate = nest.nplates = 1;
        nest.nestnames.nestjobname = "JOB12";
        // Only the name is set; no such file is created, which keeps the folder empty for empty()
        // to check.
        nest.cutlistname = root + "JOB12.LST";
        settings.collisioncheck = 0;
        settings.outputfiletype = 0;
        nc.batchoutput = 0;
        // The copies stand at x 100, 250 and 400.
        for (int i = 0; i < 3; ++i) place(part, 100 + 150.0f * static_cast<float>(i), 300);
        headlessui().clearlog();
    }
    void TearDown() override {
        fs::remove_all(root);
        NestScreen::TearDown();
    }
    bool asked(const std::string& text) const { return headlessui().logged(text); }
    bool empty() const { return fs::is_empty(root); }
};

TEST_F(OutputCount, NoToTheCountQuestionWritesNothing) {
    // Three placed against two required.
    nest.parttable.nreq[static_cast<std::size_t>(part)] = 2;
    headlessui().queue(Answer::no());
    nestoutput();
    EXPECT_TRUE(asked("ERROR. Total Nested"));
    EXPECT_TRUE(asked("parts already cut. Output parts anyway"));
    EXPECT_EQ(filesroom.outputerror, 1);
    EXPECT_TRUE(empty()) << "nothing may be written, not even the backup";
    EXPECT_FALSE(asked("Backup nest"));
    EXPECT_EQ(nest.curnest.outputdone, 0);
}

TEST_F(OutputCount, YesOrEnoughRequiredGoesOnToTheBackup) {
    // Only an excess asks: three placed against three required passes without a question.
    struct Case {
        const char* what;
        int16_t required;
        bool question;
    } cases[] = {{"three against two, Yes", 2, true}, {"three against three", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A BACKUP.LST from the round before would satisfy the last check by itself.
        for (const auto& f : fs::directory_iterator(root)) fs::remove_all(f.path());
        headlessui().clearlog();
        filesroom.outputerror = 0;
        nest.parttable.nreq[static_cast<std::size_t>(part)] = c.required;
        // Queued only where the question is expected, since an unused Yes would answer a later
        // one.
        if (c.question) headlessui().queue(Answer::yes());
        // Whatever the output asks after the backup is left unanswered.
        nestoutput();
        EXPECT_EQ(asked("parts already cut. Output parts anyway"), c.question);
        EXPECT_TRUE(asked("Backup nest"));
        EXPECT_TRUE(fs::exists(root + "BACKUP.LST"));
    }
}

}  // namespace
}  // namespace cnc
