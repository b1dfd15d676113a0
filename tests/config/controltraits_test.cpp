// The traits of the 51 control types against the tables they come from.
#include <gtest/gtest.h>

#include <set>

#include "config/controltraits.h"

namespace cnc {
namespace {

// Asks the predicate about each type in the table and collects the ones it accepts. A std::set is
// ordered and holds no duplicates, so the result can be compared with a listed set in one step,
// whatever order the list is written in: for isessi the hits at 0, 26, 43 and 49 give {0, 26, 43,
// 49}. A surplus type fails that comparison just as an absent one does.
std::set<int16_t> members(bool (*predicate)(int16_t)) {
    std::set<int16_t> out;
    // The end is exclusive, so neither -1 nor controltypecount is asked here. A test that cares
    // about numbers outside the table has to ask for them itself.
    for (int16_t t = 0; t < controltypecount; ++t)
        if (predicate(t)) out.insert(t);
    return out;
}

// Two checks together show that the rows divide the types among the builders. The lookup compares
// each listed type with its row's builder, so a type listed under two builders fails in one of
// them. The sum of the row sizes then shows that no type was left out. A new control type
// therefore needs an entry in exactly one row.
TEST(ControlTraits, BuilderOfEveryType) {
    const struct {
        ncbuilder builder;
        std::set<int16_t> types;
    } table[] = {
        {ncbuilder::essi, {0, 26, 43, 49}},
        {ncbuilder::wordaddress, {2, 15, 17, 18, 21, 27, 30, 31, 32, 33, 37, 38, 39, 45, 50}},
        {ncbuilder::cm56, {10}},
        {ncbuilder::allenbradley, {12}},
        {ncbuilder::fichep, {24}},
        {ncbuilder::dynapath, {25}},
        {ncbuilder::sectionlaser, {40}},
        {ncbuilder::lstlaser, {42}},
        {ncbuilder::generic, {1, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 16, 19, 20, 22, 23, 28, 29, 34, 35, 36, 41, 44, 46, 47, 48}},
    };
    int rows = 0;
    for (const auto& row : table) {
        for (int16_t t : row.types) EXPECT_EQ(traitsof(t).builder, row.builder) << t;
        // The sizes add up to 4 + 15 + 6 rows of one + 26 = 51. A number repeated inside one row
        // would count once, since the row is a set, and the sum would fall short of
        // controltypecount.
        rows += static_cast<int>(row.types.size());
    }
    EXPECT_EQ(rows, controltypecount);
}

// Four types have a drill form of their own and the rest expect plain. The loop starts at -1 and
// includes controltypecount, so it also pins down that a number just outside either end of the
// table yields plain, which means traitsof() has to accept such numbers.
TEST(ControlTraits, DrillValuesOfEveryType) {
    for (int16_t type = -1; type <= controltypecount; ++type) {
        const drillform want = type == 11   ? drillform::fabricator
                               : type == 23 ? drillform::atlas
                               : type == 33 ? drillform::fanucfabricator
                               : type == 41 ? drillform::kinetic
                                            : drillform::plain;
        EXPECT_EQ(traitsof(type).drill, want) << type;
    }
}

// These predicates each stand for a group that is compared as a whole, so giving a type a new
// trait means editing its row here too. Groups with similar names are not interchangeable: 26 is
// in the essi row but not in the essi codes row, and 50 rotates the bevel without being in the
// bevel values row.
TEST(ControlTraits, NamedSets) {
    const struct {
        const char* name;
        // A plain function pointer, so each predicate must be a free function taking int16_t and
        // returning bool. The name beside it is only text for the failure message and has to be
        // kept in step by hand.
        bool (*predicate)(int16_t);
        std::set<int16_t> types;
    } sets[] = {
        {"essi", isessi, {0, 26, 43, 49}},
        {"essi codes", isessicodes, {0, 43, 49}},
        {"dxf layers", isdxflayerdialect, {11, 23, 29, 33}},
        {"drilling", isdrilldialect, {11, 23, 33}},
        {"twenty tools", hastwentytools, {23, 41}},
        {"bevel values", isbevelvaluedialect, {41, 46}},
        {"bevel rotate", isbevelrotatedialect, {41, 46, 48, 50}},
        {"bevel kerf", isbevelkerfdialect, {23, 29}},
        {"laser files", islaserfile, {40, 42}},
        {"no remarks", hasnoremarks, {7, 13}},
        {"g2x units", hasg2xunits, {2, 15, 17, 18, 33}},
        {"number line", hasnumberline, {8, 13, 21, 28, 30, 37}},
        {"no units block", hasnounitsmodes, {0, 10, 14, 26, 43, 49}},
        {"layer chains", chainsacrosslayers, {23, 33, 41, 43, 46, 48, 49, 50}},
        {"letter prefix", hasletterprefix, {11, 23, 27, 30, 33, 41, 46, 48, 50}},
        {"bevel change at tilt end", changesattiltend, {43, 48, 49, 50}},
        {"auto stop only untilted", autostopsflat, {43, 44}},
        {"bevel fixed on ramp-in", writesbevelfixed, {43, 49}},
        {"auto kept after ramp-out", keepsautoatramp, {41, 43}},
        {"chain layer row", takeschainlayer, {11, 23, 33, 41}},
        {"bevel height control", switchesbevelheight, {43, 44}},
        {"ESSI auxiliary code", writesessiaux, {0, 43, 49}},
        {"printed tool list", printstoollist, {11, 23}},
        {"control file tools plotted", plotscontrolfiletools, {11}},
        {"subroutine space", hassubspaceline, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 17, 19, 20, 21, 22, 23, 27, 30, 33, 34}},
    };
    for (const auto& s : sets) EXPECT_EQ(members(s.predicate), s.types) << s.name;
    // members() stays inside the table, so the two neighbours of its range are asked here. The 51
    // is written out and equals controltypecount; when a type is added, 51 becomes a valid number
    // and this bound has to move with the count.
    EXPECT_FALSE(isessi(-1));
    EXPECT_FALSE(isessi(51));
}

// Every type's answer to each rule of the output and the readers, as the types were listed
// where the rule is asked.
TEST(ControlTraits, AnswersOfEveryType) {
    // Each row ties a predicate to the complete set of types that answer true, so a rule widened
    // to one more type fails until its row is extended. Many rows hold a single type, but the
    // rules stay separate even where their sets are equal: isrouter and writesnumberalone could
    // not be merged, and rules such as kerfbyk and dwellbyf share type 7 while only the second
    // also takes 5.
    const struct {
        const char* name;
        bool (*predicate)(int16_t);
        std::set<int16_t> types;
    } rules[] = {
        {"isrouter", isrouter, {30}},
        {"passesflines", passesflines, {2}},
        {"haspercentjobvalues", haspercentjobvalues, {19}},
        {"hasassignedjobvalues", hasassignedjobvalues, {28}},
        {"marksremarklines", marksremarklines, {26}},
        {"writesrotatedaxes", writesrotatedaxes, {4}},
        {"writesgradeline", writesgradeline, {37}},
        {"hasthicknesstext", hasthicknesstext, {46}},
        {"writeskerfregisters", writeskerfregisters, {23}},
        {"writessections", writessections, {40}},
        {"writeslstprogram", writeslstprogram, {42}},
        {"hasdynapathwords", hasdynapathwords, {25}},
        {"listsoutput", listsoutput, {24}},
        {"rotatesbyr", rotatesbyr, {41}},
        {"hasfiftystations", hasfiftystations, {41}},
        {"startswithfichephead", startswithfichephead, {24}},
        {"writesnumberalone", writesnumberalone, {21}},
        {"mayhaveburnyheader", mayhaveburnyheader, {0}},
        {"numbersnestprograms", numbersnestprograms, {0}},
        {"skipsunitsmodes", skipsunitsmodes, {31}},
        {"writesg21", writesg21, {36}},
        {"dropsinchunits", dropsinchunits, {9}},
        {"writesonlyg91", writesonlyg91, {36}},
        {"writesnooriginblock", writesnooriginblock, {36}},
        {"writesm52", writesm52, {4}},
        {"hasplaincodes", hasplaincodes, {24}},
        {"keepsparentheses", keepsparentheses, {7}},
        {"callsbyname", callsbyname, {19}},
        {"hasnotwords", hasnotwords, {17}},
        {"scansfroms", scansfroms, {27}},
        {"writestenths", writestenths, {14}},
        {"dropswholepoint", dropswholepoint, {5, 8, 13}},
        {"hasrotaryaxis", hasrotaryaxis, {7, 13, 28}},
        {"writesbothaxes", writesbothaxes, {8}},
        {"writesarcaxes", writesarcaxes, {13}},
        {"repeatsarcg", repeatsarcg, {7}},
        {"repeatsgword", repeatsgword, {16}},
        {"rotatesfromy", rotatesfromy, {46}},
        {"kerfbyk", kerfbyk, {7}},
        {"writesg55variables", writesg55variables, {4, 11}},
        {"hasabsolutecentres", hasabsolutecentres, {5}},
        {"opensabsolutewithg90", opensabsolutewithg90, {14}},
        {"dwellbyf", dwellbyf, {5, 7}},
        {"rapidwithmodes", rapidwithmodes, {4, 13, 28}},
        {"writesg92origin", writesg92origin, {5, 36}},
        {"writesnog82", writesnog82, {23}},
        {"writesg88", writesg88, {9}},
        {"dropsunknowng", dropsunknowng, {9}},
        {"writeswholefeed", writeswholefeed, {9}},
        {"feedwithoutpoint", feedwithoutpoint, {13}},
        {"feedtrailingzero", feedtrailingzero, {20, 23}},
        {"writestwodigittools", writestwodigittools, {4, 5, 19, 20, 23}},
        {"toolwithrapid", toolwithrapid, {4}},
        {"writespwords", writespwords, {7}},
        {"writesnestwords", writesnestwords, {5}},
        {"checksarcchord", checksarcchord, {19}},
        {"writesbeveledges", writesbeveledges, {46}},
        {"buildsinactive", buildsinactive, {2}},
        {"repeatsg0", repeatsg0, {18}},
        {"hasg92origin", hasg92origin, {21, 32, 33, 37}},
        {"toolisthickness", toolisthickness, {27}},
        {"twodigitgcodes", twodigitgcodes, {18}},
        {"skipsendinsubroutine", skipsendinsubroutine, {12}},
        {"writesfeedpercent", writesfeedpercent, {43}},
        {"keepsprocessovergaps", keepsprocessovergaps, {29}},
        {"writesbreakcorners", writesbreakcorners, {27}},
        {"splitsslowstart", splitsslowstart, {29}},
        {"writesjunctionangles", writesjunctionangles, {27}},
        {"holdsholesize", holdsholesize, {27, 43}},
        {"startsholesatcentre", startsholesatcentre, {24}},
        {"cutsonechain", cutsonechain, {8}},
        {"stopsprocessatend", stopsprocessatend, {24}},
        {"bevelkerfinx", bevelkerfinx, {29}},
        {"kerfregisterinh", kerfregisterinh, {23}},
        {"takescwords", takescwords, {17}},
        {"dwordisnumber", dwordisnumber, {5}},
        {"askstoolandpreheat", askstoolandpreheat, {25}},
        {"dworddrill", dworddrill, {41}},
        {"hasoxybevelhead", hasoxybevelhead, {43}},
        {"passescodes", passescodes, {0}},
        {"swapsstartedprocess", swapsstartedprocess, {32}},
        {"writestooltext", writestooltext, {41}},
        {"markstextbym105", markstextbym105, {18}},
        {"markstextbylaser", markstextbylaser, {46}},
        {"keepsstarlines", keepsstarlines, {34}},
        {"keepsstarfirstlines", keepsstarfirstlines, {15}},
        {"clampswithprocess", clampswithprocess, {8}},
        {"takespathkerfside", takespathkerfside, {20}},
        {"startskerfwithmove", startskerfwithmove, {20, 27}},
        {"writesnofeedrecord", writesnofeedrecord, {41}},
        {"bracketstoollist", bracketstoollist, {41}},
        {"takespathkerf", takespathkerf, {43, 49}},
        {"sweepsplate", sweepsplate, {8}},
        {"offersprepierce", offersprepierce, {19}},
        {"stepsbevelcorners", stepsbevelcorners, {41}},
        {"weldprepatmarker", weldprepatmarker, {41}},
        {"keepsnegativetilt", keepsnegativetilt, {41}},
        {"switchesbevelplainly", switchesbevelplainly, {23}},
        {"changesattransition", changesattransition, {41}},
        {"readstswitch", readstswitch, {7}},
        {"keepsbracketfields", keepsbracketfields, {13}},
        {"readsprocessvalue", readsprocessvalue, {8}},
        {"keepstableswithoutfeed", keepstableswithoutfeed, {41}},
        {"movesstraight", movesstraight, {8}},
        {"skipszerovalues", skipszerovalues, {11}},
        {"negatesaxx", negatesaxx, {46}},
        {"writestwodecimals", writestwodecimals, {41}},
        {"prefixesonlyat", prefixesonlyat, {11}},
        {"negatesheadangle", negatesheadangle, {41}},
        {"countsgasaxes", countsgasaxes, {37}},
        {"leavesplinesunnumbered", leavesplinesunnumbered, {7}},
        {"takestemplatefeed", takestemplatefeed, {35}},
        {"writeshundredths", writeshundredths, {26}},
        {"textrapidsasg1", textrapidsasg1, {46}},
        {"framesrapids", framesrapids, {0, 43, 49}},
        {"splitsbylayerprocess", splitsbylayerprocess, {7}},
        {"hasmpfnumbers", hasmpfnumbers, {28}},
        {"breaksupbydrawingkerf", breaksupbydrawingkerf, {43, 49}},
        {"markinglayerbevels", markinglayerbevels, {23}},
        {"switchessubprograms", switchessubprograms, {27}},
        {"hasaltilt", hasaltilt, {44}},
        {"readsdwellk", readsdwellk, {13}},
        {"readsrotaryy", readsrotaryy, {13}},
        {"hastextangleca", hastextangleca, {46}},
        {"readsdkerf", readsdkerf, {41, 46}},
        {"readshkerf", readshkerf, {4, 11}},
        {"ignoresdefinitions", ignoresdefinitions, {19, 29}},
        {"refusesg7", refusesg7, {20}},
        {"hasnarrowgset", hasnarrowgset, {29}},
        {"readsg32text", readsg32text, {23}},
        {"readsg40d", readsg40d, {46}},
        {"acceptsg53", acceptsg53, {47}},
        {"stopsatvariables", stopsatvariables, {19}},
        {"refusesvariables", refusesvariables, {13}},
        {"acceptsg64", acceptsg64, {28}},
        {"refusesg70units", refusesg70units, {36}},
        {"endsatcycles", endsatcycles, {34}},
        {"endsatdrillcycles", endsatdrillcycles, {48}},
        {"readsg82letters", readsg82letters, {23}},
        {"acceptsheadgcodes", acceptsheadgcodes, {46}},
        {"skipsg120", skipsg120, {19}},
        {"checksstopcodes", checksstopcodes, {23}},
        {"acceptsm4m13", acceptsm4m13, {13}},
        {"acceptsm15", acceptsm15, {23}},
        {"hasnomirrorm", hasnomirrorm, {20}},
        {"readsm30on", readsm30on, {13, 14}},
        {"selectsbym30", selectsbym30, {41}},
        {"readsm34on", readsm34on, {44}},
        {"readsm60on", readsm60on, {41}},
        {"hasheadmcodes", hasheadmcodes, {46}},
        {"acceptsm60codes", acceptsm60codes, {3, 14}},
        {"hasmkerf", hasmkerf, {44}},
        {"readsm75on", readsm75on, {48}},
        {"readsm81on", readsm81on, {34}},
        {"readsm92tilt", readsm92tilt, {41}},
        {"markstextbym77", markstextbym77, {23}},
        {"acceptsallm", acceptsallm, {41}},
        {"skipsdefinitionblocks", skipsdefinitionblocks, {19}},
        {"callsinparentheses", callsinparentheses, {13}},
        {"readslcalls", readslcalls, {28}},
        {"readsrapidtilt", readsrapidtilt, {29}},
        {"readstd", readstd, {13}},
        {"endsatt0", endsatt0, {20}},
        {"readsztorch", readsztorch, {47}},
        {"readssword", readssword, {47}},
        {"hasvlines", hasvlines, {46}},
        {"keepsblockcopy", keepsblockcopy, {23}},
        {"hascommalines", hascommalines, {19}},
        {"readsnoheader", readsnoheader, {19}},
        {"skipsprogramnames", skipsprogramnames, {28}},
        {"readsblocktext", readsblocktext, {23, 46}},
        {"hasbraceblocks", hasbraceblocks, {19}},
        {"colonremarks", colonremarks, {13}},
        {"hashremarks", hashremarks, {46}},
        {"hasnovwvariables", hasnovwvariables, {29, 48}},
        {"startsincremental", startsincremental, {14}},
        {"startsabsoluteinch", startsabsoluteinch, {36}},
        {"readspvariables", readspvariables, {32}},
        {"readsexponents", readsexponents, {31}},
        {"checksgroupclash", checksgroupclash, {2}},
        {"setsoriginfromwords", setsoriginfromwords, {9}},
        {"kerfastext", kerfastext, {15, 17}},
        {"readsgkerfletter", readsgkerfletter, {2, 33}},
        {"readsgoto", readsgoto, {9}},
        {"skipsextendedg", skipsextendedg, {27}},
        {"readsrotationg", readsrotationg, {9}},
        {"readsg69g93", readsg69g93, {37}},
        {"acceptsg99", acceptsg99, {21, 30}},
        {"readsthicknessg", readsthicknessg, {27}},
        {"hashendsblock", hashendsblock, {33}},
        {"readswholefeed", readswholefeed, {2}},
        {"holdsfword", holdsfword, {15}},
        {"holdssword", holdssword, {15, 27}},
        {"readstwodigittools", readstwodigittools, {33}},
        {"readscword", readscword, {32}},
        {"readsshortleo", readsshortleo, {45}},
        {"endsatleo", endsatleo, {21}},
        {"sendsblockends", sendsblockends, {2}},
        {"keepsmotiong", keepsmotiong, {9}},
        {"readsm49m51", readsm49m51, {32}},
        {"readsmacrocalls", readsmacrocalls, {27}},
        {"startsprocessoncall", startsprocessoncall, {9, 39}},
        {"runsstoredprograms", runsstoredprograms, {9}},
        {"checksm60m65", checksm60m65, {9}},
        {"acceptshighm", acceptshighm, {45}},
        {"endsathighm", endsathighm, {32}},
        {"acceptsm151", acceptsm151, {33}},
        {"passesm30", passesm30, {2}},
        {"callsbym98text", callsbym98text, {9, 37}},
        {"readsdwellp", readsdwellp, {15}},
        {"readsbevelessi", readsbevelessi, {43}},
        {"knowsessi66", knowsessi66, {26}},
        {"limitsessiblocks", limitsessiblocks, {0, 43}},
        {"skipspvlines", skipspvlines, {26}},
        {"startsabsolute", startsabsolute, {25}},
        {"hasnoreader", hasnoreader, {24}},
        {"setsabsolute", setsabsolute, {37}},
        {"negatestilt", negatestilt, {41, 46}},
        {"readstoolhundreds", readstoolhundreds, {11}},
        {"selectsbycodealone", selectsbycodealone, {7}},
        {"matcheswholecodes", matcheswholecodes, {32}},
        {"selectsonlywhileon", selectsonlywhileon, {19}},
        {"selectsbynumber", selectsbynumber, {41}},
        {"searchescodetexts", searchescodetexts, {27}},
        {"keepsselection", keepsselection, {37}},
        {"matchesexactforms", matchesexactforms, {41}},
        {"skipspointaction", skipspointaction, {23, 30}},
        {"callsbym98p", callsbym98p, {37}},
        {"selectswithoutg", selectswithoutg, {37}},
        {"keepsprocessafterend", keepsprocessafterend, {19}},
        {"checksgcodesalone", checksgcodesalone, {36}},
        {"hasmtwords", hasmtwords, {46}},
        {"endssubsbyblock", endssubsbyblock, {19}},
        {"callsbyv", callsbyv, {48}},
        {"callswithvd", callswithvd, {29}},
        {"plotsbevelpen", plotsbevelpen, {23, 29}},
        {"readscommentcodes", readscommentcodes, {0}},
        {"hidescommentcodes", hidescommentcodes, {0, 43}},
        {"seesmotionbymove", seesmotionbymove, {0}},
        {"printsprograms", printsprograms, {24}},
        {"skipscutlist", skipscutlist, {24}},
        {"offersstationitem", offersstationitem, {11}},
        {"hasmultiheadmenu", hasmultiheadmenu, {8}},
        {"definespointprocess", definespointprocess, {8}},
        {"couplespointtools", couplespointtools, {11}},
        {"couplesmarkertools", couplesmarkertools, {23, 33}},
        {"hastrinitymode", hastrinitymode, {10}},
        {"showsnodecimals", showsnodecimals, {0}},
        {"syncsbevelvalues", syncsbevelvalues, {17}},
        {"keepsgeometry", keepsgeometry, {43}},
        {"keepsweldgeometry", keepsweldgeometry, {44}},
        {"adjustsweldgeometry", adjustsweldgeometry, {43, 49, 50}},
        {"plainpointpaths", plainpointpaths, {7}},
        {"removesblocksquietly", removesblocksquietly, {24}},
        {"pointsfollowcut", pointsfollowcut, {0}},
        {"readsbevelmaterials", readsbevelmaterials, {23}},
        {"reloadsdefaults", reloadsdefaults, {37}},
        {"usesspeciallayers", usesspeciallayers, {8}},
        {"storesprocesskerf", storesprocesskerf, {40}},
        {"carriesbevelsteps", carriesbevelsteps, {43, 44}},
        {"breakssectionends", breakssectionends, {43, 44}},
        {"feedswithoutcondition", feedswithoutcondition, {33}},
        {"hasmetricfactor10", hasmetricfactor10, {8}},
        {"labelssubroutines", labelssubroutines, {12}},
        {"writessubsafter", writessubsafter, {0}},
        {"hidesidlemoves", hidesidlemoves, {8}},
        {"retriescentresigns", retriescentresigns, {10}},
        {"writesnestcorners", writesnestcorners, {43}},
        {"showsfilesplain", showsfilesplain, {19}},
        {"addsgeletters", addsgeletters, {8}},
        {"setsinchabsolute", setsinchabsolute, {31, 36}},
        {"clearsswitch15", clearsswitch15, {14}},
        {"setsswitch15", setsswitch15, {18}},
        {"m4setsmodal28", m4setsmodal28, {2}},
        {"restartsmotionaton", restartsmotionaton, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}},
        {"keepscontrolbyplot", keepscontrolbyplot, {0}},
        {"countsarcdrillpoints", countsarcdrillpoints, {11}},
        {"countsdrillpoints", countsdrillpoints, {23, 33}},
    };
    for (const auto& r : rules) {
        EXPECT_EQ(members(r.predicate), r.types) << r.name;
        // Every rule must also answer false just below and just above the table. This matters most
        // for restartsmotionaton, which lists 2 to 50: a bare test for t >= 2 would give the right
        // set and the right answer at -1, yet return true at 51 and fail on the next line.
        EXPECT_FALSE(r.predicate(-1)) << r.name;
        EXPECT_FALSE(r.predicate(controltypecount)) << r.name;
    }
}

