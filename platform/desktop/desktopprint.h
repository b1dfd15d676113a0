#pragma once
// The desktop's printers: the CUPS queues with the user's CUPS default, printed through the
// toolkit; or, when a PDF file is named, every document written to that file.

#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace cnc {

class DesktopPrintService : public PrintService {
public:
    // Every document goes to this PDF file instead of a printer (empty: the printers).
    std::string pdffile;

    std::vector<std::string> printers() override;
    std::string defaultprinter() override;
    bool setdefaultprinter(const std::string& name) override;
    std::string portentry(const std::string& name) override;
    bool writedeviceentry(const std::string& entry) override;
    bool setspoolerdefault(const std::string& name) override;
    bool profiledefaults() override;
    std::unique_ptr<PrintSurface> open(const std::string& name) override;
};

// A surface writing one PDF file, for the preview's PDF and the tests.
std::unique_ptr<PrintSurface> openpdfsurface(const std::string& path, const std::string& devicename = "PDF");

// The desktop's printers, installed with the desktop edition.
DesktopPrintService& desktopprinters();

}  // namespace cnc
