// The CAM file writer: every section in the form the registers select.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bevel/bevelregisters.h"
#include "config/controltraits.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numberchars.h"
#include "core/numbers.h"
#include "graphics/view.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "exchange/exchangehelpers.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathregisters.h"
#include "platform/clock.h"
#include "bevel/bevelstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// The text being written. Values are written through a pointer straight into its room, so a
// value costs no call into the string and no line is copied. It is a string, which grows in
// large steps and has its length set once, when the writing ends; or a file, whose text
// passes through one chunk of room that is written out each time it fills.
class textsink {
public:
    explicit textsink(std::string& s) : s_(&s) {
        const std::size_t start = s.size();
        s.resize(std::max(std::min(s.capacity(), start + step), start + 65536));
        p = s.data() + start;
        end = s.data() + s.size();
    }
    explicit textsink(AtomicFile& f) : f_(&f), chunk_(std::make_unique_for_overwrite<char[]>(chunksize)), chunkroom_(chunksize) {
        p = chunk_.get();
        end = p + chunkroom_;
    }
    ~textsink() { finish(); }
    textsink(const textsink&) = delete;
    textsink& operator=(const textsink&) = delete;
    // Room for n characters from `at`, the end of what is written; gives `at` in the text as
    // it is after growing.
    [[gnu::always_inline]] char* room(char* at, std::size_t n) {
        if (static_cast<std::size_t>(end - at) >= n) return at;
        return grow(at, n);
    }
    void append(const char* t, std::size_t n) {
        p = room(p, n);
        if (n) std::memcpy(p, t, n);
        p += n;
    }
    void finish() {
        if (p) {
            if (s_) s_->resize(static_cast<std::size_t>(p - s_->data()));
            else f_->write(std::string_view(chunk_.get(), static_cast<std::size_t>(p - chunk_.get())));
        }
        p = end = nullptr;
    }
    char* p;    // the end of what is written
    char* end;  // the end of the room

private:
    // A string's room is filled with zeros when it is taken: the room kept from an earlier
    // text is taken a step at a time, so the zeros are written where the text follows at once
    // rather than over the whole room first.
    static constexpr std::size_t step = 131072;
    // Large enough that the file takes few writes, small enough to stay in the cache.
    static constexpr std::size_t chunksize = 262144;
    [[gnu::noinline]] char* grow(char* at, std::size_t n) {
        if (f_) {
            // A failed write is kept by the file and reported by its commit.
            f_->write(std::string_view(chunk_.get(), static_cast<std::size_t>(at - chunk_.get())));
            if (n > chunkroom_) {
                chunkroom_ = n;
                chunk_ = std::make_unique_for_overwrite<char[]>(chunkroom_);
            }
            end = chunk_.get() + chunkroom_;
            return chunk_.get();
        }
        const auto used = static_cast<std::size_t>(at - s_->data());
        const std::size_t kept = s_->capacity();
        s_->resize(used + n <= kept ? std::min(kept, std::max(used + n, s_->size() + step)) : std::max(2 * s_->size(), used + n));
        end = s_->data() + s_->size();
        return s_->data() + used;
    }
    std::string* s_ = nullptr;
    AtomicFile* f_ = nullptr;
    std::unique_ptr<char[]> chunk_;
    std::size_t chunkroom_ = 0;
};

// The longest value text: a comma, a sign blank and the longest number text with the room
// the number printer may write past its end.
constexpr std::size_t valueroom = 32;

