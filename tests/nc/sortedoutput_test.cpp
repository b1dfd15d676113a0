// Sorted output through the whole generator: the processes are written in the order picked in
// the NC sequence dialog, the ones left out after them in drawing order.
#include "generatorrun.h"
#include "paths/cutseqform.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Three processes, each with its own on code.
const char* threeprocesses =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\nMARK,1,1,12,80,2,M09,M10,,,\r\nSCRIBE,1,1,12,80,2,M11,M12,,,\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";

class SortedOutput : public GeneratorRun {
protected:
    void SetUp() override {
        GeneratorRun::SetUp();
        machine(2, threeprocesses);
        // Paths of processes 3, 1, 3, 2, each a small square.
        const int16_t processes[] = {3, 1, 3, 2};
        for (int16_t p = 1; p <= 4; ++p) {
            const float x = static_cast<float>(p * 20);
            const int16_t first = line(x, 0, x + 10, 0);
            line(x + 10, 0, x + 10, 10);
            line(x + 10, 10, x, 10);
            line(x, 10, x, 0);
            chain(first, static_cast<int16_t>(first + 3), p, processes[p - 1], true);
        }
        nc.usesequence = 1;
        nc.batchoutput = 0;
    }
    // The on codes in the order the program writes them.
    std::vector<std::string> oncodes() {
        std::vector<std::string> out;
        for (const std::string& l : program())
            if (l == "M07" || l == "M09" || l == "M11") out.push_back(l);
        return out;
    }
    // Answers up to the sort question: file name and program number as offered, no start rapid.
    static void upto() {
        headlessui().queue(Answer::ok());
        headlessui().queue(Answer::ok());
        headlessui().queue(Answer::no());
    }
};

// The dialog lists 3, 1, 2; Enter with 2, 3 picked writes the paths of 2, then 3, then 1.
TEST_F(SortedOutput, GroupsFollowThePickedOrderThenTheRest) {
    std::vector<std::string> listed;
    upto();
    headlessui().queue(Answer::yes());  // sort output
    headlessui().queue(Answer::withaction([&](Form& form) {
        auto& f = static_cast<setcutseqform&>(form);
        listed = f.processes.items;
        f.resetclick();
        f.processes.setindex(2);  // process 2
        f.processesclick();
        f.processes.setindex(0);  // process 3
        f.processesclick();
        f.enterclick();
    }));
    generatenc();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(listed, (std::vector<std::string>{"SCRIBE", "PLASMA", "MARK"}));
    EXPECT_EQ(oncodes(), (std::vector<std::string>{"M09", "M11", "M11", "M07"}));
}

// An emptied sequence is no order: every path is written, in drawing order; so is No.
TEST_F(SortedOutput, EmptySequenceOrNoWritesEveryPathInDrawingOrder) {
    for (bool sort : {true, false}) {
        SCOPED_TRACE(sort);
        std::filesystem::remove(root + "PART.NC");
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) core.DWG1.entities[e].workmark = 0;
        upto();
        if (sort) {
            headlessui().queue(Answer::yes());
            headlessui().queue(Answer::withaction([](Form& form) {
                auto& f = static_cast<setcutseqform&>(form);
                f.resetclick();
                f.enterclick();
            }));
        } else {
            headlessui().queue(Answer::no());
        }
        generatenc();
        ASSERT_EQ(core.statusflag, 0);
        EXPECT_EQ(oncodes(), (std::vector<std::string>{"M11", "M07", "M11", "M09"}));
    }
}

}  // namespace
}  // namespace cnc
