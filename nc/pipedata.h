#pragma once
// Pipe cutting data the drawing exchange reads and writes. Minimal form until the pipe
// cutting data of NC generation is built.

namespace cnc {


}  // namespace cnc
