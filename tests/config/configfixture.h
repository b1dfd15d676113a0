#pragma once
// A scratch program folder for the settings tests: files are written into it and `homedir`
// points at it.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/config.h"
#include "core/core.h"
#include "platform/headless/headless.h"
#include "ui/ui.h"
#include "core/corestate.h"

namespace cnc {

class ConfigFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cncconfigXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.homedir = root;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Writes `text` to `name` inside the folder (folders made as needed).
    void write(const std::string& name, const std::string& text) {
        std::filesystem::path p(root + name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(root + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(root + name); }
    // The source tree: from the test environment, else from where this header lies.
    static std::string sourcefolder() {
        const char* source = std::getenv("CNC_SOURCE");
        if (source) return source;
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
    }
    // Copies a fixture of tests/config/data into the folder.
    void copyfixture(const std::string& fixture, const std::string& name) {
        std::string from = sourcefolder() + "/tests/config/data/" + fixture;
        std::ifstream in(from, std::ios::binary);
        ASSERT_TRUE(in.is_open()) << from;
        std::stringstream s;
        s << in.rdbuf();
        write(name, s.str());
    }
    // Files of the folder other than the ones named: a temporary file left behind shows here.
    int filecount() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(root)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    bool logged(const std::string& fragment) const { return headlessui().logged(fragment); }

    std::string root;
};

}  // namespace cnc
