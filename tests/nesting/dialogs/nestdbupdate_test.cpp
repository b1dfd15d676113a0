// The nest database written after the NC output of a plate, on both engines: identifiers, the
// rows' values, a replace, and all or nothing.
#include <set>
#include <thread>

#include "../engines.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "nesting/dialogs/nestdb.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

class NestDbUpdate : public OnEngines<::testing::Test> {
protected:
    OdbcSource db;
    void SetUp() override {
        USE_ENGINE({"LUMETRADB"});
        nestdbcreate();
        ASSERT_TRUE(headlessui().log().empty()) << headlessui().log().front();
        ASSERT_TRUE(db.open("LUMETRADB", "", "")) << db.error;
        nestdialogs.nestdbready = 1;
        nest.parttable.size(4);
        const struct {
            const char* file;
            float cutlen, area, width, height;
        } parts[] = {{"BRACKET.CAM", 1000, 20000, 200, 100}, {"RING.CAM", 500, 5000, 80, 80}};
        for (int p = 1; p <= 2; ++p) {
            nest.parttable.partfile[p] = parts[p - 1].file;
            nest.parttable.cutlen[p] = parts[p - 1].cutlen;
            nest.parttable.netarea[p] = parts[p - 1].area;
            nest.parttable.extlength[p] = parts[p - 1].width;
            nest.parttable.extwidth[p] = parts[p - 1].height;
        }
        core.nestarrays.partno.redim(20);
        nest.nestnames.feedrate = 600;
        nest.nestnames.nestjob = "J-7";
        nest.curnest.material = "S355";
        nest.curnest.thickness = 10;
        nest.curnest.density = 7850;
        nest.curnest.platelength = 3000;
        nest.curnest.platewidth = 1500;
        nest.loadplatename = "P3000";
        fakeclock().date.tm_year = 126, fakeclock().date.tm_mon = 11, fakeclock().date.tm_mday = 19;
        fakeclock().date.tm_hour = 10, fakeclock().date.tm_min = 20, fakeclock().date.tm_sec = 30;
    }
    void place(const std::string& ncname, const std::vector<int16_t>& parts) {
        core.fullpathreg = ncname;
        core.nestarrays.nplaced = static_cast<int16_t>(parts.size());
        for (std::size_t k = 0; k < parts.size(); ++k) core.nestarrays.partno[static_cast<int>(k + 1)] = parts[k];
    }
    // Outputs the plate: Yes to the update, then the given answers.
    void output(const std::string& ncname, const std::vector<int16_t>& parts, std::vector<Answer> answers = {}) {
        place(ncname, parts);
        headlessui().queue(Answer::yes());
        for (const Answer& a : answers) headlessui().queue(a);
        nestdbupdate();
    }
    OdbcRows rows(const std::string& sql) {
        OdbcRows r;
        EXPECT_TRUE(db.query(sql, {}, r)) << sql << ": " << db.error;
        return r;
    }
    std::string value(const std::string& sql) {
        const OdbcRows r = rows(sql);
        return r.rows.empty() || !r.rows[0][0] ? std::string("(none)") : *r.rows[0][0];
    }
};

TEST_P(NestDbUpdate, ANestAnEmptyPlateAndANestGetThreeDistinctIds) {
    output("/nc/A.NC", {1, 1, 2});
    output("/nc/B.NC", {});
    output("/nc/C.NC", {2});
    EXPECT_EQ(core.statusflag, 0);
    const OdbcRows nests = rows("SELECT nestid, NCname, Parts FROM NestTable ORDER BY nestid");
    ASSERT_EQ(nests.rows.size(), 3u);
    const char* expected[][3] = {{"1", "/nc/A.NC", "3"}, {"2", "/nc/B.NC", "0"}, {"3", "/nc/C.NC", "1"}};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c) {
            std::string v = nests.rows[r][c].value_or("");
            v.erase(v.find_last_not_of(' ') + 1);
            EXPECT_EQ(v, expected[r][c]) << r << "," << c;
        }
    // The empty plate leaves no part row; the third nest's rows follow the first's.
    const OdbcRows partrows = rows("SELECT partid, nestid FROM PartTable ORDER BY nestid, partid");
    ASSERT_EQ(partrows.rows.size(), 4u);
    for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(partrows.rows[r][0].value_or("") + " " + partrows.rows[r][1].value_or(""), "1 1");
    EXPECT_EQ(partrows.rows[3][0].value_or("") + " " + partrows.rows[3][1].value_or(""), "2 3");
    EXPECT_EQ(nestdialogs.currentnestid, 3);
}

