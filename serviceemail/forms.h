#pragma once
// The library's three dialogs as forms. Their events are virtual so that a host, which
// reaches a form only through the window system while the library runs it, drives the
// library's own code whatever copy of this header it was built with.

#include <array>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

// Where a control sits, in twips, for the rendering of the dialog.
struct LayoutRow {
    const char* control;
    int left, top, width, height;
};

class frmService : public Form {
public:
    frmService();
    virtual ~frmService();

    LabelControl fraUserInfo, lblCompany, lblContact, lblEmail;
    TextControl txtCompany, txtContact, txtEmail;
    LabelControl fraComments, lblSubject, lblNote;
    TextControl txtSubject, txtComments;
    LabelControl fraFiles, Label1;
    ListControl lvAttach;           // rows show the shortened path; listindex is the selection
    std::vector<std::string> iml1;  // image list: image 1 is the paper clip
    std::vector<int> rowicons;      // small icon of each row
    ButtonControl cmdBrowse, cmdDetails, cmdSend, cmdCancel;
    TextControl txtDummy;           // hidden: the width shortened paths must fit
    std::vector<std::string> rowtips;  // full path of a shortened row, for its tool tip

    // Values handed over by the library.
    std::string strUserPath, strOS, strMemoryTotal, strAppName, strAppVer, PassedFiles, strComments;
    std::string strLicense, strEmailTo, strCodePage, strEmail;

    // Paths the user added: entry n-1 belongs to row n, one spare entry at the end.
    std::vector<std::string> attachments{std::string()};
    std::string focus;              // control that has the focus
    bool closed = false;            // closed by Cancel, its close box or a completed send

    static const std::vector<LayoutRow>& layout();
    std::vector<Control*> controls() override;

    // The dialog's load step.
    virtual void formload();
    // The platform shows the form: the dialog is activated.
    void load() override { activate(); }
    virtual void activate();
    virtual void cmdDetails_Click();
    virtual void cmdBrowse_Click();
    virtual void lvAttach_KeyDown(int keycode);
    virtual void cmdSend_Click();
    virtual void cmdCancel_Click();
    virtual void close();
    virtual void addattachment(const std::string& path);
    // Asks for a folder; `folder` keeps its text when the user cancels.
    virtual void browsefolder(std::string& folder);
    bool acceptanswer(const Answer& a) override;
};

class frmDetails : public Form {
public:
    frmDetails();
    virtual ~frmDetails();

    LabelControl fraUserInfo, lblCompany, lblContact, lblEmail, lblPosition, lblAddress1, lblAddress2, lblCountry;
    // 0 company, 1 contact, 2 position, 3 address, 4 address 2, 5 e-mail, 6 country.
    std::array<TextControl, 7> txtCompany;
    std::array<bool, 7> italic{};   // a box showing "<REQUIRED>"
    LabelControl fraOptional, lblMachine, lblController, lblSupplier, fraProcesses, lblNote;
    TextControl txtMachine, txtController, txtSupplier;
    std::array<CheckControl, 6> chkProcess;
    CheckControl chkNewsletter;
    ButtonControl cmdOk;

    static const std::vector<LayoutRow>& layout();
    std::vector<Control*> controls() override;

    void load() override;
    virtual void formload();
    virtual void activate();
    virtual void txtCompany_GotFocus(int index);
    virtual void cmdOk_Click();
    // The window's close box.
    virtual void closebox();
    virtual bool checkrequired();
    virtual void saveuserdetails();
    bool acceptanswer(const Answer& a) override;
};

class frmEmailClient : public Form {
public:
    frmEmailClient();
    virtual ~frmEmailClient();

    LabelControl fraEmailClient, fraEmailServer, lblSave;
    std::array<OptionControl, 3> optEmailClient;  // mail client, SMTP, save to folder
    std::array<OptionControl, 2> optSMTPServer;   // default server, own server
    TextControl txtSMTPServer, txtSave;
    ButtonControl cmdBrowse, cmdOk;
    int txtSMTPServerback = 0;       // background colour: window or button face
    int txtSaveback = 0;

    static const std::vector<LayoutRow>& layout();
    std::vector<Control*> controls() override;

    void load() override;
    virtual void optEmailClient_Click(int index);
    virtual void optSMTPServer_Click(int index);
    virtual void cmdBrowse_Click();
    virtual void cmdOk_Click();
    virtual void closebox();
    bool acceptanswer(const Answer& a) override;

    virtual void enablefolderbox();
    virtual void disablefolderbox();
    virtual void enableserveroptions();
    virtual void disableserveroptions();
};

// System colours used by the enabling rules.
constexpr int windowbackground = 0xFFFFFF;
constexpr int buttonface = 0xF0F0F0;

}  // namespace cnc
