#pragma once
// Shared set-up of the DXF tests: a private folder per test, DXF texts built from group pairs
// and read through readdxf, and what the headless platform recorded.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/core.h"
#include "exchange/dxf.h"
#include "platform/headless/headless.h"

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
        filenamereg = write(name, content);
        readdxf();
        return statusflag;
    }

    static const entityrecord& entity(int i) { return DWG1.entities[i]; }

    static bool logged(const std::string& fragment) { return headlessui().logged(fragment); }
    static std::string log() {
        std::string s;
        for (const auto& line : headlessui().log()) s += line + "\n";
        return s;
    }
};

inline bool near(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }

}  // namespace cnc
