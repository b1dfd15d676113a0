// The two arrangements in which a plate's main program comes before its subroutine
// definitions: Allen Bradley with one subroutine level, and ESSI with two.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../nestsubsfixture.h"
#include "core/drawing.h"
#include "nesting/output/nestoutput.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class SubroutineArrangement : public NestSubroutines {
protected:
    void SetUp() override {
        NestSubroutines::SetUp();
        nest.parttable.partfile[1] = "FLANGE.CAM";
        nest.parttable.partfile[2] = "BRACKET.CAM";
        // NC parts with their own entries kept: the question is asked.
        settings.inputfiletype = 0;
        settings.existingentries = 0;
        settings.addentrymode = 0;
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
    }
    void TearDown() override {
        settings.subroutinelevels = 0;
        settings.existingentries = 0;
        NestSubroutines::TearDown();
    }
    void placeall(const std::vector<int16_t>& parts) {
        std::vector<std::pair<int16_t, float>> unturned;
        for (int16_t part : parts) unturned.emplace_back(part, 0.0f);
        NestSubroutines::placeall(unturned);
    }
};

TEST_F(SubroutineArrangement, TheMainProgramComesFirstAndEachDefinitionOnce) {
    const struct {
        const char* what;
        int16_t type, levels;
        std::vector<int16_t> parts;
        int16_t subroutines;
        bool refused;  // more subroutines than the control holds
    } cases[] = {
        {"Allen Bradley, a pair and a single", 12, 1, {1, 2, 1}, 1, false},
        {"Allen Bradley, two pairs", 12, 1, {1, 2, 1, 2}, 2, true},
        {"ESSI, a pair and a single", 0, 2, {1, 2, 1}, 1, false},
        {"ESSI, two pairs", 0, 2, {1, 2, 1, 2}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machine(c.type, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n");
        settings.subroutinelevels = c.levels;
        placeall(c.parts);
        const std::string name = "PLATE" + std::to_string(&c - cases) + ".NC";
        headlessui().clearlog();
        headlessui().queue(Answer::yes());  // Use subroutines
        headlessui().queue(Answer::ok());   // the part data as they stand
        headlessui().queue(Answer::withtext(root + name));
        nestsubroutines();
        ASSERT_FALSE(read(name).empty());
        EXPECT_EQ(outputroom.subcount, c.subroutines);
        // The refusal is put to the operator as an X,Y entry, as the message kind says.
        EXPECT_EQ(headlessui().logged("QN12FORM"), c.refused);
        // Every call of the main program was placed from its subroutine's record.
        ASSERT_EQ(outputroom.subrecords.size(), static_cast<std::size_t>(c.subroutines) + 1);
        for (int16_t n = 1; n <= c.subroutines; ++n) {
            EXPECT_EQ(outputroom.subrecords[static_cast<std::size_t>(n)].placement, n);
            EXPECT_FLOAT_EQ(outputroom.subrecords[static_cast<std::size_t>(n)].start.x, 100.0f * n - 20);
        }
        // Each definition is written once, after the main program.
        int defined = 0;
        for (const std::string& line : headlessui().log()) defined += line.find("Output of subroutine #") != std::string::npos;
        EXPECT_EQ(defined, c.subroutines);
        if (c.type == 12 && !c.refused) {
            const std::vector<std::string> l = lines(name);
            const auto lastcall = std::find(l.begin(), l.end(), "G0X280Y30");
            const auto head = std::find(l.begin(), l.end(), "; LOOP 1");
            ASSERT_NE(lastcall, l.end());
            EXPECT_GT(head - lastcall, 0) << "the definition follows the main program";
        }
        EXPECT_EQ(core.cancelflag, 0);
        core.statusflag = 0;
    }
}

}  // namespace
}  // namespace cnc