TEST_P(NestDbUpdate, TheRowsCarryThePlateThePartsAndTheirTimes) {
    output("/nc/A.NC", {1, 1, 2});
    // 1000 mm twice and 500 mm once at 600 mm/min.
    EXPECT_FLOAT_EQ(nest.nestcuttime, 250);
    const OdbcRows n = rows("SELECT Platename, NestDate, Material, Thickness, Platearea, Cuttime, Job, Torches FROM NestTable");
    ASSERT_EQ(n.rows.size(), 1u);
    EXPECT_EQ(n.rows[0][0].value_or("").substr(0, 5), "P3000");
    EXPECT_EQ(n.rows[0][1].value_or("").substr(0, 19), "2026-12-19 10:20:30");
    EXPECT_EQ(n.rows[0][2].value_or("").substr(0, 4), "S355");
    EXPECT_EQ(n.rows[0][3].value_or(""), "10");
    EXPECT_EQ(n.rows[0][4].value_or(""), "4.5");
    EXPECT_EQ(n.rows[0][5].value_or(""), "250");
    EXPECT_EQ(n.rows[0][6].value_or("").substr(0, 3), "J-7");
    EXPECT_EQ(n.rows[0][7].value_or(""), "1");
    const OdbcRows p = rows("SELECT Partname, PartCuttime, PartArea, PartWidth, PartHeight FROM PartTable ORDER BY PartCuttime DESC");
    ASSERT_EQ(p.rows.size(), 3u);
    const char* expected[][5] = {{"BRACKET.CAM", "100", "0.02", "200", "100"},
                                 {"BRACKET.CAM", "100", "0.02", "200", "100"},
                                 {"RING.CAM", "50", "0.005", "80", "80"}};
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(p.rows[r][0].value_or("").substr(0, std::string(expected[r][0]).size()), expected[r][0]);
        // REAL is single precision on one engine: compared as numbers.
        for (std::size_t c = 1; c < 5; ++c)
            EXPECT_NEAR(std::stod(p.rows[r][c].value_or("-1")), std::stod(expected[r][c]), 1e-7) << r << "," << c;
    }
    // 10 mm x 20000 mm2 x 7850 kg/m3.
    EXPECT_NEAR(std::stod(value("SELECT MAX(PartWeight) FROM PartTable")), 1.57, 1e-5);
}

