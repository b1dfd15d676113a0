#pragma once
// 1-based, fixed-capacity tables. Row 0 exists but is never used, so row numbers read from
// files and chain links index directly. A row outside 1..capacity is never touched silently:
// `at` returns nullptr, `operator[]` throws, and callers that add rows test `hasroom` first
// and report their own limit message.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/numbers.h"

namespace cnc {

class TableRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A record with texts among its fields may bring its own reset, `resetrow(row, fresh)`, found
// by its namespace: it must leave the row equal to `row = fresh`, field by field and with the
// same room in every text, only sooner. Without one, rows are reset by that assignment. It may
// also bring `resetplainfields(row, fresh)`, the same reset with the texts left as they are,
// for a reader that stores every text of the row itself (refillrow).
template <class T>
concept ownrowreset = requires(T& row, const T& fresh) { resetrow(row, fresh); };
template <class T>
concept ownplainreset = requires(T& row, const T& fresh) { resetplainfields(row, fresh); };

// For such a reset: the bytes [from, to) of a fresh row copied over a row, a range that holds
// plain values only.
template <class T>
inline void copyfreshbytes(T& row, const T& fresh, std::size_t from, std::size_t to) {
    std::memcpy(reinterpret_cast<char*>(&row) + from, reinterpret_cast<const char*>(&fresh) + from, to - from);
}

// The room for every row is taken at once, but a row is built only when it is first reached:
// a large table of which a small drawing uses a few rows costs only those rows, and the room
// never moves while the capacity stands, so a row handed out stays where it is.
template <class T>
class Table {
public:
    Table() = default;
    explicit Table(int capacity) { redim(capacity); }
    Table(const Table& other) { copyfrom(other); }
    Table(Table&& other) noexcept { takefrom(other); }
    Table& operator=(const Table& other) {
        if (this != &other) copyfrom(other);
        return *this;
    }
    Table& operator=(Table&& other) noexcept {
        if (this != &other) takefrom(other);
        return *this;
    }

    // New capacity; rows 1..min(old, new) keep their contents, new rows are default rows.
    void redim(int capacity) {
        if (capacity < 0) capacity = 0;
        const std::size_t rows = static_cast<std::size_t>(capacity) + 1;
        if (rows_.size() > rows) {
            rows_.resize(rows);
            built_ = static_cast<int>(rows);
        }
        if (rows_.capacity() < rows) rows_.reserve(rows);
        rowcount_ = static_cast<int>(rows);
        if (touched_ > capacity) touched_ = capacity;
        if (settled_ > capacity) settled_ = capacity;
        if (stale_ > capacity) stale_ = capacity;
    }
    // New capacity with every row fresh. At the same capacity only the rows handed out since
    // the last fresh start are reset, and each of them only when it is next reached: a reader
    // that fills the rows in order finds each one in the cache as it resets it, and a small
    // drawing costs in proportion to its size.
    void create(int capacity) {
        if (capacity < 0) capacity = 0;
        if (rowcount_ > 0 && capacity == this->capacity()) {
            reset(builtrow(0));
            const int old = std::max(touched_, settled_ < stale_ ? stale_ : 0);
            stale_ = old;
            settled_ = old > 0 ? 0 : capacity;
        } else {
            rows_.clear();
            built_ = 0;
            redim(capacity);
            stale_ = 0;
            settled_ = capacity;
        }
        touched_ = 0;
    }
    // Free every row (capacity 0).
    void release() {
        std::vector<T>().swap(rows_);
        rowcount_ = built_ = 0;
        touched_ = settled_ = stale_ = 0;
    }

    int capacity() const { return rowcount_ > 0 ? rowcount_ - 1 : 0; }
    bool valid(int i) const { return i >= 1 && i <= capacity(); }
    bool hasroom(int count) const { return count >= 0 && count <= capacity(); }

    T* at(int i) {
        if (!valid(i)) return nullptr;
        touch(i);
        return &builtrow(i);
    }
    const T* at(int i) const {
        if (!valid(i)) return nullptr;
        if (i > settled_) settle(i);
        return &builtrow(i);
    }

    T& operator[](int i) {
        if (!valid(i)) throw TableRangeError("table row " + inttext(i) + " outside 1.." + inttext(capacity()));
        touch(i);
        return builtrow(i);
    }
    const T& operator[](int i) const {
        if (!valid(i)) throw TableRangeError("table row " + inttext(i) + " outside 1.." + inttext(capacity()));
        if (i > settled_) settle(i);
        return builtrow(i);
    }

    // Row i handed out as a fresh row, for a caller that fills it. A row not handed out since
    // the last fresh start is one already, or is reset now, as it is reached.
    T& freshrow(int i) {
        if (!valid(i)) throw TableRangeError("table row " + inttext(i) + " outside 1.." + inttext(capacity()));
        if (i <= touched_) {
            reset(builtrow(i));
        } else {
            if (i > settled_) settle(i);
            touched_ = i;
        }
        return builtrow(i);
    }

