#pragma once
// User interaction, messages and language.

#include <cstdint>

#include "core/registers.h"

namespace cnc {

// The interaction routine: every message, question, choice and value entry. The text is in
// `qntext`; results come back in the registers.
void qn(int16_t ifn);

void resetuiregisters();

}  // namespace cnc
