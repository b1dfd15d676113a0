#pragma once
// The folder picker: a drive list and a folder list; the shown folder is the choice.

#include <string>
#include <vector>

#include "platform/form.h"
#include "ui/findfile.h"

namespace cnc {

class finddirform : public Form {
public:
    finddirform();
    ~finddirform() override;
    finddirform(const finddirform&) = delete;
    finddirform& operator=(const finddirform&) = delete;

    ListControl drvlist;
    FolderListControl dirlist;
    ButtonControl selectCMD, Cmdexit;

    std::vector<Control*> controls() override;
    void load() override;
    bool acceptanswer(const Answer& a) override;
    bool queryclose() override;

    void finddir_exit();
    void finddir_errexit();
    void dirlist_Open(int index);  // the highlighted folder opened (Enter, losing the focus)
    void drvlist_Change();
    void selectCMD_Click();
    void Cmdexit_Click();
    void showfolder(const std::string& path);
};

// Shows the folder picker modally: `chosendir` the folder, `cancelflag` 1 when cancelled.
void finddir();

}  // namespace cnc
