#pragma once
// What each of the 51 control types does differently, kept as one row of traits per type.
// Call sites ask a named predicate or read a column; they never list control-type numbers.

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace cnc {

// The builder family a control type's moves go through.
enum class ncbuilder : int16_t {
    generic,
    essi,
    wordaddress,
    cm56,
    allenbradley,
    fichep,
    dynapath,
    sectionlaser,
    lstlaser,
};

// How a line is wrapped while comment mode is on.
enum class commentform : int16_t {
    open,        // "( " + line
    bracketed,   // "( " + line + " )" ("<" + line + ">" for the GENERAL controller)
    unchanged,
    dropped,     // the line is emptied
    semicolon,   // "; (" + line + ")"
    colon,       // ":" + line
    tight,       // "(" + line + ")"
    ampersand,   // "& " + line
    lst,         // ";(" + line + ")"
};

// Sets of control types that share a rule. Each is one bit of a row's `sets`: new sets take
// free numbers below `controlsetcapacity`.
enum controlset : int16_t {
    cs_essi = 0,              // ESSI function-number dialects: 0, 26, 43, 49
    cs_essicodes = 1,         // ESSI dialects whose codes expand as function lines: 0, 43, 49
    cs_essimotion = 2,        // no block numbers, no motion reset on rapid: 0, 26, 43
    cs_dxflayer = 3,          // DXF-layer dialects: processes come from layers: 11, 23, 29, 33
    cs_drill = 4,             // drilling machines: tool stations, drill groups: 11, 23, 33
    cs_twentytools = 5,       // twenty tool slots: 23, 41
    cs_bevelvalues = 6,       // bevel functions set builder values only: 41, 46
    cs_bevelrotate = 7,       // bevel rotate and tilt words by the builder: 41, 46, 48, 50
    cs_bevelkerf = 8,         // kerf rewritten when the bevel kerf changes: 23, 29
    cs_laserfile = 9,         // section-structured and LST laser files: 40, 42
    cs_noremarks = 10,        // "(" never starts a remark in data lines: 7, 13
    cs_keepquotes = 11,       // double quotes kept in process codes: 19, 41, 42
    cs_letterprefix = 12,     // template values carry their address letter
    cs_g2xunits = 13,         // units always as G20/G21: 2, 15, 17, 18, 33
    cs_numberline = 14,       // program number line without a HEADER section: 8, 13, 21, 28, 30, 37
    cs_countedprogram = 15,   // counted program number after the PRECOMMENTS: 2, 9, 15, 27
    cs_nounitsmodes = 16,     // no units and modes block: 0, 10, 14, 26, 43
    cs_noheadsection = 17,    // no section head: 11, 23, 33
    cs_subspaceline = 18,     // a one-space line closes a subroutine without block numbers
    cs_kerfsection = 19,      // kerf functions written by the process on: 14, 20
    cs_textline = 20,         // text of a text process written after its ON code: 0, 5, 19, 26, 43, 49
    cs_layerchain = 21,       // chains cross layers: 23, 33, 41, 43, 46, 48, 49, 50
    cs_bevelhead = 22,        // bevel head with weld preparation takes the kerf into the geometry: 48, 50
    cs_stationlines = 23,     // STATION lines for "#" processes in the header: 11, 23, 33
    cs_mclearsmotion = 24,    // an M line makes the next move repeat its G word: 41, 46, 48, 50
    cs_rawpieces = 26,        // code pieces written without removing apostrophes: 19, 41
    cs_cutlayercolours = 27,  // "CUT" layers drawn in the bevel colours: 23, 41
    cs_nog70 = 28,            // inch output writes no G70: 36, 40, 42
    cs_nog71 = 29,            // millimetre output writes no G71: 27, 30, 37
    cs_nounitscode = 30,      // the units code is dropped: 25, 27, 40, 42
    // Sets of the NC readers.
    cs_essireader = 32,     // ESSI-family reader: 0, 26, 43, 49
    cs_fanucreader = 33,    // Fanuc-family reader
    cs_genericreader = 34,  // generic word-address reader
    cs_fanucletters = 35,   // Fanuc letter set ABCDEFGHIJLMNOPQRSTXYZ
    cs_longblocks = 36,     // Fanuc-family blocks over 64 characters read whole: 30, 31, 33, 37
    cs_mtableone = 37,      // Fanuc-family M codes of the first table: 9, 15, 27
    cs_longgcodes = 38,     // three-character G codes: 27, 38, 39
    cs_zendsblock = 39,     // a Z word ends the Fanuc block: 9, 27, 39
    cs_g90free = 40,        // G90 without G92 is no warning: 9, 21, 27, 30, 45
    cs_m98check = 41,       // M98 handed to the word checks as M98: 9, 37, 39
    cs_bevelreader = 42,    // generic reader with bevel heads: 41, 46, 48
    cs_pointvariables = 43, // G55 keeps the V table and a written point: 4, 11, 23
    cs_percentends = 44,    // "%" ends the generic block: 13, 14, 28
    cs_stopclearsend = 45,  // M0 to M2 clear the program end: 11, 19, 23
    cs_plainmirror = 46,    // M21 is a plain word: 13, 14, 28
    cs_dprocess = 47,       // a D word selects a process: 28, 41
    cs_g43kerf = 48,        // G43 gives the kerf: 29, 48
    cs_g20units = 49,       // G20 to G24 change the units: 36, 48
    cs_wordtext = 50,       // words are whole code texts: 13, 19, 28
    cs_toollabel = 51,      // point label is the tool number: 11, 23, 33
    cs_gpoint = 52,         // G82 and G65 run the point action: 23, 33
    cs_semicolonfile = 31,    // ";" comment lines, whole F words, raw D words: 13, 28
    cs_keepstar = 53,         // "*" and what follows it stay in stored control lines: 15, 34
    cs_repeatmotion = 54,     // the motion word is repeated in every block by default: 30, 31
    cs_materialtext = 55,     // the header's material line is a language text: 40, 46
    // Point processes of the NC generator.
    cs_tapswitch = 64,        // the tapping pass stops and starts the drill process again: 11, 23, 33, 41
    // NC generator
    cs_materialcheck = 96,    // material and thickness required before output: 11, 19, 23, 27, 29, 32, 33, 37, 40, 42
    cs_bevelfeed = 97,        // feed and kerf recomputed for the bevel angle: 0, 23, 29, 43, 48, 49, 50
    cs_kerfrepeat = 98,       // a kerf code equal to the one in force is left out: 0, 41, 48
    cs_kerfalways = 99,       // kerf codes written whatever the bevel head: 23, 33, 41
    cs_processstartcode = 100, // process START before each path: 14, 20, 23, 41, 43, 44, 46, 48, 49, 50
    cs_latekerf = 101,        // kerf code after the process on, not before: 14, 20, 27, 37, 42
    cs_pathprocess = 102,     // the process is taken again from the path: 11, 23, 33
    cs_bevelauto = 103,       // automatic bevel commands: 41, 43, 44, 46, 48, 49, 50
    cs_bevelonfunction = 104, // BEVEL ON written with the process on: 43, 48, 49, 50
    cs_kerfkept = 105,        // no KERF OFF after each path: 14, 20, 23
    cs_kerfofffeed = 106,     // the feed is brought up to date after KERF OFF: 23, 29
    cs_toollist = 107,        // drill tool list put at the head of the program: 11, 23, 33, 41
    cs_feedcode39 = 108,      // feed written as ESSI code 39: 0, 26, 49
    // Bevel values and bevel head commands.
    cs_layerbevels = 72,      // bevel angles of Cut paths from DXF layers: 23, 29, 41, 43, 46, 48, 49, 50
    cs_carriedtilt = 73,      // tilt carried along a chain through TRANSITION layers: 41, 44, 46, 48, 49, 50
    cs_bevelcorner = 74,      // bevel corner and loop commands, head kept active: 41, 46, 48, 49, 50
    cs_bevelonmode1 = 75,     // BEVEL ON at a tilt change in WELDPREP mode 1: 48, 49, 50
    cs_plainbevelon = 76,     // a constant tilt starts with BEVEL ON, not BEVEL AUTO ON: 23, 41, 43, 46, 48, 49, 50
    cs_loopalign = 77,        // align commands leave out bevel loop neighbours: 43, 44
    cs_bevelcommands = 78,    // bevel head commands of their own (no plain rotate): 23, 29, 41, 43, 44, 46, 48, 49, 50
    cs_alignmarkers = 79,     // align commands around loop corners and ramps: 43, 44, 49
    // Readers of the smaller word-address dialects.
    cs_autopathreader = 109,  // Autopath and Vision 1000: 5, 22
    cs_compupathreader = 110, // Compupath: 6
    cs_burnyreader = 111,     // BURNY: 7
    cs_peddimatreader = 112,  // Peddimat: 8
    cs_cmreader = 113,        // CM56/CM100: 10
    cs_abreader = 114,        // Allen Bradley: 12
    cs_dynapathreader = 115,  // DYNAPATH: 25
    // Sets of the NC code templates.
    cs_vvariables = 129,      // V1, V2, V3, V10 of a variable entity: 4, 11, 23
    cs_headanglealone = 130,  // a head angle is written without the thickness word: 41, 46, 50

    // Path steps.
    cs_layermarking = 224,    // marking paths come from the layer rows even when marks exist: 23, 29
    cs_tabpieces = 56,        // bridge gaps left standing as tab pieces: 30

    // Bevel ramps of the per-move output.
    cs_changeattiltend = 161, // BEVEL CHANGE where the tilt ends: 43, 48, 49, 50
    cs_autostopflat = 162,    // BEVEL AUTO STOP only on an untilted loop entity: 43, 44
    cs_bevelfixed = 163,      // BEVEL FIXED on a ramp-in under automatic bevel: 43, 49
    cs_bevelheight = 203,     // height control switched around the profile moves of a bevel chain: 43, 44
    cs_essiaux = 204,         // a negative lead marker writes ESSI code 41: 0, 43, 49
    cs_autokeptramp = 164,    // automatic bevel stays on after a ramp-out: 41, 43
    cs_chainlayer = 165,      // a chain's layer names the layer row its codes come from: 11, 23, 33, 41
    cs_widearcend = 225,      // a plate outline's arc may end 1.0 mm off its radius (0.4 elsewhere): 5, 6
    // Printed pages.
    cs_printtoollist = 232,   // the printed title block lists the last output's tools: 11, 23
    cs_controlfiletools = 233, // the plotted tool block: eight drawing tools, or the control file's "#" lines: 11
};

constexpr std::size_t controlsetcapacity = 256;

struct controltraits {
    ncbuilder builder = ncbuilder::generic;
    commentform comments = commentform::open;
    const char* pnumtemplate = ":0000";   // program number template
    int16_t origincode = 50;               // G number of the origin block when SWITCHES 10 is 0
    int16_t inchresolution = 1;            // implied-decimal divisor of the NC readers, inch
    int16_t metricresolution = 1;          // the same, millimetre
    std::bitset<controlsetcapacity> sets;
};

constexpr int16_t controltypecount = 51;

// The row of a control type; types outside 0..50 get a row of no sets.
const controltraits& traitsof(int16_t type);
bool inset(int16_t type, controlset set);

inline bool isessi(int16_t t) { return inset(t, cs_essi); }
inline bool isessicodes(int16_t t) { return inset(t, cs_essicodes); }
inline bool isessimotion(int16_t t) { return inset(t, cs_essimotion); }
inline bool isdxflayerdialect(int16_t t) { return inset(t, cs_dxflayer); }
inline bool isdrilldialect(int16_t t) { return inset(t, cs_drill); }
inline bool hastwentytools(int16_t t) { return inset(t, cs_twentytools); }
inline bool isbevelvaluedialect(int16_t t) { return inset(t, cs_bevelvalues); }
inline bool isbevelrotatedialect(int16_t t) { return inset(t, cs_bevelrotate); }
inline bool isbevelkerfdialect(int16_t t) { return inset(t, cs_bevelkerf); }
inline bool islaserfile(int16_t t) { return inset(t, cs_laserfile); }
inline bool hasnoremarks(int16_t t) { return inset(t, cs_noremarks); }
inline bool keepsquotes(int16_t t) { return inset(t, cs_keepquotes); }
inline bool hasletterprefix(int16_t t) { return inset(t, cs_letterprefix); }
inline bool hasg2xunits(int16_t t) { return inset(t, cs_g2xunits); }
inline bool hasnumberline(int16_t t) { return inset(t, cs_numberline); }
inline bool hascountedprogram(int16_t t) { return inset(t, cs_countedprogram); }
inline bool hasnounitsmodes(int16_t t) { return inset(t, cs_nounitsmodes); }
inline bool hasnoheadsection(int16_t t) { return inset(t, cs_noheadsection); }
inline bool hassubspaceline(int16_t t) { return inset(t, cs_subspaceline); }
inline bool haskerfsection(int16_t t) { return inset(t, cs_kerfsection); }
inline bool writestextline(int16_t t) { return inset(t, cs_textline); }
inline bool chainsacrosslayers(int16_t t) { return inset(t, cs_layerchain); }
inline bool isbevelheaddialect(int16_t t) { return inset(t, cs_bevelhead); }
inline bool hasstationlines(int16_t t) { return inset(t, cs_stationlines); }
inline bool mclearsmotion(int16_t t) { return inset(t, cs_mclearsmotion); }
inline bool writesrawpieces(int16_t t) { return inset(t, cs_rawpieces); }
inline bool hascutlayercolours(int16_t t) { return inset(t, cs_cutlayercolours); }
inline bool writesnog70(int16_t t) { return inset(t, cs_nog70); }
inline bool writesnog71(int16_t t) { return inset(t, cs_nog71); }
inline bool dropsunitscode(int16_t t) { return inset(t, cs_nounitscode); }
inline bool isessireader(int16_t t) { return inset(t, cs_essireader); }
inline bool isfanucreader(int16_t t) { return inset(t, cs_fanucreader); }
inline bool isgenericreader(int16_t t) { return inset(t, cs_genericreader); }
inline bool hasfanucletters(int16_t t) { return inset(t, cs_fanucletters); }
inline bool readslongblocks(int16_t t) { return inset(t, cs_longblocks); }
inline bool hasmtableone(int16_t t) { return inset(t, cs_mtableone); }
inline bool readslonggcodes(int16_t t) { return inset(t, cs_longgcodes); }
inline bool zendsblock(int16_t t) { return inset(t, cs_zendsblock); }
inline bool isg90free(int16_t t) { return inset(t, cs_g90free); }
inline bool checksm98(int16_t t) { return inset(t, cs_m98check); }
inline bool isbevelreader(int16_t t) { return inset(t, cs_bevelreader); }
inline bool haspointvariables(int16_t t) { return inset(t, cs_pointvariables); }
inline bool percentendsblock(int16_t t) { return inset(t, cs_percentends); }
inline bool stopclearsend(int16_t t) { return inset(t, cs_stopclearsend); }
inline bool hasplainmirror(int16_t t) { return inset(t, cs_plainmirror); }
inline bool hasdprocess(int16_t t) { return inset(t, cs_dprocess); }
inline bool hasg43kerf(int16_t t) { return inset(t, cs_g43kerf); }
inline bool hasg20units(int16_t t) { return inset(t, cs_g20units); }
inline bool haswordtext(int16_t t) { return inset(t, cs_wordtext); }
inline bool hastoollabel(int16_t t) { return inset(t, cs_toollabel); }
inline bool hasgpoint(int16_t t) { return inset(t, cs_gpoint); }
inline bool issemicolonfile(int16_t t) { return inset(t, cs_semicolonfile); }
inline bool keepsstar(int16_t t) { return inset(t, cs_keepstar); }
inline bool repeatsmotion(int16_t t) { return inset(t, cs_repeatmotion); }
inline bool hasmaterialtext(int16_t t) { return inset(t, cs_materialtext); }
inline bool needsmaterial(int16_t t) { return inset(t, cs_materialcheck); }
inline bool hasbevelfeed(int16_t t) { return inset(t, cs_bevelfeed); }
inline bool skipsrepeatedkerf(int16_t t) { return inset(t, cs_kerfrepeat); }
inline bool alwayswriteskerf(int16_t t) { return inset(t, cs_kerfalways); }
inline bool writesprocessstart(int16_t t) { return inset(t, cs_processstartcode); }
inline bool writeslatekerf(int16_t t) { return inset(t, cs_latekerf); }
inline bool takespathprocess(int16_t t) { return inset(t, cs_pathprocess); }
inline bool hasbevelauto(int16_t t) { return inset(t, cs_bevelauto); }
inline bool writesbevelon(int16_t t) { return inset(t, cs_bevelonfunction); }
inline bool keepskerf(int16_t t) { return inset(t, cs_kerfkept); }
inline bool feedafterkerfoff(int16_t t) { return inset(t, cs_kerfofffeed); }
inline bool writestoollist(int16_t t) { return inset(t, cs_toollist); }
inline bool switchesfortapping(int16_t t) { return inset(t, cs_tapswitch); }
inline bool writesfeedcode39(int16_t t) { return inset(t, cs_feedcode39); }
inline bool isautopathreader(int16_t t) { return inset(t, cs_autopathreader); }
inline bool iscompupathreader(int16_t t) { return inset(t, cs_compupathreader); }
inline bool isburnyreader(int16_t t) { return inset(t, cs_burnyreader); }
inline bool ispeddimatreader(int16_t t) { return inset(t, cs_peddimatreader); }
inline bool iscmreader(int16_t t) { return inset(t, cs_cmreader); }
inline bool isabreader(int16_t t) { return inset(t, cs_abreader); }
inline bool isdynapathreader(int16_t t) { return inset(t, cs_dynapathreader); }
inline bool hasvvariables(int16_t t) { return inset(t, cs_vvariables); }
inline bool writesheadanglealone(int16_t t) { return inset(t, cs_headanglealone); }
inline bool layermarkingcontrol(int16_t t) { return inset(t, cs_layermarking); }
inline bool haslayerbevels(int16_t t) { return inset(t, cs_layerbevels); }
inline bool carriestilt(int16_t t) { return inset(t, cs_carriedtilt); }
inline bool hasbevelcorner(int16_t t) { return inset(t, cs_bevelcorner); }
inline bool bevelonatmode1(int16_t t) { return inset(t, cs_bevelonmode1); }
inline bool startsplainbevel(int16_t t) { return inset(t, cs_plainbevelon); }
inline bool aligninloops(int16_t t) { return inset(t, cs_loopalign); }
inline bool hasbevelcommands(int16_t t) { return inset(t, cs_bevelcommands); }
inline bool hasalignmarkers(int16_t t) { return inset(t, cs_alignmarkers); }
inline bool makestabpieces(int16_t t) { return inset(t, cs_tabpieces); }
inline bool changesattiltend(int16_t t) { return inset(t, cs_changeattiltend); }
inline bool autostopsflat(int16_t t) { return inset(t, cs_autostopflat); }
inline bool writesbevelfixed(int16_t t) { return inset(t, cs_bevelfixed); }
inline bool keepsautoatramp(int16_t t) { return inset(t, cs_autokeptramp); }
inline bool takeschainlayer(int16_t t) { return inset(t, cs_chainlayer); }
inline bool widearcend(int16_t t) { return inset(t, cs_widearcend); }
inline bool switchesbevelheight(int16_t t) { return inset(t, cs_bevelheight); }
inline bool writesessiaux(int16_t t) { return inset(t, cs_essiaux); }
inline bool printstoollist(int16_t t) { return inset(t, cs_printtoollist); }
inline bool plotscontrolfiletools(int16_t t) { return inset(t, cs_controlfiletools); }

}  // namespace cnc
