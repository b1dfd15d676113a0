#pragma once
// Trim commands, entity chop, the small point tests and box indication of the CAD program.

#include <cstdint>

namespace cnc {

void trimmenu();
void trimtwopoints();
void smarttrim();
void chopentity(int16_t fullcircleflag);
void chopline();
void choparc(int16_t fullcircleflag);
void nearestafter(int16_t mode);   // 0 nearest, 1 farthest
void nearestbefore(int16_t mode);
void boxesapart();                 // entity NL against trimbox
void setfirsttrimangle();
void setsecondtrimangle();

void adddimension();         // from dimentity1, dimentity2, dimpoint1, dimpoint2, dimoffsetreg
void snapentitypoint();
void redrawchain();
void testsamepoint(float& x1, float& y1, float& x2, float& y2);
void highlightwork();
void getbox();

}  // namespace cnc
