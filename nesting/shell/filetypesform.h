#pragma once
// The file types dialog `setftype` ("Set File Types") of the nesting program; the menu and
// toolbar enabling that follows the workflow it sets is the shell's (workflowmenus.h).

#include <array>
#include <cstdint>
#include <vector>

#include "nesting/shell/workflowmenus.h"
#include "platform/form.h"

namespace cnc {

class setftypeform : public Form {
public:
    setftypeform();

    LabelControl inputftype, outftype, frmaddentry, frmexisting;
    std::array<OptionControl, 6> Option1{};  // 0 NC, 1 DXF, 2 IGES, 3 CAM, 4 Pathed CAM, 5 DSTV
    std::array<OptionControl, 5> Option2{};  // 0 NC, 1 DXF, 2 IGES, 3 CAM, 4 Pathed DXF
    std::array<OptionControl, 2> Option3{};  // 0 Preserve, 1 Strip
    OptionControl optnone, optbefore, optafter;
    CheckControl Sort, polyline;
    ButtonControl setpierce, faccept, fexit;
    bool formloaded = false;

    std::vector<Control*> controls() override;
    // The load step: on first use (a show loads the dialog only once), and whenever the cut list
    // reader brings the dialog into line with the settings.
    void load() override;
    void Form_Load();
    bool acceptanswer(const Answer& a) override;
    bool queryclose() override;

    void setupflags();
    void setpiercebutton();
    void checkdxftype();
    void resetflags();
    void ncdxf(int16_t allow);
    void setpierceoptions();
    void lockentries();
    void unlockentries();
    void enablenopierce();

    void Option1_Click(int index);
    void Option2_Click(int index);
    void optnone_Click();
    void optbefore_Click();
    void optafter_Click();
    void setpierce_Click();
    void faccept_Click();
    void fexit_Click();

    // Selecting an option from code runs its click handler, as a click does.
    void pickinput(int index);
    void pickoutput(int index);

    // Values held when the dialog was shown: Exit puts them back.
    int16_t keptpierce = 0, keptstrip = 0;

    setftypeform(const setftypeform&) = delete;  // its handlers hold this form
    setftypeform& operator=(const setftypeform&) = delete;
    bool operator==(const setftypeform&) const = default;

private:
    void pickpierce(int16_t option);
    static int firstchosen(const OptionControl* options, int count);
};

// The dialog, created and loaded on first use.
setftypeform& filetypesdialog();
// Shows the dialog modally (File Cut List > Set File Types); Exit leaves every setting as it was.
void showfiletypes();

}  // namespace cnc