// One form column over every type: the listed types take their form, all others and the types
// outside the table the column's default.
template <class V>
void expectcolumn(const char* name, V controltraits::*column, V fallback, std::initializer_list<std::pair<V, std::set<int16_t>>> forms) {
    // Checks one column of the traits table for every type, with the column chosen by a pointer to
    // member, so the same loop serves any enum in controltraits. For subhead, type 2 starts with
    // the fallback none, is found in the oword row and expects oword; type 0 is in no row and
    // keeps none. The numbers -1 and controltypecount run through the same steps and expect the
    // fallback, as no row lists them.
    for (int16_t t = -1; t <= controltypecount; ++t) {
        V want = fallback;
        // The search goes on after a hit, so a type listed under two forms would expect the later
        // one, and nothing here reports the double entry. Keep the sets of one column disjoint.
        for (const auto& [form, types] : forms)
            if (types.count(t)) want = form;
        // The column name and type number go into the message because this line serves all
        // columns; without them a failure would show just two enum values.
        EXPECT_EQ(traitsof(t).*column, want) << name << " " << t;
    }
}

// The three columns are set independently, so a type with a special head need not have a special
// call or end. Type 35 has the g57 head but falls back to code for the call and none for the end,
// and 18 does the same after its oword head. Types 10, 12, 19, 40 and 42 have a form of their own
// in all three. When a type's frame changes, all three lists need a look.
TEST(ControlTraits, SubroutineFramesOfEveryType) {
    expectcolumn("subhead", &controltraits::subhead, subheadform::none,
                 {{subheadform::g57, {1, 3, 4, 11, 20, 23, 34, 35}},
                  {subheadform::oword, {2, 17, 18, 21, 27, 30, 33}},
                  {subheadform::percent, {5, 22}},
                  {subheadform::g92b, {10}},
                  {subheadform::allenbradley, {12}},
                  {subheadform::colon, {15}},
                  {subheadform::subpt, {19}},
                  {subheadform::program, {40}},
                  {subheadform::lstpart, {42}}});
    // The fallback here is code rather than none, so a type in no row, such as 0 or 35, still
    // expects a call form.
    expectcolumn("subcall", &controltraits::subcall, subcallform::code,
                 {{subcallform::g59, {1, 3, 4, 11, 20, 23, 34}},
                  {subcallform::m98, {2, 15, 17, 21, 27, 30, 33}},
                  {subcallform::q3, {5, 22}},
                  {subcallform::bminus, {10}},
                  {subcallform::allenbradley, {12}},
                  {subcallform::calls, {19}},
                  {subcallform::callprog, {40}},
                  {subcallform::lstpart, {42}}});
    // In this column code is a listed form and none the fallback, the reverse of the call column.
    // Types 6 to 9 appear here alone: their head stays none and their call is the fallback code.
    expectcolumn("subend", &controltraits::subend, subendform::none,
                 {{subendform::g58, {1, 3, 4, 11, 20, 23, 34}},
                  {subendform::m99, {2, 15, 17, 21, 27, 30, 33}},
                  {subendform::m02, {5, 22}},
                  {subendform::code, {6, 7, 8, 9}},
                  {subendform::g93, {10}},
                  {subendform::em, {12}},
                  {subendform::subend, {19}},
                  {subendform::closeprogram, {40}},
                  {subendform::lstpart, {42}}});
}

