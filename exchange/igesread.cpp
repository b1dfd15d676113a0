// IGES reader: the front end (single file or a batch into CAM files), records and sections,
// the global section, directory and parameter entries, and the conversion into DWG1.
#include "exchange/iges.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <sys/stat.h>

#include "config/listpaging.h"
#include "config/setup.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/lanes.h"
#include "core/filenames.h"
#include "core/floatquotient.h"
#include "core/bytescan.h"
#include "core/numberchars.h"
#include "core/numberread.h"
#include "core/paddedtext.h"
#include "graphics/view.h"
#include "ui/helpers.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "exchange/extensions.h"
#include "exchange/sparestore.h"
#include "graphics/gioroutines.h"
#include "graphics/plotarea.h"
#include "graphics/screen.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/listwindow.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {

namespace {

constexpr std::size_t reclen = 80;
constexpr std::size_t maxentry = 5000;
constexpr std::size_t entrycolumns = 65;

// Rows that keep their room from file to file, filled without a test per row: the filler makes
// room first.
template <class T>
struct keptrows {
    std::unique_ptr<T[]> rows;
    std::size_t room = 0;
    std::size_t count = 0;
    void ensure(std::size_t need) {
        if (need <= room) return;
        const std::size_t grown = std::max(need, 2 * room);
        std::unique_ptr<T[]> fresh(new T[grown]);
        if (count != 0) std::memcpy(fresh.get(), rows.get(), count * sizeof(T));
        rows = std::move(fresh);
        room = grown;
    }
    std::size_t size() const { return count; }
    T operator[](std::size_t i) const { return rows[i]; }
};

// The file as read, in 80-column records. A file with line ends has a record
// per line (a short line reads as if padded with blanks, a long one is cut at 80), so that
// producers writing short lines or odd line ends read alike; a file without any is cut into
// fixed records. Records are views into the one buffer: nothing is copied per record. The
// buffer and the index keep their room from file to file: a large drawing read again and again
// would otherwise pay for fresh pages every time.
struct igesrecords {
    // The file, then `slack` readable bytes. A buffer of megabytes lies on huge pages, where
    // the system copies a file in faster than into small pages.
    std::unique_ptr<char[], bytescan::readroom::release> buffer;
    std::size_t room = 0;             // bytes the buffer holds
    std::size_t size = 0;             // bytes of the file
    // Record n at [n - 1]: its offset (bits 16 on), its data columns (at most 80, bits 8-15)
    // and its section letter (column 73, blank when short; bits 0-7).
    keptrows<uint64_t> index;
    keptrows<int32_t> directory;   // record numbers of the D records, in file order
    keptrows<int32_t> parameters;  // record numbers of the P records, in file order
    // Nearly every file has records of exactly 80 columns, each with the same line end: such a
    // file is not indexed, record n stands at (n - 1) * stride. Each record is looked at for that
    // shape before it is first used; the first one that breaks it has the whole file indexed,
    // which splits the records looked at so far just the same.
    std::size_t stride = 0;     // 0: the index holds the records
    int32_t shapedcount = 0;    // the records of a file of that shape, if it keeps it to the end
    int32_t checked = 0;        // records known to exist and to stand where they are taken from
    bool listed = false;        // the D and P lists are made
    static constexpr std::size_t slack = 16;  // numbers are read eight bytes at a time
    const char* data() const { return buffer.get(); }
    // The n bytes at `at` in the file, with the rest of the file and the slack after them.
    paddedview padded(const char* at, std::size_t n) const {
        return paddedview::inbuffer(at, n, static_cast<std::size_t>(buffer.get() + size + slack - at));
    }
    std::string_view record(int32_t n) const {
        if (stride != 0) return std::string_view(buffer.get() + static_cast<std::size_t>(n - 1) * stride, reclen);
        const uint64_t r = index[static_cast<std::size_t>(n - 1)];
        return std::string_view(buffer.get() + (r >> 16), (r >> 8) & 0xFF);
    }
    char letter(int32_t n) const {
        if (stride != 0) return buffer[static_cast<std::size_t>(n - 1) * stride + 72];
        return static_cast<char>(index[static_cast<std::size_t>(n - 1)] & 0xFF);
    }
    void clear() {
        size = 0;
        index.count = 0;
        directory.count = 0;
        parameters.count = 0;
        stride = 0;
        shapedcount = 0;
        checked = 0;
        listed = false;
    }
};

igesrecords records;

// Appends records to the index, its rows kept in locals while the file is split.
class recordadder {
public:
    recordadder() { load(); }
    ~recordadder() { store(); }
    recordadder(const recordadder&) = delete;
    recordadder& operator=(const recordadder&) = delete;
    void add(std::size_t from, std::size_t size) {
        if (count_ == room_) grow();
        const std::size_t keep = size < reclen ? size : reclen;
        const char c = keep > 72 ? base_[from + 72] : ' ';
        index_[count_++] = static_cast<uint64_t>(from) << 16 | keep << 8 | static_cast<unsigned char>(c);
        // Stored either way, counted only for its letter: the lists have the index's room.
        directory_[directories_] = static_cast<int32_t>(count_);
        directories_ += c == 'D';
        parameters_[parameterrows_] = static_cast<int32_t>(count_);
        parameterrows_ += c == 'P';
    }

private:
    void load() {
        base_ = records.data();
        index_ = records.index.rows.get();
        directory_ = records.directory.rows.get();
        parameters_ = records.parameters.rows.get();
        room_ = records.index.room;
        count_ = records.index.count;
        directories_ = records.directory.count;
        parameterrows_ = records.parameters.count;
    }
    void store() {
        records.index.count = count_;
        records.directory.count = directories_;
        records.parameters.count = parameterrows_;
    }
    void grow() {
        store();
        const std::size_t need = std::max<std::size_t>(1024, 2 * room_);
        records.index.ensure(need);
        records.directory.ensure(need);
        records.parameters.ensure(need);
        load();
    }
    const char* base_ = nullptr;
    uint64_t* index_ = nullptr;
    int32_t* directory_ = nullptr;
    int32_t* parameters_ = nullptr;
    std::size_t room_ = 0, count_ = 0, directories_ = 0, parameterrows_ = 0;
};

// Offset of the first carriage return or line feed from `i` on, `n` when there is none. Lines
// are short: sixteen characters are looked at together rather than a search per line end.
std::size_t lineend(const char* base, std::size_t i, std::size_t n) { return bytescan::find<'\r', '\n'>(base, i, n); }

// Whether the 80 columns at `p` hold no line end, looked at together: the common record of
// exactly 80 columns is then taken without a search.
bool nolineend80(const char* p) { return bytescan::noneof<'\r', '\n'>(p, reclen); }

// Room for `need` bytes in the buffer, what it holds kept.
void reservebuffer(std::size_t need) {
    if (need <= records.room) return;
    const std::size_t room = std::max(need, records.room * 2);
    auto grown = bytescan::readroom::allocate(room);
    if (records.size != 0) std::memcpy(grown.get(), records.buffer.get(), records.size);
    records.buffer = std::move(grown);
    records.room = room;
}

// Reads the whole file into the buffer: a plain file in one piece, whatever follows (a file
// that grew meanwhile, or a pipe) in blocks. False when it cannot be read.
bool loadfile(const std::string& name) {
    records.clear();
    std::FILE* f = openfile(name, "rb");
    if (!f) return false;
    struct stat st;
    std::size_t expect = 0;
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        expect = static_cast<std::size_t>(st.st_size);
    // One byte more than the size, so that the end of the file is seen by the first read.
    reservebuffer(expect + 1 + igesrecords::slack);
    for (;;) {
        if (records.room - records.size <= igesrecords::slack) reservebuffer(records.size + 65536 + igesrecords::slack);
        const std::size_t got =
            std::fread(records.buffer.get() + records.size, 1, records.room - igesrecords::slack - records.size, f);
        records.size += got;
        if (got == 0) break;
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    std::memset(records.buffer.get() + records.size, 0, igesrecords::slack);
    if (!ok) records.clear();
    return ok;
}

// Indexes the whole file in one pass.
void indexrecords() {
    records.stride = 0;
    records.index.count = 0;
    records.directory.count = 0;
    records.parameters.count = 0;
    const std::size_t n = records.size;
    const char* base = records.data();
    const bool lineends = std::memchr(base, '\n', n) != nullptr || std::memchr(base, '\r', n) != nullptr;
    const std::size_t estimate = lineends ? n / 81 + 1 : n / reclen + 1;
    records.index.ensure(estimate);
    records.directory.ensure(records.index.room);
    records.parameters.ensure(records.index.room);
    {
        recordadder add;
        if (lineends) {
            std::size_t i = 0;
            while (i < n) {
                // A line ends at the first line feed or carriage return.
                const bool whole = i + reclen < n && (base[i + reclen] == '\n' || base[i + reclen] == '\r') &&
                                   nolineend80(base + i);
                std::size_t e = whole ? i + reclen : lineend(base, i, n);
                add.add(i, e - i);
                if (e < n && base[e] == '\r' && e + 1 < n && base[e + 1] == '\n') ++e;
                i = e + 1;
            }
        } else {
            for (std::size_t i = 0; i < n; i += reclen) add.add(i, n - i);
        }
    }
    records.checked = static_cast<int32_t>(records.index.count);
    records.listed = true;
}

// Takes what the first record shows of line ends as the record length the file was written
// with. A file whose first record has 80 columns and a line end is taken as it stands, if its
// size fits; any other is indexed at once.
void splitrecords() {
    const std::size_t n = records.size;
    const char* base = records.data();
    const std::string_view first = std::string_view(base, n).substr(0, 82);
    const bool cr = first.find('\r') != std::string_view::npos;
    const bool lf = first.find('\n') != std::string_view::npos;
    exch.recordlength = cr && lf ? 82 : (cr || lf ? 81 : 80);
    std::size_t stride = 0;
    if (n > 81 && base[80] == '\r' && base[81] == '\n') stride = 82;
    else if (n > 80 && (base[80] == '\r' || base[80] == '\n')) stride = 81;
    // The last record may lack its line end.
    const std::size_t rest = stride != 0 ? n % stride : 1;
    if ((rest == 0 || rest == reclen) && n / stride < static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        records.stride = stride;
        records.shapedcount = static_cast<int32_t>(n / stride + (rest != 0));
        records.checked = 0;
        records.listed = false;
        return;
    }
    indexrecords();
}

// Whether the 80 columns at p hold no line end (nor any other control character).
bool plaincolumns(const char* p) { return bytescan::plain80(p); }

// Of the records from..to (to not the last of the file), the first that does not have the shape:
// 80 plain columns, then a line end as the first record's (CR LF, or one of CR and LF); to + 1
// when all have it.
template <std::size_t stride>
int32_t firstunshaped(int32_t from, int32_t to) {
    const char* p = records.data() + static_cast<std::size_t>(from - 1) * stride;
    // Nearly always every record has the shape: the records are looked at together, without a
    // branch per record, and one by one only when some record breaks it.
    {
        bytescan::lowestbyte low;
        unsigned ends = 0;
        const char* q = p;
        for (int32_t k = from; k <= to; ++k, q += stride) {
            low.add80(q);
            if constexpr (stride == 82) {
                uint16_t e;
                std::memcpy(&e, q + 80, 2);
                ends |= e ^ 0x0A0Du;
            } else {
                const auto c = static_cast<unsigned char>(q[80]);
                ends |= (c != '\r') & (c != '\n');
            }
        }
        if (ends == 0 && low.atleast(' ')) return to + 1;
    }
    for (int32_t k = from; k <= to; ++k, p += stride) {
        if (!plaincolumns(p)) return k;
        if (stride == 82 ? p[80] != '\r' || p[81] != '\n' : p[80] != '\r' && p[80] != '\n') return k;
    }
    return to + 1;
}

// Whether record n exists, the records up to it looked at first (a few more at a time).
[[gnu::noinline]] bool reachmore(int32_t n) {
    if (records.stride == 0) return false;
    constexpr int32_t ahead = 64;
    const int32_t count = records.shapedcount;
    const int32_t target = std::min(count, std::max(n, records.checked < count - ahead ? records.checked + ahead : count));
    if (records.checked >= target) return n <= records.checked;
    // The last record may end the file without a line end: it is looked at apart.
    const int32_t upto = target < count ? target : count - 1;
    const int32_t from = records.checked + 1;
    int32_t good = upto;
    if (from <= upto) good = (records.stride == 82 ? firstunshaped<82>(from, upto) : firstunshaped<81>(from, upto)) - 1;
    if (good == upto && target == count) {
        const std::size_t last = static_cast<std::size_t>(count - 1) * records.stride;
        const bool ended = last + reclen == records.size ||
                           (records.stride == 82 ? records.data()[last + 80] == '\r' && records.data()[last + 81] == '\n'
                                                 : records.data()[last + 80] == '\r' || records.data()[last + 80] == '\n');
        if (plaincolumns(records.data() + last) && ended) good = count;
    }
    if (good < target) {
        indexrecords();
        return n <= records.checked;
    }
    records.checked = target;
    return n <= records.checked;
}

[[gnu::always_inline]] inline bool reach(int32_t n) { return n <= records.checked || reachmore(n); }

// The file as far ahead of the record in hand as the shape check will look in a while is asked
// for a few lines as each record is read, so that it streams in evenly rather than all at once
// when the check gets there. Record n + `askdistance` from its start, `lines` lines of 64.
constexpr int32_t askdistance = 128;
template <int lines>
[[gnu::always_inline]] inline void askahead(int32_t n) {
    const std::size_t at = (static_cast<std::size_t>(n) + askdistance - 1) * records.stride;
    if (at + 64 * lines > records.size) return;
    for (int k = 0; k < lines; ++k) __builtin_prefetch(records.data() + at + 64 * k);
}

// The D and P lists, for the few lookups that need them: the whole file is looked at first.
void listrecords() {
    if (records.listed) return;
    reach(records.shapedcount);
    if (records.listed) return;  // indexed meanwhile
    const auto count = static_cast<std::size_t>(records.shapedcount);
    records.directory.ensure(count);
    records.parameters.ensure(count);
    for (int32_t k = 1; k <= records.shapedcount; ++k) {
        const char c = records.letter(k);
        if (c == 'D') records.directory.rows[records.directory.count++] = k;
        if (c == 'P') records.parameters.rows[records.parameters.count++] = k;
    }
    records.listed = true;
}

char upperchar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The progress text is looked up once per file.
std::string& progresstext = exch.igesprogresstext;

// The record reader: steps to the next record and takes its section letter. Only start and
// global records need their text (upper-cased into qntext); the others are read in place.
char& sectionletter = exch.igessectionletter;

// The progress line, every 50 records.
[[gnu::noinline]] void recordprogress() {
    // The text strsingle gives, built in place: a positive number has its leading blank.
    char digits[24];
    const std::size_t n = numchars(static_cast<float>(exch.igesrecordnumber), digits);
    uis.strreg2.assign(progresstext);
    uis.strreg2 += ' ';
    uis.strreg2.append(digits, n);
    showprogress();
}

[[gnu::always_inline]] inline bool readrecord() {
    if (!reach(exch.igesrecordnumber + 1)) return false;
    ++exch.igesrecordnumber;
    sectionletter = records.letter(exch.igesrecordnumber);
    if (sectionletter == 'P') ++exch.igesparameterlines;
    if ((exch.igesrecordnumber - 1) % 50 == 0) recordprogress();
    return true;
}

// Columns 1-72 of the record in hand, upper-cased, into qntext.
void recordtext() {
    const std::string_view rec = records.record(exch.igesrecordnumber).substr(0, 72);
    core.qntext.assign(rec.data(), rec.size());
    core.qntext.append(72 - rec.size(), ' ');
    for (char& c : core.qntext) c = upperchar(c);
}

// Decimal value at the start of a field, E or D exponent; a value beyond single precision
// clears `ok`.
float number(std::string_view s, bool& ok) {
    double d = 0;
    if (!fastdecimal(s, d)) d = fulldecimal(s);
    // Nearly every value is within single precision: taken without the range call.
    if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) return static_cast<float>(d);
    bool fine = true;
    const float v = csingle(d, &fine);
    if (!fine) ok = false;
    return v;
}

// The whole number at the start of `s`, rounded, as cint32(val(s)) gives it. Directory fields
// and entity types are plain digits between blanks: those are read without the general reader.
int32_t wholenumber(std::string_view s, bool& ok) {
    int32_t v;
    if (fieldread::blankedwhole(s, v)) {
        ok = true;
        return v;
    }
    return cint32(val(s), &ok);
}

[[gnu::noinline]] int32_t directoryfieldslow(std::string_view field) {
    bool fine = true;
    const int32_t v = wholenumber(field, fine);
    return fine ? v : 0;
}

// The directory field k (1-10) of a record: the number at the start of its 8 columns.
[[gnu::always_inline]] inline int32_t directoryfield(std::string_view rec, int k) {
    const auto from = static_cast<std::size_t>(k - 1) * 8;
    if (from >= rec.size()) return 0;
    // Nearly every field is blanks, then digits up to its last column: the eight columns are
    // looked at together.
    int32_t v;
    if (from + 8 <= rec.size() && fieldread::blanksdigits8(rec.data() + from, v)) return v;
    return directoryfieldslow(rec.substr(from, 8));
}

// A Hollerith count in front of a text ("5HHELLO" -> "HELLO"); anything else is left. The
// parameter data is not upper-cased, so there a lower-case h counts too.
std::string_view stripcount(std::string_view text, bool anycase = false) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '0' && text[i] <= '9'))) ++i;
    if (i == 0 || i >= text.size()) return text;
    const char h = anycase ? upperchar(text[i]) : text[i];
    return h == 'H' ? text.substr(i + 1) : text;
}

