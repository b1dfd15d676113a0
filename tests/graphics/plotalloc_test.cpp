// A redraw allocates nothing per entity: a drawing of 30 000 entities plotted to the recording
// surface (its record grown once beforehand) costs only the few allocations of the pass itself.
#include <atomic>
#include <cstdlib>
#include <new>

#include "screenfixture.h"

namespace {
std::atomic<long> allocations{0};
}

// Counted here only: this executable holds the graphics tests alone.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace cnc::testing {
namespace {

using PlotAllocTest = ScreenTest;

TEST_F(PlotAllocTest, RedrawOfALargeDrawingAllocatesNothingPerEntity) {
    constexpr int count = 30000;
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>(i % 150) * 2, y = static_cast<float>(i / 150);
        entityrecord e = i % 3 == 2 ? arc(x + 1, y, x + 1, y, x + 0.5f, y) : line(x, y, x + 1.5f, y + 0.5f);
        e.layer = "PROFILE";
        add(e);
    }
    dsplay(3);
    plotfile();
    canvas.reserve(canvas.calls().size() * 2);
    canvas.reset();
    long before = allocations.load();
    plotfile();
    long used = allocations.load() - before;
    EXPECT_GT(canvas.calls().size(), static_cast<std::size_t>(count));
    EXPECT_LT(used, 100) << "allocations in one redraw of " << count << " entities";
}

}  // namespace
}  // namespace cnc::testing
