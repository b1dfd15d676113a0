/*
 * Changes and compares letter case by testing for a to z and A to Z alone, so digits, signs and
 * bytes above 127 pass through unchanged.
 */
#include "core/lettercase.h"

namespace cnc {

char upperletter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string uppertext(std::string_view s) {
    std::string u(s);
    makeupper(u);
    return u;
}

void makeupper(std::string& s) {
    for (char& c : s) c = upperletter(c);
}

void makelower(std::string& s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// The length test comes first, so b[i] stays in range; two empty texts are the same.
bool samenocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperletter(a[i]) != upperletter(b[i])) return false;
    return true;
}

}  // namespace cnc
