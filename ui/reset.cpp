/*
 * Puts the interaction registers back to the values they had at program start. A constant object
 * takes the copies while the program starts, before any code has changed the registers, and the
 * reset routine writes them back and then sets up the message tables, the list form and the block
 * forms.
 */
#include "core/startvalues.h"
#include "ui/analyse.h"
#include "ui/blockforms.h"
#include "ui/filehelpers.h"
#include "ui/help.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues uistart{
    uis.realreg2, uis.strreg2, uis.choicereg, uis.defaultanswer, uis.plainnumber, uis.msgboxmode, uis.maskedentry,
    uis.menumask, uis.linelength, uis.menubuildno, uis.previewbusy, uis.quietload, uis.quietmessages,
    uis.popupitems, uis.popupenabled, uis.currentfile, uis.printerrequest, uis.plotterxy, uis.viewstep,
    uis.drivepart, uis.dirpart, uis.namepart, uis.basepart, uis.choosermode, uis.filemask,
    uis.lastmask, uis.excludelist, uis.chosendir, uis.chosencount, uis.camext, uis.msgtext,
    uis.msgref, uis.msgspare, uis.msgenglish, uis.languagecount, uis.languageindex, uis.languagefound,
    uis.languagelast, uis.languageprevious, uis.localelanguage, uis.languagefiles, uis.restartpending, uis.listmode,
    uis.listlines, uis.delimiter, uis.maxfields, uis.keepquotes, uis.bracketmode, uis.buildingpopup,
    uis.listinuse, uis.listheight, uis.wheelremainder, uis.previouswindowproc, uis.questioncancel};

// The tables are created after the restore because msgtext, msgref and msgspare are among the
// restored registers. A register missing from uistart's list is not put back by restore().
void resetuiregisters() {
    uistart.restore();
    uis.msgtext.create();
    uis.msgref.create();
    uis.msgspare.create();

    resetlistform();
    resetblockformregisters();
}

}  // namespace cnc
