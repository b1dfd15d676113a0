#pragma once
// The service diagnostic dialog the drawing window opens after the service access word.

#include "platform/form.h"

namespace cnc {

class Diagnostic : public Form {
public:
    Diagnostic();
    CheckControl chkclock;  // "SHOW CLOCK"
    LabelControl Command1;  // OK
    void load() override;
    void command1click();
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override {
        Command1.onclick = [this] { command1click(); };
        return {&chkclock, &Command1};
    }
};

}  // namespace cnc
