#pragma once
// Values of INI files in the profile format: "[section]" lines and "key=value" lines. Section
// and key names match in any letter case; ";" starts a comment line.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// The longest value the readers give back (the profile reader's 255-character buffer).
constexpr std::size_t inivaluemax = 254;

// Writes key = value into the section, creating the file, the section or the key as needed;
// the file is replaced through a temporary file. Line breaks in the texts are dropped, so a
// value can never start a line of its own. Non-zero when written.
int16_t writeinivalue(const std::string& section, const std::string& key, const std::string& value, const std::string& file);
// The value (blanks around it and one pair of enclosing double quotes removed, at most
// `inivaluemax` characters), or empty when the key, the section or the file is missing.
std::string readinivalue(const std::string& section, const std::string& key, const std::string& file);
// Whether the key is present in the section (its value may be empty).
bool inikeyexists(const std::string& section, const std::string& key, const std::string& file);
// Every non-empty, non-comment line of the section as written, in file order.
std::vector<std::string> readinisectionlines(const std::string& section, const std::string& file);

}  // namespace cnc
