#pragma once
// The plate stock database: its configuration file QUORELL.DAT in the program folder, the
// connection through the ODBC data source it names, the plate query of the plates list, one
// plate's CAM text by entry number, and the changes written back (plates made inactive,
// remnants entered, the audit trail).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cad/shell/mainmenu.h"  // trackingenabled, trackingopen

namespace cnc {

class OdbcSource;

// The main connection to the plate stock: PLATESTABLE and the tables beside it (General,
// Audittrail, Changes, Branch) are all reached through it, so one transaction holds them all.
OdbcSource& platedbsource();

// Reads QUORELL.DAT, or creates it holding "PLATESDB"; `statusflag` ends 0.
void readplatedbcfg();
// Connects. In the nesting program's own mode counts the plates and reads the unit system;
// otherwise reads the CAM text of the plate `plateentry` into `camtext`. `statusflag` 1 on
// failure; `platedbmode` 0 when the configuration or the connection fails.
void connectdb();
void countplates();       // platedbcount and maxentry
void readplatedbunits();  // platedbinch from the table General
// The plate query of the plates list: mode 0 first plate, 1 next plate, 2 close.
void queryplates(int16_t mode);
// The CAM text of the plate of plates-list row `selrow` into `camreadbuf`.
void getplatecamfile();
void closeplatequery();
// The thickness just read in millimetres when the database holds inches.
void platedbtomm();
// Writes `camtext` into the CAMFILE of the plate `plateentry`; `statusflag` 1 on failure.
void writeplatecamfile();
// Closes the connection (and with it the plate query) when it is open.
void closeplatedb();

// Asks, then makes the record `plateentry` inactive; clears `answerflag` and `cancelflag`.
void makeplateinactive();
// Records the drawing in DWG1 as the remnant of the plate `plateentry`.
void addremnantplate();
// The remnant's name for the parent's name in `strreg`, left in `strreg`.
void nextremnantname();
// Adds an audit row of the change type (and a Changes row for a plate made inactive).
bool writeaudit(int16_t changetype, const std::string& text);
// Fills the plates list's branch box from the table Branch.
void loadbranches();

// ---------------------------------------------------------------- the writes, one transaction each
// These touch no register: each works on the connection it is given, so two connections on one
// database can be set against each other.

// An entry number or count read from the database: a whole number from 1 to the largest 32-bit
// one; false for a null, a text that is no number, 0 or less.
bool platedbwhole(const std::optional<std::string>& text, int32_t& out);

// Everything between its start and `commit`, or nothing: one not committed is rolled back when
// it goes out of scope, whatever left it.
class platedbtransaction {
public:
    explicit platedbtransaction(OdbcSource& db);
    platedbtransaction(const platedbtransaction&) = delete;
    platedbtransaction& operator=(const platedbtransaction&) = delete;
    ~platedbtransaction() { rollback(); }
    bool open() const { return open_; }
    bool commit();

private:
    void rollback();
    OdbcSource& db_;
    bool open_ = false;
};

// Who wrote an audit row, from where and when ("DD-MM-YYYY", "HH:MM:SS").
struct platedbstamp {
    std::string user, computer, date, time;
};

// Why a write was not made; the database's own reason, or the name concerned, is in `error`.
enum class platedbfault { none, database, taken, lastunknown, nameexists, notstored, columns, changed };

// Adds an Audittrail row (and for change type 4 its Changes row naming it) inside the caller's
// transaction; `auditid` is the row's own number as the database gave it.
platedbfault platedbaudit(OdbcSource& db, int16_t changetype, const std::string& description, int32_t entry, const std::string& name,
                          const std::string& camfile, const platedbstamp& stamp, int32_t& auditid, std::string& error);

// Runs `once` again, after a growing random pause, while the engine refused it only because
// another program's change came first (a serialization failure, a deadlock or a busy file),
// until `bound` has passed; then its fault stands.
platedbfault platedbretried(OdbcSource& db, const std::function<platedbfault()>& once, std::chrono::milliseconds bound);

// Makes plate `entry` inactive when it is still active "YES" (`taken` when another user had it).
platedbfault platedbmakeinactive(OdbcSource& db, int32_t entry, std::string& error, std::chrono::milliseconds bound = std::chrono::seconds(5));

// A trimmed plate and what it leaves, worked out before the database is touched.
struct platedbremnant {
    int32_t parent = 0;
    std::string name;           // the remnant's name
    bool make = true;           // false: the parent only goes inactive (replace answered No)
    bool replace = false;       // a plate of the remnant's name may be overwritten
    double areamm2 = 0;         // area of the remnant's drawing
    bool inch = false;          // the database holds inches, square feet and pounds
    std::string updatedate;     // "DD/MM/YYYY"
    platedbstamp stamp;
    std::string inactivetext, daughtertext;  // descriptions of the two audit rows
    // The remnant's outline as CAM text once its entry number is known.
    std::function<bool(int32_t entry, std::string& camtext)> outline;
};

// Parent inactive with its audit rows, then the remnant and its audit row, all or nothing. The
// entry number is taken inside the transaction. `entry` is the remnant's number, `camtext` its
// stored outline; on a fault nothing is changed.
platedbfault platedbtrim(OdbcSource& db, const platedbremnant& r, int32_t& entry, std::string& camtext, std::string& error,
                         std::chrono::milliseconds bound = std::chrono::seconds(5));

// Stores `camtext` as the CAMFILE of plate `entry` when the record still holds `loaded`
// (`changed` when another user changed or removed it meanwhile).
platedbfault platedbstorecam(OdbcSource& db, int32_t entry, const std::string& loaded, const std::string& camtext, std::string& error);

}  // namespace cnc
