#pragma once
// Number conversions with the rules the data files and NC output depend on: halves round to
// even into integers, truncation is toward zero, reading is lenient, printing uses the
// leading-blank form with 7 significant digits for single precision. Every number text of
// the system goes through here, and none of it depends on the process locale: the desktop
// toolkit sets one at start-up, and an NC, CAM or DXF file must never gain a decimal comma.

#include <cstdint>
#include <string>
#include <string_view>

namespace cnc {

// Round half to even. `ok` is false (and the result clamped) when the value is outside the
// range or not finite.
int16_t cint16(double v, bool* ok = nullptr);
int32_t cint32(double v, bool* ok = nullptr);
// Truncate toward zero, with the same range check.
int16_t fix16(double v, bool* ok = nullptr);
int32_t fix32(double v, bool* ok = nullptr);
// Single precision with the same range check: `ok` is false (and the result clamped to the
// largest float, 0 for not-a-number) when the value is not finite or beyond float range.
float csingle(double v, bool* ok = nullptr);
// Round half to even without a range (kept as a double).
double roundhalfeven(double v);

// Lenient leading-number reader: "12.5abc" -> 12.5, "&H1F" -> 31, "&O17" -> 15, "" -> 0,
// " - 3" -> -3 (blanks inside the number are skipped), "1.5E3" and "1.5D3" -> 1500.
double val(std::string_view s);

// Number-print form of a single-precision value: leading blank in place of a plus sign,
// at most 7 significant digits, no leading zero (" .5", "-.25"), exponent form outside the
// fixed range (" 1.234568E+07", " 1E-05").
std::string strsingle(float v);
// The same for double precision (15 significant digits).
std::string strdouble(double v);
// Without the leading blank of a positive value.
std::string numtext(float v);
std::string numtextd(double v);

// Whole number in plain digits ("-12", "7"), for counts and indexes in texts.
std::string inttext(long long v);
// Whole number in number-print form: a leading blank in place of a plus sign (" 7", "-12").
std::string strwhole(long long v);
// Two digits with a leading zero (dates, clock times): 0..99, a larger value by its last two.
std::string twodigits(int v);
// Fixed-point text with exactly `decimals` places, rounded from the binary value to the
// nearest ("2.50", "-0.13", "3" for no places).
std::string fixedtext(double v, int decimals);
// Upper-case hexadecimal digits, zero-padded to `width` ("00FF80").
std::string hextext(unsigned long long v, int width = 0);
// The shortest text of a 32-bit (64-bit) value that `val` reads back to the same bits.
std::string exactnumber(float v);
std::string exactnumber(double v);

}  // namespace cnc
