// The nest database after the NC output of a plate: one NestTable row for the plate and one
// PartTable row per placed part, written as one transaction, and the cutting times they carry.
#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nesting/dialogs/nestdb.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The largest value of a whole-number column, 0 for an empty table; false when the query failed
// or the value is no 32-bit number.
bool largest(OdbcSource& db, const char* sql, int32_t& value) {
    // Set before the query, so a table without rows gives 0 and the first identifier becomes 1.
    value = 0;
    std::string text;
    bool found = false;
    // No row and no error text is an empty result and counts as success; no row with an error text
    // is a failed query.
    if (!db.firstvalue(sql, {}, text, found)) return !found && db.error.empty();
    if (text.empty()) return true;
    bool ok = false;
    // A value such as 3000000000 does not fit 32 bits and is refused, as is a negative one,
    // because the callers count upwards from the result.
    const int32_t v = cint32(val(text), &ok);
    if (!ok || v < 0) {
        db.error = "identifier out of range: " + text;
        return false;
    }
    value = v;
    return true;
}

// The text cut to `width` characters, the width of its fixed-width column: one engine refuses
// a longer value whole, the other keeps it, and neither is what the table says. A character
// of several bytes is kept or dropped whole.
std::string nestcolumnfit(const std::string& text, std::size_t width, const char* column, std::vector<std::string>& cut) {
    // `chars` counts characters and `at` bytes. With width 3, "Größe" is cut to "Grö": three
    // characters, but four bytes, as ö takes two.
    std::size_t chars = 0, at = 0;
    while (at < text.size()) {
        // Reached only while text remains, so a text of exactly `width` characters is returned
        // whole and its column is not reported.
        if (chars == width) {
            // Many parts can share one column, so a column already in the list is not added again.
            if (std::find(cut.begin(), cut.end(), column) == cut.end()) cut.push_back(column);
            return text.substr(0, at);
        }
        // Steps over the first byte of a character and then over the UTF-8 continuation bytes,
        // those whose top two bits are 10.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        ++chars;
    }
    return text;
}

// The width of each text column of the two tables, as the database check creates them.
std::size_t nestcolumnwidth(std::string_view column) {
    // These repeat the CHAR sizes in nestdbcreate, so a width changed in one place has to be
    // changed in the other.
    static constexpr struct {
        std::string_view column;
        std::size_t width;
    } widths[] = {{"NCname", 150},    {"Platename", 150},    {"Material", 30},  {"Grade", 25},
                  {"Job", 30},        {"Customer", 30},      {"Programmer", 30}, {"Notes", 100},
                  {"Partname", 150},  {"PartMaterial", 30},  {"PartGrade", 25}};
    for (const auto& w : widths)
        if (w.column == column) return w.width;
    // A name not in the list gets a width that no text reaches, so its text passes uncut.
    return std::string_view::npos;
}

// A text the writer sends, cut to its column: every text bound to a statement passes here, so
// a row that did not come through nestdbgather is not refused by a strict engine either.
OdbcValue nestcolumntext(const std::string& text, const char* column) {
    // The list of cut columns is dropped, since nestdbgather collects the one shown to the user. A
    // text it has already cut passes unchanged.
    std::vector<std::string> cut;
    return OdbcValue::textof(nestcolumnfit(text, nestcolumnwidth(column), column, cut));
}

