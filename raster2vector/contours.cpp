// Outline tracing: one sweep over the rows collects the unit edges between ink and
// background into chains. Straight runs collapse as they grow, chains that meet are joined,
// and closed outlines leave memory every 32 rows. Only three unpacked rows are held.

#include "r2v.h"

#include <cstring>
#include <new>

namespace cnc {

namespace {

// A point list that grows at both ends and stays contiguous for the simplifier.
class EndList {
public:
    void reset(Point a, Point b) {
        if (buf_.size() < 16) buf_.resize(16);
        lo_ = buf_.size() / 2;
        hi_ = lo_ + 2;
        buf_[lo_] = a;
        buf_[lo_ + 1] = b;
    }
    size_t size() const { return hi_ - lo_; }
    const Point* data() const { return buf_.data() + lo_; }
    Point& front() { return buf_[lo_]; }
    Point& back() { return buf_[hi_ - 1]; }
    const Point& operator[](size_t i) const { return buf_[lo_ + i]; }
    void pushfront(Point p) {
        if (lo_ == 0) grow();
        buf_[--lo_] = p;
    }
    void pushback(Point p) {
        if (hi_ == buf_.size()) grow();
        buf_[hi_++] = p;
    }

private:
    void grow() {
        const size_t n = size();
        std::vector<Point> bigger(std::max<size_t>(16, 3 * n));
        const size_t lo = (bigger.size() - n) / 2;
        std::memcpy(bigger.data() + lo, buf_.data() + lo_, n * sizeof(Point));
        buf_.swap(bigger);
        lo_ = lo;
        hi_ = lo + n;
    }
    std::vector<Point> buf_;
    size_t lo_ = 0, hi_ = 0;
};

struct Chain {
    EndList points; // head first; always at least two points
    int32_t prev = -1, next = -1; // open-chain list, newest first
    Point head() const { return points[0]; }
    Point tail() const { return points[points.size() - 1]; }
    bool closed() const { return head() == tail(); }
};

class OutlineTracer {
public:
    OutlineTracer(const Bitmap& bm, const PolylineOut& out)
        : bm_(bm), out_(out), width_(static_cast<size_t>(bm.width)) {
        for (auto& r : rows_) r.assign(width_ + 2, 0);
        upper_ = rows_[0].data();
        lower_ = rows_[1].data();
        ahead_ = rows_[2].data();
        registry_.resize(width_ + 3);
    }

    // -1 when memory ran out (the chains held so far are still handed out).
    int run() {
        bool failed = false;
        try {
            unpackrow(lower_, bm_.width, bm_.row(0), bm_.ink);
            if (bm_.height > 1) unpackrow(ahead_, bm_.width, bm_.row(1), bm_.ink);
            for (int32_t c = 0; c <= bm_.height; ++c) {
                scanstep(c);
                if ((c + 1) % 32 == 0) {
                    flushchains(c - 1);
                    progressmessage("\r- %-9d of %d lines processed", c, bm_.height);
                }
                advance(c);
            }
            progressmessage("\r- %-9d of %d lines processed\n", bm_.height, bm_.height);
            flushchains(bm_.height);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        writeall();
        return failed ? -1 : written_;
    }

private:
    void advance(int32_t c) {
        uint8_t* freed = upper_;
        upper_ = lower_;
        lower_ = ahead_;
        ahead_ = freed;
        if (c + 2 < bm_.height)
            unpackrow(ahead_, bm_.width, bm_.row(c + 2), bm_.ink);
        else
            std::memset(ahead_, 0, width_ + 2);
    }

    // Upper row is stored row c - 1, lower row is row c; ink lies right of every edge.
    void scanstep(int32_t c) {
        const uint8_t* u = upper_;
        const uint8_t* l = lower_;
        const int32_t y = c + 1;
        const size_t last = width_; // cells 0 .. width
        bool skiphorizontal = false; // set when a diagonal cell already attached it
        size_t k = 0;
        while (k <= last) {
            if (!skiphorizontal && k + 9 <= width_ + 2) {
                uint64_t u0, u1, l0;
                std::memcpy(&u0, u + k, 8);
                std::memcpy(&u1, u + k + 1, 8);
                std::memcpy(&l0, l + k, 8);
                if (u0 == u1 && u0 == l0) { // no edge in the next eight cells
                    k += 8;
                    continue;
                }
            }
            const int32_t x = static_cast<int32_t>(k);
            if (u[k] != u[k + 1]) {
                if (u[k + 1])
                    addedge({x + 1, c}, {x + 1, c + 1});
                else
                    addedge({x + 1, c + 1}, {x + 1, c});
            }
            if (skiphorizontal) {
                skiphorizontal = false;
            } else if (u[k] != l[k]) {
                if (u[k] && !u[k + 1] && l[k + 1]) {
                    // Ink touching only at this corner: the lower right edge goes first so
                    // both boundaries pass through the corner in one polyline.
                    addedge({x + 2, y}, {x + 1, y});
                    skiphorizontal = true;
                }
                if (l[k])
                    addedge({x + 1, y}, {x, y});
                else
                    addedge({x, y}, {x + 1, y});
            }
            ++k;
        }
    }

    // ---- column registry: each column lists the chains with an end there; the vector's
    // back is the list's front, and emptied entries (-1) are reused.

    void registerat(int32_t column, int32_t id) {
        auto& list = registry_[static_cast<size_t>(column)];
        for (int32_t e : list)
            if (e == id) return;
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] < 0) {
                list[i] = id;
                return;
            }
        }
        list.push_back(id);
    }

