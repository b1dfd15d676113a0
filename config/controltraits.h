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

// Where a drilling or tapping tool's values go in its code templates.
enum class drillform : int16_t {
    plain,            // feed and pitch in values 1 and 2, station as the tool gives it
    fabricator,       // feed in value 1, stations above ten unless the set-up says otherwise
    atlas,            // values to the ANN to GNN words, the G word from the tool table
    fanucfabricator,  // values to the BXX to JNN words, stations counted down from 20
    kinetic,          // tool and drill texts from the tap table, no station
};

// The frame a subroutine gets where the program number line opens it.
enum class subheadform : int16_t {
    none,
    g57,          // "G57R" + number
    oword,        // "O" + four digits
    percent,      // "%" + three digits
    g92b,         // "G92B2-" + number
    allenbradley, // "; loop " with one subroutine level, "(DM,PART" + number + ")" otherwise
    colon,        // ":" + four digits
    subpt,        // "SUB PT" + number
    program,      // "PROGRAM" and "NAME" lines
    lstpart,      // the LST part's DA and START_TEXT lines, moves as increments
};

// How a subroutine is called.
enum class subcallform : int16_t {
    code,         // the code line of the function
    g59,          // "G59R" + number + "C" + repeat count
    m98,          // "M98P" + number
    q3,           // "Q3" + three digits + the repeat count less one in two digits
    bminus,       // "B-" + number
    allenbradley, // "(CM,PART" with two levels, "H" + label + "E" with one, else the code line
    calls,        // "CALLS \"PT" + number + "\""
    callprog,     // "CALL PROG" with the placement's position and angle
    lstpart,      // "SP" + the LST part name
};

// How a subroutine ends.
enum class subendform : int16_t {
    none,         // nothing, and no closing line
    g58,
    m99,
    m02,
    code,         // the code line of the function
    g93,
    em,           // "(EM)"
    subend,       // "SUBEND"
    closeprogram, // "END & CLOSE PROGRAM"
    lstpart,      // back to absolute, M17, M02 and STOP_TEXT
};

// The program number line of a program without a HEADER section.
enum class numberlineform : int16_t {
    percent,      // "%" + number
    asgiven,      // the number word of the control file as it stands
    alone,        // an empty line, then the number alone
    mpf,          // "MPF" with the number over its last places
    percentp,     // a "%" line, then "P" + number
    formatted,    // a "%" line, then the program number format
    bracketed,    // "[" + program number format + "]"
    pipe,         // "%MPF ", the pipe or comment form "%...,MX," or "%" for a 611 file
};

// The modal table a reader starts a program with.
enum class modalstart : int16_t {
    cleared,         // every modal 0
    absolutesetting, // absolute as the output is set, the rest kept
    inchabsolute,    // absolute and in inches, the inch output switched on
    absolute,        // absolute, the rest kept
    metricabsolute,  // absolute and in millimetres, the inch output switched off
};

// Which code-template words a dialect fills in a way of its own.
enum class templateform : int16_t {
    none,
    fabricator,      // station and drill words of a TNN template, the drill and tap A words of G55
    foam,            // AXX is the bevel value in foam mode
    atlas,           // station, text angle, process label, drill, kerf register and head angle words
    fichep,          // DCXX is the drill diameter
    thicknesstool,   // TNN is the plate thickness
    tiltrapid,       // a G00A template takes the bevel value negated
    router,          // the feed, depth and speed of a Z template
    fanucfabricator, // station and drill words of TNN and G65 templates
    headbevel,       // M60, M61, M70 and M71 take the bevel value
    traceoffset,     // TRACE OFFSET takes the position from the origin
    kinetic,         // drill diameter or tap words of TXX and DXX, head angle and rotation words
    altilt,          // an AL template takes the head angle
    headangle,       // AXX head angle and CXX rotation words
    tiltcode,        // the tilt word, or the control file's tilt code, takes the head angle
};

// The word of a kerf code (G41 or G42).
enum class kerfwordform : int16_t {
    plain,        // the G word alone
    hregister,    // an H word naming the kerf register
    value,        // the kerf with its R (or K) letter, H1 without a kerf
    diameter,     // a D word of twice the kerf
    rapid,        // a G0 move to the position with compensation rapids in absolute output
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
    cs_nounitsmodes = 16,     // no units and modes block: 0, 10, 14, 26, 43, 49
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

