// The shared library as the programs use it: the service request package loads it from the
// program folder and runs whole requests on the headless platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "config/config.h"
#include "config/inivalues.h"
#include "config/servicebundle.h"
#include "core/core.h"
#include "nesting/nesting.h"
#include "platform/headless/headless.h"
#include "serviceemail/email.h"
#include "serviceemail/forms.h"
#include "servicetesting.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;
using servicetest::LocalSmtp;
using servicetest::readfile;
using servicetest::TempFolder;
using servicetest::writefile;
using servicetest::zipentries;

// One program folder for the run: a loaded library keeps the folder it was loaded from.
class ServiceLibrary : public testing::Test {
protected:
    static void SetUpTestSuite() {
        program = new TempFolder;
        fs::create_symlink(SERVICE_LIBRARY, *program / servicelibraryname);
        const std::string source = std::string(SERVICE_SOURCE) + "/serviceemail/";
        for (const char* f : {"KORVANE_SERVICE_English.txt", "Korvane_Service_Emails.ini"}) fs::copy_file(source + f, *program / f);
    }
    static void TearDownTestSuite() {
        delete program;
        program = nullptr;
    }
    void SetUp() override {
        headlessui().specialfolders[26] = home.path();
        core.homedir = program->path() + "/";
        core.workdir = core.homedir;
        servicetest::setrequestdate(14, 30);
        libraryini("");
        for (const char* f : {"SETUP.DAT", "FEEDS.DAT", "MATERIAL.DAT", "MACHINES.DAT", "MACHINE.DAT", "OSTREL.PTH"}) writefile(*program / f, std::string(f) + "\r\n");
        userfolder = home / "KorvaneService";
    }

    void libraryini(const std::string& host) {
        writefile(*program / "KorvaneService.ini",
                  "[SETTINGS]\r\nSERVICEADDRESS=service@korvane.example\r\nSUPPORTADDRESS=support@korvane.example\r\n"
                  "CHINAADDRESS=china@korvane.example\r\nDEFAULTSMTPHOST=" + host + "\r\n");
    }
    // A returning user who saves requests into a folder.
    std::string savetofolder() {
        const std::string folder = home / "Reports";
        fs::create_directories(folder);
        writefile(userfolder + "/EmailClient.ini", "[EMAIL]\r\nCLIENT=2\r\nSMTP=KORVANE\r\n");
        writefile(userfolder + "/USERINFO.ini", "[USERINFO]\r\nCOMPANYNAME=Steel Works\r\nCONTACT=Ann Lee\r\nEMAIL=ann@steel.example\r\nFOLDERPATH=" + folder + "\r\n");
        return folder;
    }
    // The send dialog's user: a subject, a description, Send.
    static Answer sendanswer(const std::string& subject) {
        return Answer::withaction([subject](Form& f) {
            ASSERT_EQ(f.formname, "frmService");
            auto& s = static_cast<frmService&>(f);
            s.txtSubject.settext(subject);
            s.txtComments.settext("Lead-ins cut into the part");
            s.cmdSend_Click();
        });
    }
    bool boxed(const std::string& fragment) { return headlessui().logged(fragment); }

    static TempFolder* program;
    TempFolder home;
    std::string userfolder;
};

TempFolder* ServiceLibrary::program = nullptr;

