/*
 * Keeps controls' events in one map keyed by the control's address.
 */
#include "platform/controlevents.h"

#include <map>

namespace cnc {

namespace {
std::map<const Control*, ControlEvents>& table() {
    static std::map<const Control*, ControlEvents> events;
    return events;
}
}  // namespace

ControlEvents& controlevents(const Control& c) { return table()[&c]; }

const ControlEvents* findcontrolevents(const Control& c) {
    const auto it = table().find(&c);
    return it == table().end() ? nullptr : &it->second;
}

// Without this, a new control at the same address would find the old one's handlers.
void dropcontrolevents(const Control& c) { table().erase(&c); }

}  // namespace cnc
