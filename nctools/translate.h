#pragma once
// Translation of NC programs from one machine to another: the translation file, the settings
// dialog, the batch run and its console command; and the read-back helpers they share.

#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

// ---------------------------------------------------------------- translation file
// Reads the file named in `filenamereg` into the settings; statusflag 1 when it is missing.
void readtransfile();
// Reads homedir + "ZUDOZEZU.TRN".
void loaddefaulttransfile();
// Writes the settings to the file named in `fullpathreg` (ZUDOZEZU in the home folder when
// empty) by a temporary file renamed into place; statusflag 1 when it cannot be written.
void writetransfile();
// The name rule of translation files: ".TRN" added, or put in place of another extension.
std::string transfilename(const std::string& name);

// ---------------------------------------------------------------- the dialog
// The translation dialog: input and output machine, their folders and the process map.
class Zudozezu : public Form {
public:
    Zudozezu();
    LabelControl label1, Label2, Label4, Label6, nm1, nm2, Label8, Label7, langlbl1, langlbl2;
    LabelControl Label9, Label11, control1, control2, Label5, Label10, machinelabel1, machinelabel2;
    LabelControl Label13, Label3;
    ButtonControl change1, change2, upbtn, downbtn, changeinputbtn, changeoutputbtn, filesave, filerestore, transtop, Command1;
    GridControl MSFlexGrid1, MSFlexGrid2;
    TextControl drvintxt, drvtran;

    std::vector<Control*> controls() override;
    void load() override;
    void unload() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;

    void loadbothmachines();
    void loadncmachine(int16_t which);
    void initmappro();
    void fillmappro();
    void grid2refresh();
    void checkmatch(int row);
    void showrow();
    void hiderow();
    void grid2click(int row);
    void upbtn_Click();
    void downbtn_Click();
    void change1_Click();
    void change2_Click();
    void changeinputbtn_Click();
    void changeoutputbtn_Click();
    void filesave_Click();
    void filerestore_Click();
    void Command1_Click();
    void transtop_Click();

private:
    void heading(GridControl& g);
    void processrow(GridControl& g, int16_t cls, const std::string& name);
    bool closed = false;
};
// Shows the translation dialog modally; `statusflag` or `cancelflag` set when it was left.
void showtranslationdialog();

// ---------------------------------------------------------------- the run
// Reads the NC program named in `filenamereg` into DWG1, fits the view and plots it.
void loadncfile();
// Every entity's path number made non-negative.
void abspathnumbers();
// What became of one program of a translation run.
struct translationoutcome {
    std::string written;  // the program written, empty when the file was skipped
    std::string cause;    // why it was skipped
    std::string note;     // what the written program keeps of the source's own, said with it
};
// Translates `names` (full paths) with the current settings, without the dialog and the file
// choice; `translatedcount` = files written, `transnote` one line per skipped file. A drawing
// without material or thickness takes `transmaterial` and `transthickness`; when still without,
// `ask` shows the part data form, else the file is skipped. A cancel there ends the run.
std::vector<translationoutcome> translatefiles(const std::vector<std::string>& names, bool ask = false);

// The program of the line store read block by block from a fresh interpreter: `setup` after
// the interpreter's resets, `before` and `after` around each block.
void runstoredlines(const std::function<void()>& setup, const std::function<void()>& before = {},
                    const std::function<void()>& after = {});
// The program of the line store run through the current machine's reader as the scan pass
// runs it, nothing drawn and nothing said: the blocks with read errors counted (warnings are
// not), the first `keep` of them named in `scanfaults` ("block 5 "X999...": Number out of range").
int32_t scanreaderrors(int keep = 3);
// What a program that switches none of the machine's processes on is told: nothing is cut,
// and which codes would have switched one on.
std::string noprocesstext();
// Why a program file may be cut short: its last block has no line end, or (for the word-address
// and ESSI readers) no block ends the program. Empty when it ends whole.
std::string programendfault(const std::string& file);

// ---------------------------------------------------------------- kerf removal
void initpathtable();
// The output name of kerf removal: "K" ("9" on control type 7) after the base name.
std::string kerfremovalname(const std::string& source, int16_t controltype);

// ---------------------------------------------------------------- console
// `TRANSLATE <file.TRN> [NC files]`: 0 every file translated, 2 some skipped, 1 none.
int translateconsole(const std::vector<std::string>& args);

}  // namespace cnc
