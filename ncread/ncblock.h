#pragma once
// A block of an NC program as a value: reading a line fills one `ncblock` and changes nothing
// else; carrying it out is a second step against the reader's state. Each dialect family reads
// a word through a table indexed by the word's letter, so what a letter means in a dialect is
// one row, not a branch of a chain.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// One word as read: its letter, where it stands, and its value as written (before the program's
// units, resolution or incremental mode are applied, which carrying it out does).
struct ncword {
    char letter = 0;            // 'A'..'Z', or a mark the dialect gives a meaning ('%', '(', '$', ...)
    int16_t at = 0;             // scan position of the letter in the block, as `instrpos` counts
    int16_t end = 0;            // scan position after the value
    std::string text;           // the value's characters
    double number = 0;          // the value read as a number, when the letter takes one
    int32_t integer = 0;        // the value read as a whole number, when the letter takes one
    bool point = false;         // written with a decimal point
    bool slash = false;         // marked incremental
    bool variable = false;      // a V or W table entry stands for the value
    int16_t entry = 0;          // that entry
    std::string fault;          // the value could not be read: the message, reported when carried out
    bool operator==(const ncword&) const = default;
};

// One line as read.
struct ncblock {
    std::string line;           // the block the words were read from, as the reader scanned it
    std::vector<ncword> words;  // in the order written
    std::string fault;          // the block as a whole could not be read (reported when carried out)
    // Empty for the next line; the storage stays, so a reader that keeps its block allocates
    // only when a block longer than any before comes.
    void clear() {
        line.clear();
        words.clear();
        fault.clear();
    }
    bool operator==(const ncblock&) const = default;
};

// A block kept from line to line by a reader's state (see `ncblock::clear`).
struct ncblockroom {
    ncblock block;
    bool inuse = false;
    bool operator==(const ncblockroom&) const = default;
};

// The room's block while it is being read and carried out. Carrying out a block that read
// another line into the same room would overwrite the words being walked, so a lease taken
// while the room is in use gets a block of its own.
class ncblocklease {
public:
    explicit ncblocklease(ncblockroom& r) : room_(r.inuse ? nullptr : &r) {
        if (room_) room_->inuse = true;
    }
    ~ncblocklease() {
        if (room_) room_->inuse = false;
    }
    ncblocklease(const ncblocklease&) = delete;
    ncblocklease& operator=(const ncblocklease&) = delete;
    ncblock& block() { return room_ ? room_->block : own_; }

private:
    ncblockroom* room_;
    ncblock own_;
};

// A dialect family's word readers, indexed by letter: a null row means the letter is no word of
// the family.
template <class reader>
struct lettertable {
    std::array<reader, 128> rows{};
    constexpr reader operator[](int c) const { return c >= 0 && c < 128 ? rows[static_cast<std::size_t>(c)] : reader{}; }
    constexpr void set(const char* letters, reader r) {
        for (const char* p = letters; *p; ++p) rows[static_cast<unsigned char>(*p) & 127] = r;
    }
};

}  // namespace cnc
