// The nesting batch run as its own process on the demo cut list in a scratch copy of the demo
// program folder: every plate gets its program under its output name, the backups and NEST.DAT
// are written, and the exit status says how it went.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "../programrun.h"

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
    // The remembered order is applied and no key waited for: nothing asks the console.
    EXPECT_EQ(o.output.find("needs an operator"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("Resequence plate  2"), std::string::npos) << o.output;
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

// The batch's own bookkeeping, which every run writes again.
bool bookkeeping(const std::string& name) {
    for (const char* f : {"BACKUP.LST", "BACKUP.NST", "BACKUP.PTH", "NEST.DAT", "PNUM", "LUMETRA.TMP", "output.txt", "errors.txt"})
        if (name == f) return true;
    return false;
}

std::string header(int parts, const std::string& plate, int outputtype, const std::string& remnant = "") {
    return inttext(static_cast<long long>(parts)) + "," + plate + ",10,0," + plate + ",1," + (remnant.empty() ? "0" : "1") + ",\"" + remnant +
           "\",0,0,0,0,0,3," + inttext(static_cast<long long>(outputtype)) + ",0,0,0,0,10,0,0,0,0,0,0,10,0,0,0,0,0,0,0\r\n";
}

std::string part(const std::string& file, const std::string& quantity) { return "\"" + file + "\"," + quantity + ",5,0,0,0,0,0,0,0,0,0\r\n"; }

// A remnant of 300 x 200 as a CAM file: four lines, no paths.
std::string remnant() {
    std::string text = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"REM\",\"\",\"MILD STEEL\",10,0,0,\"DEMO\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\n"
                       "TOOLS\r\n 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\nSCALE & CENTRE\r\n.55,150,100\r\nENTITIES\r\n";
    for (const char* line : {"0,0,300,0", "300,0,300,200", "300,200,0,200", "0,200,0,0"})
        text += std::string("1,") + line + ",0,0,\"\",0,0,0,0,0,\"\",0,0,0,0,100,0,0,0,0,0,0,0,0,0,0\r\n";
    return text + "BLOCKS\r\nEOF\r\n";
}

// A part whose outline is a polygon of n lines about the centre 150,150.
std::string outline(int n) {
    std::string text = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"HUGE\",\"\",\"MILD STEEL\",10,0,0,\"DEMO\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\n"
                       "TOOLS\r\n 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\nSCALE & CENTRE\r\n.55,150,100\r\nENTITIES\r\n";
    auto at = [n](int k) {
        const double a = 2 * 3.14159265358979 * (k % n) / n;
        return fixedtext(150 + 100 * std::cos(a), 4) + "," + fixedtext(150 + 100 * std::sin(a), 4);
    };
    for (int k = 0; k < n; ++k) text += "1," + at(k) + "," + at(k + 1) + ",0,0,\"\",0,0,0,0,0,\"\",0,0,0,0,100,0,0,0,0,0,0,0,0,0,0\r\n";
    return text + "BLOCKS\r\nEOF\r\n";
}

// Each job in the folder as it stands, NEST.DAT numbering from 100: the programs or drawings it
// leaves, the lines of its error stream and its status; nothing else of the folder is lost or
// changed.
TEST_F(NestBatch, EachJobLeavesItsFilesReportsWhatItLeftAndEndsWithItsStatus) {
    const std::string flange = readall(folder / "FLANGE.CAM");
    std::ofstream(folder / "CUT.CAM", std::ios::binary) << flange.substr(0, 1500);
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    std::ofstream(folder / "NOISE.CAM", std::ios::binary) << noise;
    std::ofstream(folder / "REM.CAM", std::ios::binary) << remnant();
    // The flange cut inside its entities, under its own name in a folder of its own.
    fs::create_directories(folder / "short");
    std::ofstream(folder / "short" / "FLANGE.CAM", std::ios::binary) << flange.substr(0, 700);
    const std::string shortflange = (folder / "short" / "FLANGE.CAM").string();
    // A closed outline of 32,764 lines, more than a drawing holds.
    std::ofstream(folder / "HUGE.CAM", std::ios::binary) << outline(32764);
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> files;  // the outputs left
        std::vector<std::string> says;   // on the error stream
        int status;
    };
    const std::string plate = "600,300";
    const Case cases[] = {
        {"parts missing, cut short or of another kind",
         header(4, plate, 0) + part("NOTHERE.CAM", "2") + part("CUT.CAM", "2") + part("NOISE.CAM", "2") + part("LBRACKET.CAM", "2"),
         {"N100.NC"},
         {"NOTHERE.CAM: File ", "CUT.CAM: ", "NOISE.CAM: ", "0 of 2 nested"},
         2},
        {"a part cut short beside a whole one", header(2, plate, 0) + part(shortflange, "2") + part("LBRACKET.CAM", "2"),
         {"N100.NC"},
         {shortflange + ": ", "Unexpected end of file", "0 of 2 nested"},
         2},
        {"a part over the entity table", header(2, plate, 0) + part("HUGE.CAM", "1") + part("LBRACKET.CAM", "2"),
         {"N100.NC"},
         {"HUGE.CAM: ", "Error Overflow", "0 of 1 nested"},
         2},
        {"quantities a part cannot have", header(3, plate, 0) + part("LBRACKET.CAM", "-5") + part("PLATEHOLES.CAM", "40000") + part("FLANGE.CAM", "1"),
         {"N100.NC"},
         {"LBRACKET.CAM: quantity -5", "PLATEHOLES.CAM: quantity 40000", "0 of 40000"},
         2},
        {"nothing but a negative quantity", header(1, plate, 0) + part("LBRACKET.CAM", "-5"), {}, {"quantity -5", "gave no parts"}, 1},
        {"remnant too small, no list plate", header(1, "0,0", 0, (folder / "REM.CAM").string()) + part("LBRACKET.CAM", "8"), {"N100.NC"}, {"LBRACKET.CAM: 6 of 8 nested"}, 2},
        {"remnant, then the list's plate", header(1, plate, 0, (folder / "REM.CAM").string()) + part("LBRACKET.CAM", "8"), {"N100.NC", "N100 2.NC"}, {}, 0},
        {"DXF plates", header(1, plate, 1) + part("FLANGE.CAM", "8"), {"N100.DXF", "N100 2.DXF"}, {}, 0},
        {"CAM plates", header(1, plate, 3) + part("FLANGE.CAM", "8"), {"N100.CAM", "N100 2.CAM"}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder / "JOB.LST", std::ios::binary) << c.list;
        std::ofstream(folder / "NEST.DAT", std::ios::binary) << "\"NEST NUMBER\",100\r\n";
        const auto before = files();
        const Outcome o = run({"--console", "NEST", "JOB.LST"});
        EXPECT_EQ(o.status, c.status) << o.output << o.errors;
        for (const std::string& line : c.says) EXPECT_NE(o.errors.find(line), std::string::npos) << line << "\n" << o.errors;
        if (c.says.empty()) {
            EXPECT_EQ(o.errors, "");
        }
        const std::vector<std::string> made = filesmade(before, files(), bookkeeping);
        std::vector<std::string> want = c.files;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(made, want);
        for (const std::string& name : made) fs::remove(folder / name);
    }
}

