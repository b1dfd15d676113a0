#pragma once
// Whether this build takes the SSE2 forms of the byte scanners and number readers. A build with
// CNC_NO_INTRINSICS, or for a target without SSE2, takes the plain forms only.

#if defined(__SSE2__) && !defined(CNC_NO_INTRINSICS)
#define CNC_SSE2 1
#include <emmintrin.h>
#else
#define CNC_SSE2 0
#endif
