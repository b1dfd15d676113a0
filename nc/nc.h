#pragma once
// NC program generation: its registers, the process table and its routines.

#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "nc/movehelpers.h"
#include "nc/ncroutines.h"
