/*
 * Connects to the plate database over ODBC, walks through the stock plates that suit the current
 * nest, and writes trimmed, edited or retired plates back with an audit trail. connectdb comes
 * first: it reads the configuration when needed and opens the one connection that the other
 * functions share. queryplates then steps through a result list held in memory and loads each
 * plate's CAM text as the working drawing. Outcomes travel through core.statusflag, and the CAM
 * text itself through exch.camtext or, for reading line by line, nest.camreadbuf. The plate last
 * loaded or made is remembered as the record that audit entries name.
 */
#include "nesting/dialogs/platedb.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "cad/cadregisters.h"
#include "config/controls.h"
#include "config/setup.h"
#include "core/extents.h"
#include "core/filenames.h"
#include "core/neighbourroutines.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "graphics/gioregisters.h"
#include "graphics/screen.h"
#include "nesting/plates/camplate.h"
#include "nesting/dialogs/nestdb.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/dialogs/odbcsource.h"
#include "paths/pipeline.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/ui.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "paths/pathidentify.h"
#include "paths/pathparts.h"

namespace cnc {

namespace {

// The plate query: the entry numbers, names and thicknesses of the plates found, smallest area
// first, and the row in hand (-1 before the first).
struct platequery {
    // The three lists run in parallel: one index means the same plate in each, so they must be
    // filled and cleared together.
    std::vector<int32_t> entries;
    std::vector<std::string> names;
    std::vector<float> thicknesses;
    long position = -1;
};
platequery& query() {
    static platequery q;
    return q;
}

// The record the audit trail names: the one the plate recordset stands on.
struct auditrecord {
    // Set by queryplates and addremnantplate and read by writeaudit. Until one of them has
    // succeeded in naming a plate it is entry 0 without a name.
    int32_t entry = 0;
    std::string name;
};
auditrecord& currentrecord() {
    static auditrecord r;
    return r;
}

// Raises the flag as well as showing the message, so callers need only return.
void dberror(const std::string& description) {
    core.statusflag = 1;
    ui().messagebox(msg(160, 4, "Error ") + description, MB_OK);
}

// A count or largest number: a null (an empty table) and 0 are 0.
bool countvalue(const std::optional<std::string>& text, int32_t& out) {
    // "0" is accepted here, so an empty table's count does not depend on what platedbwhole
    // accepts. `out` is set to 0 before the text is looked at.
    out = 0;
    if (!text || *text == "0") return true;
    return platedbwhole(text, out);
}

std::string platedbtrimmed(std::string text) {
    trimspaces(text);
    return text;
}

// The CAM text of plate record `entry`; false when it cannot be read or there is no such record
// (the source's error says which).
bool readdbplatecam(int32_t entry, std::string& text) {
    // `found` separates a missing record from one whose CAM text is null: the first gives false,
    // the second true with an empty text.
    bool found = false;
    return platedbsource().firstvalue("SELECT CAMFILE FROM PLATESTABLE WHERE ENTRYNUMBER = ?", {OdbcValue::whole(entry)}, text, found) &&
           found;
}

// Opens the plate query for the nest material, grade and thickness and the branch shown.
bool openplatequery() {
    platequery& q = query();
    // The old list goes first, so a query that fails leaves no plates of an earlier one behind.
    q = platequery{};
    std::string sql = "SELECT ENTRYNUMBER, FILENAME, THICKNESS FROM PLATESTABLE WHERE UPPER(ACTIVE) = 'YES'";
    // Values are bound by position. Each condition adds its question mark and its value together,
    // and that order has to be kept when a condition is added.
    std::vector<OdbcValue> values;
    const std::string material = uppertext(nest.curnest.material);
    // Without a usable material neither grade nor thickness narrows the search, and every active
    // plate of the branch with enough area is offered. A grade needs more than two characters to
    // count.
    if (material.size() > 1 && material != "UNDEFINED") {
        sql += " AND UPPER(MATERIAL) = ?";
        values.push_back(OdbcValue::textof(material));
        const std::string grade = uppertext(nest.curnest.grade);
        if (grade.size() > 2) {
            sql += " AND UPPER(GRADE) = ?";
            values.push_back(OdbcValue::textof(grade));
        }
        if (nest.curnest.thickness >= 1) {
            // An inch database holds inches whatever the program shows.
            const double factor = nest.platedbinch ? 25.4 : 1.0;
            // The window is half a millimetre either way, ends excluded. A nest thickness of 10
            // finds plates between 9.5 and 10.5; for 25.4 in an inch database the bounds are 24.9
            // / 25.4 = 0.980 and 25.9 / 25.4 = 1.020.
            sql += " AND THICKNESS > ? AND THICKNESS < ?";
            values.push_back(OdbcValue::realof((nest.curnest.thickness - 0.5) / factor));
            values.push_back(OdbcValue::realof((nest.curnest.thickness + 0.5) / factor));
        }
    }
    // An empty branch leaves the condition out, so plates of all branches are found.
    if (!nestdialogs.platebranch.empty()) {
        sql += " AND Branch_ID = ?";
        values.push_back(OdbcValue::textof(nestdialogs.platebranch));
    }
    sql += " AND AREA > 0.01 ORDER BY AREA";
    OdbcRows rows;
    if (!platedbsource().query(sql, values, rows)) {
        dberror(platedbsource().error);
        return false;
    }
    for (const auto& row : rows.rows) {
        int32_t entry = 0;
        // One unreadable entry number gives up the whole list, including the plates already taken
        // from it. The flag that marks the query as open is then not set.
        if (!platedbwhole(row[0], entry)) {
            dberror(msg(160, 40, "Entry number out of range ") + row[0].value_or(""));
            q = platequery{};
            return false;
        }
        q.entries.push_back(entry);
        q.names.push_back(platedbtrimmed(row[1].value_or("")));
        q.thicknesses.push_back(static_cast<float>(row[2] ? val(*row[2]) : 0));
    }
    // A query that found nothing counts as open too, so queryplates does not run it again before
    // it is closed.
    nestdialogs.platequeryopen = 1;
    return true;
}

// The drawing in DWG1 as CAM text in `camtext`; no file is touched.
bool savetocamtext(int32_t entry) {
    // The entry number stands in curdbplate only while camsavetext runs, and goes back to 0
    // whether or not the save worked.
    nest.curdbplate = entry;
    const bool written = camsavetext("PLATE" + inttext(entry));
    nest.curdbplate = 0;
    return written;
}

// Day, month, year. tm_mon counts from 0 and tm_year from 1900, so month 2 is written as 03. The
// audit stamp uses '-' and the plate's update date '/'.
std::string datetext(const std::tm& t, char separator) {
    return twodigits(t.tm_mday) + separator + twodigits(t.tm_mon + 1) + separator + inttext(t.tm_year + 1900);
}

// Says why a write was not made; `statusflag` 1.
void writefault(platedbfault fault, int32_t entry, const std::string& error) {
    // `error` has a different content for each fault: it is put before the text when a name
    // exists, and after it for a column or a database failure. The other faults do not show it.
    switch (fault) {
        case platedbfault::none: return;
        case platedbfault::taken:
            dberror(msg(160, 61, "Plate ") + inttext(entry) + msg(160, 62, " is no longer active"));
            return;
        case platedbfault::lastunknown:
            dberror(msg(160, 11, "Cannot update record as last record number unknown"));
            return;
        case platedbfault::nameexists:
            dberror(error + msg(160, 69, " Trimmed plate already exists"));
            return;
        case platedbfault::notstored:
            dberror(msg(160, 43, "Remnant drawing not stored"));
            return;
        case platedbfault::columns:
            dberror(msg(160, 65, "Plate column not copied: ") + error);
            return;
        case platedbfault::changed:
            dberror(msg(160, 61, "Plate ") + inttext(entry) + msg(160, 66, " was changed by another user since it was loaded: not updated"));
            return;
        case platedbfault::database:
            dberror(msg(160, 61, "Plate ") + inttext(entry) + ": " + error);
            return;
    }
}

// The position in this table is the change type, and its message number is 14 plus that: type 4 is
// message 18, "Plate made INACTIVE.". A new text needs the range in auditdescription widened with
// it.
const char* const auditdescriptions[] = {"New Rectangle added.",  "New CAM file added.",          "Plate data has been edited.",
                                         "Plate made ACTIVE.",    "Plate made INACTIVE.",         "Plate shape sent for editing.",
                                         "Plate shape has been edited.", "Plate Deleted.",        "New Daughter plate added."};
std::string auditdescription(int16_t changetype) {
    return changetype >= 0 && changetype <= 8 ? msg(160, static_cast<int16_t>(14 + changetype), auditdescriptions[changetype]) : std::string();
}

platedbstamp stampnow() {
    // One reading of the clock serves both date and time, so a stamp taken at midnight cannot mix
    // two days. The computer name is whatever was last put in computernamereg, which must
    // therefore be set before.
    const std::tm now = clock().localtime();
    return {nestdialogs.platedbuser, nestdialogs.computernamereg, datetext(now, '-'),
            twodigits(now.tm_hour) + ":" + twodigits(now.tm_min) + ":" + twodigits(now.tm_sec)};
}

}  // namespace

OdbcSource& platedbsource() {
    // Created on the first call and kept until the program ends, when its destructor closes the
    // connection.
    static OdbcSource source;
    return source;
}

// ---------------------------------------------------------------- configuration and connection

void readplatedbcfg() {
    const std::string name = core.homedir + "QUORELL.DAT";
    // The first pass may find no file and create one with a default source name; the second then
    // reads it. If it is still missing on the second pass the loop ends instead of creating it
    // again.
    for (int pass = 0; pass < 2; ++pass) {
        // Stays 0 unless a source name is accepted below. connectdb tests this and not the status
        // flag to learn whether the configuration could be used.
        cad.trackingenabled = 0;
        std::error_code ec;
        if (std::filesystem::exists(name, ec)) {
            std::ifstream in(name, std::ios::binary);
            std::string line;
            if (!in || !std::getline(in, line)) {
                ui().messagebox(msg(160, 4, "Error ") + "QUORELL.DAT", MB_OK);
                settings.platedbmode = 0;
                break;
            }
            // The file is opened in binary mode, so the carriage return of a Windows line end is
            // still there and would otherwise end up in the last value.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A file saved by a text editor may begin with a byte-order mark.
            if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            // A binary file is no configuration, whatever its first bytes spell.
            if (std::any_of(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f; })) {
                ui().messagebox(msg(160, 4, "Error ") + msg(160, 67, "QUORELL.DAT is not a text file"), MB_OK);
                settings.platedbmode = 0;
                break;
            }
            // analyse splits whatever is in core.qntext, so the caller's text is set aside and put
            // back. The fields stay available through field() and core.fieldcount; uis.delimiter
            // is left as a comma.
            const std::string keptqn = core.qntext;
            core.qntext = line;
            uis.delimiter = ",";
            analyse();
            core.qntext = keptqn;
            std::string source = field(1);
            trimspaces(source);
            if (core.fieldcount >= 1 && source.find_first_of(";{}=[]") != std::string::npos) {
                // Such a name would carry settings of its own into the connection.
                ui().messagebox(msg(160, 4, "Error ") + msg(160, 68, "Not a data source name: ") + source, MB_OK);
                settings.platedbmode = 0;
            } else if (core.fieldcount >= 1 && !source.empty()) {
                nestdialogs.platedbdsn = source;
                cad.trackingenabled = 1;
                // The connection's user and password are settings of this file (second and third
                // values) so a shop can change them; without them the stock ones stay.
                for (int16_t i = 2; i <= 3 && i <= core.fieldcount; ++i) {
                    std::string value = field(i);
                    trimspaces(value);
                    if (!value.empty()) (i == 2 ? nestdialogs.platedbuser : nestdialogs.platedbpassword) = value;
                }
            } else {
                settings.platedbmode = 0;
            }
            break;
        }
        if (pass > 0) break;
        core.qntext = msg(160, 2, "Quorell configuration file ") + name + msg(160, 3, " not found. Creating.");
        qn(5);
        if (!writefileatomic(name, "PLATESDB\r\n")) {
            ui().messagebox(msg(160, 4, "Error ") + name, MB_OK);
            settings.platedbmode = 0;
            break;
        }
    }
    // Cleared on every path, failed ones included, so this flag tells the caller nothing.
    core.statusflag = 0;
}

