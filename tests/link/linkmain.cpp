// Links every object of the subsystem library; running it only resets the registers.
#include "core/registers.h"
#include "config/programstate.h"

int main() {
    cnc::resetprogramstate();
    return 0;
}
