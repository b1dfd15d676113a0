#pragma once
// A number rounded to a count of decimals as realtostr writes it, without disturbing `realreg`.

#include <cstdint>
#include <string>

namespace cnc {

// The text is also left in `strreg`, as realtostr leaves it.
std::string realtext(double v, int16_t decimals);

}  // namespace cnc
