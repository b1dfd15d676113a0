#pragma once
// The path settings dialog `pathsettings` ("Ostrel Settings"): nine tabs of path parameters,
// filled from the path settings on opening and written back on Accept.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

constexpr int whitebackground = 0xFFFFFF;
constexpr int greybackground = 0xC0C0C0;

// Boxes and lists carry the background the enable rules give them; lists carry a row value
// beside each row's text and, for the angle lists, the typed text.
struct PathText : TextControl {
    int backcolour = whitebackground;
    bool operator==(const PathText&) const = default;
};
struct PathList : ListControl {
    std::vector<int16_t> itemdata;
    int backcolour = whitebackground;
    std::string text;  // typed text of a list with typing
    void clear() {
        items.clear();
        itemdata.clear();
        listindex = -1;
    }
    void add(const std::string& t, int16_t data = 0) {
        items.push_back(t);
        itemdata.push_back(data);
    }
    int count() const { return static_cast<int>(items.size()); }
    bool operator==(const PathList&) const = default;
};

// A picture that can be framed by a single line (borderstyle 1) or not (0).
struct PathPicture : LabelControl {
    int borderstyle = 0;
    bool operator==(const PathPicture&) const = default;
};

class pathsettingsform : public Form {
public:
    pathsettingsform();

    // Window, tab strip and the row below the tabs.
    std::array<ButtonControl, 9> SSTab1{};  // the tab headers; disabled: the tab cannot be chosen
    std::array<LabelControl, 9> page{};     // the tab pages, one shown
    int tab = 0;
    PathText txtDescrip;
    ButtonControl cmdAccept, cmdCancel;
    MenuControl mnuHelp;

    // Tab 0, Process.
    LabelControl lblSelProc, lblKerf, lblside, lblAvailProc, lblproctext, fraApply;
    PathList listselproc, listkerf, listside, listAvailProc;
    ButtonControl Moveprocess, cmdResetList;
    OptionControl optionplate, optionpartbypart;

    // Tab 1, External Entry.
    LabelControl fraExtern, lblPartPos, FraEntry0, lblEntryType, lblEntryLength, lblEntryAngle, lblextlen, fraExit,
        lblExitType, lblExitLength, lblExitAngle, fraopportunity, lbloppheight, lbloppwidth, lblopplength, lbledgestart,
        lblopptype, frakerf, Note, Label2, lblEntryText;
    PathList cboPartStartPos, cboEntryType, cboEntryAngle, cboExitType, cboExitAngle, cmbedgestart, cmbopptype;
    CheckControl chkEntry, chkcornp, chkextlen, chkExit, ChkMirabe, chkbcolumns, chkbrows, chkdualcut, chkavoidprotected,
        chkplatebreak;
    PathText txtEntryLen, txtextlen, txtExitLen, txtoppheight, txtoppwidth, txtopplength;
    OptionControl optsinglekerf, optbothkerf;

    // Tab 2, Internal Entry.
    CheckControl chksamease, chkentryi, chkextleni, chkexiti;
    LabelControl fraPosi, fraEntryi, lblEntryTypei, lblEntryLengthi, lblEntryAnglei, lblextleni, fraExiti, LblExitTypei,
        lblExitLengthi, lblExitAnglei, fraCentre, lblHoleRad;
    OptionControl optbreaki, optblongest, optcornpi;
    PathList cboEntryTypei, cboEntryAnglei, cboExitTypei, cboExitAnglei;
    PathText txtEntryLeni, txtextleni, txtExitLeni, txtHoleRad;

    // Tab 3, Cut Sequence.
    LabelControl lblIntSweep, lblIntSwpText, imgVer, lblVert, imgHor, lblHor, imgNextClos, lblNextClos, lblNestStart,
        lblNestSweep, lblNestStrt;
    PathList cboIntSweep, cboNestStrt, cboNestSweep;
    CheckControl chknseq, chknpierce;

    // Tab 4, Specials.
    LabelControl fraTag, lblTagLgth, lblTagCont, imgAll, lblTagAll, imgIns, lblTagIns, imgOut, lblTagOut, fraPreP,
        lblPrePRadius, lblPrePTxt, fraSmall, lblholesize, Label3, FraEntry1, lblFeedrate;
    CheckControl chkTag, chkPreP, cbodiscrete;
    PathList cboTagCont;
    PathText txtTagLgth, txtPrePRadius, txtsmallhole, txtfratemult, txtfratemulte;

    // Tab 5, Stitch / Kerf.
    LabelControl fraKerfComp, frmkerf, Label1, fraStitch, lbdist, lbwidth, fraTabs, lblmincontoursize, Label5, lblnsegs;
    CheckControl cboadjgeom, cbointernal, cboslit, cboexternal, cbotabinternal, cbotabexternal, cboleadout;
    PathText txkerf, txstitchdist, txstitchwidth, txtmincontsize, txttabwidth, txtnsegs;

    // Tab 6, Nest Options.
    CheckControl chkcutshort, chkHoleAvoid, chkSortMark;
    LabelControl Distance, lblHoleAvoidTxt, lblSortMarkTxt, lblContrGap, lblContrGapTxt, lblOutline, lblOutlineTxt, imgNone,
        imgNestP, imgSil, lblNone, lblNestP, lblSil;
    PathText cutshort, txtContrGap;
    OptionControl rapidrectopt, rapidstropt;
    PathList cboOutShn;

