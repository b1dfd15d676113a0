#include "config/inivalues.h"
#include "serviceemail/mailzip.h"
#include "servicefixture.h"

namespace cnc {
namespace {

using servicetest::LocalSmtp;
using servicetest::readfile;
using servicetest::TempFolder;
using servicetest::writefile;
using servicetest::zipentries;

class ServiceSend : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        settings("");
        writefile(program / "SETUP.DAT", "CONTROLLER 1\r\n");
        writefile(program / "FEEDS.DAT", "feeds\r\n");
    }
    // A dialog ready to send, with the host's files.
    void ready(frmService& form) {
        prepare(form);
        form.PassedFiles = program / "SETUP.DAT" + "|" + program / "FEEDS.DAT";
    }
    std::string lastbox() {
        std::string last;
        for (const auto& line : headlessui().log())
            if (line.rfind("MSGBOX", 0) == 0) last = line;
        return last;
    }
    std::string zipfolder() {
        const std::string folder = home / "Reports";
        std::filesystem::create_directories(folder);
        return folder;
    }
};

TEST_F(ServiceSend, EmptyDescriptionOrSubjectStopsBeforeAnythingIsWritten) {
    frmService f;
    ready(f);
    f.txtComments.settext("");
    sendserviceemail(f);
    EXPECT_EQ(lastbox(), "MSGBOX 64: Please describe the problem.");
    EXPECT_EQ(f.focus, "txtComments");
    f.txtComments.settext(" ");
    f.txtSubject.settext("");
    sendserviceemail(f);
    EXPECT_EQ(lastbox(), "MSGBOX 64: Please enter a subject.");
    EXPECT_EQ(f.focus, "txtSubject");
    EXPECT_FALSE(fileexists(userfile("EmailBody.txt")));
}

TEST_F(ServiceSend, FolderMethodZipsExactlyTheListedFilesIntoTheStoredFolder) {
    service.mailmethod = 2;
    const std::string folder = zipfolder();
    writeinivalue("USERINFO", "FOLDERPATH", home.path() + "\\Reports\\", service.userinfofile);
    writefile(home / "extra.txt", "user's own file");
    frmService f;
    ready(f);
    f.addattachment(home / "extra.txt");
    sendserviceemail(f);
    EXPECT_EQ(zipentries(folder + "/VornAttach.zip"), (std::set<std::string>{"extra.txt", "SETUP.DAT", "FEEDS.DAT", "EmailBody.txt"}));
    EXPECT_EQ(servicetest::zipentry(folder + "/VornAttach.zip", "extra.txt"), "user's own file");
    EXPECT_TRUE(headlessui().logged("MSGBOX 64: The service request has been saved as\r\n" + folder + "/VornAttach.zip\r\n"));
    EXPECT_TRUE(headlessui().logged("Support - support@korvane.example\r\nChina support - china@korvane.example\r\nService - service@korvane.example\r\n"));
    EXPECT_TRUE(f.closed);
    EXPECT_FALSE(std::filesystem::exists(folder + "/VornAttach.zip.part"));
}

TEST_F(ServiceSend, FolderAskedForOnceAndStoredEvenWhenCancelled) {
    service.mailmethod = 2;
    const std::string folder = zipfolder();
    frmService f;
    ready(f);
    headlessui().queue(Answer::withtext(folder));
    sendserviceemail(f);
    EXPECT_EQ(readinivalue("USERINFO", "FOLDERPATH", service.userinfofile), folder);
    EXPECT_FALSE(zipentries(folder + "/VornAttach.zip").empty());

    writeinivalue("USERINFO", "FOLDERPATH", "", service.userinfofile);
    frmService g;
    ready(g);
    sendserviceemail(g);  // the folder browser is cancelled
    EXPECT_TRUE(inikeyexists("USERINFO", "FOLDERPATH", service.userinfofile));
    EXPECT_FALSE(zipentries(userfile("VornAttach.zip")).empty());
    EXPECT_TRUE(headlessui().logged(userfile("VornAttach.zip")));
}

TEST_F(ServiceSend, ZipIntoAMissingFolderFailsAndTheDialogStaysOpen) {
    service.mailmethod = 2;
    writeinivalue("USERINFO", "FOLDERPATH", home / "nowhere", service.userinfofile);
    frmService f;
    ready(f);
    sendserviceemail(f);
    EXPECT_EQ(lastbox(), "MSGBOX 48: The zip file could not be written.\r\nPlease check the folder and try again.");
    EXPECT_FALSE(f.closed);
}

