#pragma once
// Pipe cutting data the drawing exchange reads and writes. Minimal form until the pipe
// cutting data of NC generation is built.

namespace cnc {

inline float pipediameter = 0;  // outside diameter of the pipe, mm

}  // namespace cnc
