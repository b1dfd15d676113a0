#pragma once
// Byte scanners of the readers: a byte or any of a few bytes found, sixteen bytes marked at a
// time, a block checked for control characters, a short text compared with one upper-cased.
// Each comes in a plain form and, where intrinsics are on, an SSE2 form that gives the same
// answer; `bytescan::` names the form this build takes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "core/intrinsics.h"

namespace cnc::bytescan {

namespace plain {

// Bit j set when p[j] (j < 16) is one of `set`; the sixteen bytes must be readable.
template <char... set>
inline unsigned mask16(const char* p) {
    unsigned m = 0;
    for (unsigned j = 0; j < 16; ++j) m |= static_cast<unsigned>(((p[j] == set) || ...)) << j;
    return m;
}

// As mask16 for the bytes p[0..n) only (n may exceed 16: then sixteen are looked at); reads
// nothing at or past p + n.
template <char... set>
inline unsigned maskwithin(const char* p, std::size_t n) {
    unsigned m = 0;
    for (std::size_t j = 0; j < n && j < 16; ++j) m |= static_cast<unsigned>(((p[j] == set) || ...)) << j;
    return m;
}

// The high bit of every byte of w that equals c (bits above the first such byte may be set
// falsely by the borrow: only the lowest is to be taken).
inline std::uint64_t zerobytes(std::uint64_t w, char c) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const std::uint64_t x = w ^ (ones * static_cast<unsigned char>(c));
    return (x - ones) & ~x & highs;
}

// Offset of the first byte of `set` in base[i..n), n when none: eight bytes at a time while
// they lie before n, then byte by byte. Reads nothing at or past base + n.
template <char... set>
inline std::size_t find(const char* base, std::size_t i, std::size_t n) {
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, base + i, 8);
        if (const std::uint64_t hit = (zerobytes(w, set) | ...)) return i + static_cast<std::size_t>(std::countr_zero(hit)) / 8;
    }
    for (; i < n; ++i)
        if (((base[i] == set) || ...)) return i;
    return n;
}

// Whether none of the n bytes at p is one of `set`.
template <char... set>
inline bool noneof(const char* p, std::size_t n) {
    return find<set...>(p, 0, n) == n;
}

// The least byte (unsigned) of blocks of 80 bytes, gathered over many blocks and judged once.
class lowestbyte {
public:
    void add80(const char* p) {
        for (std::size_t j = 0; j < 80; ++j) low_ = low_ < static_cast<unsigned char>(p[j]) ? low_ : static_cast<unsigned char>(p[j]);
    }
    // Whether no byte added so far is below `floor`.
    bool atleast(unsigned char floor) const { return low_ >= floor; }

private:
    unsigned char low_ = 0xFF;
};


// Index of the first of words[1..n] that is w, 0 when none; words[0..capacity] are readable
// (n <= capacity).
inline int firstword(const std::int16_t* words, int n, int capacity, std::int16_t w) {
    (void)capacity;
    for (int i = 1; i <= n; ++i)
        if (words[i] == w) return i;
    return 0;
}

}  // namespace plain

#if CNC_SSE2
namespace sse2 {

template <char... set>
inline unsigned mask16(const char* p) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(w, _mm_set1_epi8(set)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
}

template <char... set>
inline unsigned maskwithin(const char* p, std::size_t n) {
    if (n >= 16) return mask16<set...>(p);
    return plain::maskwithin<set...>(p, n);
}

// Sixteen bytes at a time while they lie before n, then as the plain form.
template <char... set>
inline std::size_t find(const char* base, std::size_t i, std::size_t n) {
    for (; i + 16 <= n; i += 16)
        if (const unsigned m = mask16<set...>(base + i)) return i + static_cast<std::size_t>(std::countr_zero(m));
    return plain::find<set...>(base, i, n);
}

template <char... set>
inline bool noneof(const char* p, std::size_t n) {
    std::size_t i = 0;
    unsigned any = 0;
    for (; i + 16 <= n; i += 16) any |= mask16<set...>(p + i);
    return any == 0 && plain::noneof<set...>(p + i, n - i);
}

class lowestbyte {
public:
    void add80(const char* p) {
        for (int j = 0; j < 5; ++j) low_ = _mm_min_epu8(low_, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j)));
    }
    bool atleast(unsigned char floor) const {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(low_, _mm_set1_epi8(static_cast<char>(floor))), low_)) == 0xFFFF;
    }

