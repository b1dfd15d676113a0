#pragma once
// The headless printers: a list the test sets, a default, and every document printed on them
// recorded page by page.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace cnc {

class HeadlessPrintService : public PrintService {
public:
    std::vector<std::string> printerlist;
    std::string defaultname;
    // Paper codes every printer refuses.
    std::set<int> refusedpapers;
    // Printers that exist but fail at every output.
    std::set<std::string> deadprinters;
    std::vector<std::shared_ptr<PrintedDocument>> documents;
    // Times the default was changed.
    int defaultchanges = 0;
    // Each printer's "driver,port" entry; a listed printer without one gets "Recorder,REC:,15,45".
    std::map<std::string, std::string> portentries;
    // The default entries written, in order; the profile's line as it stands (empty: made from
    // the default and its port entry).
    std::vector<std::string> deviceentries;
    std::string deviceline;
    // The default is kept by the spooler alone (no user profile); the spooler refuses these.
    bool spooleronly = false;
    std::set<std::string> spoolerrefuses;

    std::vector<std::string> printers() override { return printerlist; }
    std::string defaultprinter() override { return defaultname; }
    bool setdefaultprinter(const std::string& name) override;
    std::string portentry(const std::string& name) override;
    std::string deviceentry() override { return deviceline.empty() ? PrintService::deviceentry() : deviceline; }
    bool writedeviceentry(const std::string& entry) override;
    bool setspoolerdefault(const std::string& name) override;
    bool profiledefaults() override { return !spooleronly; }
    std::unique_ptr<PrintSurface> open(const std::string& name) override;
    void reset();
};

// The process-wide headless printers: none until a test lists some; the headless UI's reset
// empties them and installheadless installs them.
HeadlessPrintService& headlessprinters();

}  // namespace cnc
