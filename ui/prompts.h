#pragma once
// The value prompts of `qn`: a text, a single number and an X,Y pair. Each form hands the
// typed text back through the registers; `qn` evaluates numbers and converts units.

#include <cstdint>

#include "platform/form.h"

namespace cnc {

// String entry (kinds 10 and 18).
class QN10FORM : public Form {
public:
    QN10FORM();
    LabelControl Frame1;  // carries the prompt
    TextControl Text1;
    ButtonControl Enter, Abort;
    int16_t keyflag = 0;  // a key went down in Text1 since load

    void load() override;
    void initform();
    void text1keydown(int key);
    void text1keyup(int key);
    void enterclick();
    void enterkeyup(int key);
    void abortclick();
    void framemousedown(int button);
    void queryunload();
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;

private:
    void accept();
    void cancel();
};

// Single number entry (kind 11).
class qn11form : public Form {
public:
    qn11form();
    LabelControl Frame1;
    TextControl Text1;
    ButtonControl Command1, Command2;  // Enter, Abort
    int16_t keyflag = 0;  // a key was released in Text1 since load

    void load() override;
    void text1keydown(int key);
    void text1keyup(int key);
    void command1click();
    void command2click();
    void queryunload();
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;
};

// X,Y entry (kind 12).
class QN12FORM : public Form {
public:
    QN12FORM();
    LabelControl Frame1;
    TextControl Text1, Text2;          // X, Y
    ButtonControl Command1, Command2;  // Enter, Cancel
    int16_t keyflag = 0;
    int focus = 1;  // 1 Text1 has the focus, 2 Text2

    // Load, then the set-up from the registers (qn always runs both together).
    void load() override;
    void setqn12data();
    void text1keydown(int key);
    void text1keyup(int key);
    void text2keyup(int key);
    void command1click();
    void command2click();
    void command2keypress(int key);
    void mousedown(int button);  // on the frame or either box
    void queryunload();
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;

private:
    void accept();
    void cancel();
};

}  // namespace cnc
