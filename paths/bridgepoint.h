#pragma once
// Moving a bridge point along the entity it lies on.

namespace cnc {

// penpos moved along entity NL by the signed distance in vectorreg.x: forward is the entity's
// direction of travel (an arc along its circle). statusflag 1 when NL is no line or arc.
void movebridgepoint();

}  // namespace cnc
