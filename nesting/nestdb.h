#pragma once
// The nest database: the services of its check and creation that other Parts use.

#include <string>

namespace cnc {

// The name of this computer, for the audit rows of the plate stock database.
std::string readcomputername();

}  // namespace cnc
