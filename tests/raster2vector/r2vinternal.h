#pragma once
// Seams into the library's internals for the tests: recording tracer output and messages.

#include "r2v.h"
#include "r2vtesting.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace r2vtest {

inline Points topoints(const cnc::Point* p, size_t n) {
    Points v;
    for (size_t i = 0; i < n; ++i) v.emplace_back(p[i].x, p[i].y);
    return v;
}

// Collects every point list a tracer hands out, before simplification; like the writer
// with no minimum length, it counts only lists of two points or more as written.
struct Recorder {
    std::vector<Points> lines;
    cnc::PolylineOut out() {
        return [this](const cnc::Point* p, size_t n) {
            lines.push_back(topoints(p, n));
            return n >= 2 ? 1 : 0;
        };
    }
    int written() const {
        int n = 0;
        for (const auto& l : lines) n += l.size() >= 2;
        return n;
    }
};

// Installs sinks that keep every formatted message; restores "no sinks" afterwards.
class MessageCapture {
public:
    MessageCapture() {
        information().clear();
        progress().clear();
        cnc::setmessagesinks(&MessageCapture::oninfo, nullptr, &MessageCapture::onprogress);
    }
    ~MessageCapture() { cnc::setmessagesinks(nullptr, nullptr, nullptr); }
    static std::vector<std::string>& information() {
        static std::vector<std::string> v;
        return v;
    }
    static std::vector<std::string>& progress() {
        static std::vector<std::string> v;
        return v;
    }

private:
    static std::string format(const char* f, va_list args) {
        char buffer[512];
        std::vsnprintf(buffer, sizeof buffer, f, args);
        return buffer;
    }
    static void oninfo(const char* f, va_list args) { information().push_back(format(f, args)); }
    static void onprogress(const char* f, va_list args) { progress().push_back(format(f, args)); }
};

// A bitmap held in memory, accepted as the tracers accept a mapped file.
struct MemoryBitmap {
    std::vector<uint8_t> bytes;
    cnc::Bitmap bm;
    bool accepted = false;
    explicit MemoryBitmap(std::vector<uint8_t> b, bool outline = true) : bytes(std::move(b)) {
        accepted = cnc::acceptbitmap(bytes.data(), bytes.size(), outline, bm);
        if (accepted) bm.ink = cnc::inkcolour(bm, 100, 100);
    }
};

// Text written through a stdio stream, for the polyline writer.
class MemoryFile {
public:
    MemoryFile() : file_(open_memstream(&data_, &size_)) {}
    ~MemoryFile() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    std::FILE* get() { return file_; }
    std::string text() {
        std::fflush(file_);
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    size_t size_ = 0;
    std::FILE* file_;
};

} // namespace r2vtest
