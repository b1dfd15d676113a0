#include "core/startvalues.h"
#include "ui/analyse.h"
#include "ui/blockforms.h"
#include "ui/filehelpers.h"
#include "ui/help.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues uistart{
    realreg2, strreg2, choicereg, defaultanswer, plainnumber, msgboxmode, maskedentry,
    menumask, linelength, menubuildno, previewbusy, quietload, quietmessages,
    popupitems, popupenabled, currentfile, printerrequest, plotterxy, viewstep,
    drivepart, dirpart, namepart, basepart, choosermode, filemask,
    lastmask, excludelist, chosendir, chosencount, camext, msgtext,
    msgref, msgspare, msgenglish, languagecount, languageindex, languagefound,
    languagelast, languageprevious, localelanguage, languagefiles, restartpending, listmode,
    listlines, delimiter, maxfields, keepquotes, bracketmode, buildingpopup,
    listinuse, listheight, wheelremainder, previouswindowproc, questioncancel};

void resetuiregisters() {
    uistart.restore();
    msgtext.create();
    msgref.create();
    msgspare.create();

    resetlistform();
    resetblockformregisters();
}

}  // namespace cnc
