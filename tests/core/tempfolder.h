/*
 * Makes a folder with a unique name under the system's temporary directory and deletes it with all
 * its contents when the object goes. The path ends in a slash, so file names are simply appended.
 */
#pragma once
// A scratch folder for tests that read and write files; removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cnc {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "h25XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so pattern then holds the real name.
        if (::mkdtemp(pattern.data())) path = pattern + "/";
    }
    ~ScratchFolder() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(path + name, std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path + name); }
    std::string path;
};

}  // namespace cnc
