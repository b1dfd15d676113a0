#pragma once
// 1-based, fixed-capacity tables. Row 0 exists but is never used, so row numbers read from
// files and chain links index directly. A row outside 1..capacity is never touched silently:
// `at` returns nullptr, `operator[]` throws, and callers that add rows test `hasroom` first
// and report their own limit message.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/numbers.h"

namespace cnc {

class TableRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <class T>
class Table {
public:
    Table() = default;
    explicit Table(int capacity) { redim(capacity); }

    // New capacity; rows 1..min(old, new) keep their contents, new rows are default rows.
    void redim(int capacity) {
        if (capacity < 0) capacity = 0;
        rows_.resize(static_cast<std::size_t>(capacity) + 1);
    }
    // New capacity with every row fresh.
    void create(int capacity) {
        rows_.clear();
        redim(capacity);
    }
    // Free every row (capacity 0).
    void release() { std::vector<T>().swap(rows_); }

    int capacity() const { return rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1; }
    bool valid(int i) const { return i >= 1 && i <= capacity(); }
    bool hasroom(int count) const { return count >= 0 && count <= capacity(); }

    T* at(int i) { return valid(i) ? &rows_[static_cast<std::size_t>(i)] : nullptr; }
    const T* at(int i) const { return valid(i) ? &rows_[static_cast<std::size_t>(i)] : nullptr; }

    T& operator[](int i) {
        if (!valid(i)) throw TableRangeError("table row " + inttext(i) + " outside 1.." + inttext(capacity()));
        return rows_[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        if (!valid(i)) throw TableRangeError("table row " + inttext(i) + " outside 1.." + inttext(capacity()));
        return rows_[static_cast<std::size_t>(i)];
    }

    // Reset rows first..last (clamped) to fresh rows.
    void clearrows(int first, int last) {
        if (first < 1) first = 1;
        if (last > capacity()) last = capacity();
        for (int i = first; i <= last; ++i) rows_[static_cast<std::size_t>(i)] = T{};
    }

    // Raw access for loops that have already checked their range.
    T* data() { return rows_.data(); }
    const T* data() const { return rows_.data(); }

    bool operator==(const Table&) const = default;

private:
    std::vector<T> rows_;
};

}  // namespace cnc
