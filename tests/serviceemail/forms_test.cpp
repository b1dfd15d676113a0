/*
 * Drives the service request's dialogs without a screen: the tests load a form, set its boxes and
 * call its event handlers directly, in the order a user would cause them. Answers for nested
 * dialogs and file choosers are queued beforehand in the headless interface and used up in turn;
 * its log then shows which messages and forms came up. Results are checked in three places: the
 * form's controls, the shared service state and the ini files written by the OK handlers.
 */
#include "config/inivalues.h"
#include "serviceemail/email.h"
#include "servicefixture.h"

namespace cnc {
namespace {

using servicetest::readfile;
using servicetest::writefile;

class ServiceForms : public ServiceTest {};

TEST_F(ServiceForms, DetailsMarkBlankRequiredBoxesAndWriteNothing) {
    frmDetails d;
    d.load();
    d.txtCompany[0].settext("Steel Works");
    // Spaces alone count as blank, so this box is marked just like the empty one at index 5.
    d.txtCompany[1].settext("   ");
    d.txtCompany[2].settext("Foreman");
    d.txtCompany[3].settext("1 Mill Road");
    d.txtCompany[4].settext("Sheffield");
    d.txtCompany[5].settext("");
    d.cmdOk_Click();
    EXPECT_EQ(d.txtCompany[1].text, "<REQUIRED>");
    EXPECT_EQ(d.txtCompany[5].text, "<REQUIRED>");
    EXPECT_TRUE(d.italic[1]);
    EXPECT_EQ(d.txtCompany[0].text, "Steel Works");
    EXPECT_EQ(d.txtCompany[6].text, "");  // the country is optional
    EXPECT_TRUE(headlessui().logged("MSGBOX 16: Please fill in every required field."));
    // One blank required box is enough to refuse the whole form: nothing is saved, not even the
    // boxes that were filled.
    EXPECT_FALSE(fileexists(service.userinfofile));
    // Entering a marked box empties it again.
    d.txtCompany_GotFocus(1);
    EXPECT_EQ(d.txtCompany[1].text, "");
    EXPECT_FALSE(d.italic[1]);
}

TEST_F(ServiceForms, ProcessesTickByCaptionAndSaveInBoxOrder) {
    // Stored names are matched with the boxes' captions, so their order does not matter and an
    // unknown name is passed over.
    service.userdetails.processes = "Laser,Nonsense,Plasma";
    frmDetails d;
    d.load();
    EXPECT_EQ(d.chkProcess[0].value, 1);  // Plasma
    EXPECT_EQ(d.chkProcess[2].value, 1);  // Laser
    for (std::size_t b : {1u, 3u, 4u, 5u}) EXPECT_EQ(d.chkProcess[b].value, 0) << b;

    frmDetails e;
    e.load();
    // Loading ticked Laser and Plasma again from the stored details, so the boxes are cleared
    // before new ones are ticked.
    for (auto& box : e.chkProcess) box.setvalue(0);
    // Ticked in the order 4, 1 but saved as "Oxy-fuel,Water jet": the list follows the box order,
    // not the order of the clicks.
    e.chkProcess[4].setvalue(1);
    e.chkProcess[1].setvalue(1);
    const char* values[7] = {"Steel Works", "Ann Lee", "Foreman", "1 Mill Road", "Sheffield", "ann@steel.example", ""};
    for (std::size_t i = 0; i < 7; ++i) e.txtCompany[i].settext(values[i]);
    e.chkNewsletter.setvalue(1);
    e.cmdOk_Click();
    EXPECT_FALSE(e.cancelled);
    EXPECT_EQ(readinivalue("USERINFO", "PROCESSES", service.userinfofile), "Oxy-fuel,Water jet");
    EXPECT_EQ(readinivalue("USERINFO", "NEWSLETTER", service.userinfofile), "True");
    EXPECT_EQ(readinivalue("USERINFO", "EMAIL", service.userinfofile), "ann@steel.example");
    EXPECT_EQ(service.userdetails.address2, "Sheffield");
}

TEST_F(ServiceForms, DetailsCloseBoxCancelsTheRequest) {
    frmDetails d;
    // No answer is queued, which the headless interface takes as the dialog being closed; the flag
    // tells the caller that the request is off.
    EXPECT_FALSE(ui().showmodal(d));
    EXPECT_TRUE(service.detailscancelled);
}

TEST_F(ServiceForms, UnknownClientValueSelectsSmtpWithTheDefaultServer) {
    // 7 is not a known client, so the method falls back to 1. The default server is then selected
    // although the file names another one, and the boxes for an own server and a folder stay
    // disabled.
    writefile(emailclientfile(), "[EMAIL]\r\nCLIENT=7\r\nSMTP=mail.other.example\r\n");
    frmEmailClient c;
    c.load();
    EXPECT_EQ(service.mailmethod, 1);
    EXPECT_EQ(c.optEmailClient[1].value, 1);
    EXPECT_EQ(c.optSMTPServer[0].value, 1);
    EXPECT_FALSE(c.txtSMTPServer.enabled);
    EXPECT_FALSE(c.txtSave.enabled);
}

TEST_F(ServiceForms, DefaultServerRoundTrip) {
    service.smtpserver = "old.example";
    frmEmailClient c;
    c.load();
    c.optEmailClient_Click(1);
    c.optSMTPServer_Click(0);
    c.cmdOk_Click();
    // The default server is stored as a fixed word in the file, but as an empty name in memory.
    // Code that reads the file must turn that word back into the empty name, which the second half
    // of this test checks.
    EXPECT_EQ(readinivalue("EMAIL", "SMTP", emailclientfile()), "KORVANE");
    EXPECT_EQ(readinivalue("EMAIL", "CLIENT", emailclientfile()), "1");
    EXPECT_EQ(service.smtpserver, "");

    // A leftover name in memory must not win over the file: loading selects the default server and
    // empties the name again.
    service.smtpserver = "stale.example";
    frmEmailClient again;
    again.load();
    EXPECT_EQ(again.optSMTPServer[0].value, 1);
    EXPECT_EQ(again.optSMTPServer[1].value, 0);
    EXPECT_EQ(service.smtpserver, "");
}

TEST_F(ServiceForms, OwnServerAndFolderBoxRules) {
    frmEmailClient c;
    c.load();
    c.optEmailClient_Click(1);
    c.optSMTPServer_Click(1);
    EXPECT_TRUE(c.txtSMTPServer.enabled);
    EXPECT_EQ(c.txtSMTPServerback, windowbackground);
    c.txtSMTPServer.settext("  mail.steel.example ");
    // Changing to the folder method disables the server choices but keeps the typed name, which OK
    // still saves, with its outer spaces trimmed.
    c.optEmailClient_Click(2);
    EXPECT_TRUE(c.txtSave.enabled);
    EXPECT_TRUE(c.cmdBrowse.enabled);
    EXPECT_FALSE(c.optSMTPServer[0].enabled);
    EXPECT_FALSE(c.txtSMTPServer.enabled);
    EXPECT_EQ(c.txtSMTPServerback, buttonface);
    headlessui().queue(Answer::withtext(home / "Reports"));
    c.cmdBrowse_Click();
    // The chosen folder is in the file as soon as the browse handler returns, before OK is called.
    EXPECT_EQ(readinivalue("USERINFO", "FOLDERPATH", service.userinfofile), home / "Reports");
    c.cmdOk_Click();
    EXPECT_EQ(service.mailmethod, 2);
    EXPECT_EQ(service.smtpserver, "mail.steel.example");
    EXPECT_EQ(readinivalue("EMAIL", "SMTP", emailclientfile()), "mail.steel.example");
}

TEST_F(ServiceForms, AttachmentRowsAndTheirSpareEntry) {
    frmService f;
    f.formload();
    f.addattachment("/a/one.dat");
    f.addattachment("/a/two.dat");
    f.addattachment("/a/three.dat");
    // The path list holds one empty entry after the last file, so three files give four entries
    // while the visible list has three rows.
    ASSERT_EQ(f.attachments.size(), 4u);
    f.lvAttach.listindex = 1;
    f.lvAttach_KeyDown(46);
    // Removing row 1 takes the same index out of both lists and leaves the spare entry at the end.
    // The selection is gone afterwards, so each further removal has to set listindex first.
    EXPECT_EQ(f.attachments, (std::vector<std::string>{"/a/one.dat", "/a/three.dat", ""}));
    EXPECT_EQ(f.lvAttach.items.size(), 2u);
    f.lvAttach_KeyDown(46);  // nothing selected
    EXPECT_EQ(f.lvAttach.items.size(), 2u);
    f.lvAttach.listindex = 0;
    f.lvAttach_KeyDown(46);
    f.lvAttach.listindex = 0;
    f.lvAttach_KeyDown(46);
    EXPECT_TRUE(f.lvAttach.items.empty());
    // With every row removed the spare entry remains; the path list does not become empty.
    EXPECT_EQ(f.attachments, (std::vector<std::string>{""}));
}

TEST_F(ServiceForms, LongPathsAreShortenedInTheMiddle) {
    frmService f;
    f.formload();
    const std::string path = "/home/operator/projects/customers/steel-works/2026/february/parts/FLANGE-PLATE-20MM.CAM";
    f.addattachment(path);
    const std::string& shown = f.lvAttach.items[0];
    EXPECT_LT(shown.size(), path.size());
    EXPECT_NE(shown.find("..."), std::string::npos);
    // The last 22 characters are the file name with its leading slash, which must survive the
    // shortening.
    EXPECT_EQ(shown.substr(shown.size() - 22), "/FLANGE-PLATE-20MM.CAM");
    // Just the row's text is shortened. The tip and the path list keep the full path, so the file
    // can still be found.
    EXPECT_EQ(f.rowtips[0], path);
    EXPECT_EQ(f.attachments[0], path);
    f.addattachment("/a/b.dat");
    EXPECT_EQ(f.lvAttach.items[1], "/a/b.dat");
}

TEST_F(ServiceForms, BrowseAddsTheChosenFileOnly) {
    frmService f;
    f.formload();
    // One answer for two clicks: the second finds the queue empty, counts as cancelled and must
    // add no row.
    headlessui().queue(Answer::withtext("/a/chosen.dat"));
    f.cmdBrowse_Click();
    f.cmdBrowse_Click();  // cancelled
    EXPECT_EQ(f.lvAttach.items.size(), 1u);
    EXPECT_EQ(f.attachments[0], "/a/chosen.dat");
    EXPECT_TRUE(headlessui().logged("OPENFILE Attach a File"));
}

TEST_F(ServiceForms, SendWithoutCompanyAsksAndStoresNothing) {
    frmService f;
    prepare(f);
    f.txtCompany.settext("");
    f.cmdSend_Click();
    EXPECT_TRUE(headlessui().logged("MSGBOX 64: Please fill in your company"));
    // The refusal puts the focus on the box to fill and leaves the form open, so that the user can
    // go on from there.
    EXPECT_EQ(f.focus, "txtCompany");
    EXPECT_FALSE(fileexists(service.userinfofile));
    EXPECT_FALSE(f.closed);
}

TEST_F(ServiceForms, ActivateShowsTheStoredDetails) {
    service.userdetails.company = "Steel Works";
    service.userdetails.email = "ann@steel.example";
    frmService f;
    f.formload();
    // The stored details are checked after the form has been shown, not just loaded, because
    // showing it is what activates it.
    ui().showmodal(f);
    EXPECT_EQ(f.txtCompany.text, "Steel Works");
    EXPECT_EQ(f.txtEmail.text, "ann@steel.example");
    EXPECT_EQ(f.strUserPath, service.userfolder);
    EXPECT_EQ(f.caption, "Service Request");
}

TEST_F(ServiceForms, DetailsButtonShowsBothSettingsDialogsThenTheNewDetails) {
    frmService f;
    prepare(f);
    // The queue order must match the order in which the dialogs open: the mail method first, then
    // the details. The cast in the second answer relies on this.
    headlessui().queue(Answer::ok());  // the mail method as it stands
    headlessui().queue(Answer::withaction([](Form& form) {
        auto& d = static_cast<frmDetails&>(form);
        EXPECT_EQ(d.txtCompany[0].text, "Steel Works");  // the boxes were handed over first
        d.txtCompany[0].settext("Steel Works Ltd");
        const char* rest[5] = {"Ann Lee", "Foreman", "1 Mill Road", "Sheffield", "ann@steel.example"};
        // Box 0 is set above, so box i takes rest[i - 1]; the optional box 6 is left as it is.
        for (std::size_t i = 1; i < 6; ++i) d.txtCompany[i].settext(rest[i - 1]);
        d.cmdOk_Click();
    }));
    f.cmdDetails_Click();
    EXPECT_TRUE(headlessui().logged("FORM frmEmailClient"));
    EXPECT_EQ(f.txtCompany.text, "Steel Works Ltd");
    // Accepting the mail method unchanged still writes it to the file.
    EXPECT_EQ(readinivalue("EMAIL", "CLIENT", emailclientfile()), "1");
}

TEST_F(ServiceForms, CaptureGoesToTheUserFolderUnderTodaysDate) {
    Email* email = createemail();
    email->CaptureScreen();
    email->CaptureScreen();
    releaseemail(email);
    const std::string path = userfile("28-Feb-26.bmp");
    EXPECT_TRUE(headlessui().logged("CAPTURE " + path));
    // A bitmap file starts with the letters BM, so this shows that a picture was written and not
    // just a name logged.
    EXPECT_EQ(servicetest::readfile(path).substr(0, 2), "BM");
}

}  // namespace
}  // namespace cnc