// One record line, written onto the end of the text. The file form writes numbers plainly and
// texts in quotes; the memory form writes numbers with their sign blank and ends every value
// with a comma except the last of the part, scale, path count and path records. Texts are
// quoted in both, so a comma inside a text never splits it. One record is built at a time:
// it writes from the end of the text when it is made and hands the new end back when it ends,
// so the text takes no other writing in between.
class record {
public:
    record(bool memory, textsink& out) : memory_(memory), s_(out), p_(out.p) {}
    [[gnu::always_inline]] record& real(float v) {
        room(valueroom);
        open();
        if (memory_) {
            p_ = signblankchars(v, p_);
        } else {
            p_ += numchars(v, p_);
        }
        return *this;
    }
    [[gnu::always_inline]] record& integer(int v) {
        // Whole numbers print as their float does; below 1E+7 that is their own digits.
        if (memory_ || v <= -10000000 || v >= 10000000) return real(static_cast<float>(v));
        room(valueroom);
        open();
        if (v >= 0 && v < 10) {
            *p_++ = static_cast<char>('0' + v);
        } else {
            p_ += intdigits(v, p_);
        }
        return *this;
    }
    [[gnu::always_inline]] record& text(const std::string& t) {
        room(t.size() + 3);
        open();
        *p_++ = '"';
        if (!t.empty()) std::memcpy(p_, t.data(), t.size());
        p_ += t.size();
        *p_++ = '"';
        return *this;
    }
    // Ends the line; `trailing` keeps a comma after the last value (memory form).
    [[gnu::always_inline]] void end(bool trailing) {
        room(3);
        if (memory_ && trailing) *p_++ = ',';
        *p_++ = '\r';
        *p_++ = '\n';
        any_ = false;
        s_.p = p_;
    }

private:
    [[gnu::always_inline]] void room(std::size_t n) { p_ = s_.room(p_, n); }
    [[gnu::always_inline]] void open() {
        if (any_) *p_++ = ',';
        any_ = true;
    }
    bool memory_;
    bool any_ = false;
    textsink& s_;
    char* p_;
};

// The values of one line, each printed into a slot of its own.
struct lineslots {
    static constexpr std::size_t width = 32;  // the printers' room and more
    static constexpr std::size_t kept = 16;   // every number text is shorter
    char text[32][width];
    std::uint8_t length[32];
    [[gnu::always_inline]] void real(int i, float v) { length[i] = static_cast<std::uint8_t>(numchars(v, text[i])); }
    [[gnu::always_inline]] void integer(int i, int v) { length[i] = static_cast<std::uint8_t>(wholechars(v, text[i])); }
    // Values from..to-1 each followed by a comma, at p; gives the end.
    template <int from, int to>
    [[gnu::always_inline]] char* join(char* p) const {
        for (int i = from; i < to; ++i) {
            std::memcpy(p, text[i], kept);
            p += length[i];
            *p++ = ',';
        }
        return p;
    }
};

// Numbers in the sign-blank form joined by commas (TOOLS line, drill-grouping path lines).
std::string signedlist(const float* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ',';
        s += strsingle(v[i]);
    }
    return s;
}

struct camwriter {
    explicit camwriter(std::string& o) : out(o) {}
    explicit camwriter(AtomicFile& o) : out(o) {}
    textsink out;
    bool memory = false;
    int sub = 0;        // sub-drawing form 1..3, 0 none
    bool sequence = false;
    bool longform = false;
    bool scramble = false;
    weldkey key;

    void line(std::string_view s) {
        out.append(s.data(), s.size());
        out.append("\r\n", 2);
    }

    // An entity line with the values the form gives it.
    struct entityout {
        const entityrecord* e;
        float x1, y1, x2, y2, xc, yc;
        float bevel3, bevel4;
        int next, prev, path, block, textno;
    };

    void entityline(const entityout& o) {
        if (!memory) {
            entityfileline(o);
            return;
        }
        const entityrecord& e = *o.e;
        record r(memory, out);
        r.integer(e.kind).real(o.x1).real(o.y1).real(o.x2).real(o.y2).real(o.xc).real(o.yc);
        r.text(e.text).integer(o.next).integer(o.prev).integer(o.path).integer(o.block).integer(o.textno);
        r.text(e.layer).real(e.bevelhead[0]);
        r.real(memory ? static_cast<float>(roundhalfeven(e.role)) : e.role);
        r.integer(e.process).real(e.feedrate).real(beveltoolvalue(e));
        bool longline = longform && !memory;
        if (longline) r.real(e.bevelhead[1]).real(o.bevel3).real(o.bevel4).real(e.bevelhead[4]);
        r.integer(addedentityflag(e));
        float weld[10] = {};
        if (longline && scramble) scrambleweld(e.weldjoint, key, weld);
        for (int k = 1; k <= 9; ++k) r.real(weld[k]);
        r.end(true);
    }

