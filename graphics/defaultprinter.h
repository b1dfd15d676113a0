#pragma once
// The user's default printer for the run: the chosen printer becomes the default before a
// print, and the default found at the start comes back when the program lets it go.

#include <string>

namespace cnc {

class cSetDfltPrinter {
public:
    // Keeps the default in force now, with its driver and port.
    cSetDfltPrinter();
    // Makes the kept printer the default again.
    ~cSetDfltPrinter();
    cSetDfltPrinter(const cSetDfltPrinter&) = delete;
    cSetDfltPrinter& operator=(const cSetDfltPrinter&) = delete;

    // True when `name` is the default afterwards; the printer already made the default is
    // not asked for again.
    bool SetPrinterAsDefault(const std::string& name);
    const std::string& current() const { return current_; }
    const std::string& kept() const { return kept_; }
    const std::string& keptdriver() const { return keptdriver_; }
    const std::string& keptport() const { return keptport_; }

private:
    // Through the user's profile: the printer's own driver and port go with its name.
    bool setdefaultbyprofile(const std::string& name);
    bool setdefaultdevice(const std::string& name, const std::string& driver, const std::string& port);
    // Through the spooler, where no profile keeps the default.
    bool setdefaultbyspooler(const std::string& name);

    std::string current_, kept_, keptdriver_, keptport_;
};

// A printer's entry "driver,port,...": the driver before the first comma, the port up to the
// second; both empty without a comma, the port empty without a second one.
void splitportentry(const std::string& entry, std::string& driver, std::string& port);

// The program's one instance, made at its first use.
cSetDfltPrinter& defaultprinterkeeper();
// Lets the instance go (the kept default comes back); the next use makes a new one.
void releasedefaultprinter();

}  // namespace cnc
