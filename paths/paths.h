#pragma once
// Cut path generation: the path-run registers, the path settings, path chains and the steps
// built on them.

#include "paths/blocks.h"
#include "paths/cutsequence.h"
#include "paths/marksort.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathmeasure.h"
#include "paths/pathparts.h"
#include "paths/pathqueries.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/pathupkeep.h"
#include "paths/pipeline.h"
#include "paths/platebreakups.h"
#include "paths/splinepoints.h"
#include "paths/tidy.h"
