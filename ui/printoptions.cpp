/*
 * Lets the user switch three preview options, kept both in an ini file and as flags of
 * uis.frmPreview. load fills the boxes from the file, and cmdOK_Click writes them to both places
 * before it calls the preview's CreateDoc. Clicks and acceptanswer run the same two handlers, so a
 * supplied answer has the same effect as a button.
 */
#include "ui/printoptions.h"

#include "config/inivalues.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/printpreview.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

const char* const section = "Options";

// The match is exact: "true" or "1" reads as off.
bool ison(const std::string& key, const std::string& file) { return readinivalue(section, key, file) == "TRUE"; }

}  // namespace

std::string printoptionsfile() {
    std::string folder = core.homedir;
    // Adds a separator only where one is lacking; an empty homedir gives the bare file name.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + "PrintOptions.ini";
}

frmPrintOptions::frmPrintOptions() {
    formname = "frmPrintOptions";
    // The closing switch on top, each picture switch in its list's frame, the buttons below.
    width = 4800;
    height = 2880;
    chkClosePreview.name = "chkClosePreview";
    chkClosePreview.place(240, 180, 4320, 300);
    // Both boxes get the same place although their frames differ in top, because a box is
    // positioned inside the frame its container names.
    auto framed = [](LabelControl& frame, const char* framename, double top, CheckControl& box, const char* boxname) {
        frame.name = framename;
        frame.kind = ControlKind::Frame;
        frame.place(120, top, 4560, 720);
        box.name = boxname;
        box.container = framename;
        box.place(240, 330, 4080, 300);
    };
    framed(fraPartlist, "fraPartlist", 600, chkPartPic, "chkPartPic");
    framed(fraPlateList, "fraPlateList", 1440, chkPlatePic, "chkPlatePic");
    cmdOK.name = "cmdOK";
    cmdCancel.name = "cmdCancel";
    cmdOK.kind = cmdCancel.kind = ControlKind::Button;
    cmdOK.place(1080, 2340, 1215, 375);
    cmdCancel.place(2505, 2340, 1215, 375);
}

std::vector<Control*> frmPrintOptions::controls() {
    // The handlers capture this, so they hold for this object and not for a copy of it.
    cmdOK.onclick = [this] { cmdOK_Click(); };
    cmdCancel.onclick = [this] { cmdCancel_Click(); };
    return {&chkClosePreview, &fraPartlist, &chkPartPic, &fraPlateList, &chkPlatePic, &cmdOK, &cmdCancel};
}

void frmPrintOptions::load() {
    loading = true;
    caption = msg(178, 140, "Printing Options ...");
    fraPlateList.caption = msg(178, 141, "Plate List ...");
    chkPlatePiccaption.caption = msg(178, 142, "Print Picture of Plates");
    fraPartlist.caption = msg(178, 143, "PartList ...");
    chkPartPiccaption.caption = msg(178, 144, "Print Picture of Parts");
    chkClosePreviewcaption.caption = msg(178, 145, "Close Preview after printing");
    cmdCancel.caption = msg(178, 116, "Cancel");
    // The boxes copy their captions from the label controls, so those must be filled first.
    chkPlatePic.caption = chkPlatePiccaption.caption;
    chkPartPic.caption = chkPartPiccaption.caption;
    chkClosePreview.caption = chkClosePreviewcaption.caption;
    cmdOK.caption = "OK";
    // Kept in the form because cmdOK_Click writes to this same path; load has to run before it.
    inifile = printoptionsfile();
    chkClosePreview.value = ison("ClosePreview", inifile) ? 1 : 0;
    chkPartPic.value = ison("PartPicture", inifile) ? 1 : 0;
    chkPlatePic.value = ison("PlatePicture", inifile) ? 1 : 0;
    loading = false;
}

void frmPrintOptions::cmdOK_Click() {
    // Only the value 1 counts as on. File and preview flag are set from the same bool, so they
    // agree.
    auto put = [this](const char* key, const CheckControl& box, bool& property) {
        const bool on = box.value == 1;
        writeinivalue(section, key, on ? "TRUE" : "FALSE", inifile);
        property = on;
    };
    put("ClosePreview", chkClosePreview, uis.frmPreview.blClosePreview);
    put("PartPicture", chkPartPic, uis.frmPreview.blPartsPic);
    put("PlatePicture", chkPlatePic, uis.frmPreview.blPlatePic);
    cancelled = false;
    unload();
    // Comes last, so the rebuild finds all three flags already set. It is called even when no box
    // was changed.
    uis.frmPreview.CreateDoc();
}

void frmPrintOptions::cmdCancel_Click() {
    // Neither the file nor the preview's flags are touched, and no rebuild is asked for.
    cancelled = true;
    unload();
}

bool frmPrintOptions::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: cmdOK_Click(); return true;
        case Answer::Kind::Cancel: cmdCancel_Click(); return true;
        // Any other kind of answer is refused and leaves the form as it was.
        default: return false;
    }
}

void showprintoptions() {
    // A fresh form each time: nothing of an earlier opening is kept.
    frmPrintOptions form;
    ui().showmodal(form);
}

}  // namespace cnc
