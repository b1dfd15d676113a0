#pragma once
// The CAM formats the CAD program's Save offers, as the machine's set-up names them.

namespace cnc {

// cad.camformatmode from the "CAMFORMAT" line of the set-up file; 0 when it has none or the
// file cannot be read.
void readcamformatmode();

}  // namespace cnc
