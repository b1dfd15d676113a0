// The service request dialog, the details dialog and the mail-method dialog.
#include "serviceemail/forms.h"

#include "config/inivalues.h"
#include "core/numbers.h"
#include "platform/ui.h"
#include "serviceemail/service.h"

namespace cnc {

namespace {

constexpr int iconinformation = 64;
constexpr int iconcritical = 16;
// This text is really put into a box that was left empty, so code reading the boxes must treat it
// as no input. checkrequired and txtCompany_GotFocus both compare against it.
constexpr const char* required = "<REQUIRED>";

// Strips spaces alone; tabs stay. Text that is empty or all spaces must return early, because
// substr would throw for a start of npos. For "  ab " the first letter is at 2 and the last at 3,
// so two characters are kept.
std::string trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The dialogs' font averages this many pixels a character; paths are shortened to fit.
constexpr int charpixels = 6;
// A twip is 1/1440 inch, so 15 of them make a pixel at 96 pixels an inch.
constexpr int twipsperpixel = 15;

// Shortens a path in its middle with "..." so that it fits `pixels`, keeping the file name.
std::string pathellipsis(const std::string& path, int pixels) {
    // For 120 pixels 20 characters fit. "/home/user/pictures/a.png" has 25, so its tail "/a.png"
    // becomes ".../a.png" with 9, and the first 20 - 9 = 11 characters go in front:
    // "/home/user/.../a.png".
    const std::size_t fits = static_cast<std::size_t>(pixels / charpixels);
    if (path.size() <= fits) return path;
    std::size_t sep = path.find_last_of("/\\");
    std::string tail = sep == std::string::npos ? path : path.substr(sep);
    std::string shortened = "..." + tail;
    // The file name is never cut, so a long one gives a result wider than asked for. A path
    // without a separator counts as all file name and comes back whole behind the dots.
    if (shortened.size() >= fits) return shortened;
    return path.substr(0, fits - shortened.size()) + shortened;
}

// A scripted answer presses the dialog's OK button or closes it.
template <class Ok, class Close>
bool pressbutton(const Answer& a, Ok ok, Close close) {
    // True means that the answer was handled, not that the dialog accepted it: the OK handler may
    // still refuse and leave the dialog open. For other kinds of answer neither handler runs.
    if (a.kind == Answer::Kind::Ok) ok();
    else if (a.kind == Answer::Kind::Cancel) close();
    else return false;
    return true;
}

// The folder browser's answer, cut at the first NUL; empty when cancelled.
std::string choosefolderpath() {
    std::string chosen = ui().choosefolder(std::string(), std::string());
    std::size_t nul = chosen.find('\0');
    if (nul != std::string::npos) chosen.resize(nul);
    return chosen;
}

// A control as the dialog's layout table places it: `key` its row ("name" or "name(index)"),
// `frame` the frame that holds it (empty the form). The table gives the form's own size too.
struct placing {
    // Points at a member of the form and owns nothing.
    Control* control;
    const char* key;
    ControlKind kind;
    const char* frame;
};

// Joins the two tables: the form's size and the controls' positions come from `rows`, while their
// kind, frame and order come from `controls`. The result holds pointers into the form, so it must
// not outlive the form. A control whose key has no layout row keeps the position it had.
std::vector<Control*> arrange(Form& form, const std::vector<LayoutRow>& rows, const std::vector<placing>& controls) {
    std::vector<Control*> shown;
    for (const LayoutRow& r : rows)
        if (form.formname == r.control) {
            form.width = r.width;
            form.height = r.height;
        }
    for (const placing& p : controls) {
        const std::string key = p.key;
        const std::size_t open = key.find('(');
        Control& c = *p.control;
        // "txtCompany(5)" is split into the name "txtCompany" and index 5. A key without a bracket
        // is the whole name, since substr up to npos takes everything, and its index stays -1.
        c.name = key.substr(0, open);
        c.index = -1;
        if (open != std::string::npos) {
            c.index = 0;
            // Reads the digits up to the closing bracket, so indices of more than one digit work
            // too: "(12)" gives 1, then 1 * 10 + 2 = 12.
            for (std::size_t d = open + 1; d < key.size() && key[d] >= '0' && key[d] <= '9'; ++d) c.index = c.index * 10 + (key[d] - '0');
        }
        c.kind = p.kind;
        c.container = p.frame;
        for (const LayoutRow& r : rows)
            if (key == r.control) c.place(r.left, r.top, r.width, r.height);
        shown.push_back(&c);
    }
    return shown;
}

}  // namespace

// ---- frmService ----

frmService::frmService() {
    formname = "frmService";
    fraUserInfo.name = "fraUserInfo";
    lblCompany.name = "lblCompany";
    lblContact.name = "lblContact";
    lblEmail.name = "lblEmail";
    txtCompany.name = "txtCompany";
    txtContact.name = "txtContact";
    txtEmail.name = "txtEmail";
    fraComments.name = "fraComments";
    lblSubject.name = "lblSubject";
    txtSubject.name = "txtSubject";
    lblNote.name = "lblNote";
    txtComments.name = "txtComments";
    fraFiles.name = "fraFiles";
    lvAttach.name = "lvAttach";
    cmdBrowse.name = "cmdBrowse";
    Label1.name = "Label1";
    txtDummy.name = "txtDummy";
    // The box is never shown; it stands for the width that attachment paths are shortened to in
    // addattachment.
    txtDummy.visible = false;
    cmdDetails.name = "cmdDetails";
    cmdSend.name = "cmdSend";
    cmdCancel.name = "cmdCancel";
}

frmService::~frmService() = default;

// Positions are in twips and count from the frame that holds the control, not from the form:
// cmdBrowse at left 3240 sits inside fraFiles, which itself starts at 5040. The keys must match
// those used in controls() exactly, or a control gets no position.
const std::vector<LayoutRow>& frmService::layout() {
    static const std::vector<LayoutRow> rows = {
        {"frmService", 0, 0, 9195, 4845},       {"fraUserInfo", 60, 60, 4935, 1395},  {"lblCompany", 60, 270, 2055, 255},
        {"lblContact", 60, 630, 2055, 255},     {"lblEmail", 60, 990, 2055, 255},     {"txtCompany", 2220, 240, 2595, 285},
        {"txtContact", 2220, 600, 2595, 285},   {"txtEmail", 2220, 960, 2595, 285},   {"fraComments", 60, 1500, 4935, 3195},
        {"lblSubject", 120, 270, 1155, 255},    {"txtSubject", 1320, 240, 3495, 285}, {"lblNote", 120, 660, 4635, 255},
        {"txtComments", 120, 900, 4695, 2235},  {"fraFiles", 5040, 60, 4110, 3615},   {"lvAttach", 60, 240, 3975, 1935},
        {"cmdBrowse", 3240, 2220, 795, 360},    {"Label1", 120, 2640, 3855, 735},     {"txtDummy", 5400, 3840, 3555, 285},
        {"cmdDetails", 5040, 4440, 1095, 375},  {"cmdSend", 6900, 4440, 1095, 375},   {"cmdCancel", 8055, 4440, 1095, 375},
    };
    return rows;
}

std::vector<Control*> frmService::controls() {
    using K = ControlKind;
    // The handlers capture `this`, so the form must stay at the same address for as long as its
    // controls can be clicked.
    cmdBrowse.onclick = [this] { cmdBrowse_Click(); };
    cmdDetails.onclick = [this] { cmdDetails_Click(); };
    cmdSend.onclick = [this] { cmdSend_Click(); };
    cmdCancel.onclick = [this] { cmdCancel_Click(); };
    return arrange(*this, layout(),
                   {{&fraUserInfo, "fraUserInfo", K::Frame, ""},      {&lblCompany, "lblCompany", K::Label, "fraUserInfo"},
                    {&txtCompany, "txtCompany", K::Text, "fraUserInfo"}, {&lblContact, "lblContact", K::Label, "fraUserInfo"},
                    {&txtContact, "txtContact", K::Text, "fraUserInfo"}, {&lblEmail, "lblEmail", K::Label, "fraUserInfo"},
                    {&txtEmail, "txtEmail", K::Text, "fraUserInfo"},     {&fraComments, "fraComments", K::Frame, ""},
                    {&lblSubject, "lblSubject", K::Label, "fraComments"}, {&txtSubject, "txtSubject", K::Text, "fraComments"},
                    {&lblNote, "lblNote", K::Label, "fraComments"},      {&txtComments, "txtComments", K::Text, "fraComments"},
                    {&fraFiles, "fraFiles", K::Frame, ""},               {&lvAttach, "lvAttach", K::List, "fraFiles"},
                    {&cmdBrowse, "cmdBrowse", K::Button, "fraFiles"},    {&Label1, "Label1", K::Label, "fraFiles"},
                    {&txtDummy, "txtDummy", K::Text, ""},                {&cmdDetails, "cmdDetails", K::Button, ""},
                    {&cmdSend, "cmdSend", K::Button, ""},                {&cmdCancel, "cmdCancel", K::Button, ""}});
}

void frmService::formload() {
    caption = servicetext(1, 1);
    fraUserInfo.caption = servicetext(1, 14);
    lblCompany.caption = servicetext(1, 17);
    lblContact.caption = servicetext(1, 16);
    lblEmail.caption = servicetext(1, 15);
    fraComments.caption = servicetext(1, 8);
    lblSubject.caption = servicetext(1, 9);
    lblNote.caption = servicetext(1, 10);
    fraFiles.caption = servicetext(1, 4);
    cmdBrowse.caption = servicetext(1, 5);
    cmdBrowse.tooltip = servicetext(1, 6);
    Label1.caption = servicetext(1, 7);
    cmdDetails.caption = servicetext(1, 2);
    cmdDetails.tooltip = servicetext(1, 3);
    cmdSend.caption = servicetext(1, 12);
    cmdSend.tooltip = servicetext(1, 13);
    cmdCancel.caption = servicetext(1, 11);
    // writeemailbody puts its file in this folder, so it has to be set before a request is sent.
    strUserPath = service.userfolder;
    iml1.assign(1, "CLIP");
    // The computer facts are gathered once as the form loads; writeemailbody later reads them from
    // the form.
    strOS = getosname();
    strMemoryTotal = memorytotal();
    // The flag lives in `service` and outlasts the form, so a cancel left from an earlier request
    // is cleared here.
    service.detailscancelled = false;
}

// Overwrites the three boxes with the stored details. Whatever the user has typed must be copied
// into service.userdetails before this is called again.
void frmService::activate() {
    txtCompany.settext(service.userdetails.company);
    txtContact.settext(service.userdetails.contact);
    txtEmail.settext(service.userdetails.email);
}

// Stores the three boxes first, for two reasons: the details dialog starts from
// service.userdetails, and the activate call at the end refills the boxes from there. If the
// details dialog is closed without OK, the boxes therefore still come back with what was typed
// here.
void frmService::cmdDetails_Click() {
    service.userdetails.company = txtCompany.text;
    service.userdetails.contact = txtContact.text;
    service.userdetails.email = txtEmail.text;
    {
        // The block ends this dialog's life before the next one opens. The details dialog follows
        // whether this one was accepted or closed.
        frmEmailClient client;
        ui().showmodal(client);
    }
    {
        frmDetails details;
        ui().showmodal(details);
    }
    activate();
}

void frmService::cmdBrowse_Click() {
    std::string chosen = ui().choosefile(servicetext(1, 18), "All Files (*.*)|*.*", std::string(), false);
    // An empty name means that no file was chosen, and the list stays as it is.
    if (!chosen.empty()) addattachment(chosen);
}

// Removes the selected attachment. Entry i of the list, the tips, the icons and the paths all
// describe the same file, so the four must be erased together or later rows would show one file
// and send another.
void frmService::lvAttach_KeyDown(int keycode) {
    if (keycode != 46) return;
    const int rows = static_cast<int>(lvAttach.items.size());
    const int row = lvAttach.listindex;
    // With nothing selected the index is negative, and erasing there would be undefined.
    if (row < 0 || row >= rows) return;
    lvAttach.items.erase(lvAttach.items.begin() + row);
    rowtips.erase(rowtips.begin() + row);
    rowicons.erase(rowicons.begin() + row);
    attachments.erase(attachments.begin() + row);
    // Without this the row that moves up into the gap would be selected, and a second key press
    // would remove it as well.
    lvAttach.listindex = -1;
}

// Nothing is sent until company, contact and e-mail all hold text. The details are copied into
// `service` before the user file is saved and the mail is made, because the body takes some fields
// from the form and others from service.userdetails. On a missing field the dialog stays open with
// the focus on the company box, whichever of the three was empty.
void frmService::cmdSend_Click() {
    if (!txtCompany.text.empty() && !txtContact.text.empty() && !txtEmail.text.empty()) {
        service.userdetails.company = txtCompany.text;
        service.userdetails.contact = txtContact.text;
        service.userdetails.email = txtEmail.text;
        saveuserinfo(*this);
        sendserviceemail(*this);
    } else {
        ui().messagebox(servicetext(1, 19), iconinformation, servicetext(1, 20));
        focus = "txtCompany";
    }
}

void frmService::cmdCancel_Click() { close(); }

// Stores nothing, so edits in the boxes are lost unless cmdDetails_Click has already copied them.
void frmService::close() {
    closed = true;
    visible = false;
}

// Adds one row to the list and its matching tip, icon and path. The path is not looked at, and a
// file added twice appears twice.
void frmService::addattachment(const std::string& path) {
    // The hidden box's width in pixels, at the 96% the shortening allows.
    const int pixels = static_cast<int>(roundhalfeven(3555.0 / twipsperpixel * 0.96));
    const std::string shown = pathellipsis(path, pixels);
    lvAttach.items.push_back(shown);
    // A tip with the full path is needed only where the list shows a shortened one; otherwise it
    // stays empty.
    rowtips.push_back(shown != path ? path : std::string());
    const std::size_t n = lvAttach.items.size();
    // The path list is kept one entry longer than the rows shown. After the first file n is 1, so
    // there are two entries: [0] holds the path and [1] is empty. Code that walks the list must
    // not take its size for the number of files.
    attachments.resize(n + 1);
    rowicons.push_back(1);
    attachments[n - 1] = path;
    ui().pumpevents();
}

void frmService::browsefolder(std::string& folder) {
    std::string chosen = choosefolderpath();
    // On cancel the caller's folder is left as it was.
    if (!chosen.empty()) folder = chosen;
}

bool frmService::acceptanswer(const Answer& a) {
    return pressbutton(a, [this] { cmdSend_Click(); }, [this] { cmdCancel_Click(); });
}

// ---- frmDetails ----

frmDetails::frmDetails() {
    formname = "frmDetails";
    // The index is part of the name until controls() runs; arrange then splits "txtCompany(3)"
    // into the name and index 3.
    static const char* names[7] = {"txtCompany(0)", "txtCompany(1)", "txtCompany(2)", "txtCompany(3)",
                                   "txtCompany(4)", "txtCompany(5)", "txtCompany(6)"};
    for (int i = 0; i < 7; ++i) txtCompany[static_cast<std::size_t>(i)].name = names[i];
    txtMachine.name = "txtMachine";
    txtController.name = "txtController";
    txtSupplier.name = "txtSupplier";
    chkNewsletter.name = "chkNewsletter";
    cmdOk.name = "cmdOk";
    cmdOk.caption = "OK";
}

frmDetails::~frmDetails() = default;

// The index of a txtCompany box is not its place on the screen: box 5, the e-mail address, is at
// top 960, between box 1 at 600 and box 2 at 1320. Code using the index goes by company, contact,
// position, address, second address, e-mail, country.
const std::vector<LayoutRow>& frmDetails::layout() {
    static const std::vector<LayoutRow> rows = {
        {"frmDetails", 0, 0, 10095, 3360},       {"fraUserInfo", 60, 60, 4935, 2835},     {"txtCompany(0)", 2220, 240, 2595, 285},
        {"txtCompany(1)", 2220, 600, 2595, 285}, {"txtCompany(5)", 2220, 960, 2595, 285}, {"txtCompany(2)", 2220, 1320, 2595, 285},
        {"txtCompany(3)", 2220, 1680, 2595, 285}, {"txtCompany(4)", 2220, 2040, 2595, 285}, {"txtCompany(6)", 2220, 2400, 2595, 285},
        {"lblCompany", 60, 270, 2055, 255},      {"lblContact", 60, 630, 2055, 255},      {"lblEmail", 60, 990, 2055, 255},
        {"lblPosition", 60, 1350, 2055, 255},    {"lblAddress1", 60, 1710, 2055, 255},    {"lblAddress2", 60, 2070, 2055, 255},
        {"lblCountry", 60, 2430, 2055, 255},     {"fraOptional", 5100, 60, 4935, 2835},   {"txtMachine", 2220, 240, 2595, 285},
        {"txtController", 2220, 600, 2595, 285}, {"txtSupplier", 2220, 960, 2595, 285},   {"lblMachine", 60, 270, 2055, 255},
        {"lblController", 60, 630, 2055, 255},   {"lblSupplier", 60, 990, 2055, 255},     {"fraProcesses", 1920, 1260, 2895, 1215},
        {"chkProcess(0)", 180, 300, 1035, 195},  {"chkProcess(1)", 180, 600, 1035, 195},  {"chkProcess(2)", 180, 900, 1035, 195},
        {"chkProcess(3)", 1740, 300, 1035, 195}, {"chkProcess(4)", 1740, 600, 1035, 195}, {"chkProcess(5)", 1740, 900, 1035, 195},
        {"chkNewsletter", 120, 2520, 4695, 195}, {"lblNote", 60, 2940, 3795, 255},        {"cmdOk", 8940, 2940, 1095, 375},
    };
    return rows;
}

// Collects the controls frame by frame, with each frame listed ahead of what it holds. The boxes
// are listed in screen order, so the order of the returned list differs from the index order.
std::vector<Control*> frmDetails::controls() {
    using K = ControlKind;
    cmdOk.onclick = [this] { cmdOk_Click(); };
    std::vector<placing> list{{&fraUserInfo, "fraUserInfo", K::Frame, ""}};
    static const char* const boxes[7] = {"txtCompany(0)", "txtCompany(1)", "txtCompany(2)", "txtCompany(3)",
                                         "txtCompany(4)", "txtCompany(5)", "txtCompany(6)"};
    // In the order of the rows the user fills.
    for (int i : {0, 1, 5, 2, 3, 4, 6}) list.push_back({&txtCompany[static_cast<std::size_t>(i)], boxes[i], K::Text, "fraUserInfo"});
    for (auto [c, key] : std::initializer_list<std::pair<LabelControl*, const char*>>{
             {&lblCompany, "lblCompany"}, {&lblContact, "lblContact"}, {&lblEmail, "lblEmail"}, {&lblPosition, "lblPosition"},
             {&lblAddress1, "lblAddress1"}, {&lblAddress2, "lblAddress2"}, {&lblCountry, "lblCountry"}})
        list.push_back({c, key, K::Label, "fraUserInfo"});
    list.insert(list.end(), {{&fraOptional, "fraOptional", K::Frame, ""},
                             {&lblMachine, "lblMachine", K::Label, "fraOptional"},
                             {&txtMachine, "txtMachine", K::Text, "fraOptional"},
                             {&lblController, "lblController", K::Label, "fraOptional"},
                             {&txtController, "txtController", K::Text, "fraOptional"},
                             {&lblSupplier, "lblSupplier", K::Label, "fraOptional"},
                             {&txtSupplier, "txtSupplier", K::Text, "fraOptional"},
                             {&fraProcesses, "fraProcesses", K::Frame, "fraOptional"}});
    static const char* const processes[6] = {"chkProcess(0)", "chkProcess(1)", "chkProcess(2)",
                                             "chkProcess(3)", "chkProcess(4)", "chkProcess(5)"};
    for (std::size_t i = 0; i < 6; ++i) list.push_back({&chkProcess[i], processes[i], K::Check, "fraProcesses"});
    list.insert(list.end(), {{&chkNewsletter, "chkNewsletter", K::Check, "fraOptional"},
                             {&lblNote, "lblNote", K::Label, ""},
                             {&cmdOk, "cmdOk", K::Button, ""}});
    return arrange(*this, layout(), list);
}

// The order matters: activate ticks the process boxes by comparing stored names with their
// captions, and formload is what sets those captions.
void frmDetails::load() {
    formload();
    activate();
}

void frmDetails::formload() {
    caption = servicetext(2, 1);
    fraUserInfo.caption = servicetext(1, 14);
    lblCompany.caption = servicetext(1, 17);
    lblContact.caption = servicetext(1, 16);
    lblEmail.caption = servicetext(1, 15);
    lblPosition.caption = servicetext(2, 16);
    lblAddress1.caption = servicetext(2, 15);
    lblAddress2.caption = servicetext(2, 15);
    lblCountry.caption = servicetext(2, 14);
    fraOptional.caption = servicetext(2, 2);
    lblMachine.caption = servicetext(2, 13);
    lblController.caption = servicetext(2, 12);
    lblSupplier.caption = servicetext(2, 11);
    fraProcesses.caption = servicetext(2, 4);
    // Item i is the text number of process box i. The captions also serve as the stored process
    // names, so changing one of these texts means that names saved under the old text no longer
    // find their box.
    static const int items[6] = {10, 5, 9, 8, 7, 6};
    for (std::size_t i = 0; i < 6; ++i) chkProcess[i].caption = servicetext(2, items[i]);
    chkNewsletter.caption = servicetext(2, 3);
    lblNote.caption = servicetext(2, 17);
}

// Boxes are ticked here but never cleared, so this relies on a newly made dialog, as
// cmdDetails_Click provides.
void frmDetails::activate() {
    const UserDetails& d = service.userdetails;
    // The order must agree with the index order of the boxes and with saveuserdetails, or values
    // would change places on the next save.
    const std::string values[7] = {d.company, d.contact, d.position, d.address, d.address2, d.email, d.country};
    for (std::size_t i = 0; i < 7; ++i) txtCompany[i].settext(values[i]);
    txtMachine.settext(d.machine);
    txtController.settext(d.controller);
    txtSupplier.settext(d.supplier);
    std::string rest = d.processes;
    // Walks the comma-separated list. "Mill,Lathe" gives "Mill" from 0 up to the comma at 4, then
    // "Lathe" from 5 to the end, where the missing comma stops the loop. A name without a matching
    // box is passed over and so drops out at the next save. A caption must not contain a comma
    // itself.
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t comma = rest.find(',', start);
        std::string name = rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        for (std::size_t b = 0; b < 6; ++b) {
            if (chkProcess[b].caption == name) {
                chkProcess[b].setvalue(1);
                break;
            }
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (d.newsletter) chkNewsletter.setvalue(1);
}

// Takes the placeholder away when the user enters the box, so that typing starts from empty. Text
// the user entered is left alone.
void frmDetails::txtCompany_GotFocus(int index) {
    if (index < 0 || index > 6) return;
    auto& box = txtCompany[static_cast<std::size_t>(index)];
    if (box.text == required) {
        box.settext(std::string());
        italic[static_cast<std::size_t>(index)] = false;
    }
}

// Boxes 0 to 5 must be filled; box 6, the country, and the optional frame may stay empty. All six
// are judged before the single message appears, so the user sees every gap at once.
bool frmDetails::checkrequired() {
    bool marked[6] = {};
    bool any = false;
    for (std::size_t i = 0; i < 6; ++i) {
        // The placeholder counts as empty, so pressing OK again without typing fails again.
        marked[i] = trimmed(txtCompany[i].text).empty() || txtCompany[i].text == required;
        any = any || marked[i];
    }
    for (std::size_t i = 0; i < 6; ++i) {
        if (!marked[i]) continue;
        txtCompany[i].settext(required);
        italic[i] = true;
    }
    if (any) ui().messagebox(servicetext(2, 18), iconcritical, servicetext(2, 19));
    return !any;
}

// Copies the boxes to service.userdetails and then to the user file. It must run after
// checkrequired has passed, otherwise the placeholder itself would be stored as a company or an
// address.
void frmDetails::saveuserdetails() {
    UserDetails& d = service.userdetails;
    d.company = trimmed(txtCompany[0].text);
    d.contact = trimmed(txtCompany[1].text);
    d.position = trimmed(txtCompany[2].text);
    d.address = trimmed(txtCompany[3].text);
    d.address2 = trimmed(txtCompany[4].text);
    d.email = trimmed(txtCompany[5].text);
    d.country = trimmed(txtCompany[6].text);
    d.machine = trimmed(txtMachine.text);
    d.controller = trimmed(txtController.text);
    d.supplier = trimmed(txtSupplier.text);
    d.processes.clear();
    for (std::size_t b = 0; b < 6; ++b) {
        if (!chkProcess[b].value) continue;
        // The comma goes in front of every name but the first, so the list has none at its end and
        // activate can split it again.
        if (!d.processes.empty()) d.processes += ",";
        d.processes += chkProcess[b].caption;
    }
    d.newsletter = chkNewsletter.value != 0;
    const std::string& file = service.userinfofile;
    writeinivalue("USERINFO", "COMPANYNAME", d.company, file);
    writeinivalue("USERINFO", "CONTACT", d.contact, file);
    writeinivalue("USERINFO", "EMAIL", d.email, file);
    writeinivalue("USERINFO", "POSITION", d.position, file);
    writeinivalue("USERINFO", "ADDRESS", d.address, file);
    writeinivalue("USERINFO", "ADDRESS2", d.address2, file);
    writeinivalue("USERINFO", "COUNTRY", d.country, file);
    writeinivalue("USERINFO", "MACHINE", d.machine, file);
    writeinivalue("USERINFO", "CONTROLLER", d.controller, file);
    writeinivalue("USERINFO", "SUPPLIER", d.supplier, file);
    writeinivalue("USERINFO", "PROCESSES", d.processes, file);
    writeinivalue("USERINFO", "NEWSLETTER", d.newsletter ? "True" : "False", file);
}

void frmDetails::cmdOk_Click() {
    // A refused OK leaves the dialog visible with the gaps marked, and nothing has been stored
    // yet.
    if (!checkrequired()) return;
    saveuserdetails();
    cancelled = false;
    visible = false;
}

// Leaves the stored details untouched. The cancel is also noted in `service`, because the dialog
// is a local object in cmdDetails_Click and its own flag is gone once that block ends.
void frmDetails::closebox() {
    service.detailscancelled = true;
    cancelled = true;
    visible = false;
}

bool frmDetails::acceptanswer(const Answer& a) {
    return pressbutton(a, [this] { cmdOk_Click(); }, [this] { closebox(); });
}

// ---- frmEmailClient ----

frmEmailClient::frmEmailClient() {
    formname = "frmEmailClient";
    // All options of a group share one name; arrange gives them their index when controls() runs.
    for (std::size_t i = 0; i < 3; ++i) optEmailClient[i].name = "optEmailClient";
    for (std::size_t i = 0; i < 2; ++i) optSMTPServer[i].name = "optSMTPServer";
    txtSMTPServer.name = "txtSMTPServer";
    txtSave.name = "txtSave";
    cmdBrowse.name = "cmdBrowse";
    cmdBrowse.caption = "...";
    cmdOk.name = "cmdOk";
}

frmEmailClient::~frmEmailClient() = default;

// The server frame ends at 1120 + 1035 = 2155, just above option 2 at 2200. It so stands below
// option 1, the choice it belongs to.
const std::vector<LayoutRow>& frmEmailClient::layout() {
    static const std::vector<LayoutRow> rows = {
        {"frmEmailClient", 0, 0, 5505, 3495},      {"fraEmailClient", 60, 0, 5415, 2955},     {"optEmailClient(0)", 240, 360, 1335, 255},
        {"optEmailClient(1)", 240, 840, 4035, 255}, {"optEmailClient(2)", 240, 2200, 4035, 255}, {"fraEmailServer", 540, 1120, 4755, 1035},
        {"optSMTPServer(0)", 180, 300, 975, 195},  {"optSMTPServer(1)", 180, 660, 1095, 195},  {"txtSMTPServer", 1320, 600, 3315, 315},
        {"lblSave", 60, 2535, 1095, 255},          {"txtSave", 1260, 2520, 3555, 315},         {"cmdBrowse", 4920, 2520, 375, 315},
        {"cmdOk", 4380, 3060, 1095, 375},
    };
    return rows;
}

std::vector<Control*> frmEmailClient::controls() {
    using K = ControlKind;
    cmdBrowse.onclick = [this] { cmdBrowse_Click(); };
    cmdOk.onclick = [this] { cmdOk_Click(); };
    // A chosen option runs its Click; the one the choice clears does nothing.
    for (std::size_t i = 0; i < 3; ++i)
        optEmailClient[i].onchange = [this, i] {
            if (optEmailClient[i].value) optEmailClient_Click(static_cast<int>(i));
        };
    for (std::size_t i = 0; i < 2; ++i)
        optSMTPServer[i].onchange = [this, i] {
            if (optSMTPServer[i].value) optSMTPServer_Click(static_cast<int>(i));
        };
    return arrange(*this, layout(),
                   {{&fraEmailClient, "fraEmailClient", K::Frame, ""},
                    {&optEmailClient[0], "optEmailClient(0)", K::Option, "fraEmailClient"},
                    {&optEmailClient[1], "optEmailClient(1)", K::Option, "fraEmailClient"},
                    {&fraEmailServer, "fraEmailServer", K::Frame, "fraEmailClient"},
                    {&optSMTPServer[0], "optSMTPServer(0)", K::Option, "fraEmailServer"},
                    {&optSMTPServer[1], "optSMTPServer(1)", K::Option, "fraEmailServer"},
                    {&txtSMTPServer, "txtSMTPServer", K::Text, "fraEmailServer"},
                    {&optEmailClient[2], "optEmailClient(2)", K::Option, "fraEmailClient"},
                    {&lblSave, "lblSave", K::Label, "fraEmailClient"},
                    {&txtSave, "txtSave", K::Text, "fraEmailClient"},
                    {&cmdBrowse, "cmdBrowse", K::Button, "fraEmailClient"},
                    {&cmdOk, "cmdOk", K::Button, ""}});
}

// Fills the dialog from the stored settings and brings service.mailmethod into line with them. The
// captions come first, then the mail method, then the controls that depend on it.
void frmEmailClient::load() {
    caption = servicetext(3, 4);
    fraEmailClient.caption = servicetext(3, 5);
    optEmailClient[0].caption = servicetext(3, 1);
    optEmailClient[1].caption = servicetext(3, 2);
    optEmailClient[2].caption = servicetext(3, 3);
    fraEmailServer.caption = servicetext(3, 17);
    optSMTPServer[0].caption = servicetext(3, 18);
    optSMTPServer[1].caption = servicetext(3, 19);
    lblSave.caption = servicetext(3, 6);
    cmdOk.caption = servicetext(3, 0);
    // The mail method is one of 0, 1 and 2, and 1 is passed as the default.
    const int32_t client = readiniint("EMAIL", "CLIENT", 1, emailclientfile());
    if (client < 0 || client > 2) {
        service.mailmethod = 1;
        optEmailClient_Click(1);
        optSMTPServer_Click(0);
    } else {
        // The range has been tested by now, so the narrowing to 16 bits cannot change the value.
        service.mailmethod = static_cast<int16_t>(client);
        optEmailClient_Click(client);
    }
    if (client == 2) enablefolderbox();
    else disablefolderbox();
    if (client == 1) {
        enableserveroptions();
        std::string smtp = readinistring("EMAIL", "SMTP", emailclientfile());
        // An empty entry and the marker word that cmdOk_Click writes both mean server option 0,
        // which `service` holds as an empty name. Any other text is the user's own server. This
        // decides over the choice optEmailClient_Click has just made from the older
        // service.smtpserver.
        if (smtp.empty() || smtp == "KORVANE") {
            optSMTPServer_Click(0);
            service.smtpserver.clear();
        } else {
            txtSMTPServer.settext(smtp);
            optSMTPServer_Click(1);
            service.smtpserver = smtp;
        }
    } else {
        disableserveroptions();
    }
    txtSave.settext(readinistring("USERINFO", "FOLDERPATH", service.userinfofile));
}

// Does the work of a radio group: one option is set, the others are cleared, and the folder box
// and server options follow the choice. An index out of range changes nothing.
void frmEmailClient::optEmailClient_Click(int index) {
    if (index < 0 || index > 2) return;
    for (std::size_t i = 0; i < 3; ++i) optEmailClient[i].value = static_cast<int>(i) == index ? 1 : 0;
    if (index == 2) enablefolderbox();
    else disablefolderbox();
    if (index == 1) {
        enableserveroptions();
        // The choice comes from the last stored server name, so leaving option 1 and returning to
        // it drops a server option that was picked but not yet confirmed with OK. Text in the
        // server box stays.
        optSMTPServer_Click(service.smtpserver.empty() ? 0 : 1);
    } else {
        disableserveroptions();
    }
}

// The name box is open for option 1 alone. Its text is not touched, so switching to option 0 and
// back does not lose a typed name.
void frmEmailClient::optSMTPServer_Click(int index) {
    if (index < 0 || index > 1) return;
    optSMTPServer[0].value = index == 0 ? 1 : 0;
    optSMTPServer[1].value = index == 1 ? 1 : 0;
    const bool own = index != 0;
    txtSMTPServer.enabled = own;
    txtSMTPServerback = own ? windowbackground : buttonface;
}

// The folder is written to the user file at once, without waiting for OK, so closing the dialog
// afterwards does not undo it. A cancelled choice keeps the old folder.
void frmEmailClient::cmdBrowse_Click() {
    const std::string chosen = choosefolderpath();
    if (chosen.empty()) return;
    txtSave.settext(chosen);
    writeinivalue("USERINFO", "FOLDERPATH", chosen, service.userinfofile);
}

void frmEmailClient::cmdOk_Click() {
    // Method 1 applies if no option is set, the same default that load uses. The value stays
    // within 0 to 2, as the lookup in `methods` needs.
    int method = 1;
    for (std::size_t i = 0; i < 3; ++i)
        if (optEmailClient[i].value) method = static_cast<int>(i);
    service.mailmethod = static_cast<int16_t>(method);
    const std::string file = emailclientfile();
    static const char* methods[3] = {"0", "1", "2"};
    writeinivalue("EMAIL", "CLIENT", methods[method], file);
    // Option 0 is written to the file as a marker word but kept in memory as an empty name; load
    // turns the one back into the other.
    if (optSMTPServer[0].value) {
        writeinivalue("EMAIL", "SMTP", "KORVANE", file);
        service.smtpserver.clear();
    } else {
        // An own server name that is left blank is stored empty, and load then reads it as option
        // 0.
        service.smtpserver = trimmed(txtSMTPServer.text);
        writeinivalue("EMAIL", "SMTP", service.smtpserver, file);
    }
    cancelled = false;
    visible = false;
}

// Stores none of the choices made in the dialog. The values that load has already copied from the
// file into `service` remain.
void frmEmailClient::closebox() {
    cancelled = true;
    visible = false;
}

bool frmEmailClient::acceptanswer(const Answer& a) {
    return pressbutton(a, [this] { cmdOk_Click(); }, [this] { closebox(); });
}

// Goes with mail method 2; the box and its browse button are switched together.
void frmEmailClient::enablefolderbox() {
    txtSave.enabled = true;
    txtSaveback = windowbackground;
    cmdBrowse.enabled = true;
}

void frmEmailClient::disablefolderbox() {
    txtSave.enabled = false;
    txtSaveback = buttonface;
    cmdBrowse.enabled = false;
}

// Opens the two options but not the name box. Whether that is open depends on the option chosen,
// so optSMTPServer_Click has to follow.
void frmEmailClient::enableserveroptions() {
    optSMTPServer[0].enabled = true;
    optSMTPServer[1].enabled = true;
}

// The name box is closed here as well, since optSMTPServer_Click is not run for the other mail
// methods. The options keep their values.
void frmEmailClient::disableserveroptions() {
    optSMTPServer[0].enabled = false;
    optSMTPServer[1].enabled = false;
    txtSMTPServer.enabled = false;
    txtSMTPServerback = buttonface;
}

}  // namespace cnc
