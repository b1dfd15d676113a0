#pragma once
// The nest dialogs and databases: the dialogs' objects and the registers only the dialogs use.

#include <cstdint>
#include <string>
#include <vector>

#include "nesting/dialogs/nestdialogs.h"
#include "nesting/dialogs/partdata.h"
#include "nesting/dialogs/torchesform.h"

namespace cnc {

struct nestdialogsstate {
    int16_t maxparts = 5000;      // parts of one cut list
    int16_t listcapacity = 0;     // the shared list capacity, 0 taken as 500
    int16_t rotoptioncount = 0;   // rotation option texts in use

    partdataform partdata;

    std::string platedbdsn;                 // data source named by QUORELL.DAT
    std::string platedbuser = "TRAVO";      // user of the plate database connections
    std::string platedbpassword = "TRAVO";  // and its password
    // How long a plate stock write is tried again while another program's change keeps coming first.
    int32_t platedbretryms = 5000;
    int32_t maxentry = 0;         // largest ENTRYNUMBER
    int16_t platequeryopen = 0;   // the plate query is open
    int16_t platelistend = 0;     // the plate query has no further record
    float platedbthickness = 0;   // THICKNESS of the plate just read (mm after platedbtomm)
    std::string computernamereg;  // computer name written into the audit rows
    // Nest dialogs: hand moves, the nest data's material row, the nest part data's edit values and
    // change flags, and the picks in its preview.
    int16_t limitmove = 0;       // a hand move of a nested part stops where it collides
    int16_t matindex = 1;        // materials-table row (1-based) of the nest data's material
    int16_t shownestpoints = 0;  // the trial set-up draws the part's nest points
    int16_t pickwait = 0;    // waiting for a click in a preview
    float baseangle = 0;     // direction of the line picked as base, radians
    partdatamemory partdatakept;  // the part data dialog's remembered values, kept for the run
    // The nest database: the start-up check's flags and the numbers the last update gave.
    int16_t nestdbready = 0;      // the start-up check ended with a reachable database
    int16_t nestdbfound = 0;      // the last probe could connect
    int16_t nesttablesfound = 0;  // the last probe found NestTable in the catalog
    int32_t nestidbase = 0;       // the last update's nest row took nestidbase + 1
    int32_t currentnestid = 0;    // nestid of the last nest row written, which its part rows repeat
    // The branch box of the plates list: the branch shown (empty: every branch) and the branches
    // `loadbranches` found.
    std::string platebranch;
    std::vector<std::string> platebranches;
    // Plate stock write-back.
    // CAMFILE of the tracking plate as it was loaded, so a write-back can tell whether another
    // user changed the record meanwhile.
    std::string platedbloadedcam;
    // Changes handed to the database, oldest first ("INACTIVE <entry>", "REMNANT <entry>"), so a
    // caller can be checked without a database connection.
    std::vector<std::string> platedbchanges;

    // The Torches dialog (the plate's torch groups are the nest model's).
    settorchesform settorches;

    // The nest dialogs, built with their start values.
    blanksdataform blanksdialog;
    gasaxeform gasaxedialog;
    nestdataform nestdatadialog;
    nestparmsform nestparmsdialog;
    nestpartform nestpartdialog;
    posdataform posdatadialog;

    bool operator==(const nestdialogsstate&) const = default;
};
inline nestdialogsstate nestdialogs;

}  // namespace cnc