// The README's job twice in one folder: each run's programs stay under the names NEST.DAT gave
// them; a program already there under a name the batch takes is said to be written over.
TEST_F(NestBatch, TwoRunsInOneFolderKeepBothRunsPrograms) {
    const Outcome first = run({"--console", "NEST", "NESTDEMO.LST"});
    ASSERT_EQ(first.status, 0) << first.errors;
    const Outcome second = run({"--console", "NEST", "NESTDEMO.LST"});
    ASSERT_EQ(second.status, 0) << second.errors;
    const std::vector<std::string> a = platefiles(first.output), b = platefiles(second.output);
    ASSERT_EQ(a.size(), 2u) << first.output;
    ASSERT_EQ(b.size(), 2u) << second.output;
    for (const std::string& f : a) EXPECT_TRUE(std::find(b.begin(), b.end(), f) == b.end()) << f;
    EXPECT_EQ(fs::path(a[0]).filename(), "N1.NC");
    EXPECT_EQ(fs::path(b[0]).filename(), "N3.NC");
    for (const std::string& f : a) EXPECT_NE(readall(f), "") << f << " kept";
    EXPECT_NE(readall(folder / "NEST.DAT").find("\"NEST NUMBER\",5\r\n"), std::string::npos);

    // NEST.DAT lost: the next run takes N1 again and says it writes over the first run's.
    fs::remove(folder / "NEST.DAT");
    const Outcome third = run({"--console", "NEST", "NESTDEMO.LST"});
    EXPECT_EQ(third.status, 2) << third.errors;
    EXPECT_NE(third.errors.find("N1.NC was already there and is written over"), std::string::npos) << third.errors;
}

