// The CAM file reader: the labelled form section by section, and the older unlabelled form.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>


#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/lanes.h"
#include "core/numberchars.h"
#include "core/numberread.h"
#include "core/paddedtext.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "exchange/exchangehelpers.h"
#include "graphics/plotsetup.h"
#include "paths/pathchains.h"
#include "paths/pathregisters.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Reading state of one load.
struct camreading {
    bool sub = false;           // a sub-drawing form: entities appended and placed
    int16_t firstnew = 1;       // first entity read by this load
    int16_t strokebefore = 0;   // stroke texts of the drawing before the load
    bool farcoordinates = false;
    paddedview padded;      // the text read, with its slack (see nextcamview)
    std::string_view line;  // its text
    int16_t count = 0;
    entityvalues values;
    // Chain links, path and block numbers of the rows firstnew.. as each was finished, so that
    // the checks after the reading walk a small list, not every row; cleared when a step
    // changes the rows' links behind it.
    struct linkset {
        int16_t next, prev, path, block;
    };
    // Kept from one reading to the next, so that its room is found again, not faulted in.
    static std::vector<linkset>& keptlinks() {
        static std::vector<linkset> kept;
        return kept;
    }
    std::vector<linkset>& links = keptlinks();
    bool linksvalid = (links.clear(), true);

    // Next non-empty line; false at the end of the text, or once a value was out of range.
    bool next() {
        if (exch.camvaluefault) return false;
        const bool read = nextcamview(padded);
        line = padded.text();
        return read;
    }

    // The values of an entity record after reading.
    void finishentity(int16_t n) { finishrow(n, core.DWG1.entities[n]); }
    // The same for row n at hand.
    [[gnu::always_inline]] void finishrow(int16_t n, entityrecord& e) {
        if (settings.weldprepmode == 0)
            for (int k = 0; k < 4; ++k) e.bevelhead[k] = 0;
        if (std::abs(e.kind) == 2) {
            if (gfx.ncres == 0) gfx.ncres = 1;
            const float res = gfx.ncres;
            // Dividing by one changes nothing: the common resolution costs no division.
            const float xc = res == 1 ? e.xc : e.xc / res, yc = res == 1 ? e.yc : e.yc / res;
            if (std::fabs(xc) > 1.28e9f || std::fabs(yc) > 1.28e9f) e.kind = 1;
        }
        if (sub) {
            e.next = e.prev = e.path = e.block = 0;
            fromplatecoords(e.x1, e.y1);
            fromplatecoords(e.x2, e.y2);
            if (e.kind == 3) {
                core.anglereg = e.xc + exch.insertangle;
                calcangle(5);
                e.xc = core.anglereg;
            } else {
                fromplatecoords(e.xc, e.yc);
            }
            if (std::abs(e.kind) == 2 || (e.kind == 1 && std::fabs(exch.insertangle) > core.tolerance)) {
                e.bevelhead[2] += exch.insertangle;
                e.bevelhead[3] += exch.insertangle;
            }
            if (e.kind == 3 && e.textno != 0) e.textno = static_cast<int16_t>(e.textno + strokebefore);
        }
        if (core.nestmode == 1 && !e.text.empty() && e.text[0] == '@') {
            // A template field: the rest of the text names it.
            if (e.text.size() < 2) {
                e.text.clear();
            } else {
                core.enttext = e.text.substr(1);
                makelower(core.enttext);
                filltemplate();
                e.text = core.enttext;
            }
        }
        if (e.kind != 3) e.textno = 0;
        if (e.block == 0 && e.path == 0) e.prev = e.next = 0;
        if (std::fabs(e.x1) > 160000 || std::fabs(e.y1) > 160000) farcoordinates = true;
        if (static_cast<std::size_t>(n - firstnew) == links.size()) links.push_back({e.next, e.prev, e.path, e.block});
        else linksvalid = false;
        if (sub && !exch.noreplot) {
            core.NL = n;
            plotent();
        }
    }

