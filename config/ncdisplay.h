#pragma once
// The machine display: a read-only summary of the machine in use, its process table, and its
// control, feed and setup files shown on request.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

struct Answer;

// The text of a process class and of a kerf side, as the display shows them.
std::string processclasstext(int16_t cls);
std::string kerfsidetext(int16_t side);

class NCDISPLAYform : public Form {
public:
    NCDISPLAYform();
    ~NCDISPLAYform() override;
    NCDISPLAYform(const NCDISPLAYform&) = delete;
    NCDISPLAYform& operator=(const NCDISPLAYform&) = delete;

    std::array<LabelControl, 16> controllabel;
    std::array<LabelControl, 18> controldata;
    GridControl ncdata;
    ButtonControl btnshowcontrol, btnshowfeeds, btnshowsetup, Enter;
    TextControl RichTextBox1;
    // Shown-flags of the three buttons, and the texts last shown for the control and setup files.
    std::array<int16_t, 3> shown{};
    std::string controltext, setuptext;

    std::vector<Control*> controls() override;
    void load() override;
    bool acceptanswer(const Answer& a) override;

    void btnshowcontrol_Click();
    void btnshowfeeds_Click();
    void btnshowsetup_Click();
    void Enter_Click();

private:
    void showbox(int which, const std::string& text, bool nothing);
};

// The machine display shown modally and dropped.
void showmachinedisplay();
// Enables the path-optimisation button of the main window's toolbar.
void checkostrel();

}  // namespace cnc
