/*
 * Reads time and sleeps through the standard library, behind a replaceable current clock.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace cnc {

double SystemClock::monotonicseconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::tm SystemClock::localtime() {
    std::time_t t = std::time(nullptr);
    std::tm result{};
    // Fills our own struct; std::localtime would hand out a shared static one.
    localtime_r(&t, &result);
    return result;
}

void SystemClock::sleepseconds(double s) {
    if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

namespace {
SystemClock systemclock;
Clock* currentclock = &systemclock;
}  // namespace

Clock& clock() { return *currentclock; }
// Null brings back the system clock; the pointer is not owned, so an installed clock must outlive
// its use.
void setclock(Clock* implementation) { currentclock = implementation ? implementation : &systemclock; }

}  // namespace cnc