TEST_F(ServiceSend, NoHostFilesStillSendTheBody) {
    service.mailmethod = 2;
    const std::string folder = zipfolder();
    writeinivalue("USERINFO", "FOLDERPATH", folder, service.userinfofile);
    frmService f;
    prepare(f);
    f.PassedFiles = "";
    sendserviceemail(f);
    EXPECT_EQ(zipentries(folder + "/VornAttach.zip"), (std::set<std::string>{"EmailBody.txt"}));
    EXPECT_FALSE(headlessui().logged("Files Not Found"));
}

TEST_F(ServiceSend, MissingAttachmentsAreNamedAndLeftOut) {
    service.mailmethod = 2;
    const std::string folder = zipfolder();
    writeinivalue("USERINFO", "FOLDERPATH", folder, service.userinfofile);
    frmService f;
    ready(f);
    f.PassedFiles += "|" + program / "GONE.DAT";
    sendserviceemail(f);
    EXPECT_TRUE(headlessui().logged("MSGBOX 48: These files were not found and are not attached:\r\n" + program / "GONE.DAT"));
    EXPECT_EQ(zipentries(folder + "/VornAttach.zip"), (std::set<std::string>{"SETUP.DAT", "FEEDS.DAT", "EmailBody.txt"}));
    EXPECT_TRUE(f.closed);
}

TEST_F(ServiceSend, AttachmentListOrderAndTheSecondTry) {
    frmService f;
    ready(f);
    f.addattachment("/u/one");
    f.addattachment("/u/two");
    service.mailmethod = 1;  // no host: fails and keeps the dialog open
    sendserviceemail(f);
    EXPECT_EQ(lastbox(), "MSGBOX 16: " + servicetext(1, 53));
    EXPECT_FALSE(f.closed);
    EXPECT_EQ(f.attachments.size(), 3u);
    // The list the component gets: user files, host files, body.
    EXPECT_EQ(mailzipcomponent::missingfiles("/u/one|/u/two|" + f.PassedFiles + "|" + userfile("EmailBody.txt")),
              (std::vector<std::string>{"/u/one", "/u/two"}));
}

TEST_F(ServiceSend, MailClientGetsTheFieldsAsSeparateArguments) {
    service.mailmethod = 0;
    frmService f;
    ready(f);
    f.strEmailTo = "a@x.example,b@x.example";
    f.txtSubject.settext("Two\r\nBcc: evil@x.example");
    sendserviceemail(f);
    EXPECT_FALSE(zipentries(userfile("VornAttach.zip")).empty());
    std::string start;
    for (const auto& line : headlessui().log())
        if (line.rfind("START ", 0) == 0) start = line;
    EXPECT_EQ(start.rfind("START xdg-email --subject 1234 - lumetra - Two  Bcc: evil@x.example --attach " + userfile("VornAttach.zip") + " --body ", 0), 0u) << start;
    EXPECT_NE(start.find(" --cc service@korvane.example --bcc support@korvane.example a@x.example b@x.example"), std::string::npos) << start;
    EXPECT_TRUE(f.closed);
}

class NoPrograms : public HeadlessUi {
public:
    bool startprogram(const std::vector<std::string>& argv) override {
        HeadlessUi::startprogram(argv);
        return false;
    }
};

TEST_F(ServiceSend, MissingMailProgramIsReported) {
    NoPrograms noprograms;
    noprograms.specialfolders = headlessui().specialfolders;
    setui(&noprograms);
    service.mailmethod = 0;
    frmService f;
    ready(f);
    sendserviceemail(f);
    setui(&headlessui());
    EXPECT_TRUE(noprograms.logged("MSGBOX 16: No desktop mail program seems to be installed"));
}

TEST_F(ServiceSend, ZipFailureOnTheMailClientPathIsReported) {
    service.mailmethod = 0;
    frmService f;
    ready(f);
    f.strUserPath = home / "no/such/folder";
    sendserviceemail(f);
    EXPECT_TRUE(headlessui().logged("MSGBOX 48: The zip file could not be written."));
    EXPECT_FALSE(headlessui().logged("START xdg-email"));
    EXPECT_FALSE(f.closed);
}