void connectdb() {
    core.statusflag = 0;
    // The file is read only until a source name has been accepted; later calls go on with the
    // values already held.
    if (cad.trackingenabled == 0) readplatedbcfg();
    if (cad.trackingenabled == 0) {
        core.statusflag = 1;
        return;
    }
    if (nestdialogs.platedbdsn.empty()) {
        ui().messagebox(msg(160, 6, "In connectdb the dataname is not set"), MB_OK);
        core.statusflag = 1;
        return;
    }
    OdbcSource& db = platedbsource();
    // An open connection is used again. If opening fails, the plate database mode is switched off
    // as well.
    if (!db.isopen() && !db.open(nestdialogs.platedbdsn, nestdialogs.platedbuser, nestdialogs.platedbpassword)) {
        core.qntext = msg(160, 5, "Cannot find Quorell database ") + "DSN=" + nestdialogs.platedbdsn;
        qn(5);
        waitsecs(0.3f);
        settings.platedbmode = 0;
        core.statusflag = 1;
        return;
    }
    cad.trackingopen = 1;
    // A nest needs the counts and the database's unit. Outside one, the outline of the single
    // plate in cad.plateentry is fetched instead.
    if (core.nestmode) {
        // Each failure is reported; the unit system is still read after a failed count.
        countplates();
        const int16_t counted = core.statusflag;
        readplatedbunits();
        if (counted) core.statusflag = 1;
        return;
    }
    std::string text;
    if (!readdbplatecam(cad.plateentry, text)) {
        core.statusflag = 1;
        return;
    }
    exch.camtext = text;
    // Kept as the text the plate had when it was loaded. writeplatecamfile hands it over with the
    // new text, so a plate changed by somebody else in between can be told apart.
    nestdialogs.platedbloadedcam = text;
}

