#pragma once
// Sets of control types that the NC readers treat alike, one named predicate per set. A call
// site asks the predicate; it never lists the numbers itself.

#include <cstdint>
#include <initializer_list>

namespace cnc {

constexpr uint64_t controlset(std::initializer_list<int> types) {
    uint64_t m = 0;
    for (int t : types) m |= uint64_t{1} << t;
    return m;
}
constexpr bool incontrolset(uint64_t set, int type) { return type >= 0 && type <= 50 && ((set >> type) & 1u); }

// Reader families of `interp`.
constexpr uint64_t essifamilyset = controlset({0, 26, 43, 49});
constexpr uint64_t fanucfamilyset = controlset({2, 9, 15, 17, 18, 21, 27, 30, 31, 32, 33, 37, 38, 39, 45, 50});
constexpr uint64_t genericfamilyset =
    controlset({1, 3, 4, 11, 13, 14, 16, 19, 20, 23, 28, 29, 34, 35, 36, 41, 44, 46, 47, 48});
// Fanuc-family types that take the full letter set "ABCDEFGHIJLMNOPQRSTXYZ".
constexpr uint64_t fanucfullletterset = controlset({2, 9, 17, 18, 21, 27, 30, 32, 33, 37, 38, 39, 45, 50});
// Fanuc-family types that read blocks longer than 64 characters whole.
constexpr uint64_t fanuclongblockset = controlset({30, 31, 33, 37});
// Fanuc-family types whose M codes follow the first table (the others the second).
constexpr uint64_t fanucmtableoneset = controlset({9, 15, 27});
// Fanuc-family types that read three-character G codes.
constexpr uint64_t fanuclonggset = controlset({27, 38, 39});
// Fanuc-family types on which a Z word ends the block.
constexpr uint64_t fanuczendsset = controlset({9, 27, 39});
// Fanuc-family types that take G90 without a preceding G92.
constexpr uint64_t fanucg90freeset = controlset({9, 21, 27, 30, 45});
// Types whose M98 is handed to the word checks as M98 and its number.
constexpr uint64_t m98checkset = controlset({9, 37, 39});
// Generic types with bevel heads (tilt and rotary words).
constexpr uint64_t genericbevelset = controlset({41, 46, 48});
// Generic types whose G55 assignment keeps the V table and counts a decimal point.
constexpr uint64_t pointvariableset = controlset({4, 11, 23});
// Generic types on which "%" ends the block.
constexpr uint64_t percentendset = controlset({13, 14, 28});
// Generic types whose program stops clear the program end.
constexpr uint64_t stopclearsendset = controlset({11, 19, 23});
// Generic types that take M21 as a plain accepted word.
constexpr uint64_t plainmirrorset = controlset({13, 14, 28});
// Generic types with a D word that selects a process.
constexpr uint64_t dprocessset = controlset({28, 41});
// Generic types with the G43 kerf form.
constexpr uint64_t g43kerfset = controlset({29, 48});
// Generic types whose G20..G24 change the units.
constexpr uint64_t g20unitset = controlset({36, 48});
// Word checks: types whose words are whole code texts.
constexpr uint64_t wordtextset = controlset({13, 19, 28});
// Word checks: types whose point label is the tool number.
constexpr uint64_t toollabelset = controlset({11, 23, 33});
// Word checks: types whose G82 and G65 run the point action.
constexpr uint64_t gpointset = controlset({23, 33});

constexpr bool essifamily(int type) { return incontrolset(essifamilyset, type); }
constexpr bool fanucfamily(int type) { return incontrolset(fanucfamilyset, type); }
constexpr bool genericfamily(int type) { return incontrolset(genericfamilyset, type); }

}  // namespace cnc
