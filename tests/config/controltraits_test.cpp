// The traits of the 51 control types against the tables they come from.
#include <gtest/gtest.h>

#include <set>

#include "config/controltraits.h"

namespace cnc {
namespace {

std::set<int16_t> members(bool (*predicate)(int16_t)) {
    std::set<int16_t> out;
    for (int16_t t = 0; t < controltypecount; ++t)
        if (predicate(t)) out.insert(t);
    return out;
}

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
        rows += static_cast<int>(row.types.size());
    }
    EXPECT_EQ(rows, controltypecount);
}

TEST(ControlTraits, NamedSets) {
    const struct {
        const char* name;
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
        {"no units block", hasnounitsmodes, {0, 10, 14, 26, 43}},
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
    EXPECT_FALSE(isessi(-1));
    EXPECT_FALSE(isessi(51));
}

TEST(ControlTraits, ProgramTemplatesOriginsAndResolutions) {
    const struct {
        int16_t type;
        const char* pnum;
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
        EXPECT_STREQ(t.pnumtemplate, r.pnum) << r.type;
        EXPECT_EQ(t.origincode, r.origin) << r.type;
        EXPECT_EQ(t.inchresolution, r.inch) << r.type;
        EXPECT_EQ(t.metricresolution, r.metric) << r.type;
        EXPECT_EQ(t.comments, r.comments) << r.type;
    }
}

}  // namespace
}  // namespace cnc
