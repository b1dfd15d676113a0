#pragma once
// The user's default printer for the run: the chosen printer becomes the default before a
// print, and the default found at the start comes back when the program lets it go.

#include <string>

namespace cnc {

class cSetDfltPrinter {
public:
    // Keeps the default in force now.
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

private:
    std::string current_, kept_;
};

// The program's one instance, made at its first use.
cSetDfltPrinter& defaultprinterkeeper();
// Lets the instance go (the kept default comes back); the next use makes a new one.
void releasedefaultprinter();

}  // namespace cnc