    void emptyat(int32_t column, int32_t id) {
        for (int32_t& e : registry_[static_cast<size_t>(column)])
            if (e == id) e = -1;
    }

    // ---- chains

    int32_t newchain(Point p, Point q) {
        int32_t id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            id = static_cast<int32_t>(chains_.size());
            chains_.emplace_back();
        }
        Chain& ch = chains_[static_cast<size_t>(id)];
        ch.points.reset(p, q);
        ch.prev = -1;
        ch.next = open_;
        if (open_ >= 0) chains_[static_cast<size_t>(open_)].prev = id;
        open_ = id;
        return id;
    }

    void discard(int32_t id) {
        Chain& ch = chains_[static_cast<size_t>(id)];
        emptyat(ch.head().x, id);
        emptyat(ch.tail().x, id);
        if (ch.prev >= 0)
            chains_[static_cast<size_t>(ch.prev)].next = ch.next;
        else
            open_ = ch.next;
        if (ch.next >= 0) chains_[static_cast<size_t>(ch.next)].prev = ch.prev;
        free_.push_back(id);
    }

    // Moves an end along a straight run, or adds a corner. Returns the end's old point.
    static Point extend(Chain& ch, bool athead, Point p) {
        EndList& pts = ch.points;
        const size_t n = pts.size();
        if (athead) {
            const Point end = pts[0], anchor = pts[1];
            if ((anchor.x == end.x && end.x == p.x) || (anchor.y == end.y && end.y == p.y))
                pts.front() = p;
            else
                pts.pushfront(p);
            return end;
        }
        const Point end = pts[n - 1], anchor = pts[n - 2];
        if ((anchor.x == end.x && end.x == p.x) || (anchor.y == end.y && end.y == p.y))
            pts.back() = p;
        else
            pts.pushback(p);
        return end;
    }

    void addedge(Point p, Point q) {
        int32_t found = -1;
        bool athead = false;
        auto search = [&](int32_t column) {
            const auto& list = registry_[static_cast<size_t>(column)];
            for (size_t i = list.size(); i-- > 0;) {
                const int32_t id = list[i];
                if (id < 0) continue;
                const Chain& ch = chains_[static_cast<size_t>(id)];
                if (ch.tail() == p) {
                    // A closing edge running towards lower x and y goes on the head, any
                    // other on the tail: that fixes the corner a closed outline starts at.
                    athead = ch.head() == q && q.x <= p.x && q.y <= p.y;
                    found = id;
                    return;
                }
                if (ch.head() == q) {
                    athead = true;
                    found = id;
                    return;
                }
            }
        };
        search(p.x);
        if (found < 0 && q.x != p.x) search(q.x);
        if (found < 0) {
            const int32_t id = newchain(p, q);
            registerat(p.x, id);
            if (q.x != p.x) registerat(q.x, id);
            return;
        }
        Chain& ch = chains_[static_cast<size_t>(found)];
        const Point old = extend(ch, athead, athead ? p : q);
        if (p.x != q.x) {
            const Point other = athead ? ch.tail() : ch.head();
            if (other.x != old.x) emptyat(old.x, found);
            registerat(athead ? ch.head().x : ch.tail().x, found);
        }
        joinchains(found, athead);
    }

    // Absorbs at most one other chain whose opposite end meets the end just extended.
    void joinchains(int32_t id, bool athead) {
        Chain& ch = chains_[static_cast<size_t>(id)];
        const Point end = athead ? ch.head() : ch.tail();
        const auto& list = registry_[static_cast<size_t>(end.x)];
        int32_t other = -1;
        for (size_t i = list.size(); i-- > 0;) {
            const int32_t oid = list[i];
            if (oid < 0 || oid == id) continue;
            const Chain& o = chains_[static_cast<size_t>(oid)];
            if (athead ? o.tail() == end : o.head() == end) {
                other = oid;
                break;
            }
        }
        if (other < 0) return;
        const Chain& o = chains_[static_cast<size_t>(other)];
        const size_t n = o.points.size();
        if (athead) {
            for (size_t i = n - 1; i-- > 0;) extend(ch, true, o.points[i]);
        } else {
            for (size_t i = 1; i < n; ++i) extend(ch, false, o.points[i]);
        }
        if (ch.head().x != end.x && ch.tail().x != end.x) emptyat(end.x, id);
        registerat(athead ? ch.head().x : ch.tail().x, id);
        discard(other);
    }

    void handout(int32_t id) {
        const Chain& ch = chains_[static_cast<size_t>(id)];
        written_ += out_(ch.points.data(), ch.points.size()) ? 1 : 0;
        discard(id);
    }

    // Hands out every closed chain whose tail lies below `limit`, newest first.
    void flushchains(int32_t limit) {
        for (int32_t id = open_; id >= 0;) {
            const Chain& ch = chains_[static_cast<size_t>(id)];
            const int32_t next = ch.next;
            if (ch.closed() && ch.tail().y < limit) handout(id);
            id = next;
        }
    }

    void writeall() {
        while (open_ >= 0) handout(open_);
    }

    const Bitmap& bm_;
    const PolylineOut& out_;
    const size_t width_;
    std::vector<uint8_t> rows_[3];
    uint8_t* upper_ = nullptr;
    uint8_t* lower_ = nullptr;
    uint8_t* ahead_ = nullptr;
    std::vector<Chain> chains_;
    std::vector<int32_t> free_;
    int32_t open_ = -1;
    std::vector<std::vector<int32_t>> registry_;
    int written_ = 0;
};

} // namespace