TEST_F(ServiceSend, ZipKeepsTwoFilesOfOneName) {
    writefile(home / "a/PART.CAM", "a");
    writefile(home / "b/PART.CAM", "b");
    mailzipcomponent mail(service.userfolder);
    const std::string list = home / "a/PART.CAM" + "|" + home / "b/PART.CAM" + "|" + home / "a/PART.CAM";
    ASSERT_EQ(mail.zip(list, service.userfolder), 0);
    EXPECT_EQ(zipentries(userfile("VornAttach.zip")), (std::set<std::string>{"PART.CAM", "2_PART.CAM"}));
}

// ---- SMTP against a real local server ----

class ServiceSmtp : public ServiceSend {
protected:
    void SetUp() override {
        ServiceSend::SetUp();
        ASSERT_GT(server.port(), 0) << "the local SMTP server (python3-aiosmtpd) did not start";
        service.settings.defaultsmtphost = server.hostport();
        service.mailmethod = 1;
    }
    TempFolder mailbox;
    LocalSmtp server{mailbox.path()};
};

TEST_F(ServiceSmtp, ServiceAddressInAnotherCaseGivesNoCopy) {
    frmService f;
    ready(f);
    f.strEmailTo = "SERVICE@Korvane.Example";
    sendserviceemail(f);
    ASSERT_EQ(server.count(), 1);
    EXPECT_EQ(server.envelope(1), (std::vector<std::string>{"ann@steel.example", "SERVICE@Korvane.Example", "support@korvane.example"}));
    const std::string headers = server.headers(1);
    EXPECT_EQ(headers.find("Cc:"), std::string::npos);
    EXPECT_EQ(headers.find("Bcc"), std::string::npos);
    EXPECT_EQ(lastbox(), "MSGBOX 64: Your service request has been sent.");
    EXPECT_TRUE(f.closed);
}

TEST_F(ServiceSmtp, NoRecipientListGoesToServiceWithBlindCopyToSupport) {
    frmService f;
    ready(f);
    f.strEmailTo = "";
    sendserviceemail(f);
    ASSERT_EQ(server.count(), 1);
    EXPECT_EQ(server.envelope(1), (std::vector<std::string>{"ann@steel.example", "service@korvane.example", "support@korvane.example"}));
    EXPECT_NE(server.headers(1).find("To: service@korvane.example\n"), std::string::npos);
}

TEST_F(ServiceSmtp, HeaderFieldsCannotBeExtendedThroughLineBreaks) {
    frmService f;
    ready(f);
    f.txtSubject.settext("Help\r\nBcc: intruder@x.example");
    f.strEmailTo = "list@x.example";
    sendserviceemail(f);
    ASSERT_EQ(server.count(), 1);
    const std::string headers = server.headers(1);
    EXPECT_EQ(headers.find("\nBcc:"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Subject: 1234 - lumetra - HelpBcc: intruder@x.example\n"), std::string::npos) << headers;
    for (const auto& r : server.envelope(1)) EXPECT_NE(r, "intruder@x.example");
}

TEST_F(ServiceSmtp, ServerResultsAndTheirTexts) {
    struct Case {
        std::string to;
        std::string box;
    };
    const Case cases[] = {
        {"refuse@x.example", "MSGBOX 16: The mail server refused an address. Please check your e-mail address."},
        {"busy@x.example", "MSGBOX 16: The service request could not be sent. Error 421."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        frmService f;
        ready(f);
        f.strEmailTo = c.to;
        sendserviceemail(f);
        EXPECT_EQ(lastbox(), c.box);
        EXPECT_FALSE(f.closed);
    }
    EXPECT_EQ(server.count(), 0);
}

TEST_F(ServiceSmtp, UnreachableServerReportsItsCode) {
    TempFolder other;
    int closedport = 0;
    {
        LocalSmtp gone(other.path(), 1);
        closedport = gone.port();
    }
    service.settings.defaultsmtphost = "127.0.0.1:" + inttext(closedport);
    frmService f;
    ready(f);
    sendserviceemail(f);
    EXPECT_EQ(lastbox(), "MSGBOX 16: The service request could not be sent. Error 10007.");
}

TEST_F(ServiceSmtp, OwnServerWinsOverTheDefault) {
    service.settings.defaultsmtphost = "";
    service.smtpserver = server.hostport();
    frmService f;
    ready(f);
    sendserviceemail(f);
    EXPECT_EQ(server.count(), 1);
}

}  // namespace
}  // namespace cnc