// The form is held for more types than the hasnumberline rule names. Its types 8, 13, 21, 28, 30
// and 37 all have a form here, but so do 7, 38, 39 and 45, for which that rule is false. A change
// to one of the two does not carry over to the other.
TEST(ControlTraits, ProgramNumberLineOfEveryType) {
    expectcolumn("numberline", &controltraits::numberline, numberlineform::percent,
                 {{numberlineform::asgiven, {28}},
                  {numberlineform::alone, {21}},
                  {numberlineform::mpf, {8}},
                  {numberlineform::percentp, {7}},
                  {numberlineform::formatted, {30, 37, 38, 39}},
                  {numberlineform::bracketed, {45}},
                  {numberlineform::pipe, {13}}});
}

// Four types start with modal settings other than cleared. Rules with similar names are separate
// from this column: type 25 answers true to startsabsolute and type 14 to startsincremental, yet
// both expect cleared here, while 36 and 37 are found in the column as well as in
// startsabsoluteinch and setsabsolute.
TEST(ControlTraits, ReaderStartOfEveryType) {
    expectcolumn("modals", &controltraits::modals, modalstart::cleared,
                 {{modalstart::absolutesetting, {31}},
                  {modalstart::inchabsolute, {36}},
                  {modalstart::absolute, {37}},
                  {modalstart::metricabsolute, {40}}});
}

