#pragma once
// LEAST FORM of the weld preparation dialog object until it is built (its routines are in
// pending_hD_frmpb.cpp): its public values in their order and a compute-only ShowBev. Left
// out: every control, the sketch and the dialog's events.

#include <cstdint>
#include <string>

#include "platform/form.h"

namespace cnc {

class frmPBform : public Form {
public:
    int16_t Loading = 0, Cancelled = 0;
    float Tmin = 3, Tmax = 200, FAmin = 30, FAmax = 150, Hmin = 50, Wmax = 0, Hmax = 0, Wmin = 20;
    int32_t MacType = 1;
    float GAmin = 0, GAmax = 60, DAmin = 15, DAmax = 165;
    float t = 0, G = 0, d = 0, z2 = 0, z3 = 0, a1 = 0, a3 = 0, z = 0;
    int16_t nZopt = 0, ImpOpt = 0;
    float b1r = 0, b2r = 0, b3r = 0;
    int16_t LimPass = 3;
    float Z1r = 0, E1r = 0, A1r = 0, Z2r = 0, E2r = 0, A2r = 0, Z3r = 0, E3r = 0, A3r = 0;
    float E = 0, En = 0, akerf = 0;
    int16_t ieopt = 0;
    float e0 = 0, e1 = 0, e2 = 0, e3 = 0;
    int32_t BevErr = 0;

    std::string truncate3(float zz);
    std::string TRUNCATE4(int16_t nplaces);
    void ShowBev(int16_t& NoShow, Form* frmtemp);

    bool operator==(const frmPBform&) const = default;
};

// Prepares the dialog for the drawing: machine limits, thickness, the Joint tab.
void initbevelform();

}  // namespace cnc