TEST_F(ServiceLibrary, WholeFirstRequestArrivesBySmtp) {
    TempFolder mailbox;
    LocalSmtp server(mailbox.path());
    ASSERT_GT(server.port(), 0) << "the local SMTP server (python3-aiosmtpd) did not start";
    libraryini(server.hostport());
    writefile(home / "parts/PLATE-X2.CAM", "nested copy");
    writefile(home / "parts/PLATE.CAM", "original");
    writefile(home / "notes.txt", "what the operator saw");
    core.nestmode = 1;
    nest.nestfilelist = {"", home / "parts/PLATE-X2.CAM"};
    nest.nestfilecount = 1;

    headlessui().queue(Answer::withaction([](Form& f) {
        ASSERT_EQ(f.formname, "frmEmailClient");
        auto& c = static_cast<frmEmailClient&>(f);
        c.optEmailClient_Click(1);
        c.optSMTPServer_Click(0);
        c.cmdOk_Click();
    }));
    headlessui().queue(Answer::withaction([](Form& f) {
        ASSERT_EQ(f.formname, "frmDetails");
        auto& d = static_cast<frmDetails&>(f);
        const char* values[7] = {"Steel Works", "Ann Lee", "Foreman", "1 Mill Road", "Sheffield", "ann@steel.example", "England"};
        for (std::size_t i = 0; i < 7; ++i) d.txtCompany[i].settext(values[i]);
        d.txtMachine.settext("Plasma 3000");
        d.chkProcess[0].setvalue(1);
        d.cmdOk_Click();
    }));
    headlessui().queue(Answer::withaction([](Form& f) {
        ASSERT_EQ(f.formname, "frmService");
        auto& s = static_cast<frmService&>(f);
        EXPECT_EQ(s.txtCompany.text, "Steel Works");
        s.cmdBrowse_Click();
        s.txtSubject.settext("Lead-ins");
        s.txtComments.settext("Lead-ins cut into the part");
        s.cmdSend_Click();
    }));
    headlessui().queue(Answer::withtext(home / "notes.txt"));
    servicebundle();

    ASSERT_EQ(server.count(), 1) << readfile(mailbox / "none");
    EXPECT_EQ(server.envelope(1), (std::vector<std::string>{"ann@steel.example", "service@korvane.example", "support@korvane.example"}));
    const std::string headers = server.headers(1);
    EXPECT_NE(headers.find("From: ann@steel.example\n"), std::string::npos) << headers;
    EXPECT_NE(headers.find("To: service@korvane.example\n"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Subject: 0 - lumetra - Lead-ins\n"), std::string::npos) << headers;
    EXPECT_EQ(headers.find("Cc:"), std::string::npos);

    const std::string body = server.part(1, "BODY");
    EXPECT_EQ(body.rfind("Date: 28-Feb-26\r\nTime: 14:30\r\n\r\nLead-ins cut into the part.\r\n", 0), 0u) << body;
    EXPECT_NE(body.find("\r\nCompany: Steel Works\r\nContact: Ann Lee\r\nE-mail: ann@steel.example\r\nPosition: Foreman\r\n"), std::string::npos) << body;
    EXPECT_NE(body.find("\r\nMachine: Plasma 3000\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\nProcesses: Plasma\r\nNewsletter: False\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\nProgram: lumetra\r\nVersion: 7.0.14\r\nLicence: 0\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\nProgram comments:\r\nExecutable date =\r\nLumetra full shape nesting\r\n1 Files in nest\r\nEnd of program comments\r\n"),
              std::string::npos)
        << body;

    const std::set<std::string> parts = server.parts(1);
    for (const char* name : {"BODY", "notes.txt", "TEMPDAT.DAT", "SETUP.DAT", "FEEDS.DAT", "MATERIAL.DAT", "PLATE-X2.CAM", "PLATE.CAM", "OSTREL.PTH",
                             "EmailBody.txt", "28-Feb-26.bmp"})
        EXPECT_EQ(parts.count(name), 1u) << name;
    // No machine selected: the machine list stays at home.
    EXPECT_EQ(parts.count("MACHINES.DAT"), 0u);
    EXPECT_EQ(parts.size(), 11u);
    EXPECT_EQ(server.part(1, "EmailBody.txt"), body);
    EXPECT_EQ(server.part(1, "TEMPDAT.DAT"), "\"MACHINE\",0,0\r\n");
    EXPECT_EQ(server.part(1, "28-Feb-26.bmp").substr(0, 2), "BM");
    EXPECT_EQ(server.part(1, "notes.txt"), "what the operator saw");

    EXPECT_TRUE(boxed("MSGBOX 64: Your service request has been sent."));
    EXPECT_EQ(readinivalue("EMAIL", "SMTP", userfolder + "/EmailClient.ini"), "KORVANE");
    EXPECT_EQ(readinivalue("USERINFO", "POSITION", userfolder + "/USERINFO.ini"), "Foreman");
    EXPECT_TRUE(headlessui().scriptempty());
}

TEST_F(ServiceLibrary, ServerChosenInAnEarlierRunIsUsedAgain) {
    TempFolder mailbox;
    LocalSmtp server(mailbox.path());
    ASSERT_GT(server.port(), 0);
    libraryini("");  // no default host at all
    writefile(userfolder + "/EmailClient.ini", "[EMAIL]\r\nCLIENT=1\r\nSMTP=" + server.hostport() + "\r\n");
    writefile(userfolder + "/USERINFO.ini", "[USERINFO]\r\nCOMPANYNAME=Steel Works\r\nCONTACT=Ann Lee\r\nEMAIL=ann@steel.example\r\n");
    core.cadmode = 1;
    headlessui().queue(sendanswer("Second run"));
    servicebundle();
    EXPECT_EQ(server.count(), 1);
    EXPECT_FALSE(boxed("No mail server is set up"));
}

TEST_F(ServiceLibrary, NoDefaultHostGivesAClearMessage) {
    libraryini("");
    writefile(userfolder + "/EmailClient.ini", "[EMAIL]\r\nCLIENT=1\r\nSMTP=KORVANE\r\n");
    writefile(userfolder + "/USERINFO.ini", "[USERINFO]\r\nCOMPANYNAME=Steel Works\r\nCONTACT=Ann Lee\r\nEMAIL=ann@steel.example\r\n");
    core.cadmode = 1;
    headlessui().queue(sendanswer("No host"));
    servicebundle();
    EXPECT_TRUE(boxed("MSGBOX 16: No mail server is set up."));
}

TEST_F(ServiceLibrary, PackageOfAMachineComesFromItsFolder) {
    const std::string folder = savetofolder();
    const std::string machine = *program / "M1";
    writefile(machine + "/FEEDS.DAT", "machine feeds\r\n");
    writefile(machine + "/T2DFILES/plasma.lst", "t2d\r\n");
    core.machinedir = machine + "/";
    settings.machinecount = 2;
    settings.currentmachine = 1;
    core.cadmode = 1;
    headlessui().queue(sendanswer("Package"));
    servicebundle();
    const std::set<std::string> entries = zipentries(folder + "/VornAttach.zip");
    EXPECT_EQ(entries, (std::set<std::string>{"TEMPDAT.DAT", "SETUP.DAT", "FEEDS.DAT", "plasma.lst", "MACHINES.DAT", "MACHINE.DAT", "EmailBody.txt", "28-Feb-26.bmp"}));
    EXPECT_EQ(servicetest::zipentry(folder + "/VornAttach.zip", "TEMPDAT.DAT"), "\"MACHINE\",1,2\r\n");
    EXPECT_EQ(servicetest::zipentry(folder + "/VornAttach.zip", "FEEDS.DAT"), "machine feeds\r\n");
}

TEST_F(ServiceLibrary, NoMachineMakesTheProgramFolderTheWorkingFolder) {
    const std::string folder = savetofolder();
    core.workdir = home.path() + "/";
    core.plotmode = 1;
    writefile(*program / "CHAIN.OLD", "chain\r\n");
    headlessui().queue(sendanswer("Plot"));
    servicebundle();
    EXPECT_EQ(core.workdir, core.homedir);
    const std::set<std::string> entries = zipentries(folder + "/VornAttach.zip");
    EXPECT_EQ(entries.count("CHAIN.OLD"), 1u);
    EXPECT_EQ(entries.count("MACHINES.DAT"), 0u);
    EXPECT_EQ(entries.count("MACHINE.DAT"), 0u);
}

TEST_F(ServiceLibrary, DrawingOfTheCadProgramTravelsAsItsBackup) {
    const std::string folder = savetofolder();
    initjobdefaults();
    entityrecord line;
    line.kind = 1;
    line.x2 = 100;
    core.DWG1.entities[1] = line;
    core.DWG1.NLS = 1;
    core.cadmode = 1;
    headlessui().queue(sendanswer("Drawing"));
    servicebundle();
    const std::set<std::string> entries = zipentries(folder + "/VornAttach.zip");
    EXPECT_EQ(entries.count("BACKUP.CAM"), 1u);
    EXPECT_EQ(entries.count("OSTREL.PTH"), 1u);
    EXPECT_EQ(servicetest::zipentry(folder + "/VornAttach.zip", "BACKUP.CAM").rfind("VERSION", 0), 0u);
    EXPECT_TRUE(fs::exists(*program / "BACKUP.PTH"));
    EXPECT_TRUE(core.DWG1.partname.empty());
}

TEST_F(ServiceLibrary, ClosingTheFirstDetailsDialogEndsTheRequest) {
    writefile(userfolder + "/EmailClient.ini", "[EMAIL]\r\nCLIENT=2\r\n");
    core.cadmode = 1;
    servicebundle();  // nobody answers the details dialog: its close box
    EXPECT_TRUE(headlessui().logged("FORM frmDetails"));
    EXPECT_FALSE(headlessui().logged("FORM frmService"));
}

TEST_F(ServiceLibrary, LibraryOfAnotherInterfaceVersionIsRefused) {
    TempFolder old;
    fs::create_symlink(SERVICE_OLDLIBRARY, old / servicelibraryname);
    core.homedir = old.path() + "/";
    uis.currentfile = "PLATE.CAM";
    core.cadmode = 1;
    servicebundle();
    std::vector<std::string> boxes;
    for (const auto& line : headlessui().log())
        if (line.rfind("MSGBOX", 0) == 0) boxes.push_back(line);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find(" Error 430 "), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[1], "MSGBOX 16: Wrong DLLs. Requires matching Korvaneserviceemail.dll or Korvaneservice_form.dll");
    EXPECT_FALSE(headlessui().logged("FORM"));
}

TEST_F(ServiceLibrary, MissingLibraryIsAnErrorBox) {
    TempFolder empty;
    core.homedir = empty.path() + "/";
    servicebundle();
    EXPECT_TRUE(headlessui().logged(" Error 429 "));
    EXPECT_FALSE(headlessui().logged("Wrong DLLs"));
}

TEST_F(ServiceLibrary, MissingLanguageFileMakesTheFacilityUnavailable) {
    const std::string english = *program / "KORVANE_SERVICE_English.txt";
    const std::string kept = readfile(english);
    fs::remove(english);
    core.cadmode = 1;
    servicebundle();
    writefile(english, kept);
    EXPECT_TRUE(headlessui().logged("MSGBOX 48: The EMAIL Service facility is unavailable at this time, due to a missing TXT file."));
    EXPECT_FALSE(headlessui().logged("FORM"));
}

}  // namespace
}  // namespace cnc
