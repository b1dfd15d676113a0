#pragma once
// The FICHEP job data dialog: the six values the FICHEP program head writes, checked and
// completed by the operator before the program is written.

#include <array>
#include <vector>

#include "platform/form.h"

namespace cnc {

struct Answer;

class fichepform : public Form {
public:
    fichepform();
    ~fichepform() override;
    fichepform(const fichepform&) = delete;
    fichepform& operator=(const fichepform&) = delete;

    std::array<LabelControl, 6> Label1;
    std::array<TextControl, 6> Text1;
    LabelControl mmlabel;
    ButtonControl Command1, Command2;

    std::vector<Control*> controls() override;
    void load() override;
    bool acceptanswer(const Answer& a) override;

    void Command1_Click();
    void Command2_Click();
    void Text1_Click(int index);
};

// Loads the dialog afresh and shows it modally.
void showfichep();

}  // namespace cnc
