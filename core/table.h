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
        if (touched_ > capacity) touched_ = capacity;
    }
    // New capacity with every row fresh. At the same capacity only the rows handed out since
    // the last fresh start are reset, so a small drawing costs in proportion to its size.
    void create(int capacity) {
        if (capacity < 0) capacity = 0;
        if (!rows_.empty() && capacity == this->capacity()) {
            // Copied from one fresh row: a row's text keeps its room, and no row is built.
            const T fresh{};
            for (int i = 0; i <= touched_; ++i) rows_[static_cast<std::size_t>(i)] = fresh;
        } else {
            rows_.clear();
            redim(capacity);
        }
        touched_ = 0;
    }
    // Free every row (capacity 0).
    void release() {
        std::vector<T>().swap(rows_);
        touched_ = 0;
    }

    int capacity() const { return rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1; }
    bool valid(int i) const { return i >= 1 && i <= capacity(); }
    bool hasroom(int count) const { return count >= 0 && count <= capacity(); }

    T* at(int i) {
        if (!valid(i)) return nullptr;
        touch(i);
        return &rows_[static_cast<std::size_t>(i)];
    }
    const T* at(int i) const { return valid(i) ? &rows_[static_cast<std::size_t>(i)] : nullptr; }

    T& operator[](int i) {
        if (!valid(i)) throw TableRangeError("table row " + inttext(i) + " outside 1.." + inttext(capacity()));
        touch(i);
        return rows_[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        if (!valid(i)) throw TableRangeError("table row " + inttext(i) + " outside 1.." + inttext(capacity()));
        return rows_[static_cast<std::size_t>(i)];
    }

    // Row i handed out as a fresh row, for a caller that fills it. A row not handed out since
    // the last fresh start is one already and is not reset again.
    T& freshrow(int i) {
        if (!valid(i)) throw TableRangeError("table row " + inttext(i) + " outside 1.." + inttext(capacity()));
        if (i <= touched_) rows_[static_cast<std::size_t>(i)] = T{};
        else touched_ = i;
        return rows_[static_cast<std::size_t>(i)];
    }

    // Reset rows first..last (clamped) to fresh rows.
    void clearrows(int first, int last) {
        if (first < 1) first = 1;
        if (last > capacity()) last = capacity();
        if (first > last) return;
        const T fresh{};
        for (int i = first; i <= last; ++i) rows_[static_cast<std::size_t>(i)] = fresh;
    }

    // Raw access for loops that have already checked their range. Every row may be written
    // through it, unless the caller names the last row it writes.
    T* data() {
        touch(capacity());
        return rows_.data();
    }
    T* data(int last) {
        touch(last < capacity() ? last : capacity());
        return rows_.data();
    }
    const T* data() const { return rows_.data(); }

    // Rows up to `last` may have been written: the next fresh start resets them.
    void touch(int last) {
        if (last > touched_) touched_ = last;
    }

    bool operator==(const Table& other) const { return rows_ == other.rows_; }

private:
    std::vector<T> rows_;
    int touched_ = 0;  // highest row handed out for writing since the last fresh start
};

}  // namespace cnc
