#pragma once
// The character, letter and number readers of the generic word-address reader, shared by its
// word table and its subprogram, variable and condition codes.

#include <cstdint>

namespace cnc {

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
