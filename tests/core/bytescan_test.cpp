// The byte scanners: each form against a byte-by-byte reference, on texts that end at every
// offset near a sixteen-byte step, placed at the very end of their allocation so that a read
// past the end is caught.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytescan.h"

namespace cnc {
namespace {

// A copy of `text` at the end of an allocation of its size plus `slack` readable bytes of `fill`.
struct placed {
    std::unique_ptr<char[]> bytes;
    const char* data;
    placed(std::string_view text, std::size_t slack = 0, char fill = '\0')
        : bytes(new char[text.size() + slack + 1]) {
        // One spare byte in front, so that even an empty text has a valid address.
        char* p = bytes.get() + 1;
        std::memcpy(p, text.data(), text.size());
        std::memset(p + text.size(), fill, slack);
        data = p;
    }
};

bool inset(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

std::size_t reffind(std::string_view t, std::size_t i, std::string_view set) {
    for (; i < t.size(); ++i)
        if (inset(t[i], set)) return i;
    return t.size();
}

unsigned refmask(std::string_view t, std::size_t from, std::string_view set) {
    unsigned m = 0;
    for (std::size_t j = 0; j < 16 && from + j < t.size(); ++j) m |= static_cast<unsigned>(inset(t[from + j], set)) << j;
    return m;
}

// Texts over a small alphabet holding the bytes looked for, at every length up to 70, and the
// edge texts: none, all and only the last byte matching.
std::vector<std::string> texts() {
    std::vector<std::string> out;
    std::mt19937 rng(77);
    const std::string alphabet = std::string("ab?\r\n,\"  \x01\xff", 12) + std::string(1, '\0');
    for (std::size_t n = 0; n <= 70; ++n) {
        for (int k = 0; k < 6; ++k) {
            std::string t(n, 'x');
            for (char& c : t)
                if (rng() % 5 == 0) c = alphabet[rng() % alphabet.size()];
            out.push_back(t);
        }
        out.push_back(std::string(n, 'x'));
        out.push_back(std::string(n, '\r'));
        if (n > 0) out.push_back(std::string(n - 1, 'x') + '\n');
    }
    return out;
}

template <char... set>
void checkfind(std::string_view setchars) {
    for (const std::string& t : texts()) {
        const placed at(t);
        for (std::size_t i = 0; i <= t.size(); ++i) {
            const std::size_t want = reffind(t, i, setchars);
            ASSERT_EQ((bytescan::plain::find<set...>(at.data, i, t.size())), want) << i << " of " << t.size();
            ASSERT_EQ((bytescan::find<set...>(at.data, i, t.size())), want) << i << " of " << t.size();
        }
        const bool none = reffind(t, 0, setchars) == t.size();
        EXPECT_EQ((bytescan::plain::noneof<set...>(at.data, t.size())), none);
        EXPECT_EQ((bytescan::noneof<set...>(at.data, t.size())), none);
    }
}

TEST(ByteScan, FindStopsAtTheFirstByteOfTheSetAndReadsNothingPastTheEnd) {
    checkfind<'\r', '\n'>("\r\n");
    checkfind<','>(",");
    checkfind<'\0', '\r', '\n', '?'>(std::string_view("\0\r\n?", 4));
}

TEST(ByteScan, MasksAgreeWithinTheTextAndOverItsSlack) {
    for (const std::string& t : texts()) {
        const placed exact(t);
        const placed padded(t, 16, '\n');
        for (std::size_t from = 0; from <= t.size(); ++from) {
            const std::size_t room = t.size() - from;
            const unsigned want = refmask(t, from, "\r\n\"");
            ASSERT_EQ((bytescan::plain::maskwithin<'"', '\r', '\n'>(exact.data + from, room)), want);
            ASSERT_EQ((bytescan::maskwithin<'"', '\r', '\n'>(exact.data + from, room)), want);
            // Sixteen bytes read whatever the text holds: past its end the slack's line ends.
            const unsigned slackbits = room >= 16 ? 0u : 0xFFFFu & ~((1u << room) - 1);
            ASSERT_EQ((bytescan::plain::mask16<'"', '\r', '\n'>(padded.data + from)), want | slackbits);
            ASSERT_EQ((bytescan::mask16<'"', '\r', '\n'>(padded.data + from)), want | slackbits);
        }
    }
}

TEST(ByteScan, LowestByteFindsAControlCharacterInAnyBlockAdded) {
    std::string block(80, 'A');
    for (std::size_t at = 0; at < 80; ++at)
        for (const char c : {'\0', '\x1f', '\r', ' ', '~', '\x80', '\xff'}) {
            std::string b = block;
            b[at] = c;
            const bool plainblock = static_cast<unsigned char>(c) >= ' ';
            const placed p(block + b + block);
            bytescan::plain::lowestbyte low;
            bytescan::lowestbyte fast;
            for (int k = 0; k < 3; ++k) {
                low.add80(p.data + 80 * k);
                fast.add80(p.data + 80 * k);
            }
            ASSERT_EQ(low.atleast(' '), plainblock) << at << ' ' << int(c);
            ASSERT_EQ(fast.atleast(' '), plainblock) << at << ' ' << int(c);
            ASSERT_EQ(bytescan::plain80(p.data + 80), plainblock);
        }
}

TEST(ByteScan, FirstWordTakesNoWordPastTheCount) {
    std::vector<std::int16_t> words(40, 7);
    const int capacity = 39;
    for (int n = 0; n <= capacity; ++n)
        for (int at = 1; at <= capacity; ++at) {
            std::fill(words.begin(), words.end(), 7);
            words[static_cast<std::size_t>(at)] = 10;
            const int want = at <= n ? at : 0;
            ASSERT_EQ(bytescan::plain::firstword(words.data(), n, capacity, 10), want) << n << ' ' << at;
            ASSERT_EQ(bytescan::firstword(words.data(), n, capacity, 10), want) << n << ' ' << at;
        }
    // A word at row 0 is no row.
    words.assign(40, 10);
    EXPECT_EQ(bytescan::firstword(words.data(), 5, capacity, 10), 1);
}

// Upper-cased as the reader's byte rule: a..z only; bytes with the high bit are left.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

TEST(ByteScan, SameTextComparesOnlyTheBytesOfBothTexts) {
    std::mt19937 rng(5);
    const std::string letters = "aAzZ`{@[09 _\xe1\xc1";
    for (std::size_t n = 0; n <= 40; ++n)
        for (int k = 0; k < 200; ++k) {
            std::string text(n, 'a');
            for (char& c : text) c = letters[rng() % letters.size()];
            std::string exact = text;
            for (const bool up : {false, true}) {
                if (up)
                    for (char& c : exact) c = upper(c);
                // Each side alone in an allocation of exactly its size.
                const placed a(text), b(exact);
                ASSERT_TRUE(bytescan::sametext(a.data, b.data, n, up)) << text;
                if (n == 0) continue;
                std::string other = exact;
                const std::size_t at = rng() % n;
                other[at] = other[at] == 'Q' ? 'R' : 'Q';
                const placed c(other);
                bool want = true;
                for (std::size_t i = 0; i < n; ++i) want = want && (up ? upper(text[i]) : text[i]) == other[i];
                ASSERT_EQ(bytescan::sametext(a.data, c.data, n, up), want) << text << " / " << other;
            }
        }
}

TEST(ByteScan, UpperWordMovesOnlyLowerCaseLetters) {
    for (int c = 0; c < 256; ++c) {
        std::uint64_t w = 0x4142434445464748ULL;
        std::memcpy(reinterpret_cast<char*>(&w) + (c % 8), &c, 1);
        std::uint64_t want = w;
        char* bytes = reinterpret_cast<char*>(&want);
        for (int i = 0; i < 8; ++i) bytes[i] = upper(bytes[i]);
        ASSERT_EQ(bytescan::upperword(w), want) << c;
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

TEST(ReadRoom, RoomStartsOnAPageAndMegabytesOnAHugePageWhereIntrinsicsAreOn) {
    struct Case {
        std::size_t n, alignment;
    } cases[] = {{1, 4096}, {100000, 4096}, {(std::size_t{1} << 21) - 1, 4096}, {std::size_t{3} << 20, CNC_SSE2 ? std::size_t{1} << 21 : 4096}};
    for (const Case& c : cases) {
        auto room = bytescan::readroom::allocate(c.n);
        ASSERT_NE(room.get(), nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room.get()) % c.alignment, 0u) << c.n;
        EXPECT_EQ(room.get_deleter().alignment, c.alignment) << c.n;
        // The whole room is the caller's.
        std::memset(room.get(), 'x', c.n);
        EXPECT_EQ(room[c.n - 1], 'x');
    }
}

}  // namespace
}  // namespace cnc
