/*
 * Answers print requests from plain containers, with no real printer behind them. A name can be
 * opened or made the default only while it stands in printerlist. Each document opened is shared
 * between its recorder and the documents list, so its pages stay readable after the surface is
 * gone.
 */
#include "platform/headless/headlessprint.h"

#include <algorithm>

namespace cnc {

bool HeadlessPrintService::setdefaultprinter(const std::string& name) {
    if (std::find(printerlist.begin(), printerlist.end(), name) == printerlist.end()) return false;
    defaultname = name;
    // A line written earlier names the previous default. Emptied, it lets deviceentry build one
    // from the new default.
    deviceline.clear();
    ++defaultchanges;
    return true;
}

std::unique_ptr<PrintSurface> HeadlessPrintService::open(const std::string& name) {
    const std::string chosen = name.empty() ? defaultname : name;
    if (chosen.empty() || std::find(printerlist.begin(), printerlist.end(), chosen) == printerlist.end()) return nullptr;
    auto doc = std::make_shared<PrintedDocument>();
    doc->printer = chosen;
    documents.push_back(doc);
    // The dead flag and refused papers are taken here, so later changes to those sets do not reach
    // an open surface.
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
    portentries.clear();
    deviceentries.clear();
    deviceline.clear();
    spooleronly = false;
    spoolerrefuses.clear();
}

std::string HeadlessPrintService::portentry(const std::string& name) {
    // A set entry wins even for a name that is not listed.
    if (auto it = portentries.find(name); it != portentries.end()) return it->second;
    if (std::find(printerlist.begin(), printerlist.end(), name) == printerlist.end()) return {};
    return "Recorder,REC:,15,45";
}

bool HeadlessPrintService::writedeviceentry(const std::string& entry) {
    // With no comma, the whole entry is the name.
    const std::string name = entry.substr(0, entry.find(','));
    if (std::find(printerlist.begin(), printerlist.end(), name) == printerlist.end()) return false;
    deviceentries.push_back(entry);
    deviceline = entry;
    defaultname = name;
    ++defaultchanges;
    return true;
}

bool HeadlessPrintService::setspoolerdefault(const std::string& name) {
    if (spoolerrefuses.count(name) != 0) return false;
    return setdefaultprinter(name);
}

}  // namespace cnc
