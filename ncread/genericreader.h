#pragma once
// The character, letter and number readers of the generic word-address reader, shared by its
// word table and its subprogram, variable and condition codes.

#include <cstdint>
#include <string>

#include "ncread/ncblock.h"

namespace cnc {

// What reading a block's words needs beyond the line: the control's syntax, the head's letters
// (the builder's), and the motion and head state earlier blocks left, which decide whether a C
// word inside a run of coordinates is an arc's radius or a text angle.
struct genericscanmodes {
    int16_t type = 0;
    bool altsyntax = false;
    bool threepointarc = false;
    char tilt = 'A';
    char rotary = 'C';
    bool arcmode = false;
    bool bevelon = false;
};
genericscanmodes genericmodesnow();

// Step 1: the words of `line` from scan position `from`, each letter's value read by the
// family's letter table and kept as written; changes nothing else. A value that cannot be read
// is a word with its fault. Reading stops after a code whose own syntax follows (variables,
// subprograms, conditions, or a code a table entry gives): carrying it out reads on.
ncblock readgenericblock(const std::string& line, const genericscanmodes& modes, int16_t from = 0);
// Step 2: carries the words out in order against the reader's state, with the line in
// `qntext` and `blocklen` set as the block's.
void executegenericblock(const ncblock& block);

// Outcome of reading one word: go on with the next word, stop reading the block (characters
// left are then an error), or end the block silently.
enum class wordstep { next, stop, endblock };

void gchar();                         // next character into curchar; endofblock past the end
void gstepback();                     // the last character is read again
void gletter();                       // next address letter into wordletter
bool greal(bool noinch = false);      // real number after a letter into wordreal; false on error
void gint(int16_t digits);            // integer of up to `digits` characters into wordint
// Variable designator (V or W and up to 2 digits): the table entry, 0 on error (reported).
int16_t gdesignator(bool& wtable);

// Subprograms, variables and conditions.
wordstep gassign();                   // G55
wordstep gcalculate();                // G56
wordstep gcondition(int16_t code);    // G60, G61, G62
wordstep gdefine();                   // G57
wordstep gendsub();                   // G58
wordstep gcall();                     // G59
// Type 19 keyword lines; true when the line was handled.
bool gsubkeywords();

}  // namespace cnc