void countplates() {
    // Counting ends a walk through the plates: the next queryplates call runs its query anew.
    closeplatequery();
    OdbcSource& db = platedbsource();
    // Targets and statements are paired by index. When a statement fails its target keeps its old
    // value and the other is still tried, which is why addremnantplate sets maxentry to 0 before
    // it calls.
    int32_t* targets[] = {&nest.platedbcount, &nestdialogs.maxentry};
    const char* statements[] = {"SELECT COUNT(ENTRYNUMBER) FROM PLATESTABLE", "SELECT MAX(ENTRYNUMBER) FROM PLATESTABLE"};
    for (int k = 0; k < 2; ++k) {
        OdbcRows rows;
        if (!db.query(statements[k], {}, rows, 1)) {
            dberror(db.error);
            continue;
        }
        int32_t value = 0;
        const std::optional<std::string> text = rows.rows.empty() ? std::nullopt : rows.rows[0][0];
        if (!countvalue(text, value)) {
            dberror(msg(160, 40, "Entry number out of range ") + text.value_or(""));
            continue;
        }
        *targets[k] = value;
    }
}

void readplatedbunits() {
    OdbcRows rows;
    if (!platedbsource().query("SELECT * FROM General", {}, rows, 1)) {
        core.statusflag = 1;
        return;
    }
    // The query takes every column, so the unit is looked up by name. No row, no such column or a
    // null means millimetres; a failed query leaves the unit as it was.
    const int column = rows.column("Units");
    if (rows.rows.empty() || column < 0 || !rows.rows[0][static_cast<std::size_t>(column)]) {
        nest.platedbinch = 0;
        return;
    }
    nest.platedbinch = val(*rows.rows[0][static_cast<std::size_t>(column)]) != 0 ? 1 : 0;
}

