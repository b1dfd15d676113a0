// The nesting run over the strip instances of the shared benchmark folder: each instance is
// loaded through the part store and nested on one plate of its width. A run fails on a copy
// left, on two placements that overlap (by a polygon test of this file's own) or when two runs
// differ. Reported: U = total area / (width x greatest X placed) beside the published median,
// the time of a run, and the time with every quantity doubled on a plate twice as long, and
// quadrupled on one four times as long. Each size runs twice and the faster run counts, in the
// thread's CPU time: on a shared host one run of a tenth of a second takes whatever the other
// work leaves it. Each instance runs twice over: as it is, and with automatic arrays (array
// distances measured as the parts are loaded).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>

#include "config/programstate.h"
#include "nesting/program/nestinstance.h"

namespace cnc {
extern int benchexitstatus;
}  // namespace cnc

namespace {

using namespace cnc;

// CPU seconds of this thread so far.
double nestbenchcpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string benchfolder() {
    if (const char* e = std::getenv("CNC_NESTBENCH")) return std::string(e) + "/";
    return std::string(CNC_SOURCE_DIR) + "/../shared/nesting-bench/";
}

// The README's median utilisation of an instance, percent; 0 when not listed.
double publishedmedian(const std::string& name) {
    std::ifstream f(benchfolder() + "README.md", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string t = ss.str();
    const std::size_t k = t.find(name + " ");
    if (k == std::string::npos) return 0;
    return val(t.substr(k + name.size() + 1, 12));
}

struct segment {
    double x1, y1, x2, y2;
};

// A placement's outline as segments; arcs by chords.
std::vector<segment> outline(int k) {
    std::vector<segment> v;
    const nestplacementarrays& a = core.nestarrays;
    for (int i = a.firstent[k]; i >= 1 && i <= a.lastent[k] && i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        if (e.kind == 1) {
            v.push_back({e.x1, e.y1, e.x2, e.y2});
        } else if (e.kind == 2 || e.kind == -2) {
            const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
            double s = std::atan2(e.y1 - e.yc, e.x1 - e.xc), t = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
            double sweep = e.kind == 2 ? t - s : s - t;
            while (sweep <= 1e-9) sweep += 2 * M_PI;
            const int n = 16;
            double px = e.x1, py = e.y1;
            for (int j = 1; j <= n; ++j) {
                const double u = s + (e.kind == 2 ? 1 : -1) * sweep * j / n;
                const double qx = e.xc + r * std::cos(u), qy = e.yc + r * std::sin(u);
                v.push_back({px, py, qx, qy});
                px = qx, py = qy;
            }
        }
    }
    return v;
}

bool crosses(const segment& a, const segment& b) {
    auto side = [](double ax, double ay, double bx, double by, double px, double py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); };
    const double d1 = side(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1), d2 = side(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    const double d3 = side(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1), d4 = side(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    const double eps = 1e-6;
    return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

bool inside(double x, double y, const std::vector<segment>& poly) {
    bool in = false;
    for (const segment& s : poly)
        if ((s.y1 > y) != (s.y2 > y) && x < s.x1 + (y - s.y1) * (s.x2 - s.x1) / (s.y2 - s.y1)) in = !in;
    return in;
}

// Whether two placements overlap: their outlines cross, or one lies inside the other.
bool anyoverlap() {
    const nestplacementarrays& a = core.nestarrays;
    std::vector<std::vector<segment>> shapes(static_cast<std::size_t>(a.nplaced) + 1);
    for (int k = 1; k <= a.nplaced; ++k) shapes[static_cast<std::size_t>(k)] = outline(k);
    for (int i = 1; i <= a.nplaced; ++i)
        for (int j = 1; j < i; ++j) {
            if (a.xmin[i] >= a.xmax[j] || a.xmin[j] >= a.xmax[i] || a.ymin[i] >= a.ymax[j] || a.ymin[j] >= a.ymax[i]) continue;
            const auto& p = shapes[static_cast<std::size_t>(i)];
            const auto& q = shapes[static_cast<std::size_t>(j)];
            if (p.empty() || q.empty()) continue;
            for (const segment& s : p)
                for (const segment& t : q)
                    if (crosses(s, t)) return true;
            if (inside(p[0].x1, p[0].y1, q) || inside(q[0].x1, q[0].y1, p)) return true;
        }
    return false;
}

struct result {
    double seconds = 0, used = 0, area = 0, width = 0;
    int left = 0, placed = 0;
    bool overlap = false;
    std::vector<float> placements;
};

result runonce(const nestinstance::instance& in, int copies, int16_t calcarrays) {
    result r;
    // Each run from the program's start state, whatever ran before it in this process.
    resetprogramstate();
    nestinstance::load(in, copies, 0.5, 0, 0, calcarrays);
    r.width = nest.curnest.platewidth;
    const double start = nestbenchcpu();
    nestrun(0);
    r.seconds = nestbenchcpu() - start;
    r.left = nestinstance::copiesleft();
    r.used = nestinstance::usedlength();
    r.placed = core.nestarrays.nplaced;
    r.overlap = anyoverlap();
    for (int k = 1; k <= r.placed; ++k) {
        r.placements.push_back(static_cast<float>(core.nestarrays.partno[k]));
        r.placements.push_back(core.nestarrays.placex[k]);
        r.placements.push_back(core.nestarrays.placey[k]);
        r.placements.push_back(core.nestarrays.angle[k]);
    }
    return r;
}

void nestinstancebench(benchmark::State& state, const std::string& folder, const std::string& name, int16_t calcarrays) {
    nestinstance::instance in;
    if (!nestinstance::readfolder(folder, in)) {
        state.SkipWithError("manifest not read");
        return;
    }
    result first, second, doubled, quadrupled;
    bool rerunsdiffer = false;
    for (auto _ : state) {
        first = runonce(in, 1, calcarrays);
        second = runonce(in, 1, calcarrays);
        doubled = runonce(in, 2, calcarrays);
        quadrupled = runonce(in, 4, calcarrays);
        // Each size run again, and the faster run's time kept: one run of a tenth of a second
        // takes whatever the other work on the host leaves it.
        first.seconds = std::min(first.seconds, second.seconds);
        const result doubledagain = runonce(in, 2, calcarrays), quadrupledagain = runonce(in, 4, calcarrays);
        doubled.seconds = std::min(doubled.seconds, doubledagain.seconds);
        quadrupled.seconds = std::min(quadrupled.seconds, quadrupledagain.seconds);
        rerunsdiffer = first.placements != second.placements || doubledagain.placements != doubled.placements ||
                       quadrupledagain.placements != quadrupled.placements;
    }
    double area = in.totalarea;
    if (area <= 0)
        for (const auto& it : in.items) area += it.area * it.quantity;
    const double u = first.used > 0 ? 100 * area / (first.width * first.used) : 0;
    const double median = publishedmedian(name);
    state.counters["U_percent"] = u;
    state.counters["median_percent"] = median;
    state.counters["U_over_median"] = median > 0 ? u / median : 0;
    state.counters["run_s"] = first.seconds;
    state.counters["doubled_s"] = doubled.seconds;
    state.counters["time_ratio"] = first.seconds > 0 ? doubled.seconds / first.seconds : 0;
    state.counters["quadrupled_s"] = quadrupled.seconds;
    state.counters["time_ratio4n"] = doubled.seconds > 0 ? quadrupled.seconds / doubled.seconds : 0;
    state.counters["placed"] = first.placed;
    state.counters["left"] = first.left;
    // A fingerprint of the placements, to see at a glance that a change left them as they were.
    std::uint64_t print = 1469598103934665603ull;
    for (float v : first.placements) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        print = (print ^ bits) * 1099511628211ull;
    }
    state.counters["placement_print"] = static_cast<double>(print % 1000000007ull);
    if (first.left > 0 || doubled.left > 0 || quadrupled.left > 0) state.SkipWithError("copies left");
    else if (first.overlap || doubled.overlap || quadrupled.overlap) state.SkipWithError("placements overlap");
    else if (rerunsdiffer) state.SkipWithError("two runs differ");
}

// One benchmark per instance folder with a manifest. Without the folder (or with no instance in
// it) one benchmark stands in and fails with where the instances were looked for.
const bool registered = [] {
    std::error_code ec;
    std::vector<std::filesystem::path> folders;
    for (const auto& e : std::filesystem::directory_iterator(benchfolder(), ec))
        if (e.is_directory() && std::filesystem::exists(e.path() / "manifest.json")) folders.push_back(e.path());
    std::sort(folders.begin(), folders.end());
    if (folders.empty()) {
        static const std::string why = "no nesting instances (folders with a manifest.json) in " + benchfolder() + ": set CNC_NESTBENCH to their folder";
        benchmark::RegisterBenchmark("BM_Nest/instances", [](benchmark::State& state) {
            for (auto _ : state) {
            }
            state.SkipWithError(why.c_str());
            cnc::benchexitstatus = 1;
        })->Iterations(1);
    }
    for (const auto& f : folders) {
        const std::string name = f.filename().string();
        for (const int16_t arrays : {0, 1})
            benchmark::RegisterBenchmark(((arrays != 0 ? "BM_NestArrays/" : "BM_Nest/") + name).c_str(), nestinstancebench,
                                         f.string(), name, arrays)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
    }
    return true;
}();

}  // namespace
