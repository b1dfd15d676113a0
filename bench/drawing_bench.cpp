// Loading every entity of a full drawing, and whole copies of a drawing as the plate store and
// the undo ring take them. The loaders must not allocate: `allocs` counts heap allocations
// per pass once the text buffers have grown.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/allocationcount.h"
#include "core/core.h"
#include "core/corestate.h"
#include "config/programstate.h"

std::atomic<long> allocationcount{0};
namespace {
std::atomic<long>& allocations = allocationcount;
}

// Out of line, so the compiler does not pair the inlined malloc and free with new and delete.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace cnc {
namespace {

// A full drawing: 32000 entities of every kind, some with texts longer than a short string.
void fulldrawing(int16_t used) {
    resetprogramstate();
    core.dimcapacity = 1000;
    core.pointcapacity = 20;
    core.slotcount = 30;
    initcapacities();
    const int16_t kinds[] = {1, 2, -2, 1, 0, 3, -1};
    for (int16_t i = 1; i <= used; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        e.kind = kinds[i % 7];
        e.x1 = static_cast<float>(i % 500);
        e.y1 = static_cast<float>(i / 500);
        e.x2 = e.x1 + 10;
        e.y2 = e.y1 + (e.kind == -1 ? 0 : 5);
        e.xc = e.x1 + 5;
        e.yc = e.y1;
        e.layer = (i % 3) ? "CUT" : "MARKING LAYER OF THE PLATE EDGE";
        if (e.kind == 3) e.text = (i % 2) ? "P1" : "A TEXT LONGER THAN ANY SHORT-STRING BUFFER";
        e.path = static_cast<int16_t>(i / 10 + 1);
        e.prev = static_cast<int16_t>(i - 1);
        e.next = static_cast<int16_t>(i < used ? i + 1 : 0);
    }
    core.DWG1.NLS = used;
    core.DWG1.pathcount = static_cast<int16_t>(used / 10);
}

void loadall() {
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        core.indexreg = i;
        getentity();
        benchmark::DoNotOptimize(core.vectorlength);
    }
}

void getentity_fulldrawing(benchmark::State& state) {
    fulldrawing(32000);
    loadall();  // the text buffers grow once
    long before = allocations;
    for (auto _ : state) loadall();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * core.DWG1.NLS);
}
BENCHMARK(getentity_fulldrawing);

void getentitychecked_fulldrawing(benchmark::State& state) {
    fulldrawing(32000);
    loadall();
    long before = allocations;
    for (auto _ : state) {
        for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
            core.indexreg = i;
            getentitychecked();
            benchmark::DoNotOptimize(core.anglereg);
        }
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * core.DWG1.NLS);
}
BENCHMARK(getentitychecked_fulldrawing);

// Copy of a drawing at full capacity: every row of every table.
void copy_fulldrawing(benchmark::State& state) {
    fulldrawing(32000);
    for (auto _ : state) {
        drawingrecord copy = core.DWG1;
        benchmark::DoNotOptimize(copy.NLS);
    }
    state.SetItemsProcessed(state.iterations() * core.DWG1.entities.capacity());
}
BENCHMARK(copy_fulldrawing)->Unit(benchmark::kMillisecond);

// The store pattern: trim to the rows in use, copy, restore the capacities.
void storecopy(benchmark::State& state) {
    fulldrawing(static_cast<int16_t>(state.range(0)));
    for (auto _ : state) {
        shrinktables();
        drawingrecord copy = core.DWG1;
        redimtables();
        benchmark::DoNotOptimize(copy.NLS);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(storecopy)->Arg(500)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cnc
