#pragma once
// NC program generation: its registers and its routines.

#include <cstdint>
#include <functional>
#include <string>

#include "core/angles.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