// A quote inside a quoted name leaves the line's name undecided: the line is refused by that
// name with its count, and every line after it is nested as ever.
TEST_F(NestBatch, ALineWithAQuoteInItsNameIsRefusedAndTheNextOnesRead) {
    std::ofstream(folder / "QUOTE.LST", std::ios::binary)
        << "3,3000,1500,10,0,3000,1500,1,0,\"\",0,0,0,0,0,3,0,0,0,0,0,10,0,0,0,0,0,0,10,0,0,0,0,0,0,0\r\n"
           "\"a\"b;c.CAM\",2,5,0,0,0,0,0,0,0,0,0,0\r\n\"LBRACKET.CAM\",1,5,0,0,0,0,0,0,0,0,0,0\r\n"
           "\"PLATEHOLES.CAM\",1,5,0,0,0,0,0,0,0,0,0,0\r\n";
    const Outcome o = run({"--console", "NEST", "QUOTE.LST"});
    EXPECT_EQ(o.status, 2) << o.output << o.errors;
    EXPECT_NE(o.errors.find("a\"b;c.CAM: a double quote inside its name: the line is not read; 0 of 2 nested"), std::string::npos) << o.errors;
    EXPECT_EQ(o.errors.find("LBRACKET.CAM"), std::string::npos) << o.errors;
    EXPECT_EQ(o.errors.find("PLATEHOLES.CAM"), std::string::npos) << o.errors;
    EXPECT_FALSE(platefiles(o.output).empty()) << o.output;
}

// An output name that is a symbolic link is written over as a plain file there is: the link
// itself is replaced and said so, and the file it pointed to is left as it was. A link that
// points nowhere is a name already taken all the same.
TEST_F(NestBatch, AnOutputNameThatIsALinkIsSaidToBeWrittenOver) {
    std::ofstream(folder / "KEPT.TXT", std::ios::binary) << "kept";
    fs::create_symlink("KEPT.TXT", folder / "N1.NC");
    fs::create_symlink("NOWHERE.TXT", folder / "N1 2.NC");
    const Outcome o = run({"--console", "NEST", "NESTDEMO.LST"});
    EXPECT_EQ(o.status, 2) << o.output << o.errors;
    EXPECT_NE(o.errors.find("N1.NC was already there and is written over"), std::string::npos) << o.errors;
    EXPECT_NE(o.errors.find("N1 2.NC was already there and is written over"), std::string::npos) << o.errors;
    EXPECT_EQ(readall(folder / "KEPT.TXT"), "kept");
    EXPECT_FALSE(fs::is_symlink(folder / "N1.NC"));
    EXPECT_NE(readall(folder / "N1.NC"), "kept");
}

}  // namespace
}  // namespace cnc
