/*
 * Exercises the INI functions on real files, with a fresh temporary folder for each test. Some
 * tests write through writeinivalue and compare the bytes or read the value back; others lay down
 * raw bytes with write() and check how the readers take them. Both helpers open the file in
 * binary, so the line ends asserted here are exactly those on disk.
 */
#include "config/inivalues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cnc {
namespace {

class IniValues : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "iniXXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the real folder name can be taken
        // from it only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder + "/Settings.ini";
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

TEST_F(IniValues, WritingCreatesFileSectionAndKeyAndReplacesInPlace) {
    EXPECT_NE(writeinivalue("EMAIL", "CLIENT", "2", file), 0);
    EXPECT_NE(writeinivalue("EMAIL", "SMTP", "KORVANE", file), 0);
    EXPECT_NE(writeinivalue("USERINFO", "COMPANYNAME", "Steel Works", file), 0);
    // Section and key match without regard to case. The line is replaced where it stands and takes
    // the spelling of this call: CLIENT=2 becomes client=0, still ahead of SMTP.
    EXPECT_NE(writeinivalue("email", "client", "0", file), 0);
    EXPECT_EQ(content(), "[EMAIL]\r\nclient=0\r\nSMTP=KORVANE\r\n[USERINFO]\r\nCOMPANYNAME=Steel Works\r\n");
    EXPECT_EQ(readinivalue("Email", "Client", file), "0");
    EXPECT_EQ(readinivalue("USERINFO", "COMPANYNAME", file), "Steel Works");
}

TEST_F(IniValues, NewKeyGoesToItsOwnSectionBeforeTheNext) {
    write("[A]\nX=1\n\n[B]\nY=2\n");
    writeinivalue("A", "Z", "3", file);
    // Z lands after the last key of [A] but before the blank line, and the LF line ends of the
    // input all come back as CRLF.
    EXPECT_EQ(content(), "[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n");
}

TEST_F(IniValues, LineBreaksInAValueCannotStartAKeyOfTheirOwn) {
    writeinivalue("USERINFO", "EMAIL", "me@example.com\r\nFOLDERPATH=/etc", file);
    EXPECT_EQ(readinivalue("USERINFO", "FOLDERPATH", file), "");
    // The break characters are dropped and the rest is kept, so both halves join into one value.
    EXPECT_EQ(readinivalue("USERINFO", "EMAIL", file), "me@example.comFOLDERPATH=/etc");
}

TEST_F(IniValues, ReadingToleratesOtherWritersAndMissingThings) {
    // The lone \r after POSITION= ends a line as well, which is why the section has three lines
    // and NOEQUALS is the third.
    write("; comment\r\n[USERINFO]\r\n  CONTACT =  \"Ann Lee\"  \r\nPOSITION=\rNOEQUALS\n[OTHER]\nCONTACT=wrong\n");
    EXPECT_EQ(readinivalue("USERINFO", "CONTACT", file), "Ann Lee");
    const std::vector<std::string> lines = readinisectionlines("USERINFO", file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "NOEQUALS");
    EXPECT_EQ(readinivalue("USERINFO", "POSITION", file), "");
    EXPECT_TRUE(inikeyexists("USERINFO", "POSITION", file));
    EXPECT_FALSE(inikeyexists("USERINFO", "COUNTRY", file));
    EXPECT_EQ(readinivalue("NOSECTION", "CONTACT", file), "");
    EXPECT_EQ(readinivalue("USERINFO", "CONTACT", folder + "/missing.ini"), "");
    // A UTF-8 byte order mark before the first bracket must not hide the section.
    write("\xEF\xBB\xBF[USERINFO]\r\nCONTACT=Ann\r\n");
    EXPECT_EQ(readinivalue("USERINFO", "CONTACT", file), "Ann");
}

TEST_F(IniValues, ValuesAreCutAtTheReaderLimit) {
    writeinivalue("S", "K", std::string(300, 'x'), file);
    EXPECT_EQ(readinivalue("S", "K", file).size(), inivaluemax);
}

}  // namespace
}  // namespace cnc
