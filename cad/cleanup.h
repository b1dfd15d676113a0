#pragma once
// The orphan check of the CAD program: cutting entities that belong to no part.

namespace cnc {

void eraseorphans();

}  // namespace cnc
