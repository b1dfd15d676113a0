#pragma once
// The layer list: the layers of the working drawing beside the machine's DXF layer table,
// operations given to layers, and the table written back to DXF.DAT.

#include <string>
#include <vector>

#include "platform/form.h"
#include "ui/prompts.h"

namespace cnc {

class Listlayers : public Form {
public:
    Listlayers();
    LabelControl Frame1, Frame2;
    GridControl cgrid;    // the drawing's layers
    GridControl NCGRID;   // the machine's DXF layer table
    ListControl cboLstProcess;  // operation chooser, shown over a clicked cell
    ListControl listprocess;    // the same, never shown
    ButtonControl Command1;     // "Exit"
    LabelControl Label1, Label2, Label3, Label4, Label5, Label6;
    int changes = 0;

    std::vector<Control*> controls() override;
    void load() override;  // Form_Load
    bool acceptanswer(const Answer& a) override;

    void cgrid_Click(int row, int col);
    void cboLstProcess_Click();
    void listprocess_Click();
    void Command1_Click();
    void updatelayers();
    void updatedxfdat();

private:
    void choose(int selected);
    int drawinglayers = 0;  // data rows of cgrid that hold a drawing layer
};

// Writes the DXF layer table rows not taken from the control file into DXF.DAT.
void writedxfdat();
// Shows the layer list modally.
void showlayerlist();

}  // namespace cnc