TEST(ControlTraits, ReaderLettersOfEveryType) {
    // The shared alphabet does not follow the builder. These 14 types are the word address types
    // without 15 and 31, which have strings of their own, plus type 9, which is built by the
    // generic builder. The alphabet leaves out K, U, V and W.
    const std::set<int16_t> fanuc{2, 9, 17, 18, 21, 27, 30, 32, 33, 37, 38, 39, 45, 50};
    for (int16_t t = -1; t <= controltypecount; ++t) {
        // The letters are compared as text, so their order counts as well as their choice: type 31
        // ends in F after X and Y, and sorting that string would fail the test. A type with no
        // string, including the two numbers outside the table, expects a null pointer and not an
        // empty string.
        const char* want = fanuc.count(t) ? "ABCDEFGHIJLMNOPQRSTXYZ"
                           : t == 15      ? "DFGIJLMNOPRTXYZ"
                           : t == 31      ? "GIJMNXYF"
                           : t == 36      ? "GIJXYF"
                           : t == 8       ? "FGIJMNOXY"
                                          : nullptr;
        const char* got = traitsof(t).readerletters;
        // EXPECT_STREQ compares the characters, where EXPECT_EQ on two char pointers would compare
        // addresses. The null case has its own branch, in which the address is exactly what has to
        // be checked.
        if (want) EXPECT_STREQ(got, want) << t;
        else EXPECT_EQ(got, nullptr) << t;
    }
}