    // Row i handed out as freshrow does, for a caller that then stores every text of the row,
    // each whole: a row of an earlier drawing may keep its texts until then, so that a text the
    // same as the row's own needs no copy. Anything else is as in a fresh row.
    T& refillrow(int i) {
        if constexpr (!ownplainreset<T>) {
            return freshrow(i);
        } else {
            if (!valid(i) || i <= touched_) return freshrow(i);
            if (i > settled_) {
                if (i - 1 > settled_) settle(i - 1);
                if (i > settled_) {
                    resetplainfields(builtrow(i), freshvalue());
                    settled_ = i >= stale_ ? capacity() : i;
                }
            }
            touched_ = i;
            return builtrow(i);
        }
    }

    // Reset rows first..last (clamped) to fresh rows.
    void clearrows(int first, int last) {
        if (first < 1) first = 1;
        if (last > capacity()) last = capacity();
        // Rows not built yet are fresh already.
        if (last >= built_) last = built_ - 1;
        if (first > last) return;
        for (int i = first; i <= last; ++i) reset(rows_[static_cast<std::size_t>(i)]);
    }

    // Raw access for loops that have already checked their range. Every row may be written
    // through it, unless the caller names the last row it writes. Every row read through it is
    // settled, except through the reading form that names the last row it reads.
    T* data() {
        touch(capacity());
        buildall();
        return rows_.data();
    }
    T* data(int last) {
        settle(capacity());
        touch(last < capacity() ? last : capacity());
        buildall();
        return rows_.data();
    }
    const T* data() const {
        settle(capacity());
        buildall();
        return rows_.data();
    }
    const T* data(int last) const {
        if (last > capacity()) last = capacity();
        if (last > settled_) settle(last);
        // Only the rows read are built: a copy of the rows in use builds none of the rest.
        if (last >= built_ && rowcount_ > 0) build(last);
        return rows_.data();
    }

    // Rows up to `last` may have been written: the next fresh start resets them.
    void touch(int last) {
        if (last > touched_) raise(last);
    }

    bool operator==(const Table& other) const {
        settle(capacity());
        other.settle(other.capacity());
        buildall();
        other.buildall();
        return rows_ == other.rows_;
    }

private:
    static const T& freshvalue() {
        static const T fresh{};
        return fresh;
    }
    static void reset(T& row) {
        if constexpr (ownrowreset<T>) resetrow(row, freshvalue());
        else row = freshvalue();
    }
    [[gnu::noinline]] void raise(int last) {
        if (last > settled_) settle(last);
        touched_ = last;
    }
    // Rows up to `last` (clamped) hold no value of a drawing before the last fresh start.
    [[gnu::noinline]] void settle(int last) const {
        if (last > capacity()) last = capacity();
        if (last <= settled_) return;
        int upto = last < stale_ ? last : stale_;
        // A row not built yet holds no old value.
        if (upto >= built_) upto = built_ - 1;
        for (int i = settled_ + 1; i <= upto; ++i) reset(rows_[static_cast<std::size_t>(i)]);
        settled_ = last >= stale_ ? capacity() : last;
    }

    // Row i, built first when it has not been reached before (i within the room).
    T& builtrow(int i) const {
        if (i >= built_) build(i);
        return rows_[static_cast<std::size_t>(i)];
    }
    // Rows are built a stretch at a time, so a walk along the table builds in few steps; the
    // room was reserved, so building moves no row.
    [[gnu::noinline]] void build(int i) const {
        int upto = i + buildstretch;
        if (upto >= rowcount_) upto = rowcount_ - 1;
        rows_.resize(static_cast<std::size_t>(upto) + 1);
        built_ = upto + 1;
    }
    void buildall() const {
        if (built_ < rowcount_) build(rowcount_ - 1);
    }
    void copyfrom(const Table& other) {
        if (rows_.capacity() < static_cast<std::size_t>(other.rowcount_)) {
            std::vector<T> room;
            room.reserve(static_cast<std::size_t>(other.rowcount_));
            rows_.swap(room);
        }
        rows_ = other.rows_;
        rowcount_ = other.rowcount_;
        built_ = other.built_;
        touched_ = other.touched_;
        settled_ = other.settled_;
        stale_ = other.stale_;
    }
    void takefrom(Table& other) noexcept {
        rows_ = std::move(other.rows_);
        other.rows_.clear();
        rowcount_ = other.rowcount_;
        built_ = other.built_;
        touched_ = other.touched_;
        settled_ = other.settled_;
        stale_ = other.stale_;
        other.rowcount_ = other.built_ = other.touched_ = other.settled_ = other.stale_ = 0;
    }

    static constexpr int buildstretch = 63;

    // Rows are reset when first reached after a fresh start, by reading as well as writing, so
    // the rows are mutable behind a reading access. Rows 0..built_-1 are built; the room holds
    // rowcount_ rows (capacity + 1, or none).
    mutable std::vector<T> rows_;
    int rowcount_ = 0;
    mutable int built_ = 0;
    int touched_ = 0;          // highest row handed out for writing since the last fresh start
    mutable int settled_ = 0;  // rows up to here hold no old value; always at least touched_
    mutable int stale_ = 0;    // rows settled_+1..stale_ still hold values of an earlier drawing
};

}  // namespace cnc
