#pragma once
// The Verify menu's check dimensions: two control points and a position, one dimension each.

namespace cnc {

void checkdimensions();

}  // namespace cnc
