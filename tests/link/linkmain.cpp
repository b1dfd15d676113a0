// Links every object of the subsystem library; running it only resets the registers.
#include "core/registers.h"
#include "config/programstate.h"
#include "ui/corehooks.h"

int main() {
    cnc::connectcorehooks();
    cnc::resetprogramstate();
    return 0;
}
