#pragma once
// NC display, editing and conversion tools: their registers and their routines.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/angles.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
