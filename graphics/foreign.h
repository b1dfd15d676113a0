#pragma once
// Headers of the other subsystems whose registers and routines the graphics output and the
// entity plotting use; the routines' least forms are in the owners' folders
// (pending_graphics.cpp).

#include "config/setup.h"
#include "nc/nc.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "nesting/nesting.h"
#include "paths/paths.h"
#include "ui/qn.h"