    // Questions of the NC output and its readers, one per rule.
    cs_router = 25,               // a router: it cuts at a depth along Z: 30
    cs_passflines = 57,           // an "F" line goes out as it stands, not taken as the feed: 2
    cs_percentjob = 58,           // job values fill "%NAME=" fields of code lines: 19
    cs_assignedjob = 59,          // job values fill "NAME=" fields of code lines: 28
    cs_remarkmark = 60,           // comment lines start with "; ": 26
    cs_rotatedaxes = 61,          // the header names turned axes: 4
    cs_gradeline = 62,            // the header opens with the grade and thickness: 37
    cs_thicknesstext = 63,        // the header's thickness line is a language text: 46
    cs_kerfregisters = 65,        // the header lists the kerf registers: 23
    cs_sections = 66,             // the program is written in SECTION blocks: 40
    cs_lstprogram = 67,           // the program is an LST laser file with its own head and end: 42
    cs_dynapathwords = 68,        // DYNAPATH blocks: "$" ends a block, SM0 and SM1 set the units: 25
    cs_outputlist = 69,           // the program is listed on screen as it is written: 24
    cs_rotater = 70,              // head rotation is the R word unless bevel angles are relative: 41
    cs_fiftystations = 71,        // fifty tool stations instead of nine: 41
    cs_fichephead = 80,           // a FICHEP head of quantity, fitting and plate lines: 24
    cs_numberalone = 81,          // the program number line stands alone after an empty line: 21
    cs_burnyheader = 82,          // a BURNY control file or controller makes it the BURNY variant, with the BURNY program head: 0
    cs_nestnumber = 83,           // a nest program gets a program number after the PRECOMMENTS: 0
    cs_skipunits = 84,            // no units and modes lines though the section is reached: 31
    cs_g21 = 85,                  // millimetre output is G21: 36
    cs_dropinch = 86,             // inch output writes no units code: 9
    cs_onlyg91 = 87,              // of the modes only G91 is written, with the units: 36
    cs_noorigin = 88,             // no origin block after the modes: 36
    cs_m52 = 89,                  // M52 when the program holds a process other than cutting: 4
    cs_plaincodes = 90,           // code texts are not scanned for words: 24
    cs_keepparens = 91,           // "(" does not end a code text's words: 7
    cs_callsbyname = 92,          // a quoted code text names its call after "CALLS": 19
    cs_notwords = 93,             // "T" starts no word of a code text: 17
    cs_scansfroms = 94,           // the first word of a code text starts at its "S": 27
    cs_tenths = 95,               // coordinates in tenths without a decimal point: 14
    cs_wholenopoint = 116,        // a whole coordinate is written without its point: 5, 8, 13
    cs_rotary = 117,              // pipes turn on a rotary axis in place of Y: 7, 13, 28
    cs_bothaxes = 118,            // incremental moves write X and Y even when zero: 8
    cs_arcaxes = 119,             // incremental arcs write X and Y even when zero: 13
    cs_repeatarcg = 120,          // an arc's G word is written in every block: 7
    cs_repeatg = 121,             // the G word is written in every block: 16
    cs_rotatefromy = 122,         // head rotation is counted from the Y axis: 46
    cs_kerfk = 123,               // the kerf value goes with the K word, none without a kerf: 7
    cs_g55 = 124,                 // G55 writes the program's variable value: 4, 11
    cs_abscentre = 125,           // arc centres are absolute in absolute output: 5
    cs_dwellf = 126,              // the dwell time is an F word: 5, 7
    cs_rapidmodes = 127,          // a G0 to the position follows G21, G40, G90 and G91 when compensation rapids are set: 4, 13, 28
    cs_g92origin = 128,           // the origin block is G92 or G98, never G50: 5, 36
    cs_nog82 = 131,               // G82 writes no text angle: 23
    cs_g88 = 132,                 // G88 with its P parameter: 9
    cs_quietg = 133,              // an unknown G word is dropped without a warning: 9
    cs_wholefeed = 134,           // the feed is the whole number of its full value: 9
    cs_feednopoint = 135,         // a whole feed gets no decimal point: 13
    cs_feedzero = 136,            // a feed ending in its point gets a "0": 20, 23
    cs_twodigittools = 137,       // tool numbers 1 and 2 are written with two digits: 4, 5, 19, 20, 23
    cs_toolrapid = 138,           // a tool word carries G0 when tool rapids are set: 4
    cs_pwords = 139,              // P words carry their value: 7
    cs_nestwords = 140,           // other address letters open a nest block: 5
    cs_arcchord = 141,            // an arc shorter than the word grid is written as a line: 19
    cs_beveledges = 142,          // bevel edges are wrapped in "<Bevel>" tags: 46
    cs_buildinactive = 143,       // words are built while the output is inactive: 2
    cs_repeatg0 = 144,            // G0 is written in every block: 18
    cs_g92originword = 145,       // the word-address origin block is G92 or G98, never G50: 21, 32, 33, 37
    cs_toolthickness = 146,       // the T word carries the plate thickness: 27
    cs_twodigitg = 147,           // G codes are written with two digits: 18
    cs_subend = 148,              // no program end with one subroutine level: 12
    cs_feedpercent = 149,         // an entity's feed is written as a percentage of the full feed: 43
    cs_gapprocess = 150,          // the process stays on over a short gap in a path: 29
    cs_breakcorners = 151,        // corners are cut through the break output, 5 mm when no distance is set: 27
    cs_slowstart = 152,           // a path's first move is split for a slow start: 29
    cs_junction = 153,            // a G110 process marks sharp junctions with CORNER: 27
    cs_holdhole = 154,            // the hole size is not written again after a corner: 27, 43
    cs_holecentre = 155,          // hole and slot paths start at the arc centre: 24
    cs_onechain = 156,            // one chain of paths per output pass: 8
    cs_endstop = 157,             // the process is stopped after the last path: 24
    cs_bevelkerfx = 158,          // the X word of a cutting code is the kerf across the bevel: 29
    cs_kerfh = 159,               // the H word of a cutting code names the kerf register: 23
    cs_cwords = 160,              // code words C, Q and T take the C word and kerf values: 17
    cs_dnumber = 166,             // the D word of a code is the number register: 5
    cs_asktool = 167,             // D and L words of a code are asked for: tool number and preheat delay: 25
    cs_ddrill = 168,              // the D word of a code is the drill diameter: 41
    cs_oxybevel = 169,            // an oxy bevel head whose burners follow the joint options: 43
    cs_passcodes = 170,           // code texts are written without expansion: 0
    cs_swapstart = 171,           // starting a process hands the started mark over from the one before: 32
    cs_tooltext = 172,            // a tool's bracketed text is split off and written after its tool word: 41
    cs_textm105 = 173,            // text marking by M105 and the angle with a KESTCNC control file: 18
    cs_textlaser = 174,           // text is marked by the laser text block: 46
    cs_starlines = 175,           // lines of a control section holding "*" are written: 34
    cs_starfirst = 176,           // lines of a control section starting with "*" are written: 15
    cs_clamp = 177,               // the clamp goes on with the process: 8
    cs_pathkerfside = 178,        // the process on requests the path's kerf side: 20
    cs_kerfwithmove = 179,        // a late kerf code waits for the first move after the process on: 20, 27
    cs_nofeedrecord = 180,        // a changed feed makes no F record of its own: 41
    cs_bracketlist = 181,         // the tool list's texts are bracketed: 41
    cs_pathkerf = 182,            // the drawing's kerf is the path settings' kerf once the feed is found: 43, 49
    cs_sweep = 183,               // the plate is taken in one sweep from left to right, with no start point asked: 8
    cs_prepierce = 184,           // a prepierce pass is offered: 19
    cs_cornersteps = 185,         // a bevel corner's halves are turned in steps: 41
    cs_markerweldprep = 186,      // a corner marker 3 switches weld preparation to mode 3: 41
    cs_negativetilt = 187,        // the head stays a little tilted while a negative bevel is interrupted: 41
    cs_plainbevel = 188,          // the head is switched by BEVEL ON and BEVEL OFF, never automatically: 23
    cs_transitionchange = 189,    // a transition entity under weld preparation is a bevel change: 41
    cs_tswitch = 190,             // the T-word switch comes from the control file: 7
    cs_bracketfields = 191,       // a code field holding "(" is kept as it stands: 13
    cs_processvalue = 192,        // a process line's twelfth field is a value of the dialect: 8
    cs_tableswithoutfeed = 193,   // the tables stay in use when no feed is found: 41
    cs_straight = 194,            // corner moves are straight lines whatever the entity: 8
    cs_skipzero = 195,            // a zero value leaves its placeholder, except an "A" one: 11
    cs_negateaxx = 196,           // the AXX value of a code template is negated: 46
    cs_twodecimals = 197,         // template values are written with two decimals: 41
    cs_prefixat = 198,            // only "A" and "T" template values carry their address letter: 11
    cs_negatehead = 199,          // the head angle is negated: 41
    cs_gasaxecount = 200,         // an "ANN" template takes the gas axe count: 37
    cs_plinenumber = 201,         // a line starting with "P" gets no block number: 7
    cs_templatefeed = 202,        // code templates take their feed from the feed table: 35
    cs_hundredths = 205,          // ESSI coordinates in hundredths of a millimetre, as in inch output: 26
    cs_textrapid = 206,           // a rapid of a text process is a G1 move: 46
    cs_framedrapid = 207,         // a linear rapid is framed by RAPID ON: 0, 43, 49
    cs_layersplit = 208,          // a point path ends where the next point's layer belongs to another process: 7
    cs_mpf = 209,                 // an 810M control file numbers programs "%MPF0000": 28
    cs_breakupkerf = 210,         // a breakup runs on past its entry by the drawing's kerf: 43, 49
    cs_markbevel = 211,           // a DXF layer of a class 1 process gives tilts too: 23
    cs_subprogramswitch = 212,    // an "S1" process switches a subprogram around its lines and numbers its S digit: 27
    cs_altilt = 213,              // the tilt is an "A" or "AL" word: 44
    cs_dwellk = 214,              // the dwell time is a K word: 13
    cs_rotaryy = 215,             // a Y word of a pipe program is a rotary angle: 13
    cs_textca = 216,              // a text's angle is a "CA=" word: 46
    cs_dkerf = 217,               // G41 and G42 take the kerf from a D word: 41, 46
    cs_hkerf = 218,               // G41 and G42 with an H word are kerf codes of their own: 4, 11
    cs_nodefinitions = 219,       // subroutine definitions are not skipped or checked for nesting: 19, 29
    cs_nog7 = 220,                // G7 is unknown: 20
    cs_narrowg = 221,             // a narrow G and M set: subroutines, reference returns, scaling, rotation, second head and coordinate reset are refused: 29
    cs_g32text = 222,             // G32 gives a text angle: 23
    cs_g40d = 223,                // G40 may carry a D word: 46
    cs_g53 = 226,                 // G53 is read: 47
    cs_variablestop = 227,        // G55 to G62 stop the block: 19
    cs_novariables = 228,         // G55 to G62 are unknown: 13
    cs_g64 = 229,                 // G64 is read: 28
    cs_nog70units = 230,          // G70 and G71 are unknown: 36
    cs_cycleend = 231,            // G81 to G83 end the block: 34
    cs_drillcycleend = 234,       // G82 to G85 end the block: 48
    cs_g82letters = 235,          // G82 is followed by A to G words: 23
    cs_headg = 236,               // G116, G141 and G162 are read: 46
    cs_g120 = 237,                // G120, G121 and G190 end the block: 19
    cs_stopcheck = 238,           // M0 to M2 are checked against the M table after clearing the end: 23
    cs_m4m13 = 239,               // M4 and M13 are read: 13
    cs_m15 = 240,                 // M15 is read: 23
    cs_nomirrorm = 241,           // M20 to M22 leave the mirror modes alone: 20
    cs_m30on = 242,               // M30 does not end the program: 13, 14
    cs_m30select = 243,           // M30 at a block end selects a process by its code: 41
    cs_m34 = 244,                 // M34 is read as a word: 44
    cs_m60 = 245,                 // M60 is read as a word: 41
    cs_headm = 246,               // M64, M93, M94 and M190 are read as words: 46
    cs_m60codes = 247,            // M60 to M65 are accepted: 3, 14
    cs_mkerf = 248,               // M67 to M69 set the kerf side: 44
    cs_m75 = 249,                 // M75, M76 and M90 are read as words: 48
    cs_m81 = 250,                 // M81 to M83 are read as words: 34
    cs_m92tilt = 251,             // M92 is followed by a tilt word: 41
    cs_m77text = 252,             // M77 to M79 mark the stored text: 23
    cs_allm = 253,                // every M code is accepted: 41
    cs_skipdefinition = 254,      // blocks of a skipped definition end at once: 19
    cs_parencall = 255,           // a "(CALL" remark calls a subprogram: 13
    cs_lcall = 256,               // an L word calls a subprogram: 28
    cs_rapidtilt = 257,           // an A word of a rapid block is a tilt: 29
    cs_td = 258,                  // a T word is followed by its D word: 13
    cs_t0end = 259,               // T0 of a translated nest part ends the block: 20
    cs_ztorch = 260,              // a Z word lifts or lowers the torch: 47
    cs_sword = 261,               // an S word is read with two digits: 47
    cs_vlines = 262,              // "V.E." and "V.G" lines hold texts and settings: 46
    cs_blockcopy = 263,           // each block is kept as read: 23
    cs_commalines = 264,          // comma lines are handled apart: 19
    cs_noheader = 265,            // the comment header is not read: 19
    cs_programnames = 266,        // program name lines (MPF, SPF, CLF, a leading "%") are passed over: 28
    cs_blocktext = 267,           // a block may carry a quoted text: 23, 46
    cs_braces = 268,              // "{" and "}" enclose comments: 19
    cs_colonremarks = 269,        // ":" starts a remark, "(" does not: 13
    cs_hashremarks = 270,         // "#" starts a remark: 46
    cs_novw = 271,                // V and W are no variable designators: 29, 48
    cs_startinc = 272,            // reading starts incremental: 14
    cs_startabsinch = 273,        // reading starts absolute and in inches: 36
    cs_pvariables = 274,          // "P" variables are assigned with "=", which is no word of its own: 32
    cs_exponents = 275,           // a length word may carry an "E" exponent: 31
    cs_groupclash = 276,          // G words of one block are checked against the modal groups: 2
    cs_originwords = 277,         // G52 and G92 take the origin as written: 9
    cs_kerftext = 278,            // G41 and G42 of a translated nest part go out as KERF LEFT and KERF RIGHT: 15, 17
    cs_gkerfletter = 279,         // G41 and G42 are followed by their kerf letter: 2, 33
    cs_goto = 280,                // a GOTO ends the block: 9
    cs_extendedg = 281,           // G10, G11, G13, G14, G24, G27, G32 and G53 are passed over: 27
    cs_rotationg = 282,           // G68 and G69 are passed over: 9
    cs_g69g93 = 283,              // G69 and G93 end a modal group of their own: 37
    cs_g99 = 284,                 // G99 is read: 21, 30
    cs_thicknessg = 285,          // G100 to G150 give the plate thickness: 27
    cs_hashend = 286,             // "#" after a sequence number ends the block: 33
    cs_wholefeedread = 287,       // a millimetre feed is a whole number: 2
    cs_holdf = 288,               // the F word is not handed on: 15
    cs_holds = 289,               // the S word is not handed on: 15, 27
    cs_twodigittoolread = 290,    // T words have two digits and name the tool: 33
    cs_cword = 291,               // a C word is one digit, checked against the words: 32
    cs_shortleo = 292,            // L, E and O words have one digit: 45
    cs_leoend = 293,              // L, E and O words end the block: 21
    cs_blockends = 294,           // each block's end is handed on: 2
    cs_keepmotion = 295,          // a block without its G word repeats the last motion: 9
    cs_m49m51 = 296,              // M49 and M51 are followed by their axis words: 32
    cs_macrocalls = 297,          // an M98 of program 9800 or above is a macro call, checked as M98: 27
    cs_callprocess = 298,         // a subprogram call in verify mode starts process 1 when none is on: 9, 39
    cs_storedprograms = 299,      // M30, M98 and M99 run the stored program lines: 9
    cs_m60m65 = 300,              // M60 and M65 are checked against the control file: 9
    cs_highm = 301,               // M84 to M99 and codes above 99 are accepted: 45
    cs_highmend = 302,            // an M code above 99 ends the block: 32
    cs_m151 = 303,                // M151 is accepted: 33
    cs_m30pass = 304,             // M30 of a translated program is passed over: 2
    cs_m98text = 305,             // a block holding "M98" is a subprogram call: 9, 37
    cs_dwellp = 306,              // the dwell time is a P word: 15
    cs_bevelessi = 307,           // ESSI codes 31, 32, 37, 42, 51, 52, 97, 98, 122 and 123 have their bevel head meanings: 43
    cs_essi66 = 308,              // ESSI code 66 is known: 26
    cs_essi80 = 309,              // an ESSI block over 80 characters is an error: 0, 43
    cs_pvlines = 310,             // lines starting with "P" or "V" are passed over: 26
    cs_startabs = 311,            // every reset of the reader starts absolute: 25
    cs_noreader = 312,            // no NC reader: 24
    cs_setabs = 313,              // the reader is set up absolute: 37
    cs_negatetilt = 314,          // tilts are read negated unless bevel angles are relative: 41, 46
    cs_toolhundreds = 315,        // a tool number is read in hundreds: 11
    cs_codealone = 316,           // a code selects its process when none is selected: 7
    cs_wholecodes = 317,          // a process is selected only by its whole code text, and each code switches it: 32
    cs_whileon = 318,             // a code selects a process only while one is on: 19
    cs_bynumber = 319,            // a code with another number selects its process: 41
    cs_codetexts = 320,           // G codes and M98 calls are found by their code texts: 27
    cs_keepselection = 321,       // a process selection is never dropped by a T word: 37
    cs_exactforms = 322,          // a code matches only in its short or long form as a whole: 41
    cs_nopointaction = 323,       // a selected point process takes no point action: 23, 30
    cs_m98p = 324,                // a subprogram call is found as "M98P" and its number: 37
    cs_selectwithoutg = 325,      // a code without a G number selects its process: 37
    cs_keepafterend = 326,        // a process stays selected after its end code: 19
    cs_gcheckalone = 327,         // G words are checked by a table of their own: 36
    cs_mtwords = 328,             // a T word followed by an M is no tool word: 46
    cs_subendblock = 329,         // a subroutine's end ends its block, and a stray end is a missing sub start: 19
    cs_callv = 330,               // a call's V word names the subroutine: 48
    cs_callvd = 331,              // a call takes V with B or D with X, nothing else: 29
    cs_bevelpen = 332,            // a tilted cutting move is plotted in the bevel pen: 23, 29
    cs_commentcodes = 333,        // codes 3 and 4 open and close the comment header: 0
    cs_hidecomment = 334,         // the labels of codes 3 and 4 are not plotted: 0, 43
    cs_motionbymove = 335,        // a first motion is seen from the move kind, not from the G word: 0
    cs_printprograms = 336,       // a batch offers to print each part's program: 24
    cs_nocutlist = 337,           // a batch offers no cut list for nesting: 24
    cs_stationitem = 338,         // the path menu offers its tenth item: 11
    cs_multiheadmenu = 339,       // the path menu offers its thirteenth item in place of its fourteenth: 8
    cs_pointdefine = 340,         // a point process is defined in the path dialog, not in the plate tool: 8
    cs_coupledpoints = 341,       // a class 0 process shows its coupled tools: 11
    cs_coupledmarkers = 342,      // a class 8 process shows its coupled tools: 23, 33
    cs_trinity = 343,             // the R word placement of the TRINITY setting: 10
    cs_nodecimals = 344,          // the set-up display shows no decimal places: 0
    cs_syncbevel = 345,           // a path point's bevel values are kept in step with the path: 17
    cs_keepgeometry = 346,        // the path geometry is never adjusted for the kerf: 43
    cs_keepweldgeometry = 347,    // the path geometry is not adjusted for the kerf under weld preparation: 44
    cs_adjustweld = 348,          // the path geometry is adjusted when weld preparation gives no kerf: 43, 49, 50
    cs_plainpoints = 349,         // a class 0 path keeps its width: 7
    cs_quietblocks = 350,         // blocks are removed without asking: 24
    cs_pointcut = 351,            // a point read back takes the last cut process: 0
    cs_bevelmaterials = 352,      // bevel layers name material, thickness and kerf: 23
    cs_reload = 353,              // the NC output and the reader are set up again on reload: 37
    cs_speciallayers = 354,       // the special layer menu item is always enabled: 8
    cs_processkerf = 355,         // the fourth path value of a CAM file is its process's kerf width: 40
    cs_carrysteps = 356,          // bevel steps carry over into the next path and a corner marker 3 closes one: 43, 44
    cs_sectionends = 357,         // bevel section ends are broken where the bevel options ask: 43, 44
    cs_feedcondition = 358,       // the feed table has no condition column: 33
    cs_factor10 = 359,            // millimetre output has an NC factor of 10: 8
    cs_labelsubs = 360,           // one subroutine level writes labelled subroutines and their records: 12
    cs_subsafter = 361,           // two subroutine levels write the subroutines after the nest: 0
    cs_idlemoves = 362,           // with rapids off, a move without a process is not drawn: 8
    cs_centresigns = 363,         // an arc end off its circle is tried with the other centre signs: 10
    cs_nestcorners = 364,         // the nest output marks the corners of outside contours: 43
    cs_plainfiles = 365,          // a file of no known kind is shown as plain text: 19
    cs_g90alone = 381,            // an absolute program opens with G90 though it has no units and modes block: 14
    cs_geletters = 382,           // a GE controller makes Z, P, T and K legal too: 8
    cs_inchabsolutereader = 383,  // the reader's set-up puts it in inches and absolute: 31, 36
    cs_clearsswitch15 = 384,      // a reset of the reader clears SWITCHES value 15: 14
    cs_setsswitch15 = 385,        // the reader's set-up sets SWITCHES value 15: 18
    cs_m4modal = 386,             // M4 sets modal 28, which M3 clears: 2
    cs_onmotion = 387,            // a process of class 1 to 7 switched on makes the next move a G1 written again: every type from 2
    cs_keepsplotcontrol = 388,    // a plotted control code leaves the control type as it is: 0
    cs_arcdrillpoints = 389,      // a drill process counts its centres as point operations along arcs: 11
    cs_layerdrillpoints = 390,    // a drill process counts its centres as point operations along every entity: 23, 33
};

