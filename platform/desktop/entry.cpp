// The desktop module's one entry: the calls a program makes of its window.
#include "platform/desktop/desktop.h"
#include "platform/edition.h"

namespace {

const cnc::DesktopCalls calls{cnc::desktopinterface, sizeof(cnc::DesktopCalls), cnc::installdesktop, cnc::rundesktop, cnc::desktopfixedcanvas};

}  // namespace

extern "C" __attribute__((visibility("default"))) const cnc::DesktopCalls* cncdesktopcalls() { return &calls; }
