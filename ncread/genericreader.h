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
void readgenericblock(ncblock& into, const std::string& line, const genericscanmodes& modes, int16_t from = 0);
// Step 2: carries the words out in order against the reader's state, with the line in
// `qntext` and `blocklen` set as the block's.
void executegenericblock(const ncblock& block);

// Outcome of reading one word: go on with the next word, stop reading the block (characters
// left are then an error), or end the block silently.
enum class wordstep { next, stop, endblock };

// Carrying a block out: the words in order, the one the last letter took.
struct genericcursor {
    ncblock& block;
    std::size_t next = 0;                    // the word the next letter takes
    std::size_t taken = std::string::npos;   // the word the last letter took (npos: none)
    const ncword* word() const { return taken < block.words.size() ? &block.words[taken] : nullptr; }
};
// The scan registers (`instrpos`, `endofblock`, `wordletter`, the number's marks) are set as
// each word is taken, so that every message points where the characters are.
void genericnextletter(genericcursor& k);             // the next word's letter into wordletter
void genericgiveback(genericcursor& k);               // the last letter is taken again
bool genericreal(genericcursor& k, bool noinch = false);  // the word's real value; false on a fault (reported)
void genericinteger(genericcursor& k);                // the word's whole value into wordint
// A table entry written with no letter: the entry, 0 on a fault (reported).
int16_t genericdesignator(genericcursor& k, bool& wtable);
// The next term of a calculation, or the word after the last (not taken), or null at the end.
const ncword* genericcalcstep(genericcursor& k);

// Characters of the line itself, for the values a line's own handling reads before its words.
void gchar();                         // next character into curchar; endofblock past the end
void gstepback();                     // the last character is read again
bool greal(bool noinch = false);      // real number after a letter into wordreal; false on error
// Variable designator (V or W and up to 2 digits): the table entry, 0 on error (reported).
int16_t gdesignator(bool& wtable);

// Subprograms, variables and conditions.
wordstep gassign(genericcursor& k);                   // G55
wordstep gcalculate(genericcursor& k);                // G56
wordstep gcondition(genericcursor& k, int16_t code);  // G60, G61, G62
wordstep gdefine(genericcursor& k);                   // G57
wordstep gendsub();                                   // G58
wordstep gcall(genericcursor& k);                     // G59
// Type 19 keyword lines; true when the line was handled.
bool gsubkeywords();

}  // namespace cnc