    // The file form of an entity line, the same text as the record gives. Every number is
    // printed into a slot of its own first, so no number waits for the length of the one
    // before it; each run of values is then joined in one pass, one addition a value. Pairs
    // of values that are nearly always zero are written whole after one check. Room for the
    // longest line is taken once.
    void entityfileline(const entityout& o) {
        const entityrecord& e = *o.e;
        char* p = out.room(out.p, 40 * (lineslots::kept + 1) + e.text.size() + e.layer.size() + 64);
        lineslots s;
        s.integer(0, e.kind);
        s.real(1, o.x1);
        s.real(2, o.y1);
        s.real(3, o.x2);
        s.real(4, o.y2);
        s.real(5, o.xc);
        s.real(6, o.yc);
        p = s.join<0, 7>(p);
        p = quoted(p, e.text);
        s.integer(7, o.next);
        s.integer(8, o.prev);
        s.integer(9, o.path);
        p = s.join<7, 10>(p);
        if ((o.block | o.textno) == 0) {
            p = zeropair(p);
        } else {
            s.integer(10, o.block);
            s.integer(11, o.textno);
            p = s.join<10, 12>(p);
        }
        p = quoted(p, e.layer);
        if (e.bevelhead[0] == 0 && e.role == 0) {
            p = zeropair(p);
        } else {
            s.real(12, e.bevelhead[0]);
            s.real(13, e.role);
            p = s.join<12, 14>(p);
        }
        s.integer(14, e.process);
        s.real(15, e.feedrate);
        s.real(16, beveltoolvalue(e));
        p = s.join<14, 17>(p);
        if (longform) {
            s.real(17, e.bevelhead[1]);
            s.real(18, o.bevel3);
            s.real(19, o.bevel4);
            s.real(20, e.bevelhead[4]);
            p = s.join<17, 21>(p);
        }
        const int16_t added = addedentityflag(e);
        if (longform && scramble) {
            float weld[10] = {};
            scrambleweld(e.weldjoint, key, weld);
            s.integer(21, added);
            for (int k = 1; k <= 9; ++k) s.real(21 + k, weld[k]);
            p = s.join<21, 31>(p);
            std::memcpy(p - 1, "\r\n", 2);
            ++p;
        } else {
            // The nine weld values are zeros unless they are scrambled; the added-entity flag
            // before them is nearly always zero too.
            static constexpr char zeros[32] = "0,0,0,0,0,0,0,0,0,0\r\n";  // 21 characters, copied 24 at once
            constexpr std::size_t zeroslength = 21;
            std::size_t skip = 0;
            if (added != 0) {
                s.integer(21, added);
                p = s.join<21, 22>(p);
                skip = 2;
            }
            std::memcpy(p, zeros + skip, 24);
            p += zeroslength - skip;
        }
        out.p = p;
    }

    [[gnu::always_inline]] static char* zeropair(char* p) {
        std::memcpy(p, "0,0,", 4);
        return p + 4;
    }

    // A text value in quotes and the comma after it.
    [[gnu::always_inline]] static char* quoted(char* p, const std::string& t) {
        *p++ = '"';
        if (!t.empty()) std::memcpy(p, t.data(), t.size());
        p += t.size();
        *p++ = '"';
        *p++ = ',';
        return p;
    }

    entityout plainvalues(const entityrecord& e) const {
        return {&e, e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.bevelhead[2], e.bevelhead[3], e.next, e.prev, e.path, e.block, 0};
    }