TEST_P(NestDbUpdate, AReplacedNestKeepsItsIdAndLosesItsOldRows) {
    output("/nc/A.NC", {1, 2});
    output("/nc/B.NC", {1});
    output("/nc/A.NC", {2}, {Answer::yes()});
    EXPECT_TRUE(headlessui().logged("/nc/A.NC Nest exists in Nest Table. ID =  1   Replace?"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM NestTable"), "2");
    EXPECT_EQ(value("SELECT Parts FROM NestTable WHERE nestid = 1"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM PartTable WHERE nestid = 1"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM PartTable WHERE nestid = 2"), "1");
    // No keeps the old nest and adds another of the same name.
    output("/nc/A.NC", {1}, {Answer::no()});
    EXPECT_EQ(value("SELECT COUNT(*) FROM NestTable WHERE NCname = '/nc/A.NC'"), "2");
    EXPECT_EQ(value("SELECT MAX(nestid) FROM NestTable"), "4");
}

TEST_P(NestDbUpdate, AnErrorMidwayChangesNothing) {
    output("/nc/A.NC", {1, 2});
    ASSERT_EQ(core.statusflag, 0);
    // A part may appear once per nest here, so the second row of a part fails after the nest row
    // and a first part row were written; and for a replace, after the old nest was deleted.
    ASSERT_TRUE(db.execute("CREATE UNIQUE INDEX oncepernest ON PartTable (nestid, Partname)", {})) << db.error;
    for (const bool replace : {false, true}) {
        headlessui().reset();
        output("/nc/A.NC", {2, 1, 1}, {replace ? Answer::yes() : Answer::no()});
        EXPECT_EQ(core.statusflag, 1) << replace;
        EXPECT_TRUE(headlessui().logged("error in updateparts")) << replace;
        EXPECT_EQ(value("SELECT COUNT(*) FROM NestTable"), "1") << replace;
        EXPECT_EQ(value("SELECT COUNT(*) FROM PartTable"), "2") << replace;
        EXPECT_EQ(value("SELECT Parts FROM NestTable WHERE nestid = 1"), "2") << replace;
    }
}

TEST_P(NestDbUpdate, NoFeedNoAnswerAndNoDatabase) {
    // Below the tolerance the plate keeps its cutting time and the parts get none.
    nest.nestnames.feedrate = 0;
    nest.nestcuttime = 42;
    output("/nc/A.NC", {1});
    EXPECT_EQ(value("SELECT Cuttime FROM NestTable"), "42");
    EXPECT_EQ(value("SELECT PartCuttime FROM PartTable"), "0");
    // No: nothing written, the time not worked out again.
    nest.nestnames.feedrate = 600;
    place("/nc/B.NC", {1});
    headlessui().queue(Answer::no());
    nestdbupdate();
    EXPECT_EQ(nest.nestcuttime, 42);
    EXPECT_EQ(value("SELECT COUNT(*) FROM NestTable"), "1");
    // Not ready: one message and no question.
    nestdialogs.nestdbready = 0;
    headlessui().reset();
    nestdbupdate();
    ASSERT_EQ(headlessui().log().size(), 1u);
    EXPECT_EQ(headlessui().log()[0], "MSGBOX 0: Database not available");
    // A placement that names no part writes nothing.
    nestdialogs.nestdbready = 1;
    output("/nc/C.NC", {1, 9});
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM NestTable"), "1");
}

// Texts the dialogs take at any length go into fixed-width columns: each is cut to its column
// (a character of several bytes whole), the cut is said once, and a long NC name still finds
// its nest to replace.
TEST_P(NestDbUpdate, TextsWiderThanTheirColumnsAreCutToTheColumn) {
    const std::string folder = "/nc/" + std::string(160, 'D') + "/";
    nest.curnest.material = "STAINLESS STEEL 316L BRUSHED FINISH";
    nest.curnest.grade = "EN 1.4404 X2CrNiMo17-12-2 COLD";
    nest.nestnames.nestjob = std::string(29, 'J') + "\xC3\xA9X";  // the 30th character is two bytes
    nest.nestnames.nestcustomer = "SHORT";
    nest.nestnames.nestnotes = std::string(120, 'n');
    nest.parttable.partfile[1] = folder + "BRACKET.CAM";
    output(folder + "A.NC", {1});
    EXPECT_EQ(core.statusflag, 0) << (headlessui().log().empty() ? "" : headlessui().log().back());
    auto trimmed = [&](const std::string& sql) {
        std::string v = value(sql);
        v.erase(v.find_last_not_of(' ') + 1);
        return v;
    };
    const struct {
        const char* sql;
        std::string stored;
    } columns[] = {
        {"SELECT Material FROM NestTable", "STAINLESS STEEL 316L BRUSHED F"},
        {"SELECT Grade FROM NestTable", "EN 1.4404 X2CrNiMo17-12-2"},
        {"SELECT Job FROM NestTable", std::string(29, 'J') + "\xC3\xA9"},
        {"SELECT Customer FROM NestTable", "SHORT"},
        {"SELECT Notes FROM NestTable", std::string(100, 'n')},
        {"SELECT NCname FROM NestTable", (folder + "A.NC").substr(0, 150)},
        {"SELECT PartMaterial FROM PartTable", "STAINLESS STEEL 316L BRUSHED F"},
        {"SELECT Partname FROM PartTable", (folder + "BRACKET.CAM").substr(0, 150)},
    };
    for (const auto& c : columns) EXPECT_EQ(trimmed(c.sql), c.stored) << c.sql;
    int said = 0;
    for (const std::string& line : headlessui().log())
        if (line.find("shortened") != std::string::npos) {
            ++said;
            for (const char* name : {"Material", "Grade", "Job", "Notes", "NCname", "Partname"})
                EXPECT_NE(line.find(name), std::string::npos) << name << ": " << line;
            EXPECT_EQ(line.find("Customer"), std::string::npos) << line;
        }
    EXPECT_EQ(said, 1);
    // The same long name again: the nest stored under its cut name is offered for replacing.
    output(folder + "A.NC", {1}, {Answer::yes()});
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("Nest exists in Nest Table. ID =  1"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM NestTable"), "1");
}

// The writer called with a row that did not come through the gathering: it cuts every text to
// its column itself, so a strict engine does not refuse the row.
TEST_P(NestDbUpdate, TheWriterCutsTextsItIsGivenWhole) {
    nestdbrow row;
    row.ncname = "/nc/" + std::string(200, 'N') + ".NC";
    row.platename = std::string(151, 'P');
    row.material = std::string(31, 'M');
    row.grade = std::string(26, 'G');
    row.job = std::string(31, 'J');
    row.customer = std::string(31, 'C');
    row.programmer = std::string(31, 'R');
    row.notes = std::string(101, 'n');
    row.date = fakeclock().date;
    row.placed = 1;
    row.parts.push_back({std::string(151, 'A'), 1, 1, 1, 1, 1, 1});
    nestdbids ids;
    bool partsfailed = false;
    ASSERT_TRUE(nestdbwrite(db, row, 0, ids, partsfailed)) << db.error << (partsfailed ? " (parts)" : "");
    const struct {
        const char* sql;
        std::size_t width;
    } columns[] = {
        {"SELECT NCname FROM NestTable", 150},   {"SELECT Platename FROM NestTable", 150}, {"SELECT Material FROM NestTable", 30},
        {"SELECT Grade FROM NestTable", 25},     {"SELECT Job FROM NestTable", 30},        {"SELECT Customer FROM NestTable", 30},
        {"SELECT Programmer FROM NestTable", 30}, {"SELECT Notes FROM NestTable", 100},    {"SELECT NCname FROM PartTable", 150},
        {"SELECT Platename FROM PartTable", 150}, {"SELECT Partname FROM PartTable", 150}, {"SELECT PartMaterial FROM PartTable", 30},
        {"SELECT PartGrade FROM PartTable", 25},
    };
    for (const auto& c : columns) {
        std::string v = value(c.sql);
        v.erase(v.find_last_not_of(' ') + 1);
        EXPECT_EQ(v.size(), c.width) << c.sql << ": " << v;
    }
    // The nest stored under its cut name is found and removed under the same whole name.
    nestdbids gone;
    ASSERT_TRUE(nestdbdeletenest(db, ids.nestid, row.ncname, gone)) << db.error;
    EXPECT_EQ(value("SELECT COUNT(*) FROM NestTable"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM PartTable"), "0");
}

TEST_P(NestDbUpdate, TwoConnectionsWritingAtOnceNeverShareAnId) {
    place("/nc/T.NC", {1, 2});
    nestdbrow row;
    ASSERT_TRUE(nestdbgather(row));
    constexpr int each = 8;
    int failures = 0;
    auto writer = [&](int& failed) {
        OdbcSource own;
        if (!own.open("LUMETRADB", "", "")) {
            failed = each;
            return;
        }
        for (int k = 0; k < each; ++k) {
            nestdbids ids;
            bool partsfailed = false;
            if (!nestdbwrite(own, row, 0, ids, partsfailed)) ++failed;
        }
    };
    int failed[2] = {0, 0};
    std::thread a(writer, std::ref(failed[0])), b(writer, std::ref(failed[1]));
    a.join();
    b.join();
    failures = failed[0] + failed[1];
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT nestid) FROM NestTable"), std::to_string(2 * each));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT partid) FROM PartTable"), std::to_string(2 * each));
    // Every nest has its own two part rows.
    const OdbcRows per = rows("SELECT nestid, COUNT(*), MIN(partid), MAX(partid) FROM PartTable GROUP BY nestid");
    ASSERT_EQ(per.rows.size(), static_cast<std::size_t>(2 * each));
    for (const auto& r : per.rows) {
        EXPECT_EQ(r[1].value_or(""), "2");
        EXPECT_EQ(r[2], r[3]);
    }
}

ENGINE_SUITE(NestDbUpdate);

}  // namespace
}  // namespace cnc