// std::tm counts years from 1900 and months from 0, so a tm_year of 124 is stored as 2024 and a
// tm_mon of 0 as month 1.
OdbcValue timestampof(const std::tm& t) {
    return OdbcValue::timeof(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

}  // namespace

// A cut length of 3000 at a feed rate of 1500 per minute gives 3000 * 60 / 1500 = 120 seconds. The
// tolerance test keeps a feed rate of about zero out of the division.
void calcnestcuttime() {
    const nestplacementarrays& a = core.nestarrays;
    const float feed = nest.nestnames.feedrate;
    if (feed < core.tolerance || a.nplaced <= 0) return;
    // Placements are numbered from 1, and the count is held to the array's capacity so that the
    // loop cannot read past it.
    const int placed = std::min<int>(a.nplaced, a.partno.capacity());
    float total = 0;
    for (int k = 1; k <= placed; ++k) {
        const int p = a.partno[k];
        // A placement with an invalid part number adds nothing here; nestdbgather is the one that
        // refuses such a plate.
        if (p >= 1 && p < static_cast<int>(nest.parttable.cutlen.size())) total += nest.parttable.cutlen[p] * 60 / feed;
    }
    nest.nestcuttime = total;
}

// The result goes into a shared register, so a caller has to read it before anything else writes
// there.
void calcparttime(int16_t p) {
    core.realreg = 0;
    const float feed = nest.nestnames.feedrate;
    if (feed >= core.tolerance && p >= 1 && p < static_cast<int>(nest.parttable.cutlen.size()))
        core.realreg = nest.parttable.cutlen[p] * 60 / feed;
}

// Copies nestcuttime as it stands, so calcnestcuttime has to run first. Texts are cut here as well
// as in the writer, because only here are the shortened columns recorded for the user.
bool nestdbgather(nestdbrow& row) {
    const nestrecord& plate = nest.curnest;
    row = nestdbrow{};
    row.ncname = core.fullpathreg;
    row.platename = nest.loadplatename;
    row.date = clock().localtime();
    row.material = plate.material;
    row.grade = plate.grade;
    row.thickness = plate.thickness;
    row.length = nest.curnest.platelength;
    row.width = nest.curnest.platewidth;
    // Division by a million turns square millimetres into square metres: a plate of 3000 by 1500
    // gives 4.5. The other areas are scaled alike.
    row.platearea = row.length * row.width / 1000000;
    row.areacut = plate.areacut / 1000000;
    row.partsarea = plate.partsarea / 1000000;
    row.utilization = plate.utilization;
    row.density = plate.density;
    row.cutdistance = plate.cutlength;
    row.cuttime = nest.nestcuttime;
    row.job = nest.nestnames.nestjob;
    row.customer = nest.nestnames.nestcustomer;
    row.programmer = nest.nestnames.nestprogrammer;
    row.torches = nest.curnest.ntorches;
    row.torchspacing = plate.torchspacing;
    row.notes = nest.nestnames.nestnotes;
    // Refers to the row's own list, which the part names below add to as well.
    std::vector<std::string>& cut = row.shortened;
    row.ncname = nestcolumnfit(row.ncname, nestcolumnwidth("NCname"), "NCname", cut);
    row.platename = nestcolumnfit(row.platename, nestcolumnwidth("Platename"), "Platename", cut);
    row.material = nestcolumnfit(row.material, nestcolumnwidth("Material"), "Material", cut);
    row.grade = nestcolumnfit(row.grade, nestcolumnwidth("Grade"), "Grade", cut);
    row.job = nestcolumnfit(row.job, nestcolumnwidth("Job"), "Job", cut);
    row.customer = nestcolumnfit(row.customer, nestcolumnwidth("Customer"), "Customer", cut);
    row.programmer = nestcolumnfit(row.programmer, nestcolumnwidth("Programmer"), "Programmer", cut);
    row.notes = nestcolumnfit(row.notes, nestcolumnwidth("Notes"), "Notes", cut);

    const nestplacementarrays& a = core.nestarrays;
    const parttablerecord& t = nest.parttable;
    // Tested before the count is used: a negative one would turn into a huge size in reserve, and
    // one past the capacity would read beyond the array.
    if (a.nplaced < 0 || a.nplaced > a.partno.capacity()) return false;
    row.placed = a.nplaced;
    row.parts.reserve(static_cast<std::size_t>(a.nplaced));
    for (int k = 1; k <= a.nplaced; ++k) {
        const int p = a.partno[k];
        // Part numbers start at 1. The lists are separate vectors, so the number is tested against
        // each one read below. One bad placement refuses the whole plate instead of leaving its
        // part out.
        if (p < 1 || p >= static_cast<int>(t.partfile.size()) || p >= static_cast<int>(t.netarea.size()) ||
            p >= static_cast<int>(t.cutlen.size()) || p >= static_cast<int>(t.extlength.size()) ||
            p >= static_cast<int>(t.extwidth.size())) {
            return false;
        }
        nestdbpartrow r;
        r.name = nestcolumnfit(t.partfile[static_cast<std::size_t>(p)], nestcolumnwidth("Partname"), "Partname", row.shortened);
        r.width = t.extlength[static_cast<std::size_t>(p)];
        r.height = t.extwidth[static_cast<std::size_t>(p)];
        // The factor turns cubic millimetres into cubic metres: thickness 10, net area 1000000 and
        // density 7850 give a weight of 78.5.
        r.weight = row.thickness * t.netarea[static_cast<std::size_t>(p)] * row.density * 0.000000001f;
        r.area = static_cast<double>(t.netarea[static_cast<std::size_t>(p)]) / 1000000;
        r.cutdistance = t.cutlen[static_cast<std::size_t>(p)];
        calcparttime(static_cast<int16_t>(p));
        r.cuttime = core.realreg;
        row.parts.push_back(r);
    }
    return true;
}

// Asks its question before any write transaction is begun, so no lock for writing is held while
// the user thinks. An empty NC name is never looked up.
int32_t nestdbfindnest(OdbcSource& db) {
    if (core.fullpathreg.empty()) return 0;
    // Looked for as it is stored.
    std::vector<std::string> cut;
    const std::string ncname = nestcolumnfit(core.fullpathreg, nestcolumnwidth("NCname"), "NCname", cut);
    OdbcRows found;
    // With several nests of the same name, the one with the lowest nestid is offered. A failed
    // query counts as no earlier nest.
    if (!db.query("SELECT nestid FROM NestTable WHERE NCname = ? ORDER BY nestid", {OdbcValue::textof(ncname)}, found, 1) ||
        found.rows.empty() || !found.rows[0][0])
        return 0;
    bool ok = false;
    const int32_t nestid = cint32(val(*found.rows[0][0]), &ok);
    if (!ok || nestid < 1) return 0;
    core.qntext = core.fullpathreg + msg(154, 65, " Nest exists in Nest Table. ID = ") + " " + inttext(nestid) +
                  msg(154, 66, "   Replace");
    qn(8);
    // Cancel counts as No: the old nest stays and the new one is added beside it. The flag is then
    // cleared so that later steps do not take it for their own.
    const bool yes = core.answerflag == 1 && core.cancelflag == 0;
    core.cancelflag = 0;
    return yes ? nestid : 0;
}

bool nestdbdeletenest(OdbcSource& db, int32_t nestid, const std::string& ncname, nestdbids& ids) {
    // Only the nest that was asked about goes: another program may have replaced it meanwhile.
    long removed = 0;
    // The part rows go first, because the inner SELECT finds them through the nest row. They are
    // deleted explicitly since SQLite follows ON DELETE CASCADE only where foreign keys are
    // switched on.
    if (!db.execute("DELETE FROM PartTable WHERE nestid IN (SELECT nestid FROM NestTable WHERE nestid = ? AND NCname = ?)",
                    {OdbcValue::whole(nestid), nestcolumntext(ncname, "NCname")}) ||
        !db.execute("DELETE FROM NestTable WHERE nestid = ? AND NCname = ?", {OdbcValue::whole(nestid), nestcolumntext(ncname, "NCname")},
                    &removed))
        return false;
    // Replacing nest 7 sets the base to 6, so that base + 1 gives 7 again. When no row matched,
    // the base stays as it was and the nest gets a new number.
    if (removed > 0) ids.base = nestid - 1;
    return true;
}

// The caller's transaction keeps the largest identifiers and the insert together; outside it, two
// writers could read the same maximum and choose the same nestid.
bool nestdbplates(OdbcSource& db, const nestdbrow& row, int32_t replaceid, nestdbids& ids) {
    int32_t topnest = 0, toppart = 0;
    if (!largest(db, "SELECT MAX(nestid) FROM NestTable", topnest) || !largest(db, "SELECT MAX(partid) FROM PartTable", toppart))
        return false;
    // One past both: a nest whose plate had no parts left no partid behind to count from.
    ids.base = std::max(topnest, toppart);
    // Has to follow the line above, because a successful delete overwrites the base with the old
    // nest's number.
    if (replaceid > 0 && !nestdbdeletenest(db, replaceid, row.ncname, ids)) return false;
    // Stops short of the largest 32-bit number, 2147483647, so that adding 1 cannot overflow.
    if (ids.base >= 2147483646) {
        db.error = "no identifier left";
        return false;
    }
    ids.nestid = ids.base + 1;
    // Columns, placeholders and values are matched by position alone; a new column needs its place
    // in all three lists.
    return db.execute("INSERT INTO NestTable (nestid, NCname, Platename, NestDate, Material, Grade, Thickness, Platelength, "
                      "Platewidth, Platearea, Plateareacut, Partsarea, Utilization, Density, Cutdistance, Cuttime, Parts, Job, "
                      "Customer, Programmer, Torches, Torchspacing, Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?)",
                      {OdbcValue::whole(ids.nestid), nestcolumntext(row.ncname, "NCname"), nestcolumntext(row.platename, "Platename"),
                       timestampof(row.date), nestcolumntext(row.material, "Material"), nestcolumntext(row.grade, "Grade"),
                       OdbcValue::realof(row.thickness), OdbcValue::realof(row.length), OdbcValue::realof(row.width),
                       OdbcValue::realof(row.platearea), OdbcValue::realof(row.areacut), OdbcValue::realof(row.partsarea),
                       OdbcValue::realof(row.utilization), OdbcValue::realof(row.density), OdbcValue::realof(row.cutdistance),
                       OdbcValue::realof(row.cuttime), OdbcValue::whole(row.placed), nestcolumntext(row.job, "Job"),
                       nestcolumntext(row.customer, "Customer"), nestcolumntext(row.programmer, "Programmer"), OdbcValue::whole(row.torches),
                       OdbcValue::realof(row.torchspacing), nestcolumntext(row.notes, "Notes")});
}

bool nestdbparts(OdbcSource& db, const nestdbrow& row, nestdbids& ids) {
    int32_t toppart = 0;
    // Read again after nestdbplates, so part rows of a replaced nest no longer count: if they held
    // 40 and the next largest is 35, the new partid is 36.
    if (!largest(db, "SELECT MAX(partid) FROM PartTable", toppart)) return false;
    // A plate without parts is a success and leaves ids.partid at 0.
    if (row.parts.empty()) return true;
    if (toppart >= 2147483646) {
        db.error = "no identifier left";
        return false;
    }
    const int32_t partid = toppart + 1;
    ids.partid = partid;
    // Prepared once and run for every part, so the engine does not have to parse the statement
    // again for each row.
    if (!db.prepare("INSERT INTO PartTable (partid, nestid, NCname, Platename, Partname, Partdate, PartMaterial, PartGrade, "
                    "PartThickness, PartWidth, PartHeight, PartWeight, PartDensity, PartArea, PartCutdistance, PartCuttime) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        return false;
    // Positions follow the column list. Those that are the same for the whole plate are filled
    // here once; 4, 9 to 11 and 13 to 15 are placeholders set for each part. Position 12 is the
    // density, which is why the loop passes over it.
    std::vector<OdbcValue> values = {OdbcValue::whole(partid), OdbcValue::whole(ids.nestid), nestcolumntext(row.ncname, "NCname"),
                                     nestcolumntext(row.platename, "Platename"), OdbcValue::textof(std::string()), timestampof(row.date),
                                     nestcolumntext(row.material, "PartMaterial"), nestcolumntext(row.grade, "PartGrade"), OdbcValue::realof(row.thickness),
                                     OdbcValue::realof(0), OdbcValue::realof(0), OdbcValue::realof(0),
                                     OdbcValue::realof(row.density), OdbcValue::realof(0), OdbcValue::realof(0),
                                     OdbcValue::realof(0)};
    for (const nestdbpartrow& p : row.parts) {
        values[4] = nestcolumntext(p.name, "Partname");
        // Only the number is exchanged; the kind of value set by realof stays.
        values[9].real = p.width;
        values[10].real = p.height;
        values[11].real = p.weight;
        values[13].real = p.area;
        values[14].real = p.cutdistance;
        values[15].real = p.cuttime;
        if (!db.runprepared(values)) {
            // Releasing the statement may overwrite the error and its state, so both are kept and
            // put back for the caller.
            const std::string why = db.error, code = db.state;
            db.unprepare();
            db.error = why;
            db.state = code;
            return false;
        }
    }
    db.unprepare();
    return true;
}

bool nestdbwrite(OdbcSource& db, const nestdbrow& row, int32_t replaceid, nestdbids& ids, bool& partsfailed) {
    partsfailed = false;
    return db.transaction([&] {
        // The step may run several times, so each attempt starts clean; numbers from an attempt
        // that was rolled back must not remain.
        partsfailed = false;
        ids = nestdbids{};
        if (!nestdbplates(db, row, replaceid, ids)) return false;
        // True only while the part rows are being written. A failure of the commit itself
        // therefore finds it false and is reported as one of the nest row.
        partsfailed = true;
        if (!nestdbparts(db, row, ids)) return false;
        partsfailed = false;
        return true;
    });
}

// Runs in a fixed order: cutting time, connection, question about an earlier nest, gathering,
// writing. Both ways of failing after the connection end in the one box at the bottom, while a
// successful write returns before it.
void nestdbupdate() {
    if (!nestdialogs.nestdbready) {
        ui().messagebox(msg(154, 62, "Database not available"), MB_OK);
        return;
    }
    if (ui().messagebox(msg(154, 63, "Do you want to update database"), MB_YESNO) != IDYES) return;
    // Has to come before nestdbgather, which copies the time into the row.
    calcnestcuttime();
    core.statusflag = 0;
    OdbcSource db;
    if (!db.open(OdbcSource::sourcename(nestdbsource), "", "")) {
        ui().messagebox(msg(154, 70, "error in updateplates") + ": " + db.error, MB_OK);
        core.statusflag = 1;
        return;
    }
    const int32_t replaceid = nestdbfindnest(db);
    nestdbrow row;
    bool partsfailed = false;
    if (!nestdbgather(row)) {
        partsfailed = true;
        // Nothing has gone to the database yet; the text is put where the common error box looks
        // for its reason.
        db.error = "a placement names no part of the part table";
    } else {
        nestdbids ids;
        if (nestdbwrite(db, row, replaceid, ids, partsfailed)) {
            // Set only after the transaction succeeded, so a failed update leaves the numbers of
            // the last recorded nest in place.
            nestdialogs.nestidbase = ids.base;
            nestdialogs.currentnestid = ids.nestid;
            // Told after the rows are stored, as a notice and not a failure; the columns appear in
            // one line, such as "NCname, Notes".
            if (!row.shortened.empty()) {
                std::string columns;
                for (const std::string& c : row.shortened) columns += (columns.empty() ? "" : ", ") + c;
                ui().messagebox(msg(154, 74, "Texts longer than their database columns were shortened: ") + columns, MB_OK);
            }
            return;
        }
    }
    ui().messagebox((partsfailed ? msg(154, 73, "error in updateparts") : msg(154, 70, "error in updateplates")) + ": " + db.error, MB_OK);
    core.statusflag = 1;
}

}  // namespace cnc