private:
    __m128i low_ = _mm_set1_epi8(static_cast<char>(0xFF));
};


// Eight words compared at a step while the step lies in the table: words past n may be looked
// at, but are never taken.
inline int firstword(const std::int16_t* words, int n, int capacity, std::int16_t w) {
    int i = 1;
    const __m128i key = _mm_set1_epi16(w);
    for (; i <= n && i + 7 <= capacity; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
        if (const auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, key)))) {
            const int j = i + std::countr_zero(m) / 2;
            return j <= n ? j : 0;
        }
    }
    for (; i <= n; ++i)
        if (words[i] == w) return i;
    return 0;
}

}  // namespace sse2
using namespace sse2;
#else
using namespace plain;
#endif

// Whether the 80 bytes at p hold no control character (none below a blank).
inline bool plain80(const char* p) {
    lowestbyte low;
    low.add80(p);
    return low.atleast(' ');
}

// The eight bytes of w with a..z made A..Z; every other byte as it is.
inline std::uint64_t upperword(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const std::uint64_t low7 = w & ~highs;
    // High bit of each byte of seven bits that is at least 'a', and of each above 'z'.
    const std::uint64_t from = low7 + ones * (0x80 - 'a');
    const std::uint64_t past = low7 + ones * (0x80 - 'z' - 1);
    const std::uint64_t lower = from & ~past & ~w & highs;
    return w - (lower >> 2);
}

// Whether the n bytes at `text`, upper-cased when `upper`, are the n bytes at `exact`. Neither
// side is read at or past its n bytes: short texts are compared as two overlapping words.
inline bool sametext(const char* text, const char* exact, std::size_t n, bool upper) {
    auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    // The k (below 8) bytes at p in the low bytes of a word, without a call: two overlapping
    // loads of four, or the first, middle and last byte, each at its place.
    auto part = [](const char* p, std::size_t k) -> std::uint64_t {
        if (k >= 4) {
            std::uint32_t low, high;
            std::memcpy(&low, p, 4);
            std::memcpy(&high, p + k - 4, 4);
            return low | std::uint64_t{high} << (8 * (k - 4));
        }
        if (k == 0) return 0;
        return std::uint64_t{static_cast<unsigned char>(p[0])} | std::uint64_t{static_cast<unsigned char>(p[k / 2])} << (8 * (k / 2)) |
               std::uint64_t{static_cast<unsigned char>(p[k - 1])} << (8 * (k - 1));
    };
    auto cased = [upper](std::uint64_t w) { return upper ? upperword(w) : w; };
    if (n < 8) return cased(part(text, n)) == part(exact, n);
    for (std::size_t i = 0; i + 8 <= n; i += 8)
        if (cased(word(text + i)) != word(exact + i)) return false;
    return n % 8 == 0 || cased(word(text + n - 8)) == word(exact + n - 8);
}

}  // namespace cnc::bytescan

namespace cnc::bytescan {

// Room for a whole file a reader holds in memory, taken without filling it: a large file read
// again and again keeps its room. The room starts on a page; with intrinsics on, room of
// megabytes lies on huge pages where the system gives them, which a file is copied into faster.
struct readroom {
    // Gives back room taken on the boundary it was taken on.
    struct release {
        release() : alignment(4096) {}
        explicit release(std::size_t a) : alignment(a) {}
        std::size_t alignment;
        void operator()(char* p) const { ::operator delete[](p, std::align_val_t{alignment}); }
    };
    // Room of n characters, not filled.
    static std::unique_ptr<char[], release> allocate(std::size_t n);
};

}  // namespace cnc::bytescan
