// An NC program read back as part geometry: the centre of an arc programmed by its radius.
#include <algorithm>
#include <cmath>

#include "core/registers.h"
#include "nesting/partstore.h"
#include "core/corestate.h"

namespace cnc {

bool arccentrefromradius(float px, float py, float r, int16_t direction, float& qx, float& qy) {
    const double d = std::hypot(px, py);
    if (d < core.tolerance || 2 * std::fabs(r) < d) {
        core.errorflag = 1;
        return false;
    }
    const double h = std::sqrt(std::max(0.0, static_cast<double>(r) * r - d * d / 4));
    if (h < 0.01) {
        qx = px / 2, qy = py / 2;
        return true;
    }
    const double alpha = std::atan2(py, px), beta = std::atan2(h, d / 2);
    // The sign of R chooses the short (positive) or the long arc, so it chooses the side of
    // the chord; the centre lies |R| from the start on that side.
    const bool left = (direction == 1 && r > 0) || (direction == -1 && r <= 0);
    const double theta = left ? alpha + beta : alpha - beta;
    const double radius = std::fabs(r);
    qx = static_cast<float>(radius * std::cos(theta));
    qy = static_cast<float>(radius * std::sin(theta));
    return true;
}

}  // namespace cnc
