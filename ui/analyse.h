#pragma once
// The comma-line splitter every file reader uses, and the small string helpers on the registers.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/lettercase.h"

namespace cnc {


// Splits `qntext` into `fieldlist` 1..`fieldcount`; `strreg` is left holding the last field.
// Resets `keepquotes` and `delimiter` afterwards.
void analyse();
// Splits the menu text in `qntext` at "/" into its items, as `analyse` does, except that a "("
// starts no remark: an item text, translated ones above all, may hold brackets.
void splitmenutext();
// Field k of the last split, or an empty text when the line had fewer fields.
const std::string& field(int k);
// Runs of blanks outside double quotes in `qntext` become one blank; ends trimmed.
void squeezespaces();
// `qntext` split at carriage returns (the line feed after each skipped) into `fieldlist`.
void splitlines();
// In-place trims of the space character; each gives the new length.
int16_t trimspaces(std::string& text);
int16_t ltrimlen(std::string& text);
int16_t rtrimlen(std::string& text);
// Every blank removed from `qntext`.
void removespaces();
// One enclosing double quote at each end of `strreg` removed.
void stripquotes();
// One leading blank of `strreg` removed.
void stripleadspace();
// The material picker (`qn` kind 19).
void choosemenu();

}  // namespace cnc
