#pragma once
// A callback held in a register. Two of them compare by whether each is set, so the state that
// holds one still compares as a whole.

#include <functional>

namespace cnc {

template <class F>
struct callback : std::function<F> {
    using std::function<F>::function;
    bool operator==(const callback& o) const { return !*this == !o; }
};

}  // namespace cnc
