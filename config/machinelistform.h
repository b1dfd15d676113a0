#pragma once
// The machine list dialog: the machines of MACHINES.DAT in a grid, to choose the machine in
// use, add one from its SETUP.DAT or remove one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

struct Answer;

class ncmachineform : public Form {
public:
    ncmachineform();
    ~ncmachineform() override;
    ncmachineform(const ncmachineform&) = delete;
    ncmachineform& operator=(const ncmachineform&) = delete;

    LabelControl mselect;
    GridControl mgrid;
    std::array<ButtonControl, 6> sortbtn;
    ButtonControl addcontrol, removecontrol;
    ButtonControl Enter, Reject, cmdCopy;
    std::array<int16_t, 6> sortstate{};  // 0: the next sort of the column is descending

    std::vector<Control*> controls() override;
    void load() override;
    bool acceptanswer(const Answer& a) override;
    bool queryclose() override;

    // Events.
    void mgrid_DblClick();
    void Enter_Click();
    void reject_Click();
    void sortbtn_Click(int index);
    void addcontrol_Click();
    void removecontrol_Click();
    void cmdCopy_Click() {}

    // Methods.
    void savemachines();
    void setnewmachine();
    void initgrid();
    void setgrid();
    void cleardata();
    void setonerow(int16_t& row);

    // The machine number shown in a grid row (its "#" cell); 0 for none.
    int16_t rownumber(int row);
};

// The machine list dialog of the machine command.
ncmachineform& ncmachinedialog();

}  // namespace cnc
