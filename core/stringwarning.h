#pragma once
// Included ahead of every source by the build (GCC before 13 only). GCC 12's std::string, once
// inlined at -O2 or above, draws a bogus -Wrestrict from its own copy when a short literal is
// assigned (s = "/"): GCC bug 105329. The warning is switched off for the standard string
// headers alone, which this first inclusion brings in; a real overlap in our code still warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop
