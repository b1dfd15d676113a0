#pragma once
// Rows 0..size()-1 of records that are built when first reached: a store of room for many
// records of which a run uses a few (the nesting program's plates) costs only those at start
// and at exit. A row handed out stays where it is while the store holds it.

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>

namespace cnc {

template <class T>
class lazyrows {
public:
    lazyrows() = default;
    explicit lazyrows(std::size_t count) : count_(count) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    T& operator[](std::size_t i) { return reach(i); }
    const T& operator[](std::size_t i) const { return reach(i); }

    // Every row `value`, built at once.
    void assign(std::size_t count, const T& value) {
        rows_.assign(count, value);
        count_ = count;
    }
    // Rows past `count` go; new ones are fresh rows.
    void resize(std::size_t count) {
        while (rows_.size() > count) rows_.pop_back();
        count_ = count;
    }
    void clear() {
        rows_.clear();
        count_ = 0;
    }

    // Rows not built yet are fresh rows.
    bool operator==(const lazyrows& other) const {
        if (count_ != other.count_) return false;
        const std::size_t built = rows_.size() > other.rows_.size() ? rows_.size() : other.rows_.size();
        for (std::size_t i = 0; i < built; ++i) {
            const T& a = i < rows_.size() ? rows_[i] : fresh();
            const T& b = i < other.rows_.size() ? other.rows_[i] : fresh();
            if (!(a == b)) return false;
        }
        return true;
    }

private:
    static const T& fresh() {
        static const T row{};
        return row;
    }
    // Built up to row i: a deque grown at its end moves no row.
    T& reach(std::size_t i) const {
        if (i >= count_) throw std::out_of_range("row " + std::to_string(i) + " of " + std::to_string(count_));
        while (rows_.size() <= i) rows_.emplace_back();
        return rows_[i];
    }

    mutable std::deque<T> rows_;  // rows 0..rows_.size()-1 are built
    std::size_t count_ = 0;
};

}  // namespace cnc
