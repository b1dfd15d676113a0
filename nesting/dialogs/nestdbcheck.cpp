// The nest database at start-up: found through the catalog of its data source, or made (an
// SQLite file with a user data source), and its two tables with their indexes created.
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/corestate.h"
#include "core/numbers.h"
#include "config/settings.h"
#include "nesting/dialogs/nestdb.h"
#include "nesting/dialogs/odbccalls.h"
#include "nesting/shell/neststartup.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The box of a failed probe: Retry and Cancel with the information icon; Retry's answer.
constexpr int retrycancel = 5, informationicon = 64, retryanswer = 4;
// Rounds of the probe's Retry before the check gives up as if cancelled.
constexpr int retrylimit = 50;

// Catalog names can come padded with blanks, and nestdbprobe compares them for exact equality, so
// both ends are stripped first. Only spaces count as blanks.
std::string trimmedname(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    // A name of nothing but blanks has no first character to start from; without this return,
    // substr would be given npos as its start and throw.
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// `name` as the engine keeps it when it was written without quotes.
std::string foldedname(std::string name, char folding) {
    // 'L' makes NestTable into nesttable and 'U' makes it NESTTABLE; any other letter leaves it as
    // written. The cast to unsigned char is needed because tolower and toupper are undefined for
    // negative values, which bytes above 127 can be.
    for (char& c : name) {
        if (folding == 'L') c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (folding == 'U') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// An empty folder stays empty instead of becoming "/", so a caller can still tell that there is
// none. A closing backslash counts as a separator too.
std::string withslash(const std::string& folder) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

// The user's data folder of the program by the XDG rule: an absolute XDG_DATA_HOME, else
// ~/.local/share; empty without either.
std::string userdatafolder() {
    // With XDG_DATA_HOME at /data the result is /data/lumetra/. A relative value is passed over,
    // and HOME at /home/u then gives /home/u/.local/share/lumetra/.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withslash(xdg) + "lumetra/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withslash(home) + ".local/share/lumetra/";
    return std::string();
}

void showbox(const std::string& text, int style = MB_OK) { ui().messagebox(text, style, nest.programname); }

// The installed ODBC driver for SQLite files, by the library it names; empty when none.
std::string sqlitedriver() {
    // Zeroed, and one byte shorter for the call below than it really is, so the list keeps a
    // closing nul even when it fills the buffer.
    char names[4096] = {};
    WORD length = 0;
    // A failed listing gives the same answer as a list without the driver, and nestdbmake stops on
    // either.
    if (!odbc().SQLGetInstalledDrivers(names, sizeof names - 1, &length)) return std::string();
    // The list is nul-separated and ends with an empty name.
    for (const char* p = names; *p && p < names + sizeof names; p += std::char_traits<char>::length(p) + 1) {
        char library[1024] = {};
        // The section is the driver's registered name, which may differ between installations; the
        // library path under its Driver key is the steadier mark. A driver without that key leaves
        // the default, an empty text, which cannot match.
        odbc().SQLGetPrivateProfileString(p, "Driver", "", library, sizeof library, "odbcinst.ini");
        if (std::string(library).find("sqlite3odbc") != std::string::npos) return p;
    }
    return std::string();
}

std::string installererror() {
    DWORD code = 0;
    char text[SQL_MAX_MESSAGE_LENGTH] = {};
    WORD length = 0;
    if (odbc().SQLInstallerError(1, &code, text, sizeof text, &length) == SQL_SUCCESS) return text;
    return std::string();
}

}  // namespace

std::string readcomputername() {
    // One byte more than the 15 characters asked for. Whether a shortened host name is ended with
    // a nul is left open by POSIX, so the last byte is set before the array is read as text.
    char name[16] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return std::string();
    name[15] = 0;
    return name;
}

void donothing() {}

// The machine folder wins as soon as one machine is set up. An empty result means that no place is
// known, and nestdbmake treats it as a failure.
std::string nestdbfolder() {
    if (settings.machinecount > 0) return withslash(core.machinedir) + "nestdata/";
    const std::string data = userdatafolder();
    return data.empty() ? std::string() : data + "nestdata/";
}

// Both flags start at 1 and are taken back when something is missing. A source that does not open
// clears both, since its tables cannot be reached either.
void nestdbprobe() {
    nestdialogs.nestdbfound = 1;
    nestdialogs.nesttablesfound = 1;
    OdbcSource db;
    if (!db.open(OdbcSource::sourcename(nestdbsource), "", "")) {
        nestdialogs.nestdbfound = 0;
        nestdialogs.nesttablesfound = 0;
        return;
    }
    std::vector<std::string> tables;
    bool found = false;
    if (db.tables(tables)) {
        // Only the wanted name is folded, because the catalog already lists names in the engine's
        // own case.
        const std::string wanted = foldedname(msg(154, 8, "NestTable"), db.identifiercase());
        for (std::size_t k = 0; k < tables.size() && !found; ++k) found = trimmedname(tables[k]) == wanted;
    }
    // A failed catalog listing also ends here and counts as missing tables. NestTable stands for
    // both tables, as nestdbcreate makes them together.
    if (!found) nestdialogs.nesttablesfound = 0;
}

// Works in the order driver, folder, file, data source: the source names both the driver and the
// file, so it is written last. Without a driver or a folder it stops before creating the file.
void nestdbmake() {
    core.statusflag = 0;
    const std::string computer = readcomputername();
    const std::string driver = sqlitedriver();
    if (driver.empty()) {
        ui().messagebox(msg(154, 9, "Could not connect to machine = ") + computer, MB_OK + MB_ICONEXCLAMATION, msg(160, 4, "Error"));
        core.statusflag = 1;
        return;
    }
    const std::string folder = nestdbfolder();
    std::error_code ec;
    // An existing folder is asked for first because create_directories returns false when it had
    // nothing to create. Missing parent folders are made along the way.
    if (folder.empty() || (!std::filesystem::is_directory(folder, ec) && !std::filesystem::create_directories(folder, ec))) {
        showbox(msg(154, 17, "Error in Lumetra database"));
        core.statusflag = 1;
        return;
    }
    // The database is its file; an empty file is an empty SQLite database, and one already
    // there is kept with its tables.
    const std::string database = msg(154, 11, "Lumetradb");
    const std::string file = folder + database + ".db";
    int result = 0;
    if (!std::filesystem::exists(file, ec)) {
        // Opened for appending so that nothing is cut off, even if another program made the file
        // after the test above.
        std::ofstream made(file, std::ios::binary | std::ios::app);
        // A stream that fails to open need not set errno; 1 then stands for the failure, so that
        // it is not taken for success.
        if (!made) result = errno ? errno : 1;
    }
    if (result == 0) showbox(database + msg(154, 12, " Created"));
    else showbox(msg(154, 13, "Error creating Database ") + database + msg(154, 14, ".  Error Code: ") + inttext(result));

    // A user data source, so that nothing outside the user's own files changes.
    const std::string source = msg(154, 15, "Lumetradb");
    // The user mode must be set before the first write, as it decides which odbc.ini is changed.
    // The source itself is written before its entries, and the first call that fails stops those
    // after it.
    bool written = odbc().SQLSetConfigMode(ODBC_USER_DSN) && odbc().SQLWriteDSNToIni(source.c_str(), driver.c_str());
    const struct {
        const char* key;
        std::string value;
    } entries[] = {{"Description", msg(154, 16, "Korvane DSN")}, {"Database", file}, {"Timeout", "5000"}, {"TxnLock", "Immediate"}};
    for (const auto& e : entries)
        written = written && odbc().SQLWritePrivateProfileString(source.c_str(), e.key, e.value.c_str(), "odbc.ini");
    // The installer's message is fetched before the mode is set back, since another installer call
    // could replace it.
    if (!written) showbox(msg(160, 4, "Error") + installererror());
    // The mode holds for the whole process, so it is put back after a failed write too; later
    // look-ups then see both user and system sources.
    odbc().SQLSetConfigMode(ODBC_BOTH_DSN);
}

void nestdbcreate() {
    // Each item is a message number of group 154 and the text its default. The first piece opens
    // the bracket and the others begin with a comma, so the order matters; the closing bracket is
    // added below. Items 20 and 21 serve both tables. Column names must agree with the INSERT
    // statements of nestdbplates and nestdbparts, and CHAR widths with nestcolumnwidth.
    static constexpr struct {
        int16_t item;
        const char* text;
    } nestcolumns[] = {{19, "(nestid INTEGER"}, {20, ",NCname CHAR(150)"}, {21, ",Platename CHAR(150)"}, {22, ",NestDate TIMESTAMP"},
                       {23, ",Material CHAR(30)"}, {24, ",Grade CHAR(25)"}, {25, ",Thickness REAL"}, {26, ",Platelength REAL"},
                       {27, ",Platewidth REAL"}, {28, ",Platearea REAL"}, {29, ",Plateareacut REAL"}, {30, ",Partsarea REAL"},
                       {31, ",Utilization REAL"}, {32, ",Density REAL"}, {33, ",Cutdistance REAL"}, {34, ",Cuttime REAL"},
                       {35, ",Parts SMALLINT"}, {36, ",Job CHAR(30)"}, {37, ",Customer CHAR(30)"}, {38, ",Programmer CHAR(30)"},
                       {39, ",Torches SMALLINT"}, {40, ",Torchspacing REAL"}, {41, ",Notes char(100)"}, {42, ",PRIMARY KEY (nestid)"}},
      partcolumns[] = {{45, "(partid INTEGER"}, {46, ",nestid INTEGER"}, {20, ",NCname CHAR(150)"}, {21, ",Platename CHAR(150)"},
                       {47, ",Partname CHAR(150)"}, {48, ",Partdate TIMESTAMP"}, {49, ",PartMaterial CHAR(30)"},
                       {50, ",PartGrade CHAR(25)"}, {51, ",PartThickness REAL"}, {52, ",PartWidth REAL"}, {53, ",PartHeight REAL"},
                       {54, ",PartWeight REAL"}, {55, ",PartDensity REAL"}, {56, ",PartArea REAL"}, {57, ",PartCutdistance REAL"},
                       {58, ",PartCuttime REAL"}, {59, ",FOREIGN KEY (nestid) REFERENCES NestTable (nestid) ON DELETE CASCADE"}};
    std::string nesttable = msg(154, 18, "CREATE TABLE NestTable ");
    for (const auto& c : nestcolumns) nesttable += msg(154, c.item, c.text);
    std::string parttable = msg(154, 44, "CREATE TABLE PartTable ");
    for (const auto& c : partcolumns) parttable += msg(154, c.item, c.text);
    // NestTable comes before PartTable, whose foreign key refers to it, and each index follows its
    // table.
    const std::string statements[] = {nesttable + ")", msg(154, 43, "CREATE INDEX indexnest ON NestTable (platename ASC)"),
                                      parttable + ")", msg(154, 60, "CREATE INDEX indexPart ON PartTable (nestid ASC)")};
    OdbcSource db;
    const bool open = db.open(OdbcSource::sourcename(nestdbsource), "", "");
    // Every statement is tried by itself; one that fails shows a box and does not keep the later
    // ones from being tried.
    for (const std::string& s : statements)
        if (!open || !db.execute(s, {})) showbox(msg(154, 61, "Error in createtables"));
    db.close();
    nestdialogs.nesttablesfound = 1;
}

void nestdbtest() {
    OdbcSource db;
    db.open(OdbcSource::sourcename(nestdbsource), "", "");
}

// Each round probes, then offers to create a missing database, then offers Retry. The loop is left
// by break when the database was found or made, and by return when the check gives up, which
// leaves nestdbready at 0.
void nestdbcheck() {
    for (int round = 0;; ++round) {
        nestdialogs.nestdbready = 0;
        nestdbprobe();
        if (nestdialogs.nestdbfound) break;
        core.qntext = msg(154, 1, "Database Lumetradb does not exist.   Create it");
        // The default answer is shared by all questions, so it is changed for this one only and
        // then put back.
        const int16_t keptdefault = uis.defaultanswer;
        uis.defaultanswer = 1;
        qn(8);
        uis.defaultanswer = keptdefault;
        if (core.answerflag == 1) {
            nestdbmake();
            // No new probe follows a successful creation: nesttablesfound is still 0 from the
            // failed one, which is what makes nestdbcreate run after the loop.
            if (core.statusflag == 0) break;
            // The failure has been shown already, so the flag is cleared and does not reach the
            // caller.
            core.statusflag = 0;
            return;
        }
        nestdbprobe();
        const std::string text = msg(154, 2, "DSN '") + "LUMETRADB" + msg(154, 3, "' not found ") + "\r\n" +
                                 msg(154, 4, "  1. Not created") + "\r\n" + msg(154, 5, "  2. not accessible") + "\r\n" +
                                 "Please create database and check access";
        const int answer = ui().messagebox(text, retrycancel + informationicon, nest.programname);
        // Rounds count from 0, so the fiftieth Retry (round 49, 49 + 1 = 50) is treated like
        // Cancel. Without the limit, a user interface that answers Retry by itself would never
        // leave the loop.
        if (answer != retryanswer || round + 1 >= retrylimit) {
            settings.nestdatabase = 0;
            nestdialogs.nesttablesfound = 0;
            return;
        }
    }
    // nestdbupdate refuses to work until this is 1.
    nestdialogs.nestdbready = 1;
    if (!nestdialogs.nesttablesfound) nestdbcreate();
    nestdbtest();
}

}  // namespace cnc