constexpr std::size_t controlsetcapacity = 512;

struct controltraits {
    ncbuilder builder = ncbuilder::generic;
    commentform comments = commentform::open;
    drillform drill = drillform::plain;
    const char* pnumtemplate = ":0000";   // program number template
    int16_t origincode = 50;               // G number of the origin block when SWITCHES 10 is 0
    int16_t inchresolution = 1;            // implied-decimal divisor of the NC readers, inch
    int16_t metricresolution = 1;          // the same, millimetre
    subheadform subhead = subheadform::none;
    subcallform subcall = subcallform::code;
    subendform subend = subendform::none;
    numberlineform numberline = numberlineform::percent;
    kerfwordform kerfword = kerfwordform::plain;
    templateform templates = templateform::none;
    modalstart modals = modalstart::cleared;
    const char* readerletters = nullptr;   // the letters a reader's set-up makes legal on their own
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
inline bool isrouter(int16_t t) { return inset(t, cs_router); }
inline bool passesflines(int16_t t) { return inset(t, cs_passflines); }
inline bool haspercentjobvalues(int16_t t) { return inset(t, cs_percentjob); }
inline bool hasassignedjobvalues(int16_t t) { return inset(t, cs_assignedjob); }
inline bool marksremarklines(int16_t t) { return inset(t, cs_remarkmark); }
inline bool writesrotatedaxes(int16_t t) { return inset(t, cs_rotatedaxes); }
inline bool writesgradeline(int16_t t) { return inset(t, cs_gradeline); }
inline bool hasthicknesstext(int16_t t) { return inset(t, cs_thicknesstext); }
inline bool writeskerfregisters(int16_t t) { return inset(t, cs_kerfregisters); }
inline bool writessections(int16_t t) { return inset(t, cs_sections); }
inline bool writeslstprogram(int16_t t) { return inset(t, cs_lstprogram); }
inline bool hasdynapathwords(int16_t t) { return inset(t, cs_dynapathwords); }
inline bool listsoutput(int16_t t) { return inset(t, cs_outputlist); }
inline bool rotatesbyr(int16_t t) { return inset(t, cs_rotater); }
inline bool hasfiftystations(int16_t t) { return inset(t, cs_fiftystations); }
inline bool startswithfichephead(int16_t t) { return inset(t, cs_fichephead); }
inline bool writesnumberalone(int16_t t) { return inset(t, cs_numberalone); }
inline bool mayhaveburnyheader(int16_t t) { return inset(t, cs_burnyheader); }
inline bool numbersnestprograms(int16_t t) { return inset(t, cs_nestnumber); }
inline bool skipsunitsmodes(int16_t t) { return inset(t, cs_skipunits); }
inline bool writesg21(int16_t t) { return inset(t, cs_g21); }
inline bool dropsinchunits(int16_t t) { return inset(t, cs_dropinch); }
inline bool writesonlyg91(int16_t t) { return inset(t, cs_onlyg91); }
inline bool writesnooriginblock(int16_t t) { return inset(t, cs_noorigin); }
inline bool writesm52(int16_t t) { return inset(t, cs_m52); }
inline bool hasplaincodes(int16_t t) { return inset(t, cs_plaincodes); }
inline bool keepsparentheses(int16_t t) { return inset(t, cs_keepparens); }
inline bool callsbyname(int16_t t) { return inset(t, cs_callsbyname); }
inline bool hasnotwords(int16_t t) { return inset(t, cs_notwords); }
inline bool scansfroms(int16_t t) { return inset(t, cs_scansfroms); }
inline bool writestenths(int16_t t) { return inset(t, cs_tenths); }
inline bool dropswholepoint(int16_t t) { return inset(t, cs_wholenopoint); }
inline bool hasrotaryaxis(int16_t t) { return inset(t, cs_rotary); }
inline bool writesbothaxes(int16_t t) { return inset(t, cs_bothaxes); }
inline bool writesarcaxes(int16_t t) { return inset(t, cs_arcaxes); }
inline bool repeatsarcg(int16_t t) { return inset(t, cs_repeatarcg); }
inline bool repeatsgword(int16_t t) { return inset(t, cs_repeatg); }
inline bool rotatesfromy(int16_t t) { return inset(t, cs_rotatefromy); }
inline bool kerfbyk(int16_t t) { return inset(t, cs_kerfk); }
inline bool writesg55variables(int16_t t) { return inset(t, cs_g55); }
inline bool hasabsolutecentres(int16_t t) { return inset(t, cs_abscentre); }
inline bool opensabsolutewithg90(int16_t t) { return inset(t, cs_g90alone); }
inline bool addsgeletters(int16_t t) { return inset(t, cs_geletters); }
inline bool setsinchabsolute(int16_t t) { return inset(t, cs_inchabsolutereader); }
inline bool dwellbyf(int16_t t) { return inset(t, cs_dwellf); }
inline bool rapidwithmodes(int16_t t) { return inset(t, cs_rapidmodes); }
inline bool writesg92origin(int16_t t) { return inset(t, cs_g92origin); }
inline bool writesnog82(int16_t t) { return inset(t, cs_nog82); }
inline bool writesg88(int16_t t) { return inset(t, cs_g88); }
inline bool dropsunknowng(int16_t t) { return inset(t, cs_quietg); }
inline bool writeswholefeed(int16_t t) { return inset(t, cs_wholefeed); }
inline bool feedwithoutpoint(int16_t t) { return inset(t, cs_feednopoint); }
inline bool feedtrailingzero(int16_t t) { return inset(t, cs_feedzero); }
inline bool writestwodigittools(int16_t t) { return inset(t, cs_twodigittools); }
inline bool toolwithrapid(int16_t t) { return inset(t, cs_toolrapid); }
inline bool writespwords(int16_t t) { return inset(t, cs_pwords); }
inline bool writesnestwords(int16_t t) { return inset(t, cs_nestwords); }
inline bool checksarcchord(int16_t t) { return inset(t, cs_arcchord); }
inline bool writesbeveledges(int16_t t) { return inset(t, cs_beveledges); }
inline bool buildsinactive(int16_t t) { return inset(t, cs_buildinactive); }
inline bool repeatsg0(int16_t t) { return inset(t, cs_repeatg0); }
inline bool hasg92origin(int16_t t) { return inset(t, cs_g92originword); }
inline bool toolisthickness(int16_t t) { return inset(t, cs_toolthickness); }
inline bool twodigitgcodes(int16_t t) { return inset(t, cs_twodigitg); }
inline bool skipsendinsubroutine(int16_t t) { return inset(t, cs_subend); }
inline bool writesfeedpercent(int16_t t) { return inset(t, cs_feedpercent); }
inline bool keepsprocessovergaps(int16_t t) { return inset(t, cs_gapprocess); }
inline bool writesbreakcorners(int16_t t) { return inset(t, cs_breakcorners); }
inline bool splitsslowstart(int16_t t) { return inset(t, cs_slowstart); }
inline bool writesjunctionangles(int16_t t) { return inset(t, cs_junction); }
inline bool holdsholesize(int16_t t) { return inset(t, cs_holdhole); }
inline bool startsholesatcentre(int16_t t) { return inset(t, cs_holecentre); }
inline bool cutsonechain(int16_t t) { return inset(t, cs_onechain); }
inline bool stopsprocessatend(int16_t t) { return inset(t, cs_endstop); }
inline bool bevelkerfinx(int16_t t) { return inset(t, cs_bevelkerfx); }
inline bool kerfregisterinh(int16_t t) { return inset(t, cs_kerfh); }
inline bool takescwords(int16_t t) { return inset(t, cs_cwords); }
inline bool dwordisnumber(int16_t t) { return inset(t, cs_dnumber); }
inline bool askstoolandpreheat(int16_t t) { return inset(t, cs_asktool); }
inline bool dworddrill(int16_t t) { return inset(t, cs_ddrill); }
inline bool hasoxybevelhead(int16_t t) { return inset(t, cs_oxybevel); }
inline bool passescodes(int16_t t) { return inset(t, cs_passcodes); }
inline bool swapsstartedprocess(int16_t t) { return inset(t, cs_swapstart); }
inline bool writestooltext(int16_t t) { return inset(t, cs_tooltext); }
inline bool markstextbym105(int16_t t) { return inset(t, cs_textm105); }
inline bool markstextbylaser(int16_t t) { return inset(t, cs_textlaser); }
inline bool keepsstarlines(int16_t t) { return inset(t, cs_starlines); }
inline bool keepsstarfirstlines(int16_t t) { return inset(t, cs_starfirst); }
inline bool clampswithprocess(int16_t t) { return inset(t, cs_clamp); }
inline bool takespathkerfside(int16_t t) { return inset(t, cs_pathkerfside); }
inline bool startskerfwithmove(int16_t t) { return inset(t, cs_kerfwithmove); }
inline bool writesnofeedrecord(int16_t t) { return inset(t, cs_nofeedrecord); }
inline bool bracketstoollist(int16_t t) { return inset(t, cs_bracketlist); }
inline bool takespathkerf(int16_t t) { return inset(t, cs_pathkerf); }
inline bool sweepsplate(int16_t t) { return inset(t, cs_sweep); }
inline bool offersprepierce(int16_t t) { return inset(t, cs_prepierce); }
inline bool stepsbevelcorners(int16_t t) { return inset(t, cs_cornersteps); }
inline bool weldprepatmarker(int16_t t) { return inset(t, cs_markerweldprep); }
inline bool keepsnegativetilt(int16_t t) { return inset(t, cs_negativetilt); }
inline bool switchesbevelplainly(int16_t t) { return inset(t, cs_plainbevel); }
inline bool changesattransition(int16_t t) { return inset(t, cs_transitionchange); }
inline bool readstswitch(int16_t t) { return inset(t, cs_tswitch); }
inline bool keepsbracketfields(int16_t t) { return inset(t, cs_bracketfields); }
inline bool readsprocessvalue(int16_t t) { return inset(t, cs_processvalue); }
inline bool keepstableswithoutfeed(int16_t t) { return inset(t, cs_tableswithoutfeed); }
inline bool movesstraight(int16_t t) { return inset(t, cs_straight); }
inline bool skipszerovalues(int16_t t) { return inset(t, cs_skipzero); }
inline bool negatesaxx(int16_t t) { return inset(t, cs_negateaxx); }
inline bool writestwodecimals(int16_t t) { return inset(t, cs_twodecimals); }
inline bool prefixesonlyat(int16_t t) { return inset(t, cs_prefixat); }
inline bool negatesheadangle(int16_t t) { return inset(t, cs_negatehead); }
inline bool countsgasaxes(int16_t t) { return inset(t, cs_gasaxecount); }
inline bool leavesplinesunnumbered(int16_t t) { return inset(t, cs_plinenumber); }
inline bool takestemplatefeed(int16_t t) { return inset(t, cs_templatefeed); }
inline bool writeshundredths(int16_t t) { return inset(t, cs_hundredths); }
inline bool textrapidsasg1(int16_t t) { return inset(t, cs_textrapid); }
inline bool framesrapids(int16_t t) { return inset(t, cs_framedrapid); }
inline bool splitsbylayerprocess(int16_t t) { return inset(t, cs_layersplit); }
inline bool hasmpfnumbers(int16_t t) { return inset(t, cs_mpf); }
inline bool breaksupbydrawingkerf(int16_t t) { return inset(t, cs_breakupkerf); }
inline bool markinglayerbevels(int16_t t) { return inset(t, cs_markbevel); }
inline bool switchessubprograms(int16_t t) { return inset(t, cs_subprogramswitch); }
inline bool hasaltilt(int16_t t) { return inset(t, cs_altilt); }
inline bool readsdwellk(int16_t t) { return inset(t, cs_dwellk); }
inline bool readsrotaryy(int16_t t) { return inset(t, cs_rotaryy); }
inline bool hastextangleca(int16_t t) { return inset(t, cs_textca); }
inline bool readsdkerf(int16_t t) { return inset(t, cs_dkerf); }
inline bool readshkerf(int16_t t) { return inset(t, cs_hkerf); }
inline bool ignoresdefinitions(int16_t t) { return inset(t, cs_nodefinitions); }
inline bool refusesg7(int16_t t) { return inset(t, cs_nog7); }
inline bool hasnarrowgset(int16_t t) { return inset(t, cs_narrowg); }
inline bool readsg32text(int16_t t) { return inset(t, cs_g32text); }
inline bool readsg40d(int16_t t) { return inset(t, cs_g40d); }
inline bool acceptsg53(int16_t t) { return inset(t, cs_g53); }
inline bool stopsatvariables(int16_t t) { return inset(t, cs_variablestop); }
inline bool refusesvariables(int16_t t) { return inset(t, cs_novariables); }
inline bool acceptsg64(int16_t t) { return inset(t, cs_g64); }
inline bool refusesg70units(int16_t t) { return inset(t, cs_nog70units); }
inline bool endsatcycles(int16_t t) { return inset(t, cs_cycleend); }
inline bool endsatdrillcycles(int16_t t) { return inset(t, cs_drillcycleend); }
inline bool readsg82letters(int16_t t) { return inset(t, cs_g82letters); }
inline bool acceptsheadgcodes(int16_t t) { return inset(t, cs_headg); }
inline bool skipsg120(int16_t t) { return inset(t, cs_g120); }
inline bool checksstopcodes(int16_t t) { return inset(t, cs_stopcheck); }
inline bool acceptsm4m13(int16_t t) { return inset(t, cs_m4m13); }
inline bool acceptsm15(int16_t t) { return inset(t, cs_m15); }
inline bool hasnomirrorm(int16_t t) { return inset(t, cs_nomirrorm); }
inline bool readsm30on(int16_t t) { return inset(t, cs_m30on); }
inline bool selectsbym30(int16_t t) { return inset(t, cs_m30select); }
inline bool readsm34on(int16_t t) { return inset(t, cs_m34); }
inline bool readsm60on(int16_t t) { return inset(t, cs_m60); }
inline bool hasheadmcodes(int16_t t) { return inset(t, cs_headm); }
inline bool acceptsm60codes(int16_t t) { return inset(t, cs_m60codes); }
inline bool hasmkerf(int16_t t) { return inset(t, cs_mkerf); }
inline bool readsm75on(int16_t t) { return inset(t, cs_m75); }
inline bool readsm81on(int16_t t) { return inset(t, cs_m81); }
inline bool readsm92tilt(int16_t t) { return inset(t, cs_m92tilt); }
inline bool markstextbym77(int16_t t) { return inset(t, cs_m77text); }
inline bool acceptsallm(int16_t t) { return inset(t, cs_allm); }
inline bool skipsdefinitionblocks(int16_t t) { return inset(t, cs_skipdefinition); }
inline bool callsinparentheses(int16_t t) { return inset(t, cs_parencall); }
inline bool readslcalls(int16_t t) { return inset(t, cs_lcall); }
inline bool readsrapidtilt(int16_t t) { return inset(t, cs_rapidtilt); }
inline bool readstd(int16_t t) { return inset(t, cs_td); }
inline bool endsatt0(int16_t t) { return inset(t, cs_t0end); }
inline bool readsztorch(int16_t t) { return inset(t, cs_ztorch); }
inline bool readssword(int16_t t) { return inset(t, cs_sword); }
inline bool hasvlines(int16_t t) { return inset(t, cs_vlines); }
inline bool keepsblockcopy(int16_t t) { return inset(t, cs_blockcopy); }
inline bool hascommalines(int16_t t) { return inset(t, cs_commalines); }
inline bool readsnoheader(int16_t t) { return inset(t, cs_noheader); }
inline bool skipsprogramnames(int16_t t) { return inset(t, cs_programnames); }
inline bool readsblocktext(int16_t t) { return inset(t, cs_blocktext); }
inline bool hasbraceblocks(int16_t t) { return inset(t, cs_braces); }
inline bool colonremarks(int16_t t) { return inset(t, cs_colonremarks); }
inline bool hashremarks(int16_t t) { return inset(t, cs_hashremarks); }
inline bool hasnovwvariables(int16_t t) { return inset(t, cs_novw); }
inline bool startsincremental(int16_t t) { return inset(t, cs_startinc); }
inline bool startsabsoluteinch(int16_t t) { return inset(t, cs_startabsinch); }
inline bool readspvariables(int16_t t) { return inset(t, cs_pvariables); }
inline bool readsexponents(int16_t t) { return inset(t, cs_exponents); }
inline bool checksgroupclash(int16_t t) { return inset(t, cs_groupclash); }
inline bool setsoriginfromwords(int16_t t) { return inset(t, cs_originwords); }
inline bool kerfastext(int16_t t) { return inset(t, cs_kerftext); }
inline bool readsgkerfletter(int16_t t) { return inset(t, cs_gkerfletter); }
inline bool readsgoto(int16_t t) { return inset(t, cs_goto); }
inline bool skipsextendedg(int16_t t) { return inset(t, cs_extendedg); }
inline bool readsrotationg(int16_t t) { return inset(t, cs_rotationg); }
inline bool readsg69g93(int16_t t) { return inset(t, cs_g69g93); }
inline bool acceptsg99(int16_t t) { return inset(t, cs_g99); }
inline bool readsthicknessg(int16_t t) { return inset(t, cs_thicknessg); }
inline bool hashendsblock(int16_t t) { return inset(t, cs_hashend); }
inline bool readswholefeed(int16_t t) { return inset(t, cs_wholefeedread); }
inline bool holdsfword(int16_t t) { return inset(t, cs_holdf); }
inline bool holdssword(int16_t t) { return inset(t, cs_holds); }
inline bool readstwodigittools(int16_t t) { return inset(t, cs_twodigittoolread); }
inline bool readscword(int16_t t) { return inset(t, cs_cword); }
inline bool readsshortleo(int16_t t) { return inset(t, cs_shortleo); }
inline bool endsatleo(int16_t t) { return inset(t, cs_leoend); }
inline bool sendsblockends(int16_t t) { return inset(t, cs_blockends); }
inline bool keepsmotiong(int16_t t) { return inset(t, cs_keepmotion); }
inline bool readsm49m51(int16_t t) { return inset(t, cs_m49m51); }
inline bool readsmacrocalls(int16_t t) { return inset(t, cs_macrocalls); }
inline bool startsprocessoncall(int16_t t) { return inset(t, cs_callprocess); }
inline bool runsstoredprograms(int16_t t) { return inset(t, cs_storedprograms); }
inline bool checksm60m65(int16_t t) { return inset(t, cs_m60m65); }
inline bool acceptshighm(int16_t t) { return inset(t, cs_highm); }
inline bool endsathighm(int16_t t) { return inset(t, cs_highmend); }
inline bool acceptsm151(int16_t t) { return inset(t, cs_m151); }
inline bool passesm30(int16_t t) { return inset(t, cs_m30pass); }
inline bool callsbym98text(int16_t t) { return inset(t, cs_m98text); }
inline bool readsdwellp(int16_t t) { return inset(t, cs_dwellp); }
inline bool readsbevelessi(int16_t t) { return inset(t, cs_bevelessi); }
inline bool knowsessi66(int16_t t) { return inset(t, cs_essi66); }
inline bool limitsessiblocks(int16_t t) { return inset(t, cs_essi80); }
inline bool skipspvlines(int16_t t) { return inset(t, cs_pvlines); }
inline bool startsabsolute(int16_t t) { return inset(t, cs_startabs); }
inline bool hasnoreader(int16_t t) { return inset(t, cs_noreader); }
inline bool setsabsolute(int16_t t) { return inset(t, cs_setabs); }
inline bool negatestilt(int16_t t) { return inset(t, cs_negatetilt); }
inline bool readstoolhundreds(int16_t t) { return inset(t, cs_toolhundreds); }
inline bool selectsbycodealone(int16_t t) { return inset(t, cs_codealone); }
inline bool matcheswholecodes(int16_t t) { return inset(t, cs_wholecodes); }
inline bool selectsonlywhileon(int16_t t) { return inset(t, cs_whileon); }
inline bool selectsbynumber(int16_t t) { return inset(t, cs_bynumber); }
inline bool searchescodetexts(int16_t t) { return inset(t, cs_codetexts); }
inline bool keepsselection(int16_t t) { return inset(t, cs_keepselection); }
inline bool matchesexactforms(int16_t t) { return inset(t, cs_exactforms); }
inline bool skipspointaction(int16_t t) { return inset(t, cs_nopointaction); }
inline bool callsbym98p(int16_t t) { return inset(t, cs_m98p); }
inline bool selectswithoutg(int16_t t) { return inset(t, cs_selectwithoutg); }
inline bool keepsprocessafterend(int16_t t) { return inset(t, cs_keepafterend); }
inline bool checksgcodesalone(int16_t t) { return inset(t, cs_gcheckalone); }
inline bool hasmtwords(int16_t t) { return inset(t, cs_mtwords); }
inline bool endssubsbyblock(int16_t t) { return inset(t, cs_subendblock); }
inline bool callsbyv(int16_t t) { return inset(t, cs_callv); }
inline bool callswithvd(int16_t t) { return inset(t, cs_callvd); }
inline bool plotsbevelpen(int16_t t) { return inset(t, cs_bevelpen); }
inline bool readscommentcodes(int16_t t) { return inset(t, cs_commentcodes); }
inline bool hidescommentcodes(int16_t t) { return inset(t, cs_hidecomment); }
inline bool seesmotionbymove(int16_t t) { return inset(t, cs_motionbymove); }
inline bool printsprograms(int16_t t) { return inset(t, cs_printprograms); }
inline bool skipscutlist(int16_t t) { return inset(t, cs_nocutlist); }
inline bool offersstationitem(int16_t t) { return inset(t, cs_stationitem); }
inline bool hasmultiheadmenu(int16_t t) { return inset(t, cs_multiheadmenu); }
inline bool definespointprocess(int16_t t) { return inset(t, cs_pointdefine); }
inline bool couplespointtools(int16_t t) { return inset(t, cs_coupledpoints); }
inline bool couplesmarkertools(int16_t t) { return inset(t, cs_coupledmarkers); }
inline bool hastrinitymode(int16_t t) { return inset(t, cs_trinity); }
inline bool showsnodecimals(int16_t t) { return inset(t, cs_nodecimals); }
inline bool syncsbevelvalues(int16_t t) { return inset(t, cs_syncbevel); }
inline bool keepsgeometry(int16_t t) { return inset(t, cs_keepgeometry); }
inline bool keepsweldgeometry(int16_t t) { return inset(t, cs_keepweldgeometry); }
inline bool adjustsweldgeometry(int16_t t) { return inset(t, cs_adjustweld); }
inline bool plainpointpaths(int16_t t) { return inset(t, cs_plainpoints); }
inline bool removesblocksquietly(int16_t t) { return inset(t, cs_quietblocks); }
inline bool pointsfollowcut(int16_t t) { return inset(t, cs_pointcut); }
inline bool readsbevelmaterials(int16_t t) { return inset(t, cs_bevelmaterials); }
inline bool reloadsdefaults(int16_t t) { return inset(t, cs_reload); }
inline bool usesspeciallayers(int16_t t) { return inset(t, cs_speciallayers); }
inline bool storesprocesskerf(int16_t t) { return inset(t, cs_processkerf); }
inline bool carriesbevelsteps(int16_t t) { return inset(t, cs_carrysteps); }
inline bool breakssectionends(int16_t t) { return inset(t, cs_sectionends); }
inline bool feedswithoutcondition(int16_t t) { return inset(t, cs_feedcondition); }
inline bool hasmetricfactor10(int16_t t) { return inset(t, cs_factor10); }
inline bool labelssubroutines(int16_t t) { return inset(t, cs_labelsubs); }
inline bool writessubsafter(int16_t t) { return inset(t, cs_subsafter); }
inline bool hidesidlemoves(int16_t t) { return inset(t, cs_idlemoves); }
inline bool retriescentresigns(int16_t t) { return inset(t, cs_centresigns); }
inline bool writesnestcorners(int16_t t) { return inset(t, cs_nestcorners); }
inline bool showsfilesplain(int16_t t) { return inset(t, cs_plainfiles); }

inline bool clearsswitch15(int16_t t) { return inset(t, cs_clearsswitch15); }
inline bool setsswitch15(int16_t t) { return inset(t, cs_setsswitch15); }
inline bool m4setsmodal28(int16_t t) { return inset(t, cs_m4modal); }
inline bool restartsmotionaton(int16_t t) { return inset(t, cs_onmotion); }
inline bool keepscontrolbyplot(int16_t t) { return inset(t, cs_keepsplotcontrol); }
inline bool countsarcdrillpoints(int16_t t) { return inset(t, cs_arcdrillpoints); }
inline bool countsdrillpoints(int16_t t) { return inset(t, cs_layerdrillpoints); }
}  // namespace cnc
