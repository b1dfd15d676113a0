#pragma once
// Time source. Waits and elapsed times use the monotonic clock, never the time of day, so a
// clock change cannot stretch or skip a wait. Tests install a fake.

#include <ctime>

namespace cnc {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed point, never going backwards.
    virtual double monotonicseconds() = 0;
    // Local calendar time now.
    virtual std::tm localtime() = 0;
    // Sleeps (a fake clock just advances).
    virtual void sleepseconds(double s) = 0;
};

// The system's own time, the clock until another is installed.
class SystemClock : public Clock {
public:
    double monotonicseconds() override;
    std::tm localtime() override;
    void sleepseconds(double s) override;
};

Clock& clock();
void setclock(Clock* implementation);

}  // namespace cnc
