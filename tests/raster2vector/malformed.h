/*
 * Supplies one good bitmap and a list of edits that each make it unacceptable. A test takes a
 * fresh goodbitmap(), applies one spoil and expects a refusal whichever mode it asks for.
 */
#pragma once
// Bitmaps that must be refused, each a small change to an otherwise good picture.

#include "r2vtesting.h"

#include <functional>
#include <string>
#include <vector>

namespace r2vtest {

// spoil edits the file bytes in place and may shorten them; name only labels failures.
struct MalformedCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
};

// 40 by 6 pixels: 8 bytes a row, 48 bytes of pixels from byte 146, 194 in all.
inline std::vector<uint8_t> goodbitmap() {
    return makebitmap(oncanvas({"..........", ".########.", ".#......#.", ".########."}, 40, 6));
}

// Some entries depend on goodbitmap()'s size: -40 and -6 are its negated dimensions, and an offset
// of size - 8 leaves one row of six. The largest values would overflow 32-bit size arithmetic.
inline const std::vector<MalformedCase>& malformedcases() {
    static const std::vector<MalformedCase> cases = {
        {"not BM", [](auto& b) { b[0] = 'X'; }},
        {"empty file", [](auto& b) { b.clear(); }},
        {"shorter than the header", [](auto& b) { b.resize(40); }},
        {"pixels cut short by one byte", [](auto& b) { b.pop_back(); }},
        {"huge width", [](auto& b) { put32(b, 18, 0x7FFFFFF0u); }},
        {"largest width", [](auto& b) { put32(b, 18, 0x7FFFFFFFu); }},
        {"huge height", [](auto& b) { put32(b, 22, 0x7FFFFFFFu); }},
        {"zero height", [](auto& b) { put32(b, 22, 0); }},
        {"top-down (negative height)", [](auto& b) { put32(b, 22, static_cast<uint32_t>(-6)); }},
        {"zero width", [](auto& b) { put32(b, 18, 0); }},
        {"negative width", [](auto& b) { put32(b, 18, static_cast<uint32_t>(-40)); }},
        {"24 bits per pixel", [](auto& b) { put16(b, 28, 24); }},
        {"compressed", [](auto& b) { put32(b, 30, 1); }},
        {"two planes", [](auto& b) { put16(b, 26, 2); }},
        {"pixel offset past the end", [](auto& b) { put32(b, 10, static_cast<uint32_t>(b.size() + 100)); }},
        {"pixel offset at the top of the range", [](auto& b) { put32(b, 10, 0xFFFFFFFFu); }},
        {"pixel offset leaves too few rows", [](auto& b) { put32(b, 10, static_cast<uint32_t>(b.size() - 8)); }},
    };
    return cases;
}

} // namespace r2vtest