    bool markingpath(const entityrecord& e) const {
        int p = std::abs(e.path);
        if (p < 1 || p > core.DWG1.pathcount || !core.DWG1.paths.valid(p)) return false;
        int proc = core.DWG1.paths[p].process;
        return processexists(proc) && nc.processclass[static_cast<std::size_t>(proc)] == 1;
    }

    void pathcountline(int count, int current) {
        record r(memory, out);
        r.integer(count).integer(current);
        r.end(false);
    }

    // The path line of path p in the layout its process and the control type call for.
    void pathline(int p) {
        const pathrecord& path = core.DWG1.paths[p];
        int feed = cint32(path.pathfeed);
        if (memory) {
            record r(true, out);
            r.integer(path.kerfside).integer(path.process).integer(feed);
            r.end(false);
            return;
        }
        int16_t ct = settings.currentcontrol;
        if (isdrilldialect(ct)) {
            float v[4] = {static_cast<float>(path.kerfside), static_cast<float>(path.process), static_cast<float>(feed),
                          static_cast<float>(path.linkedpath)};
            line(signedlist(v, 4));
            return;
        }
        int cls = processclassof(path.process);
        record r(false, out);
        r.integer(path.kerfside).integer(path.process);
        if (cls == 3 || cls == 4 || cls == 5 || cls == 7) {
            int row = 0;
            if (core.DWG1.bevels.valid(p)) row = cint32(core.DWG1.bevels[p].values[8]);
            if (core.DWG1.bevels.valid(row)) {
                for (int k = 1; k <= 7; ++k) r.real(core.DWG1.bevels[row].values[k]);
            } else {
                r.integer(feed);
            }
        } else {
            r.integer(feed);
            r.real(storesprocesskerf(ct) && processexists(path.process) ? nc.processkerfwidth[static_cast<std::size_t>(path.process)] : 0.0f);
        }
        r.end(false);
    }

    void header(double day) {
        line(std::string(camversiontext) + "," + strsingle(static_cast<float>(day)));
        if (!memory && !exch.noplaterecord && (nest.curnest.platelength > core.tolerance || nest.irregular)) {
            line("PLATE");
            bool onetorch = nest.curnest.ntorches <= 1;
            record r(false, out);
            r.real(nest.curnest.platelength).real(nest.curnest.platewidth).integer(nest.curnest.ntorches);
            r.real(onetorch ? nest.curnest.platelength : nest.torchpitchx).real(onetorch ? nest.curnest.platewidth : nest.torchpitchy);
            r.integer(nest.irregular).text(nest.curnest.platename);
            r.end(false);
        }
        drawingrecord& d = core.DWG1;
        d.showdimensions = exch.caddrawingflag;
        record r(memory, out);
        r.text(d.partname).text(d.job).text(d.material).real(d.thickness).real(d.feedrate).real(d.kerf);
        r.text(d.programmer).text(d.drawing).text(d.revision).text(d.customer);
        r.integer(pth.holeavoid).integer(d.showdimensions).text(d.grade).real(d.density).real(d.cost);
        r.integer(d.kerfapplied);
        if (memory) {
            r.real(static_cast<float>(roundhalfeven(d.appliedkerf)));
        } else {
            r.real(d.appliedkerf).integer(d.kerfapplied);
        }
        r.end(false);
        if (!memory && settings.pipemode) {
            line("PIPE");
            record p(false, out);
            p.real(nc.pipediameter).real(0);
            p.end(false);
        }
        if (!memory) {
            line("TOOLS");
            float v[16];
            for (int k = 1; k <= 8; ++k) {
                v[2 * k - 2] = exch.tooldiameter[k];
                v[2 * k - 1] = exch.toolpitch[k];
            }
            line(signedlist(v, 16));
        }
        line("SCALE & CENTRE");
        record s(memory, out);
        bool centred = sub == 1 || sub == 2;
        s.real(core.viewscale).real(centred ? 0.0f : core.viewcentre.x).real(centred ? 0.0f : core.viewcentre.y);
        s.end(false);
    }