// Converts in place, so it must run once for each thickness read. A plate of 0.5 inch becomes
// 12.7, and a second call would make it 322.58.
void platedbtomm() {
    // An inch database holds inches whatever unit the program shows.
    if (nest.platedbinch) nestdialogs.platedbthickness *= 25.4f;
}

// ---------------------------------------------------------------- the plate query

void closeplatequery() {
    // This also puts the position back to -1, so the next query begins before its first plate.
    query() = platequery{};
    nestdialogs.platequeryopen = 0;
}

// Mode 2 closes the query, mode 0 takes the first plate and mode 1 the next; the query is opened
// when none is. The status flag is 1 at the end of the list as well as on a failure, and
// platelistend is set only for the end.
void queryplates(int16_t mode) {
    core.statusflag = 0;
    if (mode == 2) {
        closeplatequery();
        nest.curdbplate = 0;
        return;
    }
    // Cleared before anything can fail, so a caller does not find the previous plate's text after
    // an error.
    exch.camtext.clear();
    if (!platedbsource().isopen()) {
        dberror(msg(160, 41, "Plate database not connected"));
        nest.curdbplate = 0;
        return;
    }
    if (!nestdialogs.platequeryopen && !openplatequery()) {
        nest.curdbplate = 0;
        return;
    }
    platequery& q = query();
    const long count = static_cast<long>(q.entries.size());
    if (count == 0) ui().messagebox(msg(160, 7, "No records"), MB_OK);
    // A query already past its end stays there; otherwise mode 0 takes the first plate and
    // mode 1 the next.
    if (q.position < count) q.position = mode == 0 ? 0 : q.position + 1;
    if (count == 0 || q.position >= count) {
        core.statusflag = 1;
        nestdialogs.platelistend = 1;
        nest.curdbplate = 0;
        return;
    }
    const auto row = static_cast<std::size_t>(q.position);
    cad.plateentry = q.entries[row];
    currentrecord() = {cad.plateentry, q.names[row]};
    std::string text;
    if (!readdbplatecam(cad.plateentry, text)) {
        const std::string& error = platedbsource().error;
        // A read can fail without an error from the driver. That means the record has gone since
        // the list was made, and it gets a message of its own.
        dberror(error.empty() ? msg(160, 42, "No plate record ") + inttext(cad.plateentry) : error);
        nest.curdbplate = 0;
        return;
    }
    exch.camtext = text;
    nest.loadplatename = q.names[row];
    // The value is in the database's unit here; platedbtomm makes it millimetres before the nest
    // takes it over below.
    nestdialogs.platedbthickness = q.thicknesses[row];
    platedbtomm();

    // Names the plate while its text is loaded and measured. Every way out of this function puts
    // it back to 0.
    nest.curdbplate = cad.plateentry;
    camloadtext(exch.camtext, 6);
    // Taken before the alignment and area steps, which may change the flag, and put back after
    // them so the caller sees how the load went.
    const int16_t loaded = core.statusflag;
    if (loaded == 0) {
        // Alignment comes before measuring, as the stock length and width below are read from the
        // extents of the turned plate.
        alignplatelong();
        calcarea();
        nest.curnest.stocklength = core.extents[2] - core.extents[0];
        nest.curnest.torchspacing = core.extents[3] - core.extents[1];
        nest.curnest.areacut = core.partarea;
        // The nest takes on the plate's thickness. The list in hand is not affected, but the next
        // query opened will search around this value.
        nest.curnest.thickness = nestdialogs.platedbthickness;
    }
    core.statusflag = loaded;
    nest.curdbplate = 0;
}

