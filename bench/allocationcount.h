#pragma once
// Heap allocations of the benchmark program, counted by its replaced operator new (defined
// once, in drawing_bench.cpp).

#include <atomic>

extern std::atomic<long> allocationcount;
