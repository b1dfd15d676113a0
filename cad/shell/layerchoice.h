#pragma once
// The layer a window selection is restricted to, chosen from the layers the drawing uses.

namespace cnc {

// cad.picklayeron 1 and cad.picklayer the chosen layer; or picklayeron 0 and cancelflag. Also
// called chooselayer.
void picklayerfilter();
// The popup of the layer census into qntext; statusflag 1 when there are no layers.
void layerchoicetext();

}  // namespace cnc
