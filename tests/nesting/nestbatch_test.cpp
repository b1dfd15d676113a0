// The nesting batch run as its own process on the demo cut list in a scratch copy of the demo
// program folder: every plate gets its program under its output name, the backups and NEST.DAT
// are written, and the exit status says how it went.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "programrun.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class NestBatch : public ProgramFolder {
protected:
    std::string scratchname() const override { return "nestbatch_scratch_"; }
    // The files the batch named, one per "plate n: file" line, in plate order.
    static std::vector<std::string> platefiles(const std::string& output) {
        std::vector<std::string> files;
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            const std::string head = "plate " + inttext(static_cast<long long>(files.size() + 1)) + ": ";
            if (line.rfind(head, 0) == 0) files.push_back(line.substr(head.size()));
        }
        return files;
    }
};

TEST_F(NestBatch, TheDemoCutListGivesAProgramPerPlate) {
    const Outcome o = run({"--console", "NEST", "NESTDEMO.LST"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    const std::vector<std::string> files = platefiles(o.output);
    ASSERT_GE(files.size(), 2u) << o.output;
    for (std::size_t p = 0; p < files.size(); ++p) {
        SCOPED_TRACE(files[p]);
        ASSERT_TRUE(fs::exists(files[p]));
        const std::string text = readall(files[p]);
        EXPECT_NE(text.find("\r\n"), std::string::npos);
        // Plate 2 on takes the first plate's name with its number before the extension.
        if (p > 0) {
            const fs::path first(files[0]);
            const std::string want = first.stem().string() + " " + inttext(static_cast<long long>(p + 1)) + first.extension().string();
            EXPECT_EQ(fs::path(files[p]).filename().string(), want);
        }
    }
    EXPECT_TRUE(fs::exists(folder / "BACKUP.LST"));
    EXPECT_TRUE(fs::exists(folder / "BACKUP.NST"));
    EXPECT_TRUE(fs::exists(folder / "NEST.DAT"));
    // Unattended, the questions the batch does not answer itself are answered No and printed.
    EXPECT_NE(o.output.find("Plot all nests? No"), std::string::npos) << o.output;
}

TEST_F(NestBatch, AListWithNoPartsWritesNothing) {
    std::ofstream(folder / "EMPTY.LST", std::ios::binary) << "0,600,300,10,0,600,300,1,0,\"\",0,0,0,0,0,3,0,0,0,0,0,10,0,0,0,0,0,0,10,0,0,0,0,0,0,0\r\n";
    const Outcome o = run({"--console", "NEST", "EMPTY.LST"});
    EXPECT_EQ(o.status, 1) << o.errors;
    EXPECT_TRUE(platefiles(o.output).empty());
    // No output was begun: nothing backed up. NEST.DAT only keeps the start-up's plate.
    EXPECT_FALSE(fs::exists(folder / "BACKUP.LST"));
    EXPECT_FALSE(fs::exists(folder / "BACKUP.NST"));
}

TEST_F(NestBatch, APartTooBigForThePlateIsNamed) {
    std::ofstream(folder / "BIG.LST", std::ios::binary)
        << "2,120,300,10,0,120,300,1,0,\"\",0,0,0,0,0,3,0,0,0,0,0,10,0,0,0,0,0,0,10,0,0,0,0,0,0,0\r\n"
           "\"LBRACKET.CAM\",1,5,0,0,0,0,0,0,0,0,0,0\r\n\"PLATEHOLES.CAM\",1,5,0,0,0,0,0,0,0,0,0,0\r\n";
    const Outcome o = run({"--console", "NEST", "BIG.LST"});
    EXPECT_EQ(o.status, 2) << o.output << o.errors;
    EXPECT_NE(o.errors.find("PLATEHOLES.CAM"), std::string::npos) << o.errors;
    EXPECT_EQ(platefiles(o.output).size(), 1u) << o.output;
}

}  // namespace
}  // namespace cnc