    // A line of values only; a line of blanks has none.
    bool novalues() const {
        for (int16_t k = 1; k <= count && k <= exch.lparsemax; ++k)
            if (camvalue(k, count).find_first_not_of(' ') != std::string_view::npos) return false;
        return true;
    }

    // A coordinate written as a non-number ("nan", "inf", "1.#QNAN"): the number reader
    // would take it as 0 or 1 and draw an entity that was never there.
    static std::string_view nonnumber(std::string_view line) {
        int16_t k = 1;
        std::size_t from = 0;
        bool quoted = false;
        for (std::size_t i = 0; i <= line.size(); ++i) {
            const char c = i < line.size() ? line[i] : ',';
            if (c == '"') quoted = !quoted;
            if (c != ',' || quoted) continue;
            if (k >= 2 && k <= 7) {
                std::string_view v = line.substr(from, i - from);
                while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
                while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
                std::string_view body = v;
                if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
                const char first = body.empty() ? '0' : static_cast<char>(body.front() | 0x20);
                if (first == 'n' || first == 'i' || body.find('#') != std::string_view::npos) return v;
            }
            if (++k > 7) break;
            from = i + 1;
        }
        return {};
    }

    // Entities refused while reading: erased once the whole drawing is read, so that the
    // numbers the file's links use still hold until then.
    int16_t refused = 0;

    void readentity() {
        // Most lines are cut and read in one pass; the rest take the general splitter.
        const bool quick = quicksplit(padded, values);
        if (quick) {
            count = values.count;
        } else {
            camsplit(line, count);
        }
        // An entity line with no values makes no entity, so no stale row can appear.
        if (quick ? values.blank : novalues()) return;
        newentity();
        if (core.statusflag) {
            // A full table: what was read is no part, so the reading stops as at a value
            // beyond its field, and nothing of it is cut.
            core.statusflag = 0;
            exch.camvaluefault = 1;
            return;
        }
        int16_t n = core.DWG1.NLS;
        core.DWG1.entities.freshrow(n);
        if (quick) readentityvalues(n, values);
        else readentityrecord(n, count);
        if (exch.camvaluefault) {
            // A line that did not read makes no entity.
            core.DWG1.entities[n] = entityrecord{};
            --core.DWG1.NLS;
            return;
        }
        const std::string_view bad = nonnumber(line);
        if (!bad.empty()) {
            core.qntext = msg(20, 23, "Entity ") + strsingle(static_cast<float>(n - firstnew + 1)) + msg(20, 24, " refused: ") +
                     std::string(bad) + msg(20, 25, " is not a number");
            qncause();
            ++core.partproblems;
            ++refused;
            core.DWG1.entities[n].erasemark = 2;
        }
        finishentity(n);
    }

    // A path number beyond the paths the file holds names no path: such an entity was neither
    // pathed again nor cut. It is taken as unpathed, so that the path tool paths it.
    void droppathsbeyond() {
        const int16_t paths = core.DWG1.pathcount;
        const bool listed = linksvalid && static_cast<int>(links.size()) == core.DWG1.NLS - firstnew + 1;
        if (listed && boundsof(links).most[2] <= paths) return;
        int16_t count = 0, highest = 0;
        for (int i = firstnew; i <= core.DWG1.NLS; ++i) {
            entityrecord& e = core.DWG1.entities[i];
            if (e.path <= paths) continue;
            highest = std::max(highest, e.path);
            e.path = 0;
            ++count;
            if (listed) links[static_cast<std::size_t>(i - firstnew)].path = 0;
        }
        if (count == 0) return;
        core.qntext = strsingle(static_cast<float>(count)) + msg(20, 26, " entities name paths up to") + strsingle(static_cast<float>(highest)) +
                 msg(20, 27, " of a drawing with") + strsingle(static_cast<float>(paths)) + msg(20, 28, " paths: taken as unpathed");
        qncause();
        ++core.partproblems;
    }

