#pragma once
// Shared set-up of the DXF tests: a private folder per test, DXF texts built from group pairs
// and read through readdxf, and what the headless platform recorded.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/core.h"
#include "exchange/dxf.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"

namespace cnc {

// One group pair of a DXF text.
struct pair {
    int code;
    std::string value;
};

// Group pairs as DXF lines ended by `eol`.
inline std::string pairs(std::initializer_list<pair> groups, const std::string& eol = "\n") {
    std::string s;
    for (const pair& g : groups) s += cnc::inttext(g.code) + eol + g.value + eol;
    return s;
}

// An ENTITIES section (and EOF) around the given entity pairs.
inline std::string entities(const std::string& body, const std::string& eol = "\n") {
    return pairs({{0, "SECTION"}, {2, "ENTITIES"}}, eol) + body + pairs({{0, "ENDSEC"}, {0, "EOF"}}, eol);
}

class DxfTest : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dxftestXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string write(const std::string& name, const std::string& content) {
        const std::filesystem::path p = folder / name;
        std::ofstream out(p, std::ios::binary);
        out << content;
        return p.string();
    }

    // Reads `content` as the DXF file `name`; returns statusflag.
    int16_t read(const std::string& content, const std::string& name = "PART.DXF") {
        core.filenamereg = write(name, content);
        readdxf();
        return core.statusflag;
    }

    static const entityrecord& entity(int i) { return core.DWG1.entities[i]; }

    static bool logged(const std::string& fragment) { return headlessui().logged(fragment); }
    static std::string log() {
        std::string s;
        for (const auto& line : headlessui().log()) s += line + "\n";
        return s;
    }
};

inline bool near(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }

// A drawing of the fixture folder, one small file per fault met in real drawings.
inline std::string drawingfixture(const std::string& name) {
    const char* source = std::getenv("CNC_SOURCE");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "tests" / "exchange" / "data" / "dxf" / "drawings" / name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Length of a line, or of an arc along its way round (a whole turn when it closes); 0 else.
inline double entitylength(const entityrecord& e) {
    if (e.kind == 1) return std::hypot(double(e.x2) - e.x1, double(e.y2) - e.y1);
    if (std::abs(e.kind) != 2) return 0;
    const double r = std::hypot(double(e.x1) - e.xc, double(e.y1) - e.yc);
    const double a1 = std::atan2(double(e.y1) - e.yc, double(e.x1) - e.xc);
    const double a2 = std::atan2(double(e.y2) - e.yc, double(e.x2) - e.xc);
    double sweep = e.kind > 0 ? a2 - a1 : a1 - a2;
    while (sweep <= 1e-6) sweep += 2 * 3.14159265358979;
    return r * sweep;
}

// Total length of entities first..last.
inline double drawnlength(int first, int last) {
    double sum = 0;
    for (int i = first; i <= last; ++i) sum += entitylength(core.DWG1.entities[i]);
    return sum;
}

}  // namespace cnc
