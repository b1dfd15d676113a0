#include "platform/headless/headlessprint.h"

#include <algorithm>

namespace cnc {

bool HeadlessPrintService::setdefaultprinter(const std::string& name) {
    if (std::find(printerlist.begin(), printerlist.end(), name) == printerlist.end()) return false;
    defaultname = name;
    ++defaultchanges;
    return true;
}

std::unique_ptr<PrintSurface> HeadlessPrintService::open(const std::string& name) {
    const std::string chosen = name.empty() ? defaultname : name;
    if (chosen.empty() || std::find(printerlist.begin(), printerlist.end(), chosen) == printerlist.end()) return nullptr;
    auto doc = std::make_shared<PrintedDocument>();
    doc->printer = chosen;
    documents.push_back(doc);
    auto s = std::make_unique<PageRecorder>(doc, deadprinters.count(chosen) != 0);
    s->refused.assign(refusedpapers.begin(), refusedpapers.end());
    return s;
}

void HeadlessPrintService::reset() {
    printerlist.clear();
    defaultname.clear();
    refusedpapers.clear();
    deadprinters.clear();
    documents.clear();
    defaultchanges = 0;
}

}  // namespace cnc
