// LEAST FORM of the nest database check, until it is built: readcomputername gives the host
// name the system keeps in /proc (empty where it cannot be read). Left out: the check itself and
// the creation of the nest database, its data source and its tables.
// nestdbcheck does nothing.
#include "nesting/neststartup.h"
#include "nesting/nestdb.h"

#include <fstream>

namespace cnc {

std::string readcomputername() {
    std::ifstream in("/proc/sys/kernel/hostname", std::ios::binary);
    std::string name;
    if (in) std::getline(in, name);
    while (!name.empty() && (name.back() == '\r' || name.back() == '\n' || name.back() == ' ')) name.pop_back();
    return name;
}

void nestdbcheck() {}

}  // namespace cnc
