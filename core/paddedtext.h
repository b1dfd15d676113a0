#pragma once
// Texts that carry their slack: readable bytes after the text's end, which a scanner or number
// reader may load a word or sixteen bytes from without a bound per byte. Only a routine given
// a padded view may read past a text's end; a plain string or view is copied into a
// paddedtext first, or takes a routine that reads nothing past its end.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace cnc {

class paddedview {
public:
    paddedview() = default;
    // A text of `size` bytes at the start of a buffer of `room` bytes (room >= size), all of
    // them readable: the bytes after the text are its slack.
    static paddedview inbuffer(const char* data, std::size_t size, std::size_t room) {
        return paddedview(data, size, room >= size ? room - size : 0);
    }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Readable bytes after end().
    std::size_t slack() const { return slack_; }
    const char* begin() const { return data_; }
    const char* end() const { return data_ + size_; }
    // The end of what may be read.
    const char* limit() const { return data_ + size_ + slack_; }
    char operator[](std::size_t i) const { return data_[i]; }
    std::string_view text() const { return std::string_view(data_, size_); }
    // The n bytes from `from` (both within the text): the rest of the text and the slack are
    // the part's slack.
    paddedview part(std::size_t from, std::size_t n) const {
        return paddedview(data_ + from, n, size_ - from - n + slack_);
    }
    void remove_prefix(std::size_t n) {
        data_ += n;
        size_ -= n;
    }

private:
    paddedview(const char* data, std::size_t size, std::size_t slack) : data_(data), size_(size), slack_(slack) {}
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t slack_ = 0;
};

// A text kept with `slack` NUL bytes after it; its room is kept from text to text.
class paddedtext {
public:
    explicit paddedtext(std::size_t slack = 16) : slack_(slack) {}
    explicit paddedtext(std::string_view text, std::size_t slack = 16) : slack_(slack) { assign(text); }
    void assign(std::string_view text) {
        bytes_.assign(text.data(), text.size());
        size_ = text.size();
        bytes_.append(slack_, '\0');
    }
    // The text as a plain string, to be changed and then closed with seal().
    std::string& open() {
        bytes_.resize(size_);
        return bytes_;
    }
    // Ends a change made through open(): the slack follows the text again.
    void seal() {
        size_ = bytes_.size();
        bytes_.append(slack_, '\0');
    }
    std::size_t size() const { return size_; }
    std::string_view text() const { return std::string_view(bytes_.data(), size_); }
    paddedview view() const { return paddedview::inbuffer(bytes_.data(), size_, bytes_.size()); }

private:
    std::string bytes_;
    std::size_t size_ = 0;
    std::size_t slack_;
};

}  // namespace cnc