// The parameter entry being read: its text (as in the file: only numbers are taken from it) and
// its values as views into it, Hollerith counts removed; 1-based. An entry closed on its first
// line is read where it stands in the file; one over several lines is joined in `entrytext`
// (the buffer kept from entry to entry). Only the fields the entities use are split off.
constexpr std::size_t usedfields = 9;
std::string& entrytext = exch.igesentrytext;
std::string_view& entry = exch.igesentry;
std::vector<std::string_view>& entryfields = exch.igesentryfields;
std::size_t& entryfieldcount = exch.igesentryfieldcount;

// A field is kept as it stands between its commas; blanks and a count are taken off when the
// field is asked for.
void addfield(const char* entry, std::size_t from, std::size_t to) {
    if (entryfields.size() <= entryfieldcount) entryfields.resize(entryfieldcount + 1);
    entryfields[entryfieldcount++] = std::string_view(entry + from, to - from);
}

// Fields are a few characters long: the commas are found sixteen characters at a time.
void splitentry() {
    const char* const text = entry.data();
    const std::size_t n = entry.size();
    entryfieldcount = 1;
    std::size_t from = 0;
    for (std::size_t at = 0; at < n; at += 16) {
        for (unsigned mask = bytescan::maskwithin<','>(text + at, n - at); mask != 0; mask &= mask - 1) {
            const std::size_t comma = at + static_cast<std::size_t>(__builtin_ctz(mask));
            addfield(text, from, comma);
            if (entryfieldcount > usedfields) return;
            from = comma + 1;
        }
    }
    addfield(text, from, n);
}

