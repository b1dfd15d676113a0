#pragma once
// Length and number texts. Lengths are held in millimetres; inch users type and read feet,
// inches and fractions (halves to 128ths), metric users plain decimals.

#include <cstdint>
#include <string>
#include <string_view>

namespace cnc {

// A length typed in the user's units: inches in inch mode (feet, inches, fraction), the
// plain value in metric mode. A metric text that begins with "/" is refused with a message.
float parselength(std::string_view text);
// `strreg` read as a length into `realreg` in millimetres; sets `unitfactor`.
void readlength();
// Feet-and-inches text of a value in inches; `inches` is left at its magnitude.
std::string feetinches(float& inches);
// `realreg` (mm) as a length text in the user's units into `strreg`.
void lengthtostr();
// `realreg` (mm) as a plain number in the user's units into `strreg` ("0.5", not ".5").
void unitstostr();
// `realreg` rounded half up to `decimals` places into `strreg`; `realreg` is kept.
void realtostr(int16_t decimals);

}  // namespace cnc
