#pragma once
// The program's own file open dialog: drives, folders, the files of the shown folder filtered
// by a pattern, and a preview of the clicked file as a drawing or as text. It returns one file
// (`strreg`) or, in the several-files mode, a list written to FILELIST.$$$ in the home folder.
// Its form also carries the save mode, which asks through the system's save chooser.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

struct Answer;
class Canvas;

// Whether the upper-cased name matches the pattern: "*" any run, "?" one character, "#" one
// digit, "[...]" one character of the list (ranges "A-Z", "!" in front negates). Case counts,
// so a lower-case pattern matches no upper-cased name; "[" without "]" matches nothing.
// Several patterns may be joined by ";".
bool filepatternmatch(const std::string& pattern, const std::string& name);

// The mount points of the system, "/" first.
std::vector<std::string> mountpoints();
// The folders inside a folder that are not hidden, sorted as the lists show them.
std::vector<std::string> subfolders(const std::string& folder);

// A folder list: the folder it shows and that folder's subfolders as its lines.
struct FolderListControl : ListControl {
    std::string path;  // without a closing separator, but for a root ("/", "C:\")
};

class findfileform : public Form {
public:
    findfileform();
    ~findfileform() override;
    findfileform(const findfileform&) = delete;
    findfileform& operator=(const findfileform&) = delete;

    LabelControl Label1;
    ListControl drvlist;
    ButtonControl cmdUpDir, cmdNewDir;
    FolderListControl dirlist;
    ListControl filelist, filelist2;
    LabelControl genpreview;
    TextControl RichTextBox1;
    LabelControl filenamelbl;
    TextControl txtsearchspec;
    LabelControl filetypelbl;
    ListControl filtercombo;
    std::string filtertext;  // the type box's text, typed or chosen
    TextControl Datetxt, sizetxt;
    LabelControl sizelb;
    CheckControl Check1;
    ButtonControl selectCMD, Cmdexit;

    // Form state, kept while the form is loaded.
    std::string fixedext;        // ".DXF" when the pattern locks the file type
    std::string onepattern;      // pattern of the one-file list
    std::string severalpattern;  // pattern of the several-files list
    int16_t textpreview = 0;     // Check1's value as last stored
    bool savemode = false;
    std::string lastpath;        // upper-cased full path of the file last clicked
    int16_t mode = 0;            // the chooser mode it was opened for: 0 one file, 1 several
    bool previewsallowed = true; // cleared by tests that look at the lists only
    Canvas* previewsurface = nullptr;  // genpreview's surface while it is shown

    std::vector<Control*> controls() override;
    void load() override;
    void unload() override;
    bool acceptanswer(const Answer& a) override;

    // Operations of the dialog.
    void activate();  // the activation and focus events: selectlistbox
    void selectlistbox();
    void refreshfilelist();
    void maskeanalyse();
    void getfilename();
    // The typed name, completed, chosen when it exists; a missing one is refused with a
    // message (the dialog stays open), but made as an empty file in save mode.
    void checkfilemask();
    void findfile_exit();
    void findfile_errexit();
    void openselected();

    // Events.
    void filelist_Click();
    void filelist2_Click();
    void filelist_DblClick();
    void txtsearchspec_Enter();
    void txtsearchspec_GotFocus();
    void selectCMD_Click();
    void Cmdexit_Click();
    void dirlist_Change();
    void dirlist_Open(int index);  // a subfolder double-clicked or taken by Enter
    void drvlist_Change();
    void Check1_Click();
    void filtercombo_Change(const std::string& text);
    void filtercombo_KeyPress();
    void cmdUpDir_Click();
    void cmdNewDir_Click();

    // The list of the current mode.
    ListControl& currentlist() { return mode == 1 ? filelist2 : filelist; }
    // The shown folder with its closing separator.
    std::string shownfolder() const;
    // Moves the folder list to a folder and refills it.
    void showfolder(const std::string& path);

private:
    void fillfolders();
    void settypelist();
    void writeselection();
    std::string keptstrreg_;
};

// Runs the dialog for `choosermode` 0 or 1; the result in the registers.
void getfile();
// The save mode: the system's save chooser titled `strreg2`, proposing `strreg`, filtered by
// `filemask`; the name in `qntext`, `cancelflag` 1 when cancelled.
void savefile();
// `strreg` keeps the text after its first "|" (before it when the "|" ends the text).
void stripbar();

}  // namespace cnc