    // Takes the refused entities out; their neighbours in a chain are linked past them.
    void droprefused() {
        if (refused == 0) return;
        const int16_t keptquiet = core.quieterase;
        core.quieterase = 1;
        compactentities();
        core.quieterase = keptquiet;
        for (int i = 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].erasemark = 0;
        linksvalid = false;
        links.clear();
    }

    // The next line, when it is an entity line of the plain form in the file, read straight
    // from the file text into a new entity, and the lines after it while they are of that
    // form (the text ahead is taken once for them all); false, nothing taken, for any other.
    bool plainentity() {
        if (exch.camvaluefault) return false;
        paddedview ahead = camfileahead();
        const int capacity = core.DWG1.entities.capacity();
        std::size_t taken = 0;
        while (!ahead.empty()) {
            // Keywords, blanks and empty lines take the general way.
            const char c = ahead[0];
            if ((c < '0' || c > '9') && c != '-') break;
            const int16_t n = static_cast<int16_t>(core.DWG1.NLS + 1);
            if (n > capacity) break;
            entityrecord& row = core.DWG1.entities.refillrow(n);
            const std::size_t used = readplainentity(ahead, n);
            // A half-filled row lies beyond the drawing; the general way hands it out afresh.
            if (used == 0) break;
            ahead.remove_prefix(used);
            taken += used;
            newentity();
            finishrow(n, row);
        }
        // The lines taken are passed in the file at once: nothing above reads the file.
        camfileskip(taken);
        return taken != 0;
    }