void getplatecamfile() {
    core.statusflag = 0;
    // Rows count from 1, and the row is checked against both the stated number of rows and the
    // real size of the list. A row without a database entry leaves everything untouched.
    if (nest.selrow < 1 || nest.selrow > nest.nlistrows || static_cast<std::size_t>(nest.selrow) >= nest.platelist.size()) return;
    const int32_t entry = nest.platelist[static_cast<std::size_t>(nest.selrow)].dbentry;
    if (entry <= 0) return;
    // A stale text would be read as this plate's outline: it goes whatever happens.
    nest.camreadbuf.clear();
    cad.plateentry = entry;
    // Any walk through the plates is given up here and starts again from the beginning.
    if (nestdialogs.platequeryopen) closeplatequery();
    std::string text;
    if (!readdbplatecam(cad.plateentry, text)) {
        core.statusflag = 1;
        return;
    }
    nest.camreadbuf = text;
}

// ---------------------------------------------------------------- lines of a CAM text

void nextlistitem(std::string& line) {
    // Takes the next line that is not empty off the front of nest.camreadbuf. An exhausted buffer
    // gives status 1 and leaves `line` as it was.
    for (;;) {
        core.statusflag = 0;
        if (nest.camreadbuf.empty()) {
            core.statusflag = 1;
            return;
        }
        // The end mark is handed out but not taken off, so further calls return it again.
        if (nest.camreadbuf == "EOF") {
            line = nest.camreadbuf;
            return;
        }
        std::size_t cr = nest.camreadbuf.find('\r');
        if (cr == std::string::npos) {
            // A last line without its line end is given whole.
            line = nest.camreadbuf;
            nest.camreadbuf.clear();
        } else {
            line = nest.camreadbuf.substr(0, cr);
            // Takes off the line, its carriage return and the one character after it. "A\r\nB"
            // leaves "B"; when the carriage return is the last character there is nothing more to
            // take, and just those two go.
            nest.camreadbuf.erase(0, cr + 2 <= nest.camreadbuf.size() ? cr + 2 : cr + 1);
        }
        if (line.empty()) continue;
        // A file preview the user has clicked away stops reading, as it does for a file.
        if (uis.previewbusy && gfx.clickflag) core.statusflag = 1;
        return;
    }
}

