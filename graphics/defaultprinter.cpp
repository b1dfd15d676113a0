#include "graphics/defaultprinter.h"

#include <memory>

#include "platform/printer.h"

namespace cnc {

namespace {

std::unique_ptr<cSetDfltPrinter>& keeper() {
    static std::unique_ptr<cSetDfltPrinter> instance;
    return instance;
}

}  // namespace

cSetDfltPrinter::cSetDfltPrinter() : current_(printservice().defaultprinter()), kept_(current_) {}

cSetDfltPrinter::~cSetDfltPrinter() {
    if (!kept_.empty()) SetPrinterAsDefault(kept_);
}

bool cSetDfltPrinter::SetPrinterAsDefault(const std::string& name) {
    if (name == current_) return true;
    if (name.empty() || !printservice().setdefaultprinter(name)) return false;
    current_ = name;
    return true;
}

cSetDfltPrinter& defaultprinterkeeper() {
    auto& k = keeper();
    if (!k) k = std::make_unique<cSetDfltPrinter>();
    return *k;
}

void releasedefaultprinter() { keeper().reset(); }

}  // namespace cnc
