#pragma once
// Help file, the user's locale names and the mouse wheel of the drawing window.

#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace cnc {

// Opens the help file of the program folder at its default topic (topic 0) or at one of the
// context topics the file knows; the window argument is the caller's and is not used here.
void showhelp(int16_t topic, int32_t window = 0);

// The user's language and country, each held as the system gives such names: a 99-character
// buffer with the name, a terminating null character and blanks to the end.
class clsLocale {
public:
    clsLocale() { Refresh(); }
    void Refresh();
    const std::string& Language() const { return language_; }
    const std::string& Country() const { return country_; }
    const std::string& LanguageInEnglish() const { return languageenglish_; }
    const std::string& CountryInEnglish() const { return countryenglish_; }

private:
    std::string language_, country_, languageenglish_, countryenglish_;
};

// Window messages the wheel procedure knows, and the handle of the drawing window.
constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr int32_t drawingwindowhandle = 1;

// The window procedure of the drawing window: `window` is the window under the pointer,
// `lparam` the pointer position in the drawing window's pixels (X low word, Y high word).
// Messages other than the wheel and mouse activation go to the previous procedure.
int32_t wheelproc(int32_t window, uint32_t message, uint32_t wparam, int32_t lparam);
using windowproc = int32_t (*)(int32_t, uint32_t, uint32_t, int32_t);

void wheelnotch(const InputEvent& e);

}  // namespace cnc
