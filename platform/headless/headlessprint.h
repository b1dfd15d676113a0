#pragma once
// The headless printers: a list the test sets, a default, and every document printed on them
// recorded page by page.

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

    std::vector<std::string> printers() override { return printerlist; }
    std::string defaultprinter() override { return defaultname; }
    bool setdefaultprinter(const std::string& name) override;
    std::unique_ptr<PrintSurface> open(const std::string& name) override;
    void reset();
};

// The process-wide headless printers: none until a test lists some; the headless UI's reset
// empties them and installheadless installs them.
HeadlessPrintService& headlessprinters();

}  // namespace cnc