    // The next line, when it is a path line of plain numbers ending in LF, CR LF or the end of
    // the file, read straight from the file text as the path line `k` + 1; false, nothing
    // taken, for any other line.
    bool plainpath(int16_t& k) {
        if (exch.camvaluefault) return false;
        const paddedview ahead = camfileahead();
        if (ahead.empty()) return false;
        const char c = ahead[0];
        if ((c < '0' || c > '9') && c != '-') return false;
        const void* lf = std::memchr(ahead.data(), '\n', ahead.size());
        const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - ahead.data()) : ahead.size();
        // A CR elsewhere, as in a line that ends in CR alone, is no number: such a line is
        // the general reader's.
        const std::size_t kept = length > 0 && ahead[length - 1] == '\r' ? length - 1 : length;
        double numbers[16];
        int16_t n = 0;
        if (!plainnumbers(ahead.part(0, kept), numbers, 15, n)) return false;
        camfileskip(lf ? length + 1 : length);
        core.statusflag = 0;
        ++k;
        if (k <= core.DWG1.pathcount) {
            pth.curpath = k;
            readpathvalues(numbers, n);
        }
        return true;
    }

    void setpathcount(int v) {
        int cap = core.DWG1.paths.capacity();
        if (v > cap) {
            core.qntext = msg(20, 21, "Total number of paths cannot exceed ") + strsingle(static_cast<float>(cap));
            qn(7);
            v = cap;
        }
        core.DWG1.pathcount = static_cast<int16_t>(v < 0 ? 0 : v);
    }

    // The least and greatest next, prev, path and block of the rows (0 each for none).
    struct linkbounds {
        int least[4] = {}, most[4] = {};
    };
    static linkbounds boundsof(const std::vector<linkset>& links) {
        static_assert(sizeof(linkset) == 8, "four 16-bit numbers a row");
        linkbounds b;
        const std::size_t count = links.size();
        if (count == 0) return b;
        lanes::minmax4(reinterpret_cast<const int16_t*>(links.data()), count, b.least, b.most);
        return b;
    }

    // Chain links, path and block numbers of the entities read stay inside their tables. With
    // `close` (after the EOF line) a next link into an entity that has no previous link is then
    // dropped. One pass over the rows: a large drawing no longer lies in the cache.
    void checkreferences(bool close) {
        const int16_t nls = core.DWG1.NLS;
        const int paths = core.DWG1.paths.capacity(), blocks = core.DWG1.blocks.capacity();
        entityrecord* rows = core.DWG1.entities.data(nls);
        if (!linksvalid || static_cast<int>(links.size()) != nls - firstnew + 1) {
            linksvalid = false;
            links.clear();
            for (int i = firstnew; i <= nls; ++i) links.push_back({rows[i].next, rows[i].prev, rows[i].path, rows[i].block});
        }
        // Most drawings hold every number within its table: the least and greatest of each
        // column, taken eight numbers a step, show it without the walk below.
        const linkbounds b = boundsof(links);
        const bool inside = b.least[0] >= 0 && b.most[0] <= nls && b.least[1] >= 0 && b.most[1] <= nls && b.most[2] <= paths &&
                            b.least[3] >= 0 && b.most[3] <= blocks;
        if (inside && (!close || (firstnew == 1 && b.least[1] >= 1))) return;
        // Only a value that changes is written to its row.
        for (int i = firstnew; i <= nls; ++i) {
            linkset& l = links[static_cast<std::size_t>(i - firstnew)];
            if (l.next < 0 || l.next > nls) rows[i].next = l.next = 0;
            if (l.prev < 0 || l.prev > nls) rows[i].prev = l.prev = 0;
            if (l.path > paths) rows[i].path = l.path = 0;
            if (l.block < 0 || l.block > blocks) rows[i].block = l.block = 0;
        }
        if (!close) return;
        auto link = [&](int i) -> linkset& { return links[static_cast<std::size_t>(i - firstnew)]; };
        for (int i = 1; i <= nls; ++i) {
            const int16_t next = i >= firstnew ? link(i).next : rows[i].next;
            if (next < 1 || next > nls) continue;
            const int16_t prev = next >= firstnew ? link(next).prev : rows[next].prev;
            if (prev != 0) continue;
            rows[i].next = 0;
            if (i >= firstnew) link(i).next = 0;
        }
    }

    // What the end of the load needs of the rows, when this reading made all of them.
    void summarise() {
        exch.camlastread.rows = -1;
        if (firstnew != 1 || static_cast<int>(links.size()) != core.DWG1.NLS) return;
        std::vector<char>& paths = exch.camlastread.paths;
        paths.assign(1, 0);
        // The marks are written through a pointer of its own: a byte stored through the vector
        // could be its own size, which would then be loaded again for every row.
        char* marks = paths.data();
        std::size_t size = paths.size();
        bool blocks = false;
        for (const linkset& l : links) {
            blocks = blocks || l.block != 0;
            const std::size_t p = static_cast<std::size_t>(std::abs(l.path));
            if (p >= size) {
                paths.resize(p + 1, 0);
                marks = paths.data();
                size = paths.size();
            }
            marks[p] = 1;
        }
        exch.camlastread.blocks = blocks;
        exch.camlastread.rows = core.DWG1.NLS;
    }

    void strokeline(std::unordered_map<int, int16_t>& firstbynumber, int16_t& number) {
        ++number;
        int target = strokebefore + number;
        auto it = firstbynumber.find(target);
        if (it != firstbynumber.end()) core.DWG1.entities[it->second].text = line;
        exch.stroketexts = static_cast<int16_t>(exch.stroketexts + 1);
    }

    void dimensionline() {
        camsplit(line, count);
        if (count < 4 || core.DWG1.dimcount >= core.DWG1.dimensions.capacity()) return;
        dimensionrecord m;
        m.entity1 = camint(1, count);
        m.point1 = camint(2, count);
        m.entity2 = camint(3, count);
        m.point2 = camint(4, count);
        if (count >= 5) m.dimoffset = camreal(5, count);
        if (count >= 11) {
            m.parameter = camint(6, count);
            m.dimtext = camfield(7, count);
            for (int k = 0; k < 4; ++k) m.dimvalues[k] = camreal(static_cast<int16_t>(8 + k), count);
        }
        if (m.entity1 < 0 || m.entity1 > core.DWG1.NLS) m.entity1 = 0;
        if (m.entity2 < 0 || m.entity2 > core.DWG1.NLS) m.entity2 = 0;
        ++core.DWG1.dimcount;
        core.DWG1.dimensions[core.DWG1.dimcount] = m;
    }

    void blockline() {
        camsplit(line, count);
        for (int16_t k = 8; k <= count; ++k) {
            core.qntext = msg(20, 1, "Illegal 8th entry") + std::string(line);
            qn(7);
        }
        if (core.DWG1.blockcount >= core.DWG1.blocks.capacity()) {
            core.qntext = msg(20, 18, "Maximum number of blocks at ") + strsingle(static_cast<float>(core.DWG1.blockcount));
            qn(5);
            return;
        }
        ++core.DWG1.blockcount;
        readblockrecord(core.DWG1.blockcount, count > 7 ? int16_t(7) : count);
    }

    enum class end { eof, truncated, failed, scale };

    // The header: plate, part, pipe and tool records up to the scale section.
    end header() {
        for (;;) {
            if (!next()) return end::truncated;
            if (startskeyword(line, "EOF")) return end::eof;
            camsplit(line, count);
            std::string first = uppertext(camfield(1, count));
            if (first == "PIPE") {
                // PIPE is always a section word; its diameter counts only with the pipe option.
                if (!next()) return end::truncated;
                if (settings.pipemode && !sub) {
                    camsplit(line, count);
                    if (count >= 1) nc.pipediameter = camreal(1, count);
                    exch.pipeoutput = 1;
                }
            } else if (first == "PLATE") {
                if (!next()) return end::truncated;
                if (!sub) {
                    camsplit(line, count);
                    if (count >= 5) {
                        nest.curnest.platelength = camreal(1, count);
                        nest.curnest.platewidth = camreal(2, count);
                        nest.curnest.ntorches = camint(3, count);
                        nest.torchpitchx = camreal(4, count);
                        nest.torchpitchy = camreal(5, count);
                        nest.irregular = camint(6, count);
                    }
                    if (count >= 7) nest.curnest.platename = camfield(7, count);
                }
            } else if (first == "TOOLS") {
                if (!next()) return end::truncated;
                if (!sub) {
                    camsplit(line, count);
                    int pairs = count / 2;
                    for (int k = 1; k <= pairs && k <= 8; ++k) {
                        exch.tooldiameter[k] = camreal(static_cast<int16_t>(2 * k - 1), count);
                        exch.toolpitch[k] = camreal(static_cast<int16_t>(2 * k), count);
                    }
                }
            } else if (first.compare(0, 5, "SCALE") == 0) {
                return end::scale;
            } else if (!sub) {
                readpartrecord(count);
            }
        }
    }

    end labelled() {
        end h = header();
        if (h != end::scale) return h;
        // Scale record, or straight to the entities when it is absent.
        if (!next()) return end::truncated;
        if (line.find("ENTITIES") != std::string::npos) {
            core.viewscale = 1;
            core.viewcentre = {0, 0};
        } else {
            camsplit(line, count);
            if (exch.camloadmode != 6 && !sub) {
                core.viewscale = camreal(1, count);
                core.viewcentre = {camreal(2, count), camreal(3, count)};
            }
            if (!next()) return end::truncated;  // the ENTITIES line
        }
        // Entities, up to the PATHS keyword line.
        for (;;) {
            if (plainentity()) continue;
            if (!next()) return end::truncated;
            // An entity line starts with its kind, a number: no keyword to look for.
            const char c = line[0];
            if ((c < '0' || c > '9') && c != '-') {
                if (iskeywordline(line, "PATHS")) break;
                if (startskeyword(line, "EOF")) return end::eof;
            }
            readentity();
        }
        // Path count record.
        if (!next()) return end::truncated;
        if (!iskeywordline(line, "KERF AND OPERATION") && !startskeyword(line, "EOF")) {
            if (sub) {
                while (!iskeywordline(line, "KERF AND OPERATION") && !startskeyword(line, "EOF"))
                    if (!next()) return end::truncated;
            } else {
                camsplit(line, count);
                setpathcount(camint(1, count));
                pth.curpath = camint(2, count);
                if (!next()) return end::truncated;
            }
        }
        if (startskeyword(line, "EOF")) return end::eof;
        if (!iskeywordline(line, "KERF AND OPERATION")) {
            core.qntext = msg(20, 17, "Error in KERF header..") + std::string(line);
            qn(7);
            core.statusflag = 1;
            return end::failed;
        }
        // Path lines.
        int16_t k = 0;
        for (;;) {
            if (!sub && plainpath(k)) continue;
            if (!next()) return end::truncated;
            if (startskeyword(line, "BLOCKS")) break;
            if (startskeyword(line, "EOF")) return end::eof;
            if (sub) {
                camsplit(line, count);
                continue;
            }
            // A line of plain numbers, as every save writes, is read without the splitter.
            double numbers[16];
            int16_t n = 0;
            if (plainnumbers(padded, numbers, 15, n)) {
                ++k;
                if (k <= core.DWG1.pathcount) {
                    pth.curpath = k;
                    readpathvalues(numbers, n);
                }
                continue;
            }
            camsplit(line, count);
            if (novalues()) continue;
            ++k;
            if (k <= core.DWG1.pathcount) {
                pth.curpath = k;
                readpathrecord(count);
            }
        }
        // Blocks, stroke texts and dimensions.
        enum { blocks, strokes, dimensions } section = blocks;
        std::unordered_map<int, int16_t> firstbynumber;
        int16_t strokenumber = 0;
        for (;;) {
            if (!next()) return end::truncated;
            if (startskeyword(line, "EOF")) return end::eof;
            if (section != dimensions && startskeyword(line, "DIMENSIONS")) {
                section = dimensions;
                continue;
            }
            if (section == blocks && startskeyword(line, "STROKE TEXT")) {
                section = strokes;
                for (int16_t i = core.DWG1.NLS; i >= 1; --i)
                    if (core.DWG1.entities[i].kind == 3) firstbynumber[core.DWG1.entities[i].textno] = i;
                continue;
            }
            switch (section) {
                case blocks:
                    if (!sub) blockline();
                    break;
                case strokes: strokeline(firstbynumber, strokenumber); break;
                case dimensions: dimensionline(); break;
            }
        }
    }

    // The older form: an entity count, the entity lines, the path count and the path lines.
    // False when the text ends before the lines its counts announce.
    bool unlabelled(const std::string& first) {
        bool inrange = true;
        int n = cint16(val(first), &inrange);
        if (!inrange) {
            exch.camvaluefault = 1;
            return false;
        }
        for (int i = 1; i <= n; ++i) {
            if (!next()) return false;
            readentity();
        }
        core.qntext = strsingle(static_cast<float>(n)) + msg(20, 16, " Entities input in file ") + core.filenamereg;
        qn(5);
        if (sub) return true;
        if (!next()) return false;
        camsplit(line, count);
        setpathcount(camint(1, count));
        pth.curpath = camint(2, count);
        if (core.DWG1.pathcount == 0) {
            clearentitylinks();
            linksvalid = false;
        }
        for (int16_t k = 1; k <= core.DWG1.pathcount; ++k) {
            if (!next()) return false;
            camsplit(line, count);
            pth.curpath = k;
            readpathrecord(count);
        }
        return true;
    }
};

}  // namespace