    // Tab 7, Bevel.
    LabelControl lblRampLength;
    PathText txtramplengthp;

    // Tab 8, Router / Bridges.
    LabelControl FraBridges, Label4, lblBridgeType, lblBridgeWidth, lblBridgeEntry, lblBridgeDepth, lblTabSpacing,
        lblbridgerad, FraRouter, lblMaximumDepth;
    PathList Bridgelist;
    std::array<PathText, 6> Txtjoint{};
    std::array<PathPicture, 6> bridgepicture{};  // pos, neg, skip, skipplus, tabcut, tabcutplus
    std::array<LabelControl, 6> bridgelabel{};    // lblBridge .. lblTabPLus

    // Unit labels ("mm" or "in", "deg", "%").
    std::vector<LabelControl> unitlabel;

    // The dialog's own state.
    std::string sradius, slength, sdistance;
    int16_t enableswitch = 0;
    bool formloaded = false;

    std::vector<Control*> controls() override;
    void load() override;  // the Load event, at creation
    bool acceptanswer(const Answer& a) override;
    bool queryclose() override;

    void selecttab(int t);
    void setupform();
    void readform();
    void loadlist();
    void cmdAccept_Click();
    void cmdCancel_Click();
    void cmdResetList_Click();
    void cmdAccept_KeyPress(int key);
    void cmdAccept_MouseDown(int button);
    void cmdCancel_KeyDown(int key);
    void cmdCancel_MouseDown(int button);
    void Form_MouseDown(int button);
    void Form_Activate();  // the bridge type lock
    void qn();

    // Control rules.
    void setchkentry();
    void setchkentryi();
    void setchkExit();
    void setchkexiti();
    void setchkPreP();
    void setchkTag();
    void showstitch();
    void showtab();
    void setopportunity();
    void setinternalchecks();
    void makesame();
    void applysameasexternal();

    // Control events.
    void stitch_Click(int bit);      // 1 internal, 2 external, 4 slitting
    void tabflag_Click(int bit);     // 1 internal, 2 external
    void cboleadout_Click();
    void chkbcolumns_Click();
    void chkbrows_Click();
    void chkcutshort_Click();
    void ChkMirabe_Click();
    void chkHoleAvoid_Click();
    void sweeppicture_Click(int sweep);  // 0 columns, 1 rows, 2 next closest
    void tagpicture_Click(int contours); // 0 all, 1 inside, 2 outside
    void optblongest_Click();
    void optcornpi_Click();
    void chksamease_Click();
    void chkSortMark_Click();
    void chkentryi_Click();
    void chkPreP_Click();
    void chkEntry_Click();
    void chkExit_Click();
    void chkexiti_Click();
    void chkTag_Click();
    void cboEntryType_Click();
    void cboEntryTypei_Click();
    void cboExitType_Click();
    void cboExitTypei_Click();
    void cboPartStartPos_Click();

    // Process page.
    void kerfstring();
    void sidestring();
    void toggle(int row);
    void toggleside(int row);
    void listAvailProc_DblClick();
    void Moveprocess_Click();
    void listAvailProc_KeyDown(int key);
    void enablepartbypart();
    void disablepartbypart();

    // Leads, hole avoidance, cut short, kerf.
    void setalledata();
    void setalledata2();
    void data2text();
    void data2text2();
    void readtexte();
    void readtexti();
    void setiadd();
    void setelighting();
    void showextlen();
    void showextleni();
    void chkextlen_Click();
    void chkextleni_Click();
    void initavoid();
    void enableavoid();
    void setiavoid();
    void initcutshort();
    void setcutshort();
    void txkerf_LostFocus();
    void txkerf_KeyDown(int key);
    void setoppboxes();
    void optsinglekerf_Click();
    void optbothkerf_Click();

    // Bridges.
    void setbridgeparms();
    void getbridgeparms();
    void bridgehighlight();
    void bridgeborder();
    void selectbridgetype();
    void bridgepicture_Click(int type);  // 1..6
    // The six pictures' own events, bridge type 1 to 6.
    void pos_Click() { bridgepicture_Click(1); }
    void neg_Click() { bridgepicture_Click(2); }
    void skip_Click() { bridgepicture_Click(3); }
    void skipplus_Click() { bridgepicture_Click(4); }
    void tabcut_Click() { bridgepicture_Click(5); }
    void tabcutplus_Click() { bridgepicture_Click(6); }

    // Lengths as shown and read; a box whose text is as it was shown keeps its value.
    void showlength(PathText& box, float mm);
    void readlengthbox(const PathText& box, float& mm) const;
    void readlengthbox(const PathText& box, double& mm) const;

    pathsettingsform(const pathsettingsform&) = delete;  // its handlers hold this form
    pathsettingsform& operator=(const pathsettingsform&) = delete;
    bool operator==(const pathsettingsform&) const = default;

private:
    std::map<std::string, std::pair<std::string, double>> shown_;  // box name: shown text, value
    std::vector<Control*> unitbeside_;  // the control each unit label stands beside
    void enablebox(PathText& box, bool on);
    void enablelist(PathList& list, bool on);
    void leadcaption(LabelControl& label, int type);
    void makecontrols();
    void startpositionrule();
};

// The dialog, created on first use and again after a Cancel.
pathsettingsform& pathsettingsdialog();

}  // namespace cnc