// Each of the 14 forms belongs to one type, so the column acts as a switch for that type's own
// template words. The other types, and the numbers on both sides of the table, expect none.
TEST(ControlTraits, TemplateWordsOfEveryType) {
    expectcolumn("templates", &controltraits::templates, templateform::none,
                 {{templateform::fabricator, {11}},
                  {templateform::foam, {18}},
                  {templateform::atlas, {23}},
                  {templateform::fichep, {24}},
                  {templateform::thicknesstool, {27}},
                  {templateform::tiltrapid, {29}},
                  {templateform::router, {30}},
                  {templateform::fanucfabricator, {33}},
                  {templateform::headbevel, {35}},
                  {templateform::traceoffset, {40}},
                  {templateform::kinetic, {41}},
                  {templateform::altilt, {44}},
                  {templateform::headangle, {46}},
                  {templateform::tiltcode, {48}}});
}

// The column and the kerf rules above answer different questions. Types 1, 19, 20 and 23 share the
// hregister form, but only 23 is in writeskerfregisters and kerfregisterinh; type 7 has the value
// form and is the only one in kerfbyk. Types in no row expect plain.
TEST(ControlTraits, KerfWordOfEveryType) {
    expectcolumn("kerfword", &controltraits::kerfword, kerfwordform::plain,
                 {{kerfwordform::hregister, {1, 19, 20, 23}},
                  {kerfwordform::value, {3, 4, 7, 11, 34}},
                  {kerfwordform::diameter, {5}},
                  {kerfwordform::rapid, {13, 28}}});
}

