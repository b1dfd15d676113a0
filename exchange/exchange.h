#pragma once
// Drawing file exchange: the CAM save file and the helpers the drawing readers share.

#include "exchange/camfile.h"
#include "exchange/exchangehelpers.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "exchange/iges.h"
#include "exchange/nestannotations.h"
#include "exchange/dxfoptions.h"
#include "exchange/layerlist.h"

#include "exchange/exchangeregisters.h"
