// LEAST FORM of the plate database, until it is built: nextlistitem, the line source of a CAM
// text held in memory (camreadbuf); readplatedbcfg; connectdb as the CAD program uses it (the
// plate record by entry number), writeplatecamfile and closeplatedb; makeplateinactive, which
// asks its question and records the change in `platedbchanges`; and addremnantplate, which
// records the remnant's entry without naming, storing or auditing it. Left out: the nesting
// program's branch of connectdb (plate count, largest entry, the database's unit system), the
// second connection to PLATESDB, the plate query of the plates list, getplatecamfile,
// closeplatequery and platedbtomm.
#include "nesting/platedb.h"

#include <filesystem>
#include <fstream>

#include "cad/cadregisters.h"
#include "config/setup.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/startvalues.h"
#include "exchange/camfile.h"
#include "nesting/camplate.h"
#include "nesting/odbcsource.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "platform/ui.h"
#include "ui/ui.h"

namespace cnc {

void nextlistitem(std::string& line) {
    for (;;) {
        statusflag = 0;
        if (camreadbuf.empty()) {
            statusflag = 1;
            return;
        }
        if (camreadbuf == "EOF") {
            line = camreadbuf;
            return;
        }
        std::size_t cr = camreadbuf.find('\r');
        if (cr == std::string::npos) {
            // A last line without its line end is given whole.
            line = camreadbuf;
            camreadbuf.clear();
        } else {
            line = camreadbuf.substr(0, cr);
            camreadbuf.erase(0, cr + 2 <= camreadbuf.size() ? cr + 2 : cr + 1);
        }
        if (line.empty()) continue;
        return;
    }
}

void makeplateinactive() {
    qntext = msg(160, 9, "Make plate ") + strdouble(plateentry) + msg(160, 10, " inactive");
    qn(8);
    if (answerflag == 1 && cancelflag == 0) platedbchanges.push_back("INACTIVE " + inttext(plateentry));
    answerflag = 0;
    cancelflag = 0;
}

void addremnantplate() {
    if (plateentry == 0) return;
    platedbchanges.push_back("REMNANT " + inttext(plateentry));
}


namespace {

OdbcSource& platedbsource() {
    static OdbcSource source;
    return source;
}

}  // namespace

void readplatedbcfg() {
    const std::string name = homedir + "QUORELL.DAT";
    for (int pass = 0; pass < 2; ++pass) {
        platedbcfgread = 0;
        std::error_code ec;
        if (std::filesystem::exists(name, ec)) {
            std::ifstream in(name, std::ios::binary);
            std::string line;
            if (!in || !std::getline(in, line)) {
                ui().messagebox(msg(160, 4, "Error ") + "QUORELL.DAT", MB_OK);
                platedbmode = 0;
                break;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string keptqn = qntext;
            qntext = line;
            delimiter = ",";
            analyse();
            qntext = keptqn;
            std::string source = field(1);
            trimspaces(source);
            if (fieldcount >= 1 && !source.empty()) {
                platedbdsn = source;
                platedbcfgread = 1;
                // The connection's user and password are settings of this file (second and third
                // values) so a shop can change them; without them the stock ones stay.
                for (int16_t i = 2; i <= 3 && i <= fieldcount; ++i) {
                    std::string value = field(i);
                    trimspaces(value);
                    if (!value.empty()) (i == 2 ? platedbuser : platedbpassword) = value;
                }
            } else {
                platedbmode = 0;
            }
            break;
        }
        if (pass > 0) break;
        qntext = msg(160, 2, "Quorell configuration file ") + name + msg(160, 3, " not found. Creating.");
        qn(5);
        std::ofstream out(name, std::ios::binary);
        out << "PLATESDB\r\n";
        if (!out) {
            ui().messagebox(msg(160, 4, "Error ") + name, MB_OK);
            platedbmode = 0;
            break;
        }
    }
    statusflag = 0;
}

void connectdb() {
    statusflag = 0;
    if (platedbcfgread == 0) readplatedbcfg();
    if (platedbcfgread == 0) {
        statusflag = 1;
        return;
    }
    if (platedbdsn.empty()) {
        ui().messagebox(msg(160, 6, "In connectdb the dataname is not set"), MB_OK);
        statusflag = 1;
        return;
    }
    OdbcSource& db = platedbsource();
    if (!db.isopen() && !db.open(platedbdsn, platedbuser, platedbpassword)) {
        qntext = msg(160, 5, "Cannot find Quorell database ") + "DSN=" + platedbdsn;
        qn(5);
        waitsecs(0.3f);
        platedbmode = 0;
        statusflag = 1;
        return;
    }
    trackingopen = 1;
    std::string text;
    bool found = false;
    if (!db.firstvalue("SELECT CAMFILE FROM PLATESTABLE WHERE ENTRYNUMBER = ?", {OdbcValue::whole(plateentry)}, text, found) ||
        !found) {
        statusflag = 1;
        return;
    }
    camtext = text;
}

void writeplatecamfile() {
    OdbcSource& db = platedbsource();
    long changed = 0;
    if (!db.isopen() ||
        !db.execute("UPDATE PLATESTABLE SET CAMFILE = ? WHERE ENTRYNUMBER = ?", {OdbcValue::textof(camtext), OdbcValue::whole(plateentry)},
                    &changed) ||
        changed < 1) {
        statusflag = 1;
        return;
    }
    statusflag = 0;
}

void closeplatedb() {
    platedbsource().close();
    trackingopen = 0;
}

namespace {
const startvalues platedbstart{platedbdsn, platedbuser, platedbpassword};
}  // namespace

void resetplatedbregisters() {
    platedbchanges.clear();
    closeplatedb();
    platedbstart.restore();
}

}  // namespace cnc
