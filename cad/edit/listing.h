#pragma once
// Entity listing lines: one entity as a fixed-column text line of the list window or as a row
// of the printed entity table (cad.listprintmode).

#include <cstdint>

namespace cnc {

void placefield(int16_t& column, int16_t& width);  // strreg into qntext from the column
void formatreal(int16_t& decimals);  // realreg into strreg; large values lower the decimals
void listhead();       // the columns every kind shares
void listheader();     // the header text into strreg
void listpoint();
void liststraight();   // lines and infinite lines
void showdirection();  // arcs
void showangle();      // texts
void listbevel();      // the bevel head line when the entity has tilt values
void beveltext();      // the bevel head text into qntext

}  // namespace cnc
