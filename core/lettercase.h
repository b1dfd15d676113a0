#pragma once
// Letter case of ASCII letters only, so that names and keywords compare the same whatever
// the process locale.

#include <string>
#include <string_view>

namespace cnc {

char upperletter(char c);
std::string uppertext(std::string_view s);
void makeupper(std::string& s);
void makelower(std::string& s);
bool samenocase(std::string_view a, std::string_view b);

}  // namespace cnc
