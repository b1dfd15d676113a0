#pragma once
// The print preview as the print options see it: its three switches and its document.

#include <cstdint>

namespace cnc {

struct printpreviewform {
    bool blClosePreview = false;  // close the preview after printing
    bool blPartsPic = false;      // a picture of each part in the parts list
    bool blPlatePic = false;      // a picture of each plate in the plate list
    int16_t documentbuilds = 0;   // times the document was built
    // Rebuilds the document so the switches take effect.
    void CreateDoc();

    bool operator==(const printpreviewform&) const = default;
};



}  // namespace cnc