// The length of `line` without its trailing blanks.
std::size_t trimmedlength(std::string_view line) {
    std::size_t last = line.size();
    // Sixteen characters are looked at together: the last one not blank in the first block
    // that has one ends the text.
    for (; last >= 16; last -= 16) {
        const unsigned text = ~bytescan::mask16<' '>(line.data() + last - 16) & 0xFFFFu;
        if (text != 0) return last - 16 + static_cast<std::size_t>(32 - __builtin_clz(text));
    }
    while (last > 0 && line[last - 1] == ' ') --last;
    return last;
}

std::string_view rawfield(int k) {
    return k >= 1 && static_cast<std::size_t>(k) < entryfieldcount ? entryfields[static_cast<std::size_t>(k)]
                                                                     : std::string_view();
}

std::string_view entryfield(int k) {
    std::string_view f = rawfield(k);
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
    return stripcount(f, true);
}

// The value of field k. A field that is a plain number as it stands reads so at once: it has
// no count to strip, and its blanks are skipped by the number reader all the same.
[[gnu::noinline]] float fieldnumberslow(int k, bool& ok) { return number(entryfield(k), ok); }

[[gnu::flatten]] float fieldnumber(int k, bool& ok) {
    double d = 0;
    if (fastdecimal(rawfield(k), d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
        return static_cast<float>(d);
    return fieldnumberslow(k, ok);
}


// Collects one parameter entry from record `recordno` on: columns 1-65 of each line up to the
// record delimiter, a blank line, the end of the P records or of the file. `sequential` steps
// the record reader along (the entry in hand); otherwise the records are only looked at (a
// matrix entry elsewhere in the file). False after "Line too long".
bool collectentry(int32_t& recordno, bool sequential) {
    entrytext.clear();
    entry = std::string_view();
    bool joined = false;
    const char delimiter = exch.igesrecorddelimiter.empty() ? '\0' : exch.igesrecorddelimiter[0];
    for (;;) {
        std::string_view line = records.record(recordno);
        if (line.size() > entrycolumns) line = line.substr(0, entrycolumns);
        const std::size_t last = trimmedlength(line);
        if (last == 0) break;
        if (!exch.igesrecorddelimiter.empty() && upperchar(line[last - 1]) == delimiter) {
            if (joined) entrytext.append(line.data(), last - 1);
            else entry = line.substr(0, last - 1);
            break;
        }
        joined = true;
        // The line's blanks up to column 65 belong to the entry: a number broken over two lines
        // reads with the blanks between its parts skipped.
        entrytext.append(line.data(), line.size());
        entrytext.append(entrycolumns - line.size(), ' ');
        if (entrytext.size() > maxentry) {
            core.qntext = msg(22, 20, "Line too long");
            qn(7);
            core.statusflag = 1;
            return false;
        }
        // The entry goes on only into further parameter records.
        if (!reach(recordno + 1) || records.letter(recordno + 1) != 'P') break;
        if (sequential) {
            readrecord();
            recordno = exch.igesrecordnumber;
        } else {
            ++recordno;
        }
    }
    if (joined) entry = entrytext;
    const std::size_t comma = entry.find(',');
    bool fine = true;
    const int32_t type = comma == std::string_view::npos || comma == 0 ? 0 : wholenumber(entry.substr(0, comma), fine);
    // Property entities can be long and hold anything: their fields are not needed.
    if (type == 406) entry = "406";
    splitentry();
    return true;
}

int32_t entitytype() {
    bool fine = true;
    const int32_t t = wholenumber(entryfield(1), fine);
    return !fine || t >= 32767 ? 0 : t;
}

std::string numbertext(long long v) { return strsingle(static_cast<float>(v)); }

void matrixmessage(int32_t matrix, int32_t type) {
    core.qntext = msg(22, 16, "Matrix Reference in ") + numbertext(exch.igesrecordnumber) + msg(22, 17, " To record ") +
             numbertext(matrix) + msg(22, 18, " is ") + numbertext(type) + msg(22, 19, "not 124");
    qn(7);
}

igesmatrixread& lastmatrix = exch.igeslastmatrix;

// The matrix of directory entry `matrix` into rotmatrix and the translation registers. A
// pointer outside the file keeps the identity.
void readmatrix(int32_t matrix) {
    core.rotmatrix = matrix2{};
    core.realreg = 0;
    uis.realreg2 = 0;
    exch.igesmirror = 1;
    if (lastmatrix.matrix == 0 || lastmatrix.matrix != matrix) {
        listrecords();
        if (matrix < 1 || matrix > static_cast<int32_t>(records.directory.size())) return matrixmessage(matrix, 0);
        const int32_t p = directoryfield(records.record(records.directory[static_cast<std::size_t>(matrix - 1)]), 2);
        if (p < 1 || p > static_cast<int32_t>(records.parameters.size())) return matrixmessage(matrix, 0);
        int32_t recordno = records.parameters[static_cast<std::size_t>(p - 1)];
        if (!collectentry(recordno, false)) return;
        igesmatrixread m;
        m.matrix = matrix;
        m.ok = true;
        const float r11 = fieldnumber(2, m.ok), r12 = fieldnumber(3, m.ok);
        m.t1 = fieldnumber(5, m.ok);
        const float r21 = fieldnumber(6, m.ok), r22 = fieldnumber(7, m.ok);
        m.t2 = fieldnumber(9, m.ok);
        m.type = entitytype();
        m.rotation = matrix2{r11, r12, r21, r22};
        // The turning sense of a transformed arc follows the sign of the determinant (a quarter
        // turn with a mirror has zero diagonal but still mirrors).
        const double det = static_cast<double>(r11) * r22 - static_cast<double>(r12) * r21;
        m.mirror = det < 0 ? -1 : 1;
        lastmatrix = m;
    }
    if (lastmatrix.type != 124) matrixmessage(matrix, lastmatrix.type);
    if (!lastmatrix.ok) return;
    core.rotmatrix = lastmatrix.rotation;
    core.realreg = lastmatrix.t1;
    uis.realreg2 = lastmatrix.t2;
    exch.igesmirror = lastmatrix.mirror;
}

// The directory entries by parameter pointer: the first entry naming pointer p, and for each
// entry the next one naming the same pointer. Only pointers that a parameter entry can have
// (1 to the number of P records) are kept. Made only when an entry is not found at once.
std::vector<int32_t>& firstbypointer = exch.igesfirstbypointer;
std::vector<int32_t>& lastbypointer = exch.igeslastbypointer;
std::vector<int32_t>& nextbypointer = exch.igesnextbypointer;
bool& chained = exch.igeschained;

void indexdirectory(int32_t entry, int32_t pointer) {
    nextbypointer[static_cast<std::size_t>(entry)] = 0;
    if (pointer < 1 || pointer >= static_cast<int32_t>(firstbypointer.size())) return;
    const auto p = static_cast<std::size_t>(pointer);
    if (firstbypointer[p] == 0) firstbypointer[p] = entry;
    else nextbypointer[static_cast<std::size_t>(lastbypointer[p])] = entry;
    lastbypointer[p] = entry;
}

// The chains of the entries stored so far; every entry stored later joins them as it comes.
[[gnu::noinline]] void chaindirectory() {
    listrecords();
    firstbypointer.assign(records.parameters.size() + 1, 0);
    lastbypointer.assign(records.parameters.size() + 1, 0);
    nextbypointer.assign(static_cast<std::size_t>(exch.igesdirectorycapacity) + 1, 0);
    for (int32_t i = 1; i <= exch.igesdirectorycount; ++i) indexdirectory(i, exch.igesdirectory[static_cast<std::size_t>(i)].parameter);
    chained = true;
}

// The directory entry whose parameter pointer is `pointer` (1 to the P records read): the
// first one from the last one found on, else the first one before it, so that entries out of
// order are still found.
// In a file in order it is the entry found last or the one after it: 0 when neither is.
[[gnu::always_inline]] inline int32_t firstlook(const igesdirectoryrecord* d, int32_t entries, int32_t lastfound, int32_t pointer) {
    const int32_t start = lastfound > 0 ? lastfound : 1;
    if (start <= entries && d[start].parameter == pointer) return start;
    if (start + 1 <= entries && d[start + 1].parameter == pointer) return start + 1;
    return 0;
}

int32_t finddirectory(int32_t pointer) {
    if (const int32_t i = firstlook(exch.igesdirectory.data(), exch.igesdirectorycount, exch.igeslastfound, pointer)) return i;
    const int32_t start = exch.igeslastfound > 0 ? exch.igeslastfound : 1;
    if (!chained) chaindirectory();
    if (pointer < 1 || pointer >= static_cast<int32_t>(firstbypointer.size())) return 0;
    const int32_t first = firstbypointer[static_cast<std::size_t>(pointer)];
    // The chain rises with the entry number and ends in 0: bounded by the entry count.
    for (int32_t i = first; i != 0; i = nextbypointer[static_cast<std::size_t>(i)])
        if (i >= start) return i;
    return first;
}

bool& directoryfull = exch.igesdirectoryfull;

// The directory entries from the one whose first record is in hand: that one is always read,
// whatever its records; the entries after it are read in the same loop while each is two
// shaped records, the first a D record, and has room, so that the main loop sees none of them.
// The registers are kept in locals and are what readrecord would leave at every progress line
// and at the end.
void directoryentries() {
    const int32_t room = exch.igesdirectorycapacity;
    igesdirectoryrecord* const table = exch.igesdirectory.data();
    int32_t n = exch.igesrecordnumber;  // the record last read
    int32_t count = exch.igesdirectorycount;
    int32_t lines = exch.igesdirectorylines;
    int32_t last = exch.igeslastdirectory;
    int32_t parameterlines = exch.igesparameterlines;
    char letter = sectionletter;
    auto publish = [&] {
        exch.igesrecordnumber = n;
        sectionletter = letter;
        exch.igesparameterlines = parameterlines;
        exch.igesdirectorycount = count;
        exch.igesdirectorylines = lines;
        exch.igeslastdirectory = last;
    };
    // The record that shows the next progress line: 1, 51, 101, ...; always after n.
    int64_t progress = (static_cast<int64_t>(n) + 49) / 50 * 50 + 1;
    // The next record, whose letter is c, taken as readrecord takes it.
    auto step = [&](char c) __attribute__((always_inline)) {
        ++n;
        letter = c;
        parameterlines += c == 'P';
        if (n == progress) [[unlikely]] {
            publish();
            recordprogress();
            progress += 50;
        }
    };
    // The parameter pointer and the matrix of the entry whose first record is `first`.
    auto store = [&](std::string_view first) __attribute__((always_inline)) {
        const int32_t parameter = directoryfield(first, 2);
        // Nearly every entry names no matrix: "       0".
        uint64_t field7 = 0;
        if (first.size() >= 56) std::memcpy(&field7, first.data() + 48, 8);
        const int32_t matrix = field7 == 0x3020202020202020ULL ? 0 : directoryfield(first, 7);
        igesdirectoryrecord& d = table[static_cast<std::size_t>(++count)];
        d.parameter = parameter;
        d.matrix = matrix;
        if (chained) [[unlikely]] indexdirectory(count, parameter);
    };
    // The entry in hand; its second record, whatever its letter, may be missing.
    {
        const std::string_view first = records.record(n);
        if (reach(n + 1)) step(records.letter(n + 1));
        if (count < room) {
            store(first);
        } else if (!directoryfull) {
            directoryfull = true;  // one message for the whole rest
            publish();
            core.qntext = msg(22, 70, "Directory entries beyond ") + numbertext(exch.igesdirectorycapacity) +
                          msg(22, 71, " ignored");
            qn(5);
        }
        last = n;
        lines += 2;
    }
    // The run: nothing it calls changes the table, its chains or the file's shape.
    if (records.stride != 0 && core.statusflag == 0 && exch.igesglobaltext.empty()) {
        const std::size_t stride = records.stride;
        const char* const base = records.data();
        const int32_t shaped = records.shapedcount;
        int32_t checked = records.checked;
        // The entry's records must be within the file's count, which fits 32 bits.
        while (count < room && n <= shaped - 2) {
            if (n + 2 > checked) {
                if (!reachmore(n + 2) || records.stride == 0) break;
                checked = records.checked;
            }
            const char* const first = base + static_cast<std::size_t>(n) * stride;
            if (first[72] != 'D') break;
            askahead<3>(n + 1);
            step('D');
            step(first[stride + 72]);
            store(std::string_view(first, reclen));
            last = n;
            lines += 2;
        }
    }
    publish();
}

// The entity's points as the fields give them: 116 (x, y), 110 start and end, 100 centre,
// start and end.
struct entitypoints {
    vector2 a, b, c;
    bool ok = true;
};

entitypoints entityvalues(int32_t type) {
    entitypoints p;
    auto f = [&p](int k) { return fieldnumber(k, p.ok); };
    if (type == 116) {
        p.a = {f(2), f(3)};
    } else if (type == 110) {
        p.a = {f(2), f(3)};
        p.b = {f(5), f(6)};
    } else {
        p.c = {f(3), f(4)};
        p.a = {f(5), f(6)};
        p.b = {f(7), f(8)};
    }
    return p;
}

// A point's two values times the scale into a row.
[[gnu::always_inline]] inline void scalepoint(float& x, float& y, const vector2& v, float scale) {
    static_assert(sizeof(vector2) == 8 && offsetof(vector2, y) == 4, "the two values side by side");
    lanes::scalepair(x, y, &v.x, scale);
}

// The entity's kind and points, times the scale, into its row `e` (row `row` of `capacity`):
// what scalenewentity does, with the products stored at once, as reading the row back just
// after writing it stalls on the fresh stores.
[[gnu::always_inline]] inline void fillrow(entityrecord& e, int row, int capacity, int32_t type, int16_t mirror,
                                           const entitypoints& p, float scale) {
    // The row filled a few entities on is asked for now: rows are long, and each is reset just
    // before it is filled.
    constexpr int ahead = 16;
    if (row + ahead <= capacity) {
        const char* next = reinterpret_cast<const char*>(&e + ahead);
        for (std::size_t at = 0; at < sizeof(entityrecord); at += 64) __builtin_prefetch(next + at, 1);
    }
    e.kind = type == 116 ? 0 : type == 110 ? 1 : static_cast<int16_t>(2 * mirror);
    scalepoint(e.x1, e.y1, p.a, scale);
    scalepoint(e.x2, e.y2, p.b, scale);
    scalepoint(e.xc, e.yc, p.c, scale);
}

void storeentity(int32_t type, const entitypoints& p) {
    if (!p.ok) {
        core.qntext = msg(22, 72, "Number out of range in parameter #") + numbertext(exch.igesparameterlines);
        qn(5);
        return;
    }
    if (!takenewentity()) {
        newentity();
        return;
    }
    drawingrecord& d = core.DWG1;
    // Reset once as it is handed out, whatever it held: a row of an earlier drawing, or one
    // the job reset left to be reset when it is reached.
    fillrow(d.entities.freshrow(d.NLS), d.NLS, d.entities.capacity(), type, exch.igesmirror, p, exch.dxfscale);
    core.radius *= exch.dxfscale;
}


// The entry's text on the record `line` (at most 65 columns, more than 4) from column 5 on:
// bit j of `commas` set when column 5 + j is a comma; `last` the length of the line without
// its trailing blanks, 0 when columns 5 on are all blanks. Both come from one look at the
// columns, sixteen at a time, where the line's slack lets 64 bytes from column 5 be read.
struct entrymarks {
    uint64_t commas = 0;
    std::size_t last = 0;
};

entrymarks markentry(paddedview line) {
    const char* const p = line.data() + 4;
    const std::size_t n = line.size() - 4;
    entrymarks t;
    if (line.limit() - p >= 64) {
        uint64_t blanks = 0;
        for (std::size_t at = 0; at < 64; at += 16) {
            t.commas |= static_cast<uint64_t>(bytescan::mask16<','>(p + at)) << at;
            blanks |= static_cast<uint64_t>(bytescan::mask16<' '>(p + at)) << at;
        }
        const uint64_t text = ~blanks & ((uint64_t{1} << n) - 1);
        t.last = text != 0 ? 68 - static_cast<std::size_t>(std::countl_zero(text)) : 0;
    } else {
        t.last = trimmedlength(line.text());
        if (t.last < 5) t.last = 0;
        for (std::size_t j = 0; j < n; ++j) t.commas |= static_cast<uint64_t>(p[j] == ',') << j;
    }
    return t;
}

// The common entry, read in one pass straight into its points: one record closed by the record
// delimiter, the type written as 100, 110 or 116, and each field the entity uses a plain number
// alone between its commas. `line` is the record's first columns (at most 65), with the rest of
// the file and its slack after them. False for anything else, which the general way reads.
[[gnu::always_inline]] inline bool quickparse(paddedview line, char delimiter, int32_t& type, entitypoints& p) {
    if (line.size() < 5) return false;
    const char* const limit = line.limit();
    const entrymarks columns = markentry(line);
    const std::size_t last = columns.last;
    if (last < 5 || upperchar(line[last - 1]) != delimiter) return false;
    const char* q = line.data();
    const char* const end = q + last - 1;
    if (q[0] != '1' || q[3] != ',') return false;
    if (q[1] == '0' && q[2] == '0') type = 100;
    else if (q[1] == '1' && q[2] == '0') type = 110;
    else if (q[1] == '1' && q[2] == '6') type = 116;
    else return false;
    // The commas are found first, all together: each field's end is known before its value is
    // read, and the values do not wait on one another.
    const char* const text = q + 4;
    // Each field ends at its comma, the last one at the end of the entry.
    const uint64_t before = (uint64_t{1} << (end - text)) - 1;
    uint64_t ends = (columns.commas & before) | (before + 1);
    const char* at = text;  // the field in hand starts here
    auto fieldend = [&] { return text + std::countr_zero(ends); };
    // A field the entity uses: a plain number standing alone.
    auto take = [&](const char* from, const char* to, float& value) {
        if (fieldread::shortfield(from, to, value)) return true;
        return fieldread::plainfield(from, end, limit, value);
    };
    // A field not used.
    auto skip = [] { return true; };
    // The next field; a missing one counts as 0, which is left to the general way.
    auto next = [&] {
        at = fieldend() + 1;
        ends &= ends - 1;
        return ends != 0;
    };
    // A point's two fields, one after the other: nearly always two short numbers, read together.
    auto takepair = [&](vector2& v) {
        const char* const x = at;
        const char* const xend = fieldend();
        if (!next()) return false;
        const char* const yend = fieldend();
        if (fieldread::shortpoint(x, xend, at, yend, v)) return true;
        return take(x, xend, v.x) && take(at, yend, v.y);
    };
    if (type == 116) return takepair(p.a);
    if (type == 110) return takepair(p.a) && next() && skip() && next() && takepair(p.b);
    return skip() && next() && takepair(p.c) && next() && takepair(p.a) && next() && takepair(p.b);
}

[[gnu::flatten]] bool quickentry(int32_t recordno, int32_t& type, entitypoints& p) {
    if (exch.igesrecorddelimiter.empty()) return false;
    const std::string_view line = records.record(recordno);
    return quickparse(records.padded(line.data(), std::min(line.size(), entrycolumns)), exch.igesrecorddelimiter[0], type, p);
}

void parameterentry() {
    const int32_t index = exch.igesparameterlines;
    int32_t type = 0;
    entitypoints p;
    const bool quick = quickentry(exch.igesrecordnumber, type, p);
    if (!quick) {
        int32_t recordno = exch.igesrecordnumber;
        if (!collectentry(recordno, true)) return;
        type = entitytype();
        if (type == 124) return;
    }
    const int32_t found = finddirectory(index);
    if (found == 0) {
        exch.igeslastfound = 0;
        core.qntext = msg(22, 21, "No Directory entry for parameter #") + numbertext(exch.igesrecordnumber) +
                 msg(22, 22, " Parameter line #") + numbertext(index);
        qn(7);
        return;
    }
    exch.igeslastfound = found;
    if (type != 100 && type != 110 && type != 116) return;
    // The entity's own values are taken before a matrix entry replaces the fields.
    if (!quick) p = entityvalues(type);
    const int32_t matrix = exch.igesdirectory[static_cast<std::size_t>(found)].matrix;
    if (matrix != 0) {
        readmatrix(matrix);
        // Every point of the entity goes through the matrix.
        if (p.ok) {
            auto move = [](vector2& v) {
                core.vectorreg = v;
                transformpoint();
                v = core.vectorreg;
            };
            if (type == 116) move(p.a);
            else if (type == 110) move(p.a), move(p.b);
            else move(p.c), move(p.a), move(p.b);
        }
    } else if (type == 100) {
        exch.igesmirror = 1;
    }
    storeentity(type, p);
}


// The parameter entries after the one in hand, read in one go while each is one shaped P record
// of the common form (quickparse) whose directory entry is found at once, names no matrix and
// has a row left: the records are stepped over as readrecord steps over them, and each entity
// is stored as parameterentry stores it. Anything else is left to the one-by-one way. The
// registers are kept in locals and are what they would be at every progress line and at the end.
[[gnu::flatten]] void parameterrun() {
    if (records.stride == 0 || core.statusflag != 0 || exch.igesrecorddelimiter.empty()) return;
    const std::size_t stride = records.stride;
    const char* const base = records.data();
    const char delimiter = exch.igesrecorddelimiter[0];
    const igesdirectoryrecord* const directory = exch.igesdirectory.data();
    const int32_t entries = exch.igesdirectorycount;
    drawingrecord& dwg = core.DWG1;
    Table<entityrecord>& rows = dwg.entities;
    const int capacity = rows.capacity();
    const float scale = exch.dxfscale;
    int32_t n = exch.igesrecordnumber;  // the record last read
    int32_t lines = exch.igesparameterlines;
    int32_t lastfound = exch.igeslastfound;
    int16_t mirror = exch.igesmirror;
    int nls = dwg.NLS;
    float r = core.radius;
    bool stored = false;
    int32_t checked = records.checked;
    int64_t progress = (static_cast<int64_t>(n) + 49) / 50 * 50 + 1;
    auto publish = [&] {
        exch.igesrecordnumber = n;
        exch.igesparameterlines = lines;
        exch.igeslastfound = lastfound;
        exch.igesmirror = mirror;
        dwg.NLS = static_cast<int16_t>(nls);
        core.radius = r;
        if (stored) {
            // What takenewentity leaves.
            core.overflowcount = 0;
            core.statusflag = 0;
        }
    };
    while (nls < capacity) {
        if (n + 1 > checked) {
            if (!reachmore(n + 1) || records.stride == 0) break;
            checked = records.checked;
        }
        const char* const rec = base + static_cast<std::size_t>(n) * stride;
        if (rec[72] != 'P') break;
        int32_t type = 0;
        entitypoints p;
        if (!quickparse(records.padded(rec, entrycolumns), delimiter, type, p)) break;
        // finddirectory's first look.
        const int32_t index = lines + 1;
        const int32_t found = firstlook(directory, entries, lastfound, index);
        if (found == 0) break;
        if (directory[found].matrix != 0) break;
        ++n;
        lines = index;
        askahead<2>(n);
        if (n == progress) [[unlikely]] {
            publish();
            recordprogress();
            progress += 50;
        }
        lastfound = found;
        if (type == 100) mirror = 1;
        // The row as storeentity fills it.
        entityrecord& e = rows.refillrow(++nls);
        e.text.clear();
        e.layer.clear();
        stored = true;
        fillrow(e, nls, capacity, type, mirror, p, scale);
        r *= scale;
    }
    publish();
}


// ---------------------------------------------------------------- global section

// The global parameters, read by their Hollerith counts so that a name holding the parameter
// delimiter, a bracket or anything else stays one parameter. fields[1..24].
std::vector<std::string> globalfields(const std::string& text) {
    std::vector<std::string> fields(25);
    char pdelim = ',';
    char rdelim = ';';
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipblanks = [&] {
        while (i < n && text[i] == ' ') ++i;
    };
    // Parameter 1 names the parameter delimiter, parameter 2 the record delimiter.
    for (int k = 1; k <= 2; ++k) {
        skipblanks();
        if (i + 2 < n && text[i] == '1' && text[i + 1] == 'H') {
            const char d = text[i + 2];
            if (k == 1) pdelim = d;
            else rdelim = d;
            fields[static_cast<std::size_t>(k)] = std::string(1, d);
            i += 3;
        }
        skipblanks();
        if (i < n && (text[i] == pdelim || text[i] == rdelim)) ++i;
    }
    for (int k = 3; k <= 24 && i < n; ++k) {
        skipblanks();
        std::size_t d = i;
        while (d < n && text[d] >= '0' && text[d] <= '9') ++d;
        std::string value;
        if (d > i && d < n && text[d] == 'H') {
            const std::size_t count = static_cast<std::size_t>(cint32(val(text.substr(i, d - i))));
            const std::size_t from = d + 1;
            const std::size_t take = from + count <= n ? count : n - from;
            value = text.substr(from, take);
            i = from + take;
            while (i < n && text[i] != pdelim && text[i] != rdelim) ++i;
        } else {
            std::size_t e = i;
            while (e < n && text[e] != pdelim && text[e] != rdelim) ++e;
            value = text.substr(i, e - i);
            i = e;
        }
        trimspaces(value);
        fields[static_cast<std::size_t>(k)] = value;
        if (i < n && text[i] == rdelim) break;
        if (i < n) ++i;
    }
    return fields;
}

struct unitrow {
    int flag;
    int16_t item;
    const char* name;
    float scale;
};
constexpr unitrow unitrows[] = {
    {1, 36, "Inches", 25.4f},          {2, 37, "Millimeters", 1},       {3, 38, "(as below)", 1},
    {4, 39, "Feet", 304.8f},           {5, 40, "Miles", 1609344.0f},    {6, 41, "Metres", 1000},
    {7, 42, "Kilometers", 1000000},    {8, 43, "Mils. 0.001Inch", 0.0254f}, {9, 44, "Microns", 0.001f},
    {10, 45, "Centimeters", 10},       {11, 46, "Microinches", 0.0000254f},
};

// Sets the record delimiter and dxfscale from the global text; lists the parameters and asks
// an undefined unit only when `ask`. False when the unit question was cancelled.
bool globalsection(bool ask) {
    const std::vector<std::string> f = globalfields(exch.igesglobaltext);
    exch.igesrecorddelimiter = f[2].empty() ? ";" : f[2];
    std::string unitname;
    const double flag = val(f[14]);
    bool known = false;
    for (const unitrow& u : unitrows) {
        if (flag != u.flag) continue;
        unitname = msg(22, u.item, u.name);
        exch.dxfscale = u.scale;
        known = true;
    }
    if (!known) {
        if (settings.inchinput != 0 || !ask) {
            unitname = settings.inchinput != 0 ? msg(22, 36, "Inches") : msg(7, 31, "mm");
            exch.dxfscale = settings.inchinput != 0 ? 25.4f : 1.0f;
        } else {
            core.qntext = msg(22, 47, "Undefined Drawing units%mm/in/");
            uis.menumask = "YY";
            qn(9);
            if (core.cancelflag || uis.choicereg == 0) return false;
            unitname = uis.choicereg == 2 ? msg(22, 36, "Inches") : msg(7, 31, "mm");
            exch.dxfscale = uis.choicereg == 2 ? 25.4f : 1.0f;
        }
    }
    if (!ask) return true;
    const std::string version = [&] {
        const double v = val(f[23]);
        if (v == 1) return std::string("1.0");
        if (v == 2) return std::string("ANSI Y14.26M-1981");
        if (v == 3) return std::string("2.0");
        if (v == 4) return std::string("3.0");
        return msg(22, 57, "Default 2.0");
    }();
    const std::string keptqn = core.qntext;
    showlistfull();
    pagepause();
    ui().showform(listform());
    const std::pair<std::string, std::string> lines[] = {
        {msg(22, 24, "Product identification "), f[3]},
        {msg(22, 25, "Filename "), f[4]},
        {msg(22, 26, "System ID "), f[5]},
        {msg(22, 27, "Preprocessor version "), f[6]},
        {msg(22, 28, "Number of bits "), f[7]},
        {msg(22, 29, "Maximum power of 10 (single) "), f[8]},
        {msg(22, 30, "Number of sig. digits (single) "), f[9]},
        {msg(22, 31, "Max power of 10 (double) "), f[10]},
        {msg(22, 32, "Number significant digits (double)"), f[11]},
        {msg(22, 33, "Product id for receipt "), f[12]},
        {msg(22, 59, "Model space scale "), f[13]},
        {msg(22, 34, "Unit flag="), f[14] + msg(22, 35, " or ") + unitname},
        {msg(22, 48, "Units "), f[15]},
        {msg(22, 49, "Line gradations "), f[16]},
        {msg(22, 50, "Max line width "), f[17]},
        {msg(22, 51, "Date (YYMMDD-HHMMSS) "), f[18]},
        {msg(22, 52, "min res (in units) "), f[19] + " " + f[15]},
        {msg(22, 53, "Max co-ords (in units) "), f[20] + " " + f[15]},
        {msg(22, 54, "Author "), f[21]},
        {msg(22, 55, "Organization "), f[22]},
        {msg(22, 56, "Version of iges "), version},
        {msg(22, 58, "Drafting standard "), f[24]},
    };
    for (const auto& [label, value] : lines) {
        core.qntext = label + value;
        listline();
    }
    showwaiting();
    ui().hideform(listform());
    gio(18);
    ui().pumpevents();
    core.qntext = keptqn;
    return true;
}

// ---------------------------------------------------------------- one file

enum class fileend { done, notiges, cancelled };

fileend readfile(bool ask) {
    if (!loadfile(core.fullpathreg)) {
        records.clear();
        core.qntext = msg(22, 7, "File ") + core.fullpathreg + msg(22, 8, " Not found");
        qn(7);
        core.statusflag = 1;
        return fileend::done;
    }
    splitrecords();
    progresstext = msg(22, 23, "Record #");
    lastmatrix = igesmatrixread{};
    chained = false;

    core.DWG1.NLS = 0;
    exch.igesrecordnumber = 0;
    exch.igesstartcount = exch.igesglobalcount = exch.igesdirectorylines = exch.igesparameterlines = 0;
    exch.igeslastdirectory = 0;
    exch.igeslastfound = 0;
    exch.igesdirectorycount = 0;
    directoryfull = false;
    exch.igesglobaltext.clear();
    exch.igesrecorddelimiter = ";";  // a file without a global section still ends its entries
    exch.igesfirstrecord = 1;
    exch.igesmirror = 1;
    exch.dxfscale = 1;
    gfx.PLOTAREA.mousepointer = 11;
    bool terminated = false;

    fileend result = fileend::done;
    while (core.statusflag == 0 && readrecord()) {
        if (exch.igesfirstrecord) {
            if (sectionletter != 'S') {
                result = fileend::notiges;
                break;
            }
            exch.igesfirstrecord = 0;
        }
        switch (sectionletter) {
        case 'S':
            ++exch.igesstartcount;
            break;
        case 'G':
            recordtext();
            exch.igesglobaltext += core.qntext;
            ++exch.igesglobalcount;
            break;
        case 'D':
            if (!exch.igesglobaltext.empty()) {
                const std::string keptqn = core.qntext;
                if (!globalsection(ask)) {
                    result = fileend::cancelled;
                    break;
                }
                core.qntext = keptqn;
                exch.igesglobaltext.clear();
                lastmatrix = igesmatrixread{};  // the record delimiter may have changed
            }
            directoryentries();
            break;
        case 'P':
            if (records.stride != 0) askahead<2>(exch.igesrecordnumber);
            parameterentry();
            parameterrun();
            break;
        case 'T':
            terminated = true;
            break;
        default:
            // A file without line ends has nothing to re-read by: the record is skipped.
            if (exch.recordlength == 80) break;
            core.qntext = msg(22, 14, "Unknown group ") + std::string(1, sectionletter);
            qn(5);
        }
        if (result != fileend::done) break;
    }
    // No parameter data and no terminate record: an empty or cut-off file, or something else.
    if (result == fileend::done && core.statusflag == 0 && exch.igesparameterlines == 0 && !terminated)
        result = fileend::notiges;
    if (result == fileend::notiges) {
        core.qntext = msg(22, 11, "Not IGES file");
        qn(7);
        core.statusflag = 1;
    }
    records.clear();
    return result;
}

std::string listfilename() {
    std::string folder = core.homedir;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '\\';
    return folder + "IGES.LST";
}

void removefile(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(resolvefilename(name), ec);
}

}  // namespace

void showimport() {
    gio(18);
    core.viewscale = 0;
    gfx.PLOTAREA.mousepointer = 0;
    core.qntext = msg(22, 4, "Rescale");
    qn(5);
    redrawscreen();
}

void showprogress() {
    gfx.PLOTAREA.Label3.caption = uis.strreg2;
    gfx.PLOTAREA.Label3.visible = true;
}

void striphollerith() { core.qntext = std::string(stripcount(core.qntext)); }

void transformpoint() {
    rotatexy();
    core.vectorreg.x = csingle(core.vectorreg.x + core.realreg);
    core.vectorreg.y = csingle(core.vectorreg.y + uis.realreg2);
}

void readiges() {
    exch.recordlength = 80;
    qn(2);
    initjobdefaults();
    // The file's unit factor scales this read only; the next DXF import keeps its own.
    const float keptscale = exch.dxfscale;
    const bool fromdialog = uis.previewbusy != 0 && exch.multiplefiles != 1;
    bool bulk = false;
    std::ifstream list;
    auto end = [&] {
        if (list.is_open()) list.close();
        records.clear();
        exch.dxfscale = keptscale;
        exch.multiplefiles = 0;
    };

    if (fromdialog) {
        exch.multiplefiles = 0;
        uis.choosermode = 0;
        core.fullpathreg = core.filenamereg;
    } else {
        for (;;) {
            uis.filemask = "*.IGS";
            core.qntext = msg(22, 5, "Translation%Single/Bulk/");
            uis.menumask = "YY";
            qn(9);
            if (core.cancelflag || uis.choicereg == 0) {
                core.cancelflag = 1;
                return end();
            }
            bulk = uis.choicereg == 2;
            exch.multiplefiles = bulk ? 1 : 0;
            uis.choosermode = bulk ? 1 : 0;
            uis.excludelist = "CAM TMP NST SRT DAT";
            core.qntext = msg(22, 6, "IGES file name");
            getfilename();
            uis.choosermode = 0;
            uis.filemask = "*.IGS";
            if (core.cancelflag) {
                core.cancelflag = 0;
                core.statusflag = 0;
                return end();
            }
            if (!bulk) break;
            std::string filelist = core.homedir;
            if (!filelist.empty() && filelist.back() != '/' && filelist.back() != '\\') filelist += '\\';
            filelist += "FILELIST.$$$";
            if (!checkfileexists(filelist)) {
                core.qntext = msg(22, 7, "File ") + filelist + msg(22, 8, " Not found");
                qn(7);
                continue;
            }
            removefile(listfilename());
            std::error_code ec;
            std::filesystem::rename(resolvefilename(filelist), resolvefilename(listfilename()), ec);
            core.DWG1.partname = "*.CAM";
            showpartdata();
            core.qntext = msg(22, 9, "Automatically overwrite");
            uis.defaultanswer = 1;
            qn(8);
            if (core.answerflag == 1 && !core.cancelflag) exch.multiplefiles = 2;
            core.cancelflag = 0;
            if (!openinput(list, listfilename())) return end();
            break;
        }
    }

    for (;;) {
        if (bulk) {
            std::string line;
            bool more = false;
            while (readtextline(list, line)) {
                const std::size_t comma = line.find(',');
                if (comma == std::string::npos) continue;
                if (val(line.substr(0, comma)) == 0) continue;
                std::string name = line.substr(comma + 1);
                trimspaces(name);
                if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
                savedxfstate();
                initjobdefaults();
                restoredxfstate();
                core.fullpathreg = name;
                more = true;
                break;
            }
            if (!more) {
                list.close();
                removefile(listfilename());
                return end();
            }
        }
        exch.igesdirectorycapacity = core.entitycapacity;
        // Every entry is written as it is stored: the table is not cleared from file to file.
        exch.igesdirectory.resize(static_cast<std::size_t>(exch.igesdirectorycapacity) + 1);
        if (core.fullpathreg.empty()) {
            core.cancelflag = 1;
            return end();
        }
        core.filenamereg = core.fullpathreg;
        if (!bulk) {
            core.strreg = core.fullpathreg;
            splitfilename();
            core.workdir = uis.dirpart.empty() ? core.workdir : uis.drivepart + uis.dirpart;
            core.DWG1.partname = uis.namepart;
        }
        makefullpath();
        setcamname();
        core.qntext = msg(22, 10, "Opening IGES file ") + core.fullpathreg;
        qn(5);
        const fileend result = readfile(!fromdialog && exch.multiplefiles == 0);
        if (result == fileend::notiges || result == fileend::cancelled) {
            if (result == fileend::cancelled) gfx.PLOTAREA.mousepointer = 0;
            if (result == fileend::notiges) {
                showimport();
                core.statusflag = 1;
            }
            return end();
        }
        const int16_t failed = core.statusflag;
        showimport();
        if (!bulk) {
            core.statusflag = failed;
            return end();
        }
        core.DWG1.partname = exch.camname;
        exch.camfile = exch.camname;
        int16_t mode = 4;
        camfileio(mode);
        core.statusflag = 0;
        core.cancelflag = 0;
        checkstopcode();
        if (core.stopflag) {
            core.qntext = msg(22, 15, "Exit");
            uis.defaultanswer = 1;
            qn(8);
            const bool leave = core.answerflag == 1 && !core.cancelflag;
            core.stopflag = 0;
            gfx.keycode = 0;
            core.cancelflag = 0;
            if (leave) {
                list.close();
                removefile(listfilename());
                return end();
            }
        }
    }
}

}  // namespace cnc
