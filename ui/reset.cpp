#include "ui/ui.h"

namespace cnc {

void resetuiregisters() {
    delimiter = ",";
    maxfields = 100;
    keepquotes = 0;
    bracketmode = 0;
    buildingpopup = 0;

    msgtext.create();
    msgref.create();
    msgspare.create();
    msgenglish.clear();
    languagecount = languageindex = languagefound = languagelast = languageprevious = 0;
    localelanguage.clear();
    languagefiles.clear();
    restartpending = 0;

    strreg2.clear();
    realreg2 = 0;
    choicereg = 0;
    defaultanswer = 0;
    plainnumber = 0;
    msgboxmode = 0;
    menumask.clear();
    linelength = 0;
    menubuildno = 0;
    previewbusy = 0;
    quietload = 0;
    quietmessages = 0;
    popupitems.clear();
    popupenabled.clear();

    listmode = 0;
    resetlistform();

    drivepart.clear();
    dirpart.clear();
    namepart.clear();
    basepart.clear();
    choosermode = 0;
    filemask.clear();
    lastmask.clear();
    excludelist.clear();
    chosendir.clear();
    chosencount = 0;
    camext = ".CAM";

    currentfile.clear();
    printerrequest = 0;
    plotterxy.clear();
    viewstep = ViewStep{};
}

}  // namespace cnc
