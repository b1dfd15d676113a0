#include "config/controltraits.h"

#include <array>
#include <initializer_list>

namespace cnc {

namespace {

using typelist = std::initializer_list<int16_t>;

struct table {
    std::array<controltraits, controltypecount> rows{};

    void set(typelist types, controlset bit) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].sets.set(static_cast<std::size_t>(bit));
    }
    void builder(typelist types, ncbuilder b) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].builder = b;
    }
    void comments(typelist types, commentform f) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].comments = f;
    }
    void pnum(typelist types, const char* tpl) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].pnumtemplate = tpl;
    }
    void origin(typelist types, int16_t g) {
        for (int16_t t : types) rows[static_cast<std::size_t>(t)].origincode = g;
    }
    void resolution(typelist types, int16_t inch, int16_t metric) {
        for (int16_t t : types) {
            if (inch) rows[static_cast<std::size_t>(t)].inchresolution = inch;
            if (metric) rows[static_cast<std::size_t>(t)].metricresolution = metric;
        }
    }

    table() {
        builder({0, 26, 43, 49}, ncbuilder::essi);
        builder({2, 15, 17, 18, 21, 27, 30, 31, 32, 33, 37, 38, 39, 45, 50}, ncbuilder::wordaddress);
        builder({10}, ncbuilder::cm56);
        builder({12}, ncbuilder::allenbradley);
        builder({24}, ncbuilder::fichep);
        builder({25}, ncbuilder::dynapath);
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

        pnum({0, 26}, "P0000");
        pnum({2, 9, 15, 30, 37, 38, 39}, "O0000");
        pnum({27}, ":O0000");
        pnum({21}, ";0000");
        pnum({28}, "%_N_0000_MPF");

        origin({5}, 98);
        origin({25}, 6);
        origin({12, 21, 32, 33, 37}, 92);

        resolution({1, 3, 4, 11, 34}, 1000, 100);
        resolution({26}, 0, 100);
        resolution({2}, 10000, 1000);
        resolution({16}, 10000, 0);
        resolution({10, 17}, 100, 0);
        resolution({14}, 0, 10);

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
        set({0, 10, 14, 26, 43}, cs_nounitsmodes);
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
        set({2, 9, 17, 18, 21, 27, 30, 32, 33, 37, 38, 39, 45, 50}, cs_fanucletters);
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
    }
};

const table& traits() {
    static const table t;
    return t;
}

}  // namespace

const controltraits& traitsof(int16_t type) {
    static const controltraits none{};
    if (type < 0 || type >= controltypecount) return none;
    return traits().rows[static_cast<std::size_t>(type)];
}

bool inset(int16_t type, controlset set) { return traitsof(type).sets.test(static_cast<std::size_t>(set)); }

}  // namespace cnc