// ---------------------------------------------------------------- writing back

void writeplatecamfile() {
    OdbcSource& db = platedbsource();
    std::string error;
    if (!db.isopen()) {
        dberror(msg(160, 41, "Plate database not connected"));
        return;
    }
    // On a fault the loaded text stays as it was, so a later attempt is still compared with what
    // was first read.
    if (const platedbfault f = platedbstorecam(db, cad.plateentry, nestdialogs.platedbloadedcam, exch.camtext, error); f != platedbfault::none) {
        writefault(f, cad.plateentry, error);
        return;
    }
    // What is stored now is this program's own: a second write-back goes over it.
    nestdialogs.platedbloadedcam = exch.camtext;
    core.statusflag = 0;
}

// cad.trackingenabled is not reset, so the next connectdb opens the same source without reading
// the configuration again.
void closeplatedb() {
    closeplatequery();
    platedbsource().close();
    cad.trackingopen = 0;
}

void makeplateinactive() {
    core.qntext = msg(160, 9, "Make plate ") + strdouble(cad.plateentry) + msg(160, 10, " inactive");
    qn(8);
    if (core.answerflag == 1 && core.cancelflag == 0) {
        // Noted once the user agrees and before the database is tried, so the entry is there even
        // when the write fails.
        nestdialogs.platedbchanges.push_back("INACTIVE " + inttext(cad.plateentry));
        closeplatequery();
        OdbcSource& db = platedbsource();
        std::string error;
        if (!db.isopen()) dberror(msg(160, 41, "Plate database not connected"));
        else writefault(platedbmakeinactive(db, cad.plateentry, error, std::chrono::milliseconds(nestdialogs.platedbretryms)), cad.plateentry, error);
    }
    // The answer is used up here; left standing, it could be taken for the reply to a later
    // question.
    core.answerflag = 0;
    core.cancelflag = 0;
}

void nextremnantname() {
    // Works on core.strreg, which holds the parent's name on entry and the remnant's on return.
    // "P100" becomes "P100-A", "P100-A" becomes "P100-B", and "P100-Z" becomes "P100-ZA".
    const std::string parent = core.strreg;
    std::string name = core.strreg;
    if (name.size() < 2 || name.find('-') == std::string::npos) {
        name += "-A";
    } else {
        name = uppertext(name);
        const char last = name.back();
        // Any last character but A to Y gets a letter of its own: a remnant never takes its
        // parent's name, which would overwrite the parent.
        if (last >= 'A' && last <= 'Y') name.back() = static_cast<char>(last + 1);
        else name += "A";
    }
    core.strreg = name;
    ui().messagebox(msg(7, 16, "Plate") + " " + parent + msg(160, 13, " creates remnant ") + name, MB_OK);
}

bool writeaudit(int16_t changetype, const std::string& text) {
    OdbcSource& db = platedbsource();
    if (!db.isopen()) {
        dberror(msg(160, 41, "Plate database not connected"));
        return false;
    }
    const auditrecord& r = currentrecord();
    std::string camfiletext;
    // The CAM text stored depends on the change: type 5 takes the caller's `text`, types 2 to 4
    // store none, and the rest take the working text in exch.camtext.
    if (changetype == 5) camfiletext = text;
    else if (changetype < 2 || changetype > 4) camfiletext = exch.camtext;
    platedbtransaction t(db);
    int32_t auditid = 0;
    std::string error;
    platedbfault f = t.open() ? platedbfault::none : platedbfault::database;
    if (f == platedbfault::none)
        f = platedbaudit(db, changetype, auditdescription(changetype), r.entry, r.name, camfiletext, stampnow(), auditid, error);
    if (f == platedbfault::none && !t.commit()) f = platedbfault::database;
    if (f != platedbfault::none) {
        // `error` is filled only by platedbaudit. When opening or committing the transaction fails
        // it is still empty, and the connection's own reason is shown.
        writefault(f, r.entry, f == platedbfault::database && error.empty() ? db.error : error);
        return false;
    }
    return true;
}

