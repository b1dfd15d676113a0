// libFuzzer target for QUORELL.DAT, the plate stock database's configuration: every input is
// the program folder's QUORELL.DAT; no connection is made.
#include "cad/cadstate.h"
#include "config/settings.h"
#include "fuzzsupport.h"
#include "nesting/dialogs/platedb.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("QUORELL.DAT", fuzzsupport::text(data, size)).empty()) return 0;
    settings.platedbmode = 1;
    nestdialogs.platedbdsn.clear();
    nestdialogs.platedbuser.clear();
    nestdialogs.platedbpassword.clear();
    readplatedbcfg();
    // A data source name never carries connection settings of its own.
    if (nestdialogs.platedbdsn.find_first_of(";{}=[]") != std::string::npos) fuzzsupport::fail("a data source name carries settings: " + nestdialogs.platedbdsn);
    return 0;
}
