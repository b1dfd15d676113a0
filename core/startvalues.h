#pragma once
// One source of start values: a register's initialiser in its header is its start value. A
// subsystem's reset file keeps a copy of its registers taken when the program starts and puts
// it back, so a start value is never written a second time in a reset routine.

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

namespace cnc {

namespace detail {

template <class T>
struct keptvalue {
    T value;
    explicit keptvalue(const T& r) : value(r) {}
    void put(T& r) const { r = value; }
};

template <class T, std::size_t N>
struct keptvalue<T[N]> {
    std::vector<keptvalue<T>> values;
    explicit keptvalue(const T (&r)[N]) {
        values.reserve(N);
        for (const T& e : r) values.emplace_back(e);
    }
    void put(T (&r)[N]) const {
        for (std::size_t i = 0; i < N; ++i) values[i].put(r[i]);
    }
};

}  // namespace detail

// Define one at namespace scope after the registers' headers are included: it copies them
// during start-up, after their initialisers have run.
template <class... T>
class startvalues {
public:
    explicit startvalues(T&... regs) : regs_(regs...), kept_(detail::keptvalue<T>(regs)...) {}
    void restore() const { restoreall(std::index_sequence_for<T...>{}); }

private:
    template <std::size_t... I>
    void restoreall(std::index_sequence<I...>) const {
        (std::get<I>(kept_).put(std::get<I>(regs_)), ...);
    }
    std::tuple<T&...> regs_;
    std::tuple<detail::keptvalue<T>...> kept_;
};

}  // namespace cnc
