#pragma once
// The printed cutting list of the current plate.

namespace cnc {

// Nests > Print: title, column heading, one line per placement and the number of parts, on
// the chosen printer.
void printnest();

}  // namespace cnc
