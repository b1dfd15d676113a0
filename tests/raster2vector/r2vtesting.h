#pragma once
// Helpers shared by the raster-to-vector tests: one-bit bitmaps from pictures, a private
// working folder, and reading back the files the library writes.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace r2vtest {

using Points = std::vector<std::pair<int, int>>;

struct BitmapOptions {
    int infoheader = 124;  // 124 puts the pixels at byte 146, 40 at byte 62
    bool inkbitsone = true; // ink stored as 1 bits (else as 0 bits)
    bool paddingink = false; // fill the unused bits at the end of each row with the ink value
};

inline void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// rows[0] is the first stored row; '#' is ink.
inline std::vector<uint8_t> makebitmap(const std::vector<std::string>& rows, BitmapOptions o = {}) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    const size_t rowbytes = ((static_cast<size_t>(width) + 31) / 32) * 4;
    const size_t offset = 14 + static_cast<size_t>(o.infoheader) + 8;
    std::vector<uint8_t> b(offset + rowbytes * static_cast<size_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(b.size()));
    put32(b, 10, static_cast<uint32_t>(offset));
    put32(b, 14, static_cast<uint32_t>(o.infoheader));
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, 1);
    put32(b, 34, static_cast<uint32_t>(rowbytes * static_cast<size_t>(height)));
    put32(b, 46, 2);
    put32(b, offset - 8, 0x000000);  // colour 0 black
    put32(b, offset - 4, 0xFFFFFF);  // colour 1 white
    for (int y = 0; y < height; ++y) {
        uint8_t* row = b.data() + offset + rowbytes * static_cast<size_t>(y);
        for (size_t x = 0; x < rowbytes * 8; ++x) {
            const bool ink = x < static_cast<size_t>(width) ? rows[static_cast<size_t>(y)][x] == '#' : o.paddingink;
            if (ink == o.inkbitsone) row[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
        }
    }
    return b;
}

// The picture at the origin of a larger background canvas, so that ink is the minority.
inline std::vector<std::string> oncanvas(std::vector<std::string> rows, size_t width, size_t height) {
    for (auto& r : rows) r.resize(width, '.');
    rows.resize(height, std::string(width, '.'));
    return rows;
}

inline void writefile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The blocks of a polyline file.
// A number as the files hold it, whatever the locale.
template <class T>
T number(const std::string& text) {
    T v{};
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

inline std::vector<Points> parsepolylines(const std::string& text) {
    std::vector<Points> result;
    std::istringstream in(text);
    std::string word, y;
    while (in >> word) {
        if (word == "POLYLINE") {
            result.emplace_back();
        } else if (word != "END") {
            in >> y;
            result.back().emplace_back(number<int>(word), number<int>(y));
        }
    }
    return result;
}

// The vertices of a DXF file, polyline by polyline.
inline std::vector<std::vector<std::pair<double, double>>> parsedxfvertices(const std::string& text) {
    std::vector<std::vector<std::pair<double, double>>> result;
    std::istringstream in(text);
    std::string code, value;
    double x = 0;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (code == "0" && value == "POLYLINE") result.emplace_back();
        if (code == "10") x = number<double>(value);
        if (code == "20") result.back().emplace_back(x, number<double>(value));
    }
    return result;
}

// A private folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "r2vtestXXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        return names;
    }

private:
    std::string path_;
};

// Points the library's working files (TMPDIR) at a folder for the life of the object.
class TmpdirOverride {
public:
    explicit TmpdirOverride(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) {
            had_ = true;
            old_ = old;
        }
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TmpdirOverride() {
        if (had_)
            ::setenv("TMPDIR", old_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    bool had_ = false;
    std::string old_;
};

} // namespace r2vtest
