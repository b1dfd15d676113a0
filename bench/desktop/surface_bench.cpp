// The desktop surface against the toolkit drawing the same picture bare: 30,000 one-pixel
// segments through the surface versus a QPainter loop on an image of the same size, and a
// loop of 100,000 steps that pumps window events versus the same loop without the pump.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/desktop/desktop.h"

namespace {

constexpr int segments = 30000;
constexpr int surfacewidth = 1200, surfaceheight = 900;

struct segment {
    int x1, y1, x2, y2;
};

// A drawing's worth of short segments (outlines of parts, each a few dozen pixels long).
const std::vector<segment>& picture() {
    static const std::vector<segment> s = [] {
        std::vector<segment> v;
        v.reserve(segments);
        unsigned seed = 12345;
        auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
        for (int i = 0; i < segments; ++i) {
            const int x = static_cast<int>(next() % surfacewidth), y = static_cast<int>(next() % surfaceheight);
            const int dx = static_cast<int>(next() % 61) - 30, dy = static_cast<int>(next() % 61) - 30;
            v.push_back({x, y, x + dx, y + dy});
        }
        return v;
    }();
    return s;
}

void install() {
    static bool done = false;
    if (done) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "desktopbench";
    static char* argv[] = {name, nullptr};
    cnc::installdesktop(argc, argv);
    done = true;
}

void SurfaceRedraw(benchmark::State& state) {
    install();
    cnc::DesktopCanvas& c = cnc::desktopcanvas();
    c.resize(surfacewidth, surfaceheight);
    for (auto _ : state) {
        c.clear();
        c.setpen(0xFFFF00, 1, 0);
        for (const segment& s : picture()) c.line(s.x1, s.y1, s.x2, s.y2);
        benchmark::DoNotOptimize(c.buffer().pixels.data());
    }
}
BENCHMARK(SurfaceRedraw)->Unit(benchmark::kMillisecond);

void BarePainterRedraw(benchmark::State& state) {
    install();
    QImage image(surfacewidth, surfaceheight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(0);
        QPainter p(&image);
        p.setPen(QPen(QColor(255, 255, 0), 0));
        for (const segment& s : picture()) p.drawLine(s.x1, s.y1, s.x2, s.y2);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BarePainterRedraw)->Unit(benchmark::kMillisecond);

double step(double v) { return std::sqrt(v * v + 1.0) - v; }

void PumpedSteps(benchmark::State& state) {
    install();
    for (auto _ : state) {
        double v = 1;
        for (int i = 0; i < 100000; ++i) {
            v += step(v);
            cnc::ui().pumpevents();
        }
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(PumpedSteps)->Unit(benchmark::kMillisecond);

void BareSteps(benchmark::State& state) {
    for (auto _ : state) {
        double v = 1;
        for (int i = 0; i < 100000; ++i) {
            v += step(v);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BareSteps)->Unit(benchmark::kMillisecond);

}  // namespace
