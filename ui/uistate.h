#pragma once
// User interaction, messages and language: the registers of the subsystem, each with its start value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <exception>

#include "core/angles.h"
#include "ui/blockforms.h"
#include "ui/help.h"
#include "ui/msgtable.h"
#include "ui/printpictures.h"
#include "ui/printpreview.h"
#include "ui/printwindow.h"
#include "ui/title.h"
#include "ui/listwindow.h"

namespace cnc {

struct uistate {
    LISTFORM listform;  // the text list window
    std::string delimiter = ",";  // field separator of the next `analyse`; bit 0x80 = raw mode
    int16_t maxfields = 100;      // fields `analyse` keeps from one line
    int16_t keepquotes = 0;       // next `analyse` only: double quotes mark quoted fields
    int16_t bracketmode = 0;      // "(...)" groups stay whole instead of starting a remark; stays on once set
    int16_t buildingpopup = 0;    // set while a menu or popup choice text is split into items

    int16_t paraaction = 0;    // last button of the parametric window: 1 add, 2 remove, 3 recalculate
    int16_t pararow = 0;       // grid row (dimension parameter) being recalculated
    int16_t paraeditable = 0;  // the parametric window's edit box is shown
    blockfrmform blockfrm;
    paraform para;

    // Parts of the last split path; `dirpart` is also the second text operand of `qn`.
    std::string drivepart;  // drive with its colon, "C:"
    std::string dirpart;    // up to and including the last "\"
    std::string namepart;   // name with its extension
    std::string basepart;   // name without its extension
    // File chooser registers.
    int16_t choosermode = 0;  // 0 one file, 1 several files into FILELIST.$$$, 2 a folder
    std::string filemask;     // pattern of the chooser, "*.CAM"
    std::string lastmask;     // last pattern used that is no NST, LST or DXF pattern
    std::string excludelist;  // extensions the chooser hides, blank-separated; emptied after each choice
    std::string chosendir;    // folder chosen
    int16_t chosencount = 0;  // 1 when a single-file choice returned a path
    std::string camext = ".CAM";

    windowproc previouswindowproc = nullptr;
    // Wheel movement of the drawing window: smooth-scroll steps are summed into notches of 120,
    // each handed to the wheel procedure with the buttons and keys held.
    int16_t wheelremainder = 0;  // wheel movement not yet a whole notch

    int16_t listmode = 0;  // 0 full height, 1 strip moved down, 2 strip at the top
    int16_t listlines = 0; // lines listed on the current page
    // ---------------------------------------------------------------- listing lines
    int16_t listinuse = 0;   // a line has been listed
    float listheight = 0;    // strip height as a fraction of the drawing window; 0.225 when unset

    MessageTable msgtext;   // text shown: the translation, or the built-in English where the file is out of date
    MessageTable msgref;    // English reference of each entry as the language file gives it
    MessageTable msgspare;  // kept beside the others, unused
    std::string msgenglish; // built-in English text of the entry being fetched
    // Language selection state.
    int16_t languagecount = 0;     // language files found
    int16_t languageindex = 0;     // 0-based list index of the file in use
    int16_t languagefound = 0;     // index chosen by the last findlanguagefiles
    int16_t languagelast = 0;      // index remembered between runs of findlanguagefiles
    int16_t languageprevious = 0;  // languageindex before the last switch of the plotting program
    std::string localelanguage;    // English name of the user's language
    std::vector<std::string> languagefiles;  // the language files of the program folder, sorted
    // Set when a language switch needs the program's start-up to run again.
    int16_t restartpending = 0;

    printpreviewform frmPreview;

    // Y of the two-point operand and of an X,Y entry.
    double realreg2 = 0;
    std::string strreg2;         // second text operand: popup support line, X,Y hint, file extension
    // also called menuchoice
    int16_t choicereg = 0;       // popup item chosen, 1-based; 0 none
    // also called defaultchoice
    int16_t defaultanswer = 0;   // nonzero: Yes is the default button of a question
    // also called rawentry
    int16_t plainnumber = 0;     // next number entry without length parsing or unit scaling
    // also called qnboxflag
    int16_t msgboxmode = 0;      // next acknowledged message goes to a message box
    std::string menumask;        // Y/N enable mask of the popup being built
    int16_t maskedentry = 0;     // next string entry is typed masked = int16_t maskedentry = 0;     // next string entry is typed(an access word); reset after it
    int16_t linelength = 0;      // length of the answer of an upper-case string entry
    // also called menuindex
    int16_t menubuildno = 0;     // menu the menu builder works on; 17 the popup items
    // also called previewmode
    int16_t previewbusy = 0;     // a file preview runs: no key waits, readers ask nothing
    int16_t quietload = 0;       // a file is loaded without drawing it (also called noredisplay)
    int16_t quietmessages = 0;   // set by a reader for one drawing load: messages need no key
    // The view the CAM reader set for the file last previewed in the open dialog: the CAD
    // program takes it over when that file is chosen.
    float campreviewscale = 0;
    vector2 campreviewcentre;
    // The popup's items and their enabled state, as the last loadpopup built them.
    std::vector<std::string> popupitems;
    std::vector<bool> popupenabled;
    // Set before a question (kind 8) to offer Cancel beside Yes and No; afterwards 1 when it was
    // cancelled.
    int16_t questioncancel = 0;

    std::string currentfile;   // drawing or NC file being shown; empty when none
    int16_t printerrequest = 0;  // F8 in the nesting program: the main loop prints
    std::string plotterxy;     // coordinate text of the pen plotter commands
    ViewStep viewstep;

    // Printed lists: the report the print preview holds (1 part list, 2 remnant plate list,
    // 3 the cutting list printed with a nest); the preview's picture hook reads it.
    int16_t reportkind = 0;

    picturedrawer printpictures = nullptr;  // draws the pictures of the print preview
    bool previewrebuilding = false;         // the print preview is building its document

    frmPrint previewwindow;  // the print preview window

    bool operator==(const uistate&) const = default;
};
inline uistate uis;

}  // namespace cnc