std::string basenameof(const std::string& name) {
    std::size_t slash = name.find_last_of("\\/");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    std::size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.erase(dot);
    return base;
}

bool iskeywordline(std::string_view line, std::string_view keyword) {
    // Asked of every entity line: the blanks are passed over, not trimmed off a copy.
    std::size_t from = 0, to = line.size();
    while (from < to && line[from] == ' ') ++from;
    while (to > from && line[to - 1] == ' ') --to;
    if (to - from != keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (upperletter(line[from + i]) != keyword[i]) return false;
    return true;
}

bool startskeyword(std::string_view line, std::string_view keyword) {
    if (line.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (upperletter(line[i]) != keyword[i]) return false;
    return true;
}

namespace {

// A value beyond its field's range: the reading stopped at its line, as at a run-time error
// of the file step.
bool valuefault() {
    // Kept in the message register too: a batch names it as the cause of the refusal.
    core.qntext = core.filenamereg + msg(160, 4, " Error ") + msg(176, 13, "Overflow") + " ";
    ui().messagebox(core.qntext, MB_OK);
    core.statusflag = 1;
    return false;
}

}  // namespace

bool readcamdrawing(const std::string& firstline) {
    exch.camvaluefault = 0;
    camreading r;
    r.sub = exch.camsubmode >= 1 && exch.camsubmode <= 3;
    r.strokebefore = exch.stroketexts;
    exch.camreadkey = weldkey{};
    if (firstline.find("VERSION") == std::string::npos) {
        // The older form starts with its entity count; anything else is no drawing.
        std::string count = firstline;
        trimspaces(count);
        std::size_t digits = count.find_first_not_of("+-") == 0 ? 0 : 1;
        if (count.empty() || count.size() == digits || count.find_first_not_of("0123456789", digits) != std::string::npos) {
            core.qntext = msg(20, 22, "Not a CAM file ") + core.filenamereg;
            qn(7);
            core.statusflag = 1;
            return false;
        }
        if (!r.sub) {
            core.DWG1.NLS = 0;
            exch.stroketexts = 0;
        }
        r.firstnew = static_cast<int16_t>(core.DWG1.NLS + 1);
        bool complete = r.unlabelled(firstline);
        r.checkreferences(false);
        r.droprefused();
        r.summarise();
        if (exch.camvaluefault) return valuefault();
        if (!complete) {
            // A line too long was said so where it stood.
            if (inputfile3overlong()) {
                core.statusflag = 1;
                return false;
            }
            core.qntext = msg(20, 20, "Unexpected end of file ") + core.filenamereg;
            qn(7);
            core.statusflag = 1;
            return false;
        }
        core.statusflag = 0;
        return true;
    }
    // The save date keys the weld values; a 3.5 or 3.6 file stores them plain.
    int16_t count = 0;
    camsplit(firstline, count);
    if (count >= 2) {
        // The save date is a day number of any size, but a number all the same.
        if (!std::isfinite(val(camfield(2, count)))) return valuefault();
        exch.camreadkey = makeweldkey(camfield(2, count));
    }
    if (!r.sub) {
        core.DWG1.NLS = 0;
        exch.stroketexts = 0;
        r.strokebefore = 0;
    }
    r.firstnew = static_cast<int16_t>(core.DWG1.NLS + 1);
    camreading::end how = r.labelled();
    r.checkreferences(how == camreading::end::eof);
    if (how == camreading::end::eof && !r.sub) r.droppathsbeyond();
    r.droprefused();
    r.summarise();
    if (r.farcoordinates)
        ui().messagebox("零件坐标值过大，请检查零件精度，可能需要移动原图至坐标原点附近。", MB_OK);
    if (exch.camvaluefault) return valuefault();
    if (how == camreading::end::truncated && inputfile3overlong()) {
        core.statusflag = 1;
        return false;
    }
    if (how == camreading::end::truncated) {
        // Everything read so far stays; the caller learns that the file was incomplete.
        core.qntext = msg(20, 20, "Unexpected end of file ") + core.filenamereg;
        qn(7);
        core.statusflag = 1;
        return false;
    }
    if (how == camreading::end::failed) {
        core.statusflag = 1;
        return false;
    }
    core.statusflag = 0;
    return true;
}

}  // namespace cnc
