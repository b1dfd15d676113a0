/*
 * Runs the INI readers, the loading of user details and mail settings, and the user folder helpers
 * against files the tests write themselves. The readers hand back their result directly, while
 * loaduserinfo leaves its result in the shared `service`, which the tests read afterwards. Files
 * therefore have to be written before the load that should see them.
 */
#include "config/inivalues.h"
#include "servicefixture.h"

namespace cnc {
namespace {

using servicetest::writefile;

class ServiceSettingsTest : public ServiceTest {};

TEST_F(ServiceSettingsTest, StringReaderGivesNewsletterItsZero) {
    writefile(service.userinfofile, "[USERINFO]\nNEWSLETTER=\nCOUNTRY=\n");
    EXPECT_EQ(readinistring("USERINFO", "NEWSLETTER", service.userinfofile), "0");
    // This key is not in the file at all, yet reads "0": the fallback goes by NEWSLETTER occurring
    // within the key's name, while other empty or absent keys give "".
    EXPECT_EQ(readinistring("USERINFO", "MYNEWSLETTERKEY", service.userinfofile), "0");
    EXPECT_EQ(readinistring("USERINFO", "COUNTRY", service.userinfofile), "");
    EXPECT_EQ(readinistring("USERINFO", "MISSING", service.userinfofile), "");
}

TEST_F(ServiceSettingsTest, IntegerReaderTakesTheDefaultOnlyWhenNothingIsThere) {
    const std::string file = emailclientfile();
    writefile(file, "[EMAIL]\nCLIENT=2\nBAD=abc\nEMPTY=\n");
    EXPECT_EQ(readiniint("EMAIL", "CLIENT", 1, file), 2);
    // Text that is no number reads as 0, not as the default 1; an empty value counts as absent and
    // takes the default.
    EXPECT_EQ(readiniint("EMAIL", "BAD", 1, file), 0);
    EXPECT_EQ(readiniint("EMAIL", "EMPTY", 1, file), 1);
    EXPECT_EQ(readiniint("EMAIL", "MISSING", 1, file), 1);
}

TEST_F(ServiceSettingsTest, SectionReaderJoinsLinesWithNulWithinItsBuffer) {
    const std::string file = program / "Korvane_Service_Emails.ini";
    writefile(file, "[lumetra]\r\na@x.example\r\nb@x.example\r\n[korvane]\r\nc@x.example\r\n");
    // The length is given because the literal holds a NUL, where a plain C string would end: 11 +
    // 1 + 11 = 23.
    EXPECT_EQ(readinisection("lumetra", file), std::string("a@x.example\0b@x.example", 23));
    EXPECT_EQ(readinisection("sarvik", file), "");
    std::string big = "[lumetra]\n";
    // 100 addresses of 34 characters make 3400, far past the 1022 the reader may return.
    for (int i = 0; i < 100; ++i) big += "someone.with.a.long.name@x.example\n";
    writefile(file, big);
    EXPECT_LE(readinisection("lumetra", file).size(), 1022u);
}

TEST_F(ServiceSettingsTest, LoadingUserInfoKeepsTheChosenServer) {
    writefile(service.userinfofile, "[USERINFO]\nCOMPANYNAME=Steel Works\nPROCESSES=Plasma,Laser\nNEWSLETTER=True\n");
    writefile(emailclientfile(), "[EMAIL]\nCLIENT=1\nSMTP=mail.steel.example\n");
    loaduserinfo();
    EXPECT_EQ(service.userdetails.company, "Steel Works");
    EXPECT_EQ(service.userdetails.processes, "Plasma,Laser");
    EXPECT_TRUE(service.userdetails.newsletter);
    EXPECT_EQ(service.mailmethod, 1);
    EXPECT_EQ(service.smtpserver, "mail.steel.example");

    writefile(emailclientfile(), "[EMAIL]\nCLIENT=9\nSMTP=KORVANE\n");
    loaduserinfo();
    EXPECT_EQ(service.mailmethod, 1);
    // The same `service` is loaded twice, so the empty server shows that KORVANE in the file
    // clears the earlier mail.steel.example.
    EXPECT_EQ(service.smtpserver, "");
}

TEST_F(ServiceSettingsTest, GarbledOrMissingFilesReadAsDefaults) {
    writefile(service.userinfofile, std::string("\x01\x02[USERINFO\n=\n==\n\xff\xfe", 14));
    loaduserinfo();
    EXPECT_EQ(service.userdetails.company, "");
    EXPECT_FALSE(service.userdetails.newsletter);
    EXPECT_EQ(service.mailmethod, 1);
}

TEST_F(ServiceSettingsTest, UserFolderNeedsAnAbsoluteApplicationDataFolder) {
    EXPECT_EQ(getuserfolder(), home.path() + "/KorvaneService");
    // getuserfolder builds on entry 26; a relative path or a missing entry gives "" rather than a
    // folder relative to the working directory.
    headlessui().specialfolders[26] = "relative/place";
    EXPECT_EQ(getuserfolder(), "");
    headlessui().specialfolders.erase(26);
    EXPECT_EQ(getuserfolder(), "");
}

TEST_F(ServiceSettingsTest, CheckingAUserFileCreatesAMissingFolder) {
    const std::string folder = home / "fresh/KorvaneService";
    EXPECT_FALSE(checkuserfile(folder, folder + "/USERINFO.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The result speaks of the file, not the folder: still false now that the folder exists.
    EXPECT_FALSE(checkuserfile(folder, folder + "/USERINFO.ini"));
    writefile(folder + "/USERINFO.ini", "[USERINFO]\n");
    EXPECT_TRUE(checkuserfile(folder, folder + "/USERINFO.ini"));
}

}  // namespace
}  // namespace cnc
