/*
 * Switches the default printer through one keeper object, made at first use, and restores the
 * earlier default when that object is destroyed. The constructor records the entry in force;
 * SetPrinterAsDefault then goes through the profile or the spooler, whichever the print service
 * reports. current_ moves only after a change succeeded, so it names the default last known to be
 * set.
 */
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

void splitportentry(const std::string& entry, std::string& driver, std::string& port) {
    driver.clear();
    port.clear();
    const std::size_t first = entry.find(',');
    if (first == std::string::npos) return;
    driver = entry.substr(0, first);
    const std::size_t second = entry.find(',', first + 1);
    if (second != std::string::npos) port = entry.substr(first + 1, second - first - 1);
}

cSetDfltPrinter::cSetDfltPrinter() {
    const std::string entry = printservice().deviceentry();
    if (!entry.empty()) {
        // An entry without a comma is taken as the name alone.
        const std::size_t first = entry.find(','), last = entry.rfind(',');
        kept_ = entry.substr(0, first);
        if (first != std::string::npos) {
            // For "A,drv,P1" first is 1 and last is 5, so the driver is the 3 characters from
            // position 2 and the port is "P1". With one comma last equals first, and the driver
            // stays empty.
            keptdriver_ = entry.substr(first + 1, last > first ? last - first - 1 : 0);
            keptport_ = entry.substr(last + 1);
        }
    }
    current_ = kept_;
}

// If nothing was changed, kept_ equals current_ and the call returns without writing.
cSetDfltPrinter::~cSetDfltPrinter() { SetPrinterAsDefault(kept_); }

bool cSetDfltPrinter::SetPrinterAsDefault(const std::string& name) {
    if (name == current_) return true;
    return printservice().profiledefaults() ? setdefaultbyprofile(name) : setdefaultbyspooler(name);
}

bool cSetDfltPrinter::setdefaultbyprofile(const std::string& name) {
    if (name.empty()) return false;
    std::string driver, port;
    splitportentry(printservice().portentry(name), driver, port);
    // A printer without both parts is refused before the device entry is touched.
    if (driver.empty() || port.empty()) return false;
    return setdefaultdevice(name, driver, port);
}

bool cSetDfltPrinter::setdefaultdevice(const std::string& name, const std::string& driver, const std::string& port) {
    if (!printservice().writedeviceentry(name + "," + driver + "," + port)) return false;
    current_ = name;
    return true;
}

bool cSetDfltPrinter::setdefaultbyspooler(const std::string& name) {
    if (name.empty() || !printservice().setspoolerdefault(name)) return false;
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