int traceoutlines(const Bitmap& bm, const PolylineOut& out) {
    try {
        OutlineTracer tracer(bm, out);
        return tracer.run();
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int tracecontours(const char* imagepath, const char* polylinepath, double tolerance, double detail) {
    MappedFile map;
    uint8_t* data = openmappedfile(imagepath, mapread, map);
    if (!data) return 0;
    Bitmap bm;
    if (!acceptbitmap(data, map.size, true, bm)) {
        closemappedfile(map);
        return 0;
    }
    bm.ink = inkcolour(bm, 100, 100);
    const double minlength = minimumlength(bm.width, bm.height, detail);
    int result = 0;
    try {
        std::FILE* file = nullptr;
        const PolylineOut out = [&](const Point* pts, size_t n) {
            return simplifypolyline(file, pts, n, tolerance, minlength);
        };
        OutlineTracer tracer(bm, out);
        file = std::fopen(polylinepath, "w");
        if (file) {
            infomessage("- processing image file %s ( %lu bytes )\n", imagepath,
                        static_cast<unsigned long>(bm.rowbytes * static_cast<size_t>(bm.height)));
            const int written = tracer.run();
            if (written >= 0) infomessage("- generated %d polyline(s)\n", written);
            const bool writefailed = std::ferror(file) != 0;
            result = std::fclose(file) == 0 && !writefailed && written >= 0 ? 1 : 0;
        }
    } catch (const std::bad_alloc&) {
        result = 0;
    }
    closemappedfile(map);
    return result;
}

} // namespace cnc