    void wholeentities() {
        for (int i = exch.camrange.first; i <= exch.camrange.last; ++i) entityline(plainvalues(core.DWG1.entities[i]));
    }

    // Entities relative to camorigin and the current rotation; returns whether a marking path
    // was among them.
    bool subentities() {
        bool marking = false;
        for (int i = exch.camrange.first; i <= exch.camrange.last; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            if (sub == 2 && e.workmark == 0) continue;
            entityout o = plainvalues(e);
            toplatecoords(o.x1, o.y1);
            toplatecoords(o.x2, o.y2);
            if (e.kind != 3) toplatecoords(o.xc, o.yc);
            o.bevel3 = e.bevelhead[2] + exch.insertangle;
            o.bevel4 = e.bevelhead[3] + exch.insertangle;
            bool m = markingpath(e);
            marking = marking || m;
            o.next = o.prev = o.block = o.textno = 0;
            o.path = m ? 1 : 0;
            entityline(o);
        }
        return marking;
    }

    // Path by path in cutting order, the paths renumbered 1, 2, ... and each chain's links
    // renumbered to the records written. Returns the old number of each new path.
    std::vector<int> sequenceentities() {
        drawingrecord& d = core.DWG1;
        int nls = d.NLS;
        int texts = 0;
        int written = 0;
        // Unpathed marked entities first.
        for (int i = 1; i <= nls; ++i) {
            entityrecord& e = d.entities[i];
            if (e.workmark == 0 || e.path != 0) continue;
            e.workmark = 0;
            entityout o = plainvalues(e);
            o.next = o.prev = o.path = 0;
            o.textno = e.kind == 3 ? ++texts : 0;
            entityline(o);
            ++written;
        }
        // First entity (table order) of each path.
        std::vector<int> first(static_cast<std::size_t>(d.pathcount) + 1, 0);
        for (int i = 1; i <= nls; ++i) {
            int p = std::abs(d.entities[i].path);
            if (p >= 1 && p <= d.pathcount && first[static_cast<std::size_t>(p)] == 0) first[static_cast<std::size_t>(p)] = i;
        }
        std::vector<int> oldnumber(1, 0);
        std::vector<int> chain;
        std::vector<int> recordof(static_cast<std::size_t>(nls) + 1, 0);
        for (int p = 1; p <= d.pathcount; ++p) {
            int start = first[static_cast<std::size_t>(p)];
            if (start == 0) continue;
            oldnumber.push_back(p);
            int newpath = static_cast<int>(oldnumber.size()) - 1;
            // Back to the chain's first entity; every walk is bounded by the entity count.
            int head = start;
            for (int steps = 0; steps < nls; ++steps) {
                int pv = d.entities[head].prev;
                if (pv < 1 || pv > nls || pv == head || std::abs(d.entities[pv].path) != p) break;
                if (pv == start) {  // a ring: it is written from the entity found first
                    head = start;
                    break;
                }
                head = pv;
            }
            chain.clear();
            int cur = head;
            for (int steps = 0; steps < nls && cur >= 1 && cur <= nls; ++steps) {
                if (recordof[static_cast<std::size_t>(cur)] != 0) break;  // back at the chain's first entity
                chain.push_back(cur);
                recordof[static_cast<std::size_t>(cur)] = written + static_cast<int>(chain.size());
                cur = d.entities[cur].next;
            }
            int base = written;
            int n = static_cast<int>(chain.size());
            for (int k = 0; k < n; ++k) {
                const entityrecord& e = d.entities[chain[static_cast<std::size_t>(k)]];
                entityout o = plainvalues(e);
                // Links point at the records written; a ring closes on its own first and last.
                auto linkto = [&](int target) {
                    if (target < 1 || target > nls) return 0;
                    int r = recordof[static_cast<std::size_t>(target)];
                    return (r > base && r <= base + n) ? r : 0;
                };
                o.prev = linkto(e.prev);
                o.next = linkto(e.next);
                o.path = newpath;
                o.textno = e.kind == 3 ? ++texts : 0;
                entityline(o);
            }
            written += n;
        }
        return oldnumber;
    }