// Unlike the column tests, this one takes twelve selected types and says nothing about the rest,
// so a changed value in a type without a row passes unnoticed. Add a row when such a type gets a
// value that must hold.
TEST(ControlTraits, ProgramTemplatesOriginsAndResolutions) {
    const struct {
        int16_t type;
        const char* pnum;
        // These three are filled by position and have the same type, so swapped numbers in a row
        // would still compile. The inch and metric values are independent: type 2 has 10000 and
        // 1000, while type 26 has 1 and 100.
        int16_t origin, inch, metric;
        commentform comments;
    } rows[] = {
        {0, "P0000", 50, 1, 1, commentform::unchanged}, {2, "O0000", 50, 10000, 1000, commentform::bracketed},
        {4, ":0000", 50, 1000, 100, commentform::open},  {5, ":0000", 98, 1, 1, commentform::bracketed},
        {12, ":0000", 92, 1, 1, commentform::semicolon}, {14, ":0000", 50, 1, 10, commentform::open},
        {21, ";0000", 92, 1, 1, commentform::bracketed}, {25, ":0000", 6, 1, 1, commentform::open},
        {26, "P0000", 50, 1, 100, commentform::open},    {27, ":O0000", 50, 1, 1, commentform::bracketed},
        {28, "%_N_0000_MPF", 50, 1, 1, commentform::bracketed}, {40, ":0000", 50, 1, 1, commentform::ampersand},
    };
    for (const auto& r : rows) {
        const controltraits& t = traitsof(r.type);
        // Compared as text, since the template is a C string. The surrounding characters are part
        // of the check: type 27 expects a colon before the O, while type 2 expects the O alone.
        EXPECT_STREQ(t.pnumtemplate, r.pnum) << r.type;
        EXPECT_EQ(t.origincode, r.origin) << r.type;
        EXPECT_EQ(t.inchresolution, r.inch) << r.type;
        // The metric value is not tied to the decimals rules. Type 14, the one in writestenths,
        // has 10 and type 26, the one in writeshundredths, has 100, but type 4 also has 100 and is
        // in neither.
        EXPECT_EQ(t.metricresolution, r.metric) << r.type;
        EXPECT_EQ(t.comments, r.comments) << r.type;
    }
}

}  // namespace
}  // namespace cnc
