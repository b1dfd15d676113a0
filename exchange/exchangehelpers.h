#pragma once
// Small routines the drawing readers and writers share: sub-drawing point moves, a plain line,
// the progress count, dropping block definitions after an import, process and name lookups.

#include <cstdint>
#include <string>

namespace cnc {


// (x, y) - camorigin, turned by the current rotation; the turned vector also in vectorreg.
void toplatecoords(float& x, float& y);
// camorigin + (x, y) turned by the current rotation.
void fromplatecoords(float& x, float& y);
// (x, y) - camorigin, also in vectorreg.
void subtractorigin(float& x, float& y);
// A new line entity from the current start (entx1, enty1) to the current end (entx2, enty2).
void appendline();
void showentitycount();
void dropleadingentities(int16_t n);
void reportentities();
// answerflag 1 when the process in processreg cuts.
void iscutoperation();
// 1-based position of the extension dot of a file name, 0 when none.
void findextension(const std::string& name, int16_t& position);
void findprocess();

}  // namespace cnc