void addremnantplate() {
    if (cad.plateentry == 0) return;
    nestdialogs.platedbchanges.push_back("REMNANT " + inttext(cad.plateentry));
    OdbcSource& db = platedbsource();
    if (!db.isopen()) {
        dberror(msg(160, 41, "Plate database not connected"));
        return;
    }
    // countplates leaves a target alone when its statement fails, so a 0 afterwards stands for a
    // failed statement as well as an empty table.
    nestdialogs.maxentry = 0;
    countplates();
    if (nestdialogs.maxentry == 0) {
        core.qntext = msg(160, 11, "Cannot update record as last record number unknown");
        uis.msgboxmode = 1;
        qn(7);
        core.statusflag = 1;
        return;
    }

    // The parent's name, and whether it is still to be had, before anything is asked; the
    // transaction below holds it only while it writes.
    OdbcRows parent;
    if (!db.query("SELECT FILENAME, ACTIVE FROM PLATESTABLE WHERE ENTRYNUMBER = ?", {OdbcValue::whole(cad.plateentry)}, parent, 1)) {
        dberror(db.error);
        return;
    }
    if (parent.rows.empty()) {
        // Without the parent there is nothing to trim: no audit, no remnant made of nothing.
        dberror(msg(160, 42, "No plate record ") + inttext(cad.plateentry));
        return;
    }
    if (uppertext(parent.rows[0][1].value_or("")) != "YES") {
        dberror(msg(160, 61, "Plate ") + inttext(cad.plateentry) + msg(160, 62, " is no longer active"));
        return;
    }
    const std::string parentname = parent.rows[0][0].value_or("");
    // Must come before stampnow, which copies the computer name into the remnant's stamp.
    nestdialogs.computernamereg = readcomputername();
    core.strreg = platedbtrimmed(parentname);
    nextremnantname();

    platedbremnant r;
    r.parent = cad.plateentry;
    r.name = core.strreg;
    r.inch = nest.platedbinch != 0;
    r.stamp = stampnow();
    r.updatedate = datetext(clock().localtime(), '/');
    r.inactivetext = auditdescription(4);
    r.daughtertext = auditdescription(8);
    OdbcRows existing;
    if (!db.query("SELECT ENTRYNUMBER FROM PLATESTABLE WHERE TRIM(FILENAME) = ?", {OdbcValue::textof(r.name)}, existing, 1)) {
        dberror(db.error);
        return;
    }
    if (!existing.rows.empty()) {
        core.qntext = r.name + msg(160, 12, " Trimmed plate already exists. Replace");
        qn(8);
        // Only a clear yes replaces the plate of that name. Any other answer sets `make` to false
        // too, so no remnant is drawn up.
        r.replace = core.answerflag == 1 && core.cancelflag == 0;
        // On No the parent still leaves the stock: it was cut.
        r.make = r.replace;
        core.cancelflag = 0;
    }
    if (r.make) {
        identifypaths();
        findpaths();
        calcdrawingextents();
        // The area is read before clearpaths discards the paths it was worked out from.
        r.areamm2 = core.partarea;
        clearpaths();
        // Passed as a function because the outline is saved under the entry number it is called
        // with. savetocamtext leaves its result in exch.camtext, from where it is copied out.
        r.outline = [](int32_t entry, std::string& text) {
            if (!savetocamtext(entry)) return false;
            text = exch.camtext;
            return true;
        };
    }
    core.statusflag = 0;
    int32_t entry = 0;
    std::string camtext, error;
    if (const platedbfault f = platedbtrim(db, r, entry, camtext, error, std::chrono::milliseconds(nestdialogs.platedbretryms)); f != platedbfault::none) {
        writefault(f, r.parent, error);
        return;
    }
    // Later audit entries name the new remnant, or the parent when none was made. After a fault
    // the function has already returned, and the record, maxentry and the working text are not
    // updated.
    currentrecord() = {r.make ? entry : r.parent, r.make ? r.name : parentname};
    if (r.make) {
        nestdialogs.maxentry = entry;
        exch.camtext = camtext;
    }
}

// Adds to the branches already listed rather than replacing them, with a null as an empty text. A
// closed connection or a failed query adds nothing and gives no message.
void loadbranches() {
    OdbcRows rows;
    if (!platedbsource().isopen() || !platedbsource().query("SELECT Branch_ID FROM Branch", {}, rows)) return;
    for (const auto& row : rows.rows) nestdialogs.platebranches.push_back(row.empty() ? std::string() : row[0].value_or(""));
}

}  // namespace cnc
