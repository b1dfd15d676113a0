/*
 * Answers what sets one control type apart from another, such as its program builder, comment
 * form, subprogram words or a yes-or-no flag. The answers come from one table with a row per
 * control type, which the constructor fills trait by trait from lists of type numbers. The table
 * is built at the first question and is only read afterwards. Both lookups go through traitsof,
 * which gives a default record for a number outside the table. A type missing from a trait's list
 * keeps the default of that trait, so supporting a new type means going through the lists one by
 * one.
 */
#include "config/controltraits.h"

#include <array>
#include <initializer_list>

namespace cnc {

namespace {

using typelist = std::initializer_list<int16_t>;

// The helpers below take the types first and the value second, so each line of the constructor
// reads as "these types have this trait". They write straight into rows and are called only while
// the table is under construction; afterwards it is reachable only as a const reference.
struct table {
    // The row index is the control type itself. The braces give every row the defaults of
    // controltraits before the constructor body runs, and a type in no list for a trait keeps
    // them: type 16, for example, is in no builder list and so has the default builder.
    std::array<controltraits, controltypecount> rows{};

    // Flags add up: each call sets one bit and leaves the others alone, so a type may stand in as
    // many lists as it needs. There is no way to clear a bit here, and a flag meant for nearly all
    // types must name them: the cs_onmotion list runs from 2 to 50 because only 0 and 1 go without
    // it.
    void set(typelist types, controlset bit) {
        // The enumerator's number is the position of the bit. The type is used as an index without
        // a check, so a list may hold only numbers from 0 to below controltypecount. A number too
        // large for int16_t is refused by the compiler inside the braces, but one merely past the
        // last row is not.
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].sets.set(static_cast<std::size_t>(bit));
    }
    // Unlike a flag, this is a single value per type: a second list naming the same type would
    // overwrite the first without notice. The builder lists in the constructor have no type in
    // common, so their order does not matter, and it should stay that way when a type is moved.
    void builder(typelist types, ncbuilder b) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].builder = b;
    }
    // Types left out, such as 8 and 30, keep the default comment form of controltraits.
    void comments(typelist types, commentform f) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].comments = f;
    }
    void drill(typelist types, drillform f) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].drill = f;
    }
    // The template is given as a string literal, which lives as long as the program. Text from a
    // temporary string would not be a fit argument if the row keeps just the pointer.
    void pnum(typelist types, const char* tpl) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].pnumtemplate = tpl;
    }
    void origin(typelist types, int16_t g) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].origincode = g;
    }
    // Sets any column that has no helper of its own, chosen by a pointer to member. V is deduced
    // twice, from the column and from the value, and the two must agree exactly. An enumerator
    // therefore fits only a column of its own enumeration, and mixing up subheadform and
    // subcallform does not compile. A plain number such as 98 deduces int and would not match an
    // int16_t column without a cast.
    template <class V>
    void put(typelist types, V controltraits::*column, V value) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].*column = value;
    }
    // Sets two columns in one call, where 0 means "leave this one as it is" and so can never be
    // stored as a resolution. Both parameters are int16_t, which limits a value to 32767; the
    // largest used below is 10000.
    void resolution(typelist types, int16_t inch, int16_t metric) {
        for (int16_t t : types) {
            // For type 26 the call passes 0 and 100: this line is skipped and the inch resolution
            // keeps its default, while the next line stores 100 for metric. Type 16 is the reverse
            // case, with 10000 stored here and the metric default kept.
            if (inch) rows[static_cast<std::size_t>(t)].inchresolution = inch;
            if (metric) rows[static_cast<std::size_t>(t)].metricresolution = metric;
        }
    }

    // Goes through one column after another rather than one type after another, so the full
    // picture of a type is spread over the whole body. To see what type 23 does, for instance,
    // search every list for 23. Within a column the lists do not overlap; the flag lists at the
    // end overlap freely.
    table() {
        builder({0, 26, 43, 49}, ncbuilder::essi);
        // These fifteen types also appear in the cs_fanucreader list further down, which has type
        // 9 in addition. Writing and reading are thus set separately, and a type added here gets
        // no reader by that alone.
        builder({2, 15, 17, 18, 21, 27, 30, 31, 32, 33, 37, 38, 39, 45, 50}, ncbuilder::wordaddress);
        builder({10}, ncbuilder::cm56);
        builder({12}, ncbuilder::allenbradley);
        builder({24}, ncbuilder::fichep);
        builder({25}, ncbuilder::dynapath);
        // Types 40 and 42 each have a builder to themselves, and the lines below give them their
        // own comment form and subprogram forms as well. What they have in common is carried by
        // flags such as cs_laserfile.
        builder({40}, ncbuilder::sectionlaser);
        builder({42}, ncbuilder::lstlaser);

        comments({0, 10, 19}, commentform::unchanged);
        comments({2, 5, 6, 9, 15, 17, 18, 21, 27, 28, 33, 37, 41, 45, 48}, commentform::bracketed);
        comments({7}, commentform::dropped);
        comments({12}, commentform::semicolon);
        comments({13}, commentform::colon);
        comments({36}, commentform::tight);
        comments({40}, commentform::ampersand);
        comments({42}, commentform::lst);

        // The four drill forms belong to the same types as four of the template forms set below,
        // 11, 23, 33 and 41. The cs_drill flag is narrower and covers only 11, 23 and 33, so
        // having a drill form and being in cs_drill are different questions.
        drill({11}, drillform::fabricator);
        drill({23}, drillform::atlas);
        drill({33}, drillform::fanucfabricator);
        drill({41}, drillform::kinetic);

        // The templates differ in what stands before the four zeros: "P", "O", ":O", ";" or, for
        // type 28, text on both sides of them. Types not listed in these five lines keep the
        // default template.
        pnum({0, 26}, "P0000");
        pnum({2, 9, 15, 30, 37, 38, 39}, "O0000");
        pnum({27}, ":O0000");
        pnum({21}, ";0000");
        pnum({28}, "%_N_0000_MPF");

        origin({5}, 98);
        origin({25}, 6);
        // Type 12 shares the code 92 here but is not in the cs_g92originword list, which holds
        // just 21, 32, 33 and 37. Code that needs the number must read origincode, not derive it
        // from that flag.
        origin({12, 21, 32, 33, 37}, 92);

        resolution({1, 3, 4, 11, 34}, 1000, 100);
        resolution({26}, 0, 100);
        resolution({2}, 10000, 1000);
        resolution({16}, 10000, 0);
        resolution({10, 17}, 100, 0);
        // Only the metric value is set: a type 14 program in inches works with the default
        // resolution.
        resolution({14}, 0, 10);

        // Head, call and end of a subprogram are three separate columns, filled from here down to
        // the modal starts and number lines. A type may have one without the others: 35 gets a
        // head form here but is in no subcall or subend list, so those two keep their defaults.
        put({1, 3, 4, 11, 20, 23, 34, 35}, &controltraits::subhead, subheadform::g57);
        put({2, 17, 18, 21, 27, 30, 33}, &controltraits::subhead, subheadform::oword);
        put({5, 22}, &controltraits::subhead, subheadform::percent);
        put({10}, &controltraits::subhead, subheadform::g92b);
        put({12}, &controltraits::subhead, subheadform::allenbradley);
        // Type 15 has a head form to itself but shares the m98 call and the m99 end with types
        // such as 2 and 17. Type 18 is the other way round: it has the oword head, yet is in
        // neither the m98 nor the m99 list.
        put({15}, &controltraits::subhead, subheadform::colon);
        put({19}, &controltraits::subhead, subheadform::subpt);
        put({40}, &controltraits::subhead, subheadform::program);
        put({42}, &controltraits::subhead, subheadform::lstpart);
        put({1, 3, 4, 11, 20, 23, 34}, &controltraits::subcall, subcallform::g59);
        put({2, 15, 17, 21, 27, 30, 33}, &controltraits::subcall, subcallform::m98);
        put({5, 22}, &controltraits::subcall, subcallform::q3);
        put({10}, &controltraits::subcall, subcallform::bminus);
        put({12}, &controltraits::subcall, subcallform::allenbradley);
        put({19}, &controltraits::subcall, subcallform::calls);
        put({40}, &controltraits::subcall, subcallform::callprog);
        put({42}, &controltraits::subcall, subcallform::lstpart);
        put({1, 3, 4, 11, 20, 23, 34}, &controltraits::subend, subendform::g58);
        put({2, 15, 17, 21, 27, 30, 33}, &controltraits::subend, subendform::m99);
        put({5, 22}, &controltraits::subend, subendform::m02);
        // For types 6 to 9 only the end form is set; their head and call forms stay at the
        // defaults.
        put({6, 7, 8, 9}, &controltraits::subend, subendform::code);
        put({10}, &controltraits::subend, subendform::g93);
        put({12}, &controltraits::subend, subendform::em);
        put({19}, &controltraits::subend, subendform::subend);
        put({40}, &controltraits::subend, subendform::closeprogram);
        put({42}, &controltraits::subend, subendform::lstpart);

        // This column and the cs_numberline flag are filled from different lists. Types 7, 38, 39
        // and 45 have a form here without being in the flag's list of 8, 13, 21, 28, 30 and 37, so
        // changing one list does not change the other.
        put({28}, &controltraits::numberline, numberlineform::asgiven);
        put({21}, &controltraits::numberline, numberlineform::alone);
        put({8}, &controltraits::numberline, numberlineform::mpf);
        put({7}, &controltraits::numberline, numberlineform::percentp);
        put({30, 37, 38, 39}, &controltraits::numberline, numberlineform::formatted);
        put({45}, &controltraits::numberline, numberlineform::bracketed);
        put({13}, &controltraits::numberline, numberlineform::pipe);

        put({31}, &controltraits::modals, modalstart::absolutesetting);
        put({36}, &controltraits::modals, modalstart::inchabsolute);
        put({37}, &controltraits::modals, modalstart::absolute);
        put({40}, &controltraits::modals, modalstart::metricabsolute);

        // The first list leaves out K, U, V and W. The value is a const char* literal, and since V
        // must match the column exactly, the row holds the pointer and not a copy of the letters.
        // Together with the lines for 15 and 31 this covers all the types in cs_fanucreader.
        put({2, 9, 17, 18, 21, 27, 30, 32, 33, 37, 38, 39, 45, 50}, &controltraits::readerletters, "ABCDEFGHIJLMNOPQRSTXYZ");
        put({15}, &controltraits::readerletters, "DFGIJLMNOPRTXYZ");
        put({31}, &controltraits::readerletters, "GIJMNXYF");
        // The same letters as type 31 without M and N, so the two lists must not be merged.
        put({36}, &controltraits::readerletters, "GIJXYF");
        // Holds the letters of type 31 and O as well. The letters stand in a different order
        // there, so compare the strings by content.
        put({8}, &controltraits::readerletters, "FGIJMNOXY");

        // One template form per type, except that the many types not named here share the default.
        // A type that is to share a form with another is added to that type's list, as the grouped
        // lines of the other columns do.
        put({11}, &controltraits::templates, templateform::fabricator);
        put({18}, &controltraits::templates, templateform::foam);
        put({23}, &controltraits::templates, templateform::atlas);
        put({24}, &controltraits::templates, templateform::fichep);
        put({27}, &controltraits::templates, templateform::thicknesstool);
        put({29}, &controltraits::templates, templateform::tiltrapid);
        put({30}, &controltraits::templates, templateform::router);
        put({33}, &controltraits::templates, templateform::fanucfabricator);
        put({35}, &controltraits::templates, templateform::headbevel);
        put({40}, &controltraits::templates, templateform::traceoffset);
        put({41}, &controltraits::templates, templateform::kinetic);
        put({44}, &controltraits::templates, templateform::altilt);
        put({46}, &controltraits::templates, templateform::headangle);
        put({48}, &controltraits::templates, templateform::tiltcode);

        // The types of this column are few: any type outside these four lines has the default kerf
        // word. Type 7 takes its form from the next list and also carries the cs_kerfk flag below,
        // so both have to be looked at when its kerf output changes.
        put({1, 19, 20, 23}, &controltraits::kerfword, kerfwordform::hregister);
        put({3, 4, 7, 11, 34}, &controltraits::kerfword, kerfwordform::value);
        put({5}, &controltraits::kerfword, kerfwordform::diameter);
        // The last of the single-value columns. Below it come the flags, where a repeated type is
        // normal and only the enumerator tells the lines apart; types 13 and 28 appear there in
        // many lists, together and alone.
        put({13, 28}, &controltraits::kerfword, kerfwordform::rapid);

        set({0, 26, 43, 49}, cs_essi);
        set({0, 43, 49}, cs_essicodes);
        set({0, 26, 43}, cs_essimotion);
        set({11, 23, 29, 33}, cs_dxflayer);
        set({11, 23, 33}, cs_drill);
        set({23, 41}, cs_twentytools);
        set({41, 46}, cs_bevelvalues);
        set({41, 46, 48, 50}, cs_bevelrotate);
        set({23, 29}, cs_bevelkerf);
        set({40, 42}, cs_laserfile);
        set({7, 13}, cs_noremarks);
        set({19, 41, 42}, cs_keepquotes);
        set({11, 23, 27, 30, 33, 41, 46, 48, 50}, cs_letterprefix);
        set({2, 15, 17, 18, 33}, cs_g2xunits);
        set({8, 13, 21, 28, 30, 37}, cs_numberline);
        set({2, 9, 15, 27}, cs_countedprogram);
        set({0, 10, 14, 26, 43, 49}, cs_nounitsmodes);
        set({11, 23, 33}, cs_noheadsection);
        set({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 17, 19, 20, 21, 22, 23, 27, 30, 33, 34}, cs_subspaceline);
        set({14, 20}, cs_kerfsection);
        set({0, 5, 19, 26, 43, 49}, cs_textline);
        set({23, 33, 41, 43, 46, 48, 49, 50}, cs_layerchain);
        set({48, 50}, cs_bevelhead);
        set({11, 23, 33}, cs_stationlines);
        set({41, 46, 48, 50}, cs_mclearsmotion);
        set({19, 41}, cs_rawpieces);
        set({23, 41}, cs_cutlayercolours);
        set({36, 40, 42}, cs_nog70);
        set({27, 30, 37}, cs_nog71);
        set({25, 27, 40, 42}, cs_nounitscode);
        set({0, 26, 43, 49}, cs_essireader);
        set({2, 9, 15, 17, 18, 21, 27, 30, 31, 32, 33, 37, 38, 39, 45, 50}, cs_fanucreader);
        set({1, 3, 4, 11, 13, 14, 16, 19, 20, 23, 28, 29, 34, 35, 36, 41, 44, 46, 47, 48}, cs_genericreader);
        set({30, 31, 33, 37}, cs_longblocks);
        set({9, 15, 27}, cs_mtableone);
        set({27, 38, 39}, cs_longgcodes);
        set({9, 27, 39}, cs_zendsblock);
        set({9, 21, 27, 30, 45}, cs_g90free);
        set({9, 37, 39}, cs_m98check);
        set({41, 46, 48}, cs_bevelreader);
        set({4, 11, 23}, cs_pointvariables);
        set({13, 14, 28}, cs_percentends);
        set({11, 19, 23}, cs_stopclearsend);
        set({13, 14, 28}, cs_plainmirror);
        set({28, 41}, cs_dprocess);
        set({29, 48}, cs_g43kerf);
        set({36, 48}, cs_g20units);
        set({13, 19, 28}, cs_wordtext);
        set({11, 23, 33}, cs_toollabel);
        set({23, 33}, cs_gpoint);
        set({13, 28}, cs_semicolonfile);
        set({15, 34}, cs_keepstar);
        set({30, 31}, cs_repeatmotion);
        set({40, 46}, cs_materialtext);
        set({11, 19, 23, 27, 29, 32, 33, 37, 40, 42}, cs_materialcheck);
        set({0, 23, 29, 43, 48, 49, 50}, cs_bevelfeed);
        set({0, 41, 48}, cs_kerfrepeat);
        set({23, 33, 41}, cs_kerfalways);
        set({14, 20, 23, 41, 43, 44, 46, 48, 49, 50}, cs_processstartcode);
        set({14, 20, 27, 37, 42}, cs_latekerf);
        set({11, 23, 33}, cs_pathprocess);
        set({41, 43, 44, 46, 48, 49, 50}, cs_bevelauto);
        set({43, 48, 49, 50}, cs_bevelonfunction);
        set({23, 29, 41, 43, 46, 48, 49, 50}, cs_layerbevels);
        set({41, 44, 46, 48, 49, 50}, cs_carriedtilt);
        set({41, 46, 48, 49, 50}, cs_bevelcorner);
        set({48, 49, 50}, cs_bevelonmode1);
        set({23, 41, 43, 46, 48, 49, 50}, cs_plainbevelon);
        set({43, 44}, cs_loopalign);
        set({23, 29, 41, 43, 44, 46, 48, 49, 50}, cs_bevelcommands);
        set({43, 44, 49}, cs_alignmarkers);
        set({14, 20, 23}, cs_kerfkept);
        set({23, 29}, cs_kerfofffeed);
        set({11, 23, 33, 41}, cs_toollist);
        set({0, 26, 49}, cs_feedcode39);
        set({11, 23, 33, 41}, cs_tapswitch);
        set({5, 22}, cs_autopathreader);
        set({6}, cs_compupathreader);
        set({7}, cs_burnyreader);
        set({8}, cs_peddimatreader);
        set({10}, cs_cmreader);
        set({12}, cs_abreader);
        set({25}, cs_dynapathreader);
        set({4, 11, 23}, cs_vvariables);
        set({41, 46, 50}, cs_headanglealone);
        set({23, 29}, cs_layermarking);
        set({30}, cs_tabpieces);
        set({43, 48, 49, 50}, cs_changeattiltend);
        set({43, 44}, cs_autostopflat);
        set({43, 49}, cs_bevelfixed);
        set({41, 43}, cs_autokeptramp);
        set({43, 44}, cs_bevelheight);
        set({0, 43, 49}, cs_essiaux);
        set({11, 23, 33, 41}, cs_chainlayer);
        set({5, 6}, cs_widearcend);
        set({11, 23}, cs_printtoollist);
        set({11}, cs_controlfiletools);
        set({30}, cs_router);
        set({2}, cs_passflines);
        set({19}, cs_percentjob);
        set({28}, cs_assignedjob);
        set({26}, cs_remarkmark);
        set({4}, cs_rotatedaxes);
        set({37}, cs_gradeline);
        set({46}, cs_thicknesstext);
        set({23}, cs_kerfregisters);
        set({40}, cs_sections);
        set({42}, cs_lstprogram);
        set({25}, cs_dynapathwords);
        set({24}, cs_outputlist);
        set({41}, cs_rotater);
        set({41}, cs_fiftystations);
        set({24}, cs_fichephead);
        set({21}, cs_numberalone);
        set({0}, cs_burnyheader);
        set({0}, cs_nestnumber);
        set({31}, cs_skipunits);
        set({36}, cs_g21);
        set({9}, cs_dropinch);
        set({36}, cs_onlyg91);
        set({36}, cs_noorigin);
        set({4}, cs_m52);
        set({24}, cs_plaincodes);
        set({7}, cs_keepparens);
        set({19}, cs_callsbyname);
        set({17}, cs_notwords);
        set({27}, cs_scansfroms);
        set({14}, cs_tenths);
        set({5, 8, 13}, cs_wholenopoint);
        set({7, 13, 28}, cs_rotary);
        set({8}, cs_bothaxes);
        set({13}, cs_arcaxes);
        set({7}, cs_repeatarcg);
        set({16}, cs_repeatg);
        set({46}, cs_rotatefromy);
        set({7}, cs_kerfk);
        set({4, 11}, cs_g55);
        set({5}, cs_abscentre);
        set({5, 7}, cs_dwellf);
        set({4, 13, 28}, cs_rapidmodes);
        set({5, 36}, cs_g92origin);
        set({23}, cs_nog82);
        set({9}, cs_g88);
        set({9}, cs_quietg);
        set({9}, cs_wholefeed);
        set({13}, cs_feednopoint);
        set({20, 23}, cs_feedzero);
        set({4, 5, 19, 20, 23}, cs_twodigittools);
        set({4}, cs_toolrapid);
        set({7}, cs_pwords);
        set({5}, cs_nestwords);
        set({19}, cs_arcchord);
        set({46}, cs_beveledges);
        set({2}, cs_buildinactive);
        set({18}, cs_repeatg0);
        set({21, 32, 33, 37}, cs_g92originword);
        set({27}, cs_toolthickness);
        set({18}, cs_twodigitg);
        set({12}, cs_subend);
        set({43}, cs_feedpercent);
        set({29}, cs_gapprocess);
        set({27}, cs_breakcorners);
        set({29}, cs_slowstart);
        set({27}, cs_junction);
        set({27, 43}, cs_holdhole);
        set({24}, cs_holecentre);
        set({8}, cs_onechain);
        set({24}, cs_endstop);
        set({29}, cs_bevelkerfx);
        set({23}, cs_kerfh);
        set({17}, cs_cwords);
        set({5}, cs_dnumber);
        set({25}, cs_asktool);
        set({41}, cs_ddrill);
        set({43}, cs_oxybevel);
        set({0}, cs_passcodes);
        set({32}, cs_swapstart);
        set({41}, cs_tooltext);
        set({18}, cs_textm105);
        set({46}, cs_textlaser);
        set({34}, cs_starlines);
        set({15}, cs_starfirst);
        set({8}, cs_clamp);
        set({20}, cs_pathkerfside);
        set({20, 27}, cs_kerfwithmove);
        set({41}, cs_nofeedrecord);
        set({41}, cs_bracketlist);
        set({43, 49}, cs_pathkerf);
        set({8}, cs_sweep);
        set({19}, cs_prepierce);
        set({41}, cs_cornersteps);
        set({41}, cs_markerweldprep);
        set({41}, cs_negativetilt);
        set({23}, cs_plainbevel);
        set({41}, cs_transitionchange);
        set({7}, cs_tswitch);
        set({13}, cs_bracketfields);
        set({8}, cs_processvalue);
        set({41}, cs_tableswithoutfeed);
        set({8}, cs_straight);
        set({11}, cs_skipzero);
        set({46}, cs_negateaxx);
        set({41}, cs_twodecimals);
        set({11}, cs_prefixat);
        set({41}, cs_negatehead);
        set({37}, cs_gasaxecount);
        set({7}, cs_plinenumber);
        set({35}, cs_templatefeed);
        set({26}, cs_hundredths);
        set({46}, cs_textrapid);
        set({0, 43, 49}, cs_framedrapid);
        set({7}, cs_layersplit);
        set({28}, cs_mpf);
        set({43, 49}, cs_breakupkerf);
        set({23}, cs_markbevel);
        set({27}, cs_subprogramswitch);
        set({44}, cs_altilt);
        set({13}, cs_dwellk);
        set({13}, cs_rotaryy);
        set({46}, cs_textca);
        set({41, 46}, cs_dkerf);
        set({4, 11}, cs_hkerf);
        set({19, 29}, cs_nodefinitions);
        set({20}, cs_nog7);
        set({29}, cs_narrowg);
        set({23}, cs_g32text);
        set({46}, cs_g40d);
        set({47}, cs_g53);
        set({19}, cs_variablestop);
        set({13}, cs_novariables);
        set({28}, cs_g64);
        set({36}, cs_nog70units);
        set({34}, cs_cycleend);
        set({48}, cs_drillcycleend);
        set({23}, cs_g82letters);
        set({46}, cs_headg);
        set({19}, cs_g120);
        set({23}, cs_stopcheck);
        set({13}, cs_m4m13);
        set({23}, cs_m15);
        set({20}, cs_nomirrorm);
        set({13, 14}, cs_m30on);
        set({41}, cs_m30select);
        set({44}, cs_m34);
        set({41}, cs_m60);
        set({46}, cs_headm);
        set({3, 14}, cs_m60codes);
        set({44}, cs_mkerf);
        set({48}, cs_m75);
        set({34}, cs_m81);
        set({41}, cs_m92tilt);
        set({23}, cs_m77text);
        set({41}, cs_allm);
        set({19}, cs_skipdefinition);
        set({13}, cs_parencall);
        set({28}, cs_lcall);
        set({29}, cs_rapidtilt);
        set({13}, cs_td);
        set({20}, cs_t0end);
        set({47}, cs_ztorch);
        set({47}, cs_sword);
        set({46}, cs_vlines);
        set({23}, cs_blockcopy);
        set({19}, cs_commalines);
        set({19}, cs_noheader);
        set({28}, cs_programnames);
        set({23, 46}, cs_blocktext);
        set({19}, cs_braces);
        set({13}, cs_colonremarks);
        set({46}, cs_hashremarks);
        set({29, 48}, cs_novw);
        set({14}, cs_startinc);
        set({36}, cs_startabsinch);
        set({32}, cs_pvariables);
        set({31}, cs_exponents);
        set({2}, cs_groupclash);
        set({9}, cs_originwords);
        set({15, 17}, cs_kerftext);
        set({2, 33}, cs_gkerfletter);
        set({9}, cs_goto);
        set({27}, cs_extendedg);
        set({9}, cs_rotationg);
        set({37}, cs_g69g93);
        set({21, 30}, cs_g99);
        set({27}, cs_thicknessg);
        set({33}, cs_hashend);
        set({2}, cs_wholefeedread);
        set({15}, cs_holdf);
        set({15, 27}, cs_holds);
        set({33}, cs_twodigittoolread);
        set({32}, cs_cword);
        set({45}, cs_shortleo);
        set({21}, cs_leoend);
        set({2}, cs_blockends);
        set({9}, cs_keepmotion);
        set({32}, cs_m49m51);
        set({27}, cs_macrocalls);
        set({9, 39}, cs_callprocess);
        set({9}, cs_storedprograms);
        set({9}, cs_m60m65);
        set({45}, cs_highm);
        set({32}, cs_highmend);
        set({33}, cs_m151);
        set({2}, cs_m30pass);
        set({9, 37}, cs_m98text);
        set({15}, cs_dwellp);
        set({43}, cs_bevelessi);
        set({26}, cs_essi66);
        set({0, 43}, cs_essi80);
        set({26}, cs_pvlines);
        set({25}, cs_startabs);
        set({24}, cs_noreader);
        set({37}, cs_setabs);
        set({41, 46}, cs_negatetilt);
        set({11}, cs_toolhundreds);
        set({7}, cs_codealone);
        set({32}, cs_wholecodes);
        set({19}, cs_whileon);
        set({41}, cs_bynumber);
        set({27}, cs_codetexts);
        set({37}, cs_keepselection);
        set({41}, cs_exactforms);
        set({23, 30}, cs_nopointaction);
        set({37}, cs_m98p);
        set({37}, cs_selectwithoutg);
        set({19}, cs_keepafterend);
        set({36}, cs_gcheckalone);
        set({46}, cs_mtwords);
        set({19}, cs_subendblock);
        set({48}, cs_callv);
        set({29}, cs_callvd);
        set({23, 29}, cs_bevelpen);
        set({0}, cs_commentcodes);
        set({0, 43}, cs_hidecomment);
        set({0}, cs_motionbymove);
        set({24}, cs_printprograms);
        set({24}, cs_nocutlist);
        set({11}, cs_stationitem);
        set({8}, cs_multiheadmenu);
        set({8}, cs_pointdefine);
        set({11}, cs_coupledpoints);
        set({23, 33}, cs_coupledmarkers);
        set({10}, cs_trinity);
        set({0}, cs_nodecimals);
        set({17}, cs_syncbevel);
        set({43}, cs_keepgeometry);
        set({44}, cs_keepweldgeometry);
        set({43, 49, 50}, cs_adjustweld);
        set({7}, cs_plainpoints);
        set({24}, cs_quietblocks);
        set({0}, cs_pointcut);
        set({23}, cs_bevelmaterials);
        set({37}, cs_reload);
        set({8}, cs_speciallayers);
        set({40}, cs_processkerf);
        set({43, 44}, cs_carrysteps);
        set({43, 44}, cs_sectionends);
        set({33}, cs_feedcondition);
        set({8}, cs_factor10);
        set({12}, cs_labelsubs);
        set({0}, cs_subsafter);
        set({8}, cs_idlemoves);
        set({10}, cs_centresigns);
        set({43}, cs_nestcorners);
        set({19}, cs_plainfiles);
        set({14}, cs_g90alone);
        set({8}, cs_geletters);
        set({31, 36}, cs_inchabsolutereader);
        set({14}, cs_clearsswitch15);
        set({18}, cs_setsswitch15);
        set({2}, cs_m4modal);
        set({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}, cs_onmotion);
        set({0}, cs_keepsplotcontrol);
        set({11}, cs_arcdrillpoints);
        set({23, 33}, cs_layerdrillpoints);
    }
};

// Builds the table on the first call and returns the same one from then on. Being local to the
// function, it is ready even when another static object asks for a trait during program start, and
// the language guarantees that it is constructed once, also when threads call at the same moment.
const table& traits() {
    static const table t;
    return t;
}

}  // namespace

// The returned reference stays valid until the program ends, because both the table and the
// default record are static. A number outside the table is not reported: the caller receives the
// same defaults that an unlisted type would show, so validity has to be checked elsewhere, as
// checkcontroltype does.
const controltraits& traitsof(int16_t type) {
    static const controltraits none{};
    // The negative test has to come before the cast below, which would turn -1 into a huge index.
    // The upper limit itself is outside: the last type with a row is controltypecount - 1.
    if (type < 0 || type >= controltypecount) return none;
    return traits().rows[static_cast<std::size_t>(type)];
}

// For example, type 23 with cs_drill is true because the list holds 11, 23 and 33, while type 41
// tests a bit that no line has set. A number outside the table reads the flags of the default
// record and needs no check by the caller.
bool inset(int16_t type, controlset set) { return traitsof(type).sets.test(static_cast<std::size_t>(set)); }

}  // namespace cnc
