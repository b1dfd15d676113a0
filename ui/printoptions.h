#pragma once
// The print options: three switches of the print preview kept in PrintOptions.ini of the
// program folder.

#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

class frmPrintOptions : public Form {
public:
    frmPrintOptions();
    CheckControl chkClosePreview;
    LabelControl fraPartlist, fraPlateList;
    CheckControl chkPartPic, chkPlatePic;
    LabelControl cmdOK, cmdCancel;
    LabelControl chkClosePreviewcaption, chkPartPiccaption, chkPlatePiccaption;
    std::string inifile;

    std::vector<Control*> controls() override;
    void load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
    bool acceptanswer(const Answer& a) override;
};

// Opens the print options dialog modally.
void showprintoptions();
// PrintOptions.ini in the program folder.
std::string printoptionsfile();

}  // namespace cnc