    void write(double day) {
        header(day);
        line("ENTITIES");
        bool marking = false;
        std::vector<int> order;
        if (sub) marking = subentities();
        else if (sequence) order = sequenceentities();
        else wholeentities();
        line("PATHS");
        if (sub) {
            if (marking) pathcountline(1, 1);
        } else if (sequence) {
            pathcountline(static_cast<int>(order.size()) - 1, pth.curpath);
        } else {
            pathcountline(core.DWG1.pathcount, pth.curpath);
        }
        line("KERF AND OPERATION");
        if (sub) {
            if (marking) {
                int p = 0;
                for (int q = 1; q <= nc.processcount && q <= processtablesize; ++q) {
                    if (nc.processclass[static_cast<std::size_t>(q)] == 1) {
                        p = q;
                        break;
                    }
                }
                record r(memory, out);
                r.integer(0).integer(p);
                r.end(false);
            }
        } else if (sequence) {
            for (std::size_t k = 1; k < order.size(); ++k) pathline(order[k]);
        } else {
            for (int p = 1; p <= core.DWG1.pathcount; ++p) pathline(p);
        }
        line("BLOCKS");
        if (!memory && !sub && !sequence) {
            for (int b = 1; b <= core.DWG1.blockcount; ++b) {
                const blockrecord& blk = core.DWG1.blocks[b];
                record r(false, out);
                r.text(blk.blockname).integer(blk.firstentity).integer(blk.entitycount).real(blk.labelx).real(blk.labely);
                r.real(blk.blockvalues[0]).real(blk.blockvalues[1]);
                r.end(false);
            }
        }
        if (!memory && core.DWG1.dimcount > 0) {
            line("DIMENSIONS");
            for (int k = 1; k <= core.DWG1.dimcount; ++k) {
                const dimensionrecord& m = core.DWG1.dimensions[k];
                record r(false, out);
                r.integer(m.entity1).integer(m.point1).integer(m.entity2).integer(m.point2).real(m.dimoffset);
                r.integer(m.parameter).text(m.dimtext);
                for (float v : m.dimvalues) r.real(v);
                r.end(false);
            }
        }
        line("EOF");
        out.finish();
    }
};

}  // namespace

namespace {

int64_t daysfromcivil(int y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

double camdaynumber() {
    std::tm t = clock().localtime();
    int64_t days = daysfromcivil(t.tm_year + 1900, static_cast<unsigned>(t.tm_mon + 1), 1) + (t.tm_mday - 1);
    return static_cast<double>(days - daysfromcivil(1899, 12, 30));
}

namespace {
template <class T>
void writecamtextinto(T& out, double daynumber) {
    camwriter w(out);
    w.memory = exch.camtomemory != 0;
    w.sub = (exch.camsubmode >= 1 && exch.camsubmode <= 3) ? exch.camsubmode : 0;
    w.sequence = exch.pathsequence != 0 && w.sub == 0;
    w.longform = bevel.bevelmode != 0 || w.sequence || w.sub != 0;
    w.scramble = w.sequence || (bevel.bevelmode != 0 && settings.weldprepmode > 0);
    w.key = makeweldkey(strsingle(static_cast<float>(daynumber)));
    if (w.sub == 2 || w.sub == 0) exch.camrange = {1, core.DWG1.NLS};
    // A range outside the table writes nothing rather than reading past it.
    if (exch.camrange.first < 1) exch.camrange.first = 1;
    if (exch.camrange.last > core.DWG1.NLS) exch.camrange.last = core.DWG1.NLS;
    w.write(daynumber);
}

}  // namespace

void writecamtext(std::string& out, double daynumber) { writecamtextinto(out, daynumber); }
void writecamtext(AtomicFile& out, double daynumber) { writecamtextinto(out, daynumber); }

}  // namespace cnc
