// Multi-torch groups: identical parts in one column at one spacing are cut together, the first
// member by as many torches as the group has members, the others not separately. The groups
// are found on the placements of the current plate, cut to the machine's torch limits, shown,
// and put first in the cutting order for the NC output.
#include "nesting/engine/multitorch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/hooks.h"
#include "core/numbers.h"
#include "nesting/engine/enginehooks.h"
#include "nesting/engine/nestlists.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// Two X positions nearer than this count as one column, and two spacings nearer than this count as
// equal.
float basetol() { return core.gaptolerance; }

// Per-placement lists of the plate, sized to hold placements 0..n.
void sizeplatelists(int n) {
    nestrecord& c = model().curnest;
    // Both lists only grow, and slot 0 stays spare because placements count from 1. New slots
    // start at 0, the role of a placement cut alone.
    if (static_cast<int>(c.torchrole.size()) <= n) c.torchrole.resize(row(n) + 1, 0);
    if (static_cast<int>(c.torchgroupspacing.size()) <= n) c.torchgroupspacing.resize(row(n) + 1, 0);
}

// Entry a sorts after entry b: X ascending, and within the base tolerance Y ascending.
bool after(const nestmodel::groupentry& a, const nestmodel::groupentry& b) {
    // A column must read bottom to top although its X values scatter a little: with a tolerance of
    // 0.1, (10.05, 20) comes before (10.00, 60) despite its larger X. grouppass relies on this,
    // since it pairs entries by their distance in this order.
    if (std::fabs(a.x - b.x) < basetol()) return a.y > b.y;
    return a.x > b.x;
}

// Sorts entries 1..n in place and leaves slot 0 alone. The gaps halve down to 1, so 5 entries are
// sorted with gaps 2 and 1, the last being a plain insertion sort. With 0 or 1 entries the first
// gap is 0 and nothing moves.
void shellsortentries() {
    auto& e = model().groupentries;
    const int n = model().groupentrycount;
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap + 1; i <= n; ++i) {
            // Copied out first, because the shifts below overwrite slot i.
            const nestmodel::groupentry t = e[row(i)];
            int j = i;
            while (j > gap && after(e[row(j - gap)], t)) {
                e[row(j)] = e[row(j - gap)];
                j -= gap;
            }
            e[row(j)] = t;
        }
    }
}

// findtorchgroups steers by these: tooclose from the pass over direct neighbours starts the passes
// over second neighbours, and formed keeps those repeating.
struct passresult {
    bool formed = false;   // a group was started
    bool tooclose = false; // a pair of one part was closer than the least spacing
};

// One walk over the sorted entries pairing entry i with entry i + s.
passresult grouppass(int s) {
    // A run is a group still being extended: its first pair sets the spacing and later pairs must
    // match it. With one part at Y 0, 100, 200, 350, 500, s = 1 and a least spacing under 100, the
    // first three form a group at 100. The pair 200 to 350 ends the run, and 350 with 500 starts a
    // group at 150.
    passresult r;
    auto& e = model().groupentries;
    const int n = model().groupentrycount;
    bool inrun = false;
    float runspacing = 0;
    for (int i = 1; i + s <= n; ++i) {
        nestmodel::groupentry& a = e[row(i)];
        nestmodel::groupentry& b = e[row(i + s)];
        // Another column, or a partner that already has a group, ends the run. The test on b.group
        // lets a repeated pass find only pairs that are still free.
        if (std::fabs(a.x - b.x) >= basetol() || b.group != 0) {
            inrun = false;
            runspacing = 0;
            continue;
        }
        const float d = std::fabs(b.y - a.y);
        const bool same = samepartentry(static_cast<int16_t>(i), static_cast<int16_t>(i + s));
        bool start = false;
        if (inrun) {
            if (same && i > 1 && i - s >= 1 && !samepartentry(static_cast<int16_t>(i), static_cast<int16_t>(i - s))) {
                start = true;
            } else if (same && std::fabs(d - runspacing) < basetol()) {
                const int16_t g = model().torchgroupcount;
                b.group = g;
                b.position = static_cast<int16_t>(model().findcount[row(g)] + 1);
                ++model().findcount[row(g)];
                // Together with the loop's own step i advances by s, so b becomes the next a and
                // the run goes on from its newest member.
                i += s - 1;
            } else {
                inrun = false;
            }
        } else {
            start = same;
        }
        if (!start) continue;
        // An entry belongs to one group at most, so a member of an earlier group cannot open a new
        // one.
        if (a.group != 0) {
            inrun = false;
            runspacing = 0;
        } else if (d < model().mintorchspacing) {
            r.tooclose = true;
        } else if (row(model().torchgroupcount) + 1 < model().findspacing.size()) {
            // The size test above keeps the new number inside findspacing and findcount, which
            // findtorchgroups sizes for n / 2 groups.
            const int16_t g = ++model().torchgroupcount;
            // The group stores its spacing as a 16-bit whole number, while runspacing keeps the
            // measured distance that the next pairs are matched against.
            model().findspacing[row(g)] = cint16(d);
            a.group = b.group = g;
            a.position = 1;
            b.position = 2;
            model().findcount[row(g)] = 2;
            inrun = true;
            runspacing = d;
            r.formed = true;
            i += s - 1;
        }
    }
    return r;
}

float displayed(float mm) { return enghooks().shownlength(mm); }

std::string onedecimal(float v) { return enghooks().numbertext(v, 1); }

}  // namespace

void findtorchlimits() {
    int16_t most = 0;
    float spacing = 0;
    if (enghooks().torchlimits(most, spacing)) {
        model().maxtorches = most;
        model().mintorchspacing = spacing;
        return;
    }
    // Without an answer from the hook the least spacing is the plate width. Two parts standing in
    // one column within the plate are closer than that, so as a rule no group forms.
    model().maxtorches = 16;
    model().mintorchspacing = model().curnest.platewidth;
}

bool samepartentry(int16_t a, int16_t b) {
    const auto& e = model().groupentries;
    // Slot 0 and numbers past the count are no entries, so they match nothing and are not read.
    if (a < 1 || b < 1 || a > model().groupentrycount || b > model().groupentrycount) return false;
    const nestmodel::groupentry &p = e[row(a)], &q = e[row(b)];
    // Torches moving together trace one path, so part, mirroring and angle must all agree; the
    // position is left to the caller.
    return p.part == q.part && p.flip == q.flip && std::fabs(p.angle - q.angle) <= core.endtolerance;
}

void findtorchgroups() {
    model().torchgroupcount = 0;
    // The limits come first because grouppass compares distances with mintorchspacing.
    findtorchlimits();
    const nestplacementarrays& a = core.nestarrays;
    const int n = placedcount();
    model().groupentrycount = static_cast<int16_t>(n);
    model().groupentries.assign(row(n) + 1, nestmodel::groupentry{});
    // Each group holds two entries or more: n / 2 groups at most.
    model().findspacing.assign(row(n / 2) + 1, 0);
    model().findcount.assign(row(n / 2) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        nestmodel::groupentry& g = model().groupentries[row(k)];
        g.x = a.placex[k];
        g.y = a.placey[k];
        g.part = a.partno[k];
        g.angle = a.angle[k];
        g.flip = a.flip[k];
        // Sorting moves the entries, so each carries the number of its placement for
        // buildtorchgroups to read back.
        g.placement = static_cast<int16_t>(k);
    }
    shellsortentries();
    if (!grouppass(1).tooclose) return;
    // Every further pass forms a group or ends the search, so n passes bound it.
    for (int pass = 0; pass <= n; ++pass) {
        // With a least spacing of 100 and parts at Y 0, 60, 120, 180, 240, the neighbour pass
        // finds 60 too close and forms nothing. The first pass here joins 0, 120 and 240, the
        // second joins 60 and 180, and the third forms no group and ends the search.
        if (!grouppass(2).formed) break;
    }
}

// Works in two steps: the lists of a group get their size from findcount, then each grouped entry
// writes itself into the slot of its position, so the order of the entries does not matter here.
void buildtorchgroups() {
    const int groups = model().torchgroupcount;
    model().torchgroups.assign(row(groups) + 1, nestmodel::torchgroup{});
    for (int g = 1; g <= groups; ++g) {
        nestmodel::torchgroup& t = model().torchgroups[row(g)];
        t.count = model().findcount[row(g)];
        t.spacing = model().findspacing[row(g)];
        t.members.assign(row(t.count) + 1, 0);
        t.xlist.assign(row(t.count) + 1, 0);
        t.ylist.assign(row(t.count) + 1, 0);
    }
    for (int i = 1; i <= model().groupentrycount; ++i) {
        const nestmodel::groupentry& e = model().groupentries[row(i)];
        if (e.group < 1 || e.group > groups) continue;
        nestmodel::torchgroup& t = model().torchgroups[row(e.group)];
        if (e.position < 1 || e.position > t.count) continue;
        t.members[row(e.position)] = e.placement;
        t.xlist[row(e.position)] = e.x;
        t.ylist[row(e.position)] = e.y;
    }
}

// Cuts groups greedily, largest size first, through all groups before the next smaller size. With
// a limit of 3, a group of 7 gives members 1 to 3 and 4 to 6 and its last member is cut alone; a
// group of 5 gives 3 and then 2. A limit below 2 leaves no groups.
void splittorchgroups() {
    findtorchlimits();
    auto& old = model().torchgroups;
    const int groups = std::min<int>(model().torchgroupcount, static_cast<int>(old.size()) - 1);
    std::vector<nestmodel::torchgroup> cut{nestmodel::torchgroup{}};
    // first[g]: members of old group g already given away.
    std::vector<int> first(row(groups) + 1, 0);
    // A size above the largest group splits nothing: start at the largest.
    int largest = 0;
    for (int g = 1; g <= groups; ++g) {
        nestmodel::torchgroup& src = old[row(g)];
        const int held = static_cast<int>(std::min({src.members.size(), src.xlist.size(), src.ylist.size()})) - 1;
        // The count is held to what all three lists contain, so the ranges copied below stay
        // inside them.
        src.count = static_cast<int16_t>(std::clamp<int>(src.count, 0, held));
        largest = std::max<int>(largest, src.count);
    }
    for (int t = std::min<int>(model().maxtorches, largest); t >= 2; --t) {
        for (int g = 1; g <= groups; ++g) {
            nestmodel::torchgroup& src = old[row(g)];
            while (src.count >= t) {
                nestmodel::torchgroup part;
                part.count = static_cast<int16_t>(t);
                part.spacing = src.spacing;
                // Lists start at 1: after 3 members are given away the next piece starts at member
                // 4.
                const auto from = static_cast<std::ptrdiff_t>(first[row(g)]) + 1;
                part.members.insert(part.members.end(), src.members.begin() + from, src.members.begin() + from + t);
                part.xlist.insert(part.xlist.end(), src.xlist.begin() + from, src.xlist.begin() + from + t);
                part.ylist.insert(part.ylist.end(), src.ylist.begin() + from, src.ylist.begin() + from + t);
                cut.push_back(std::move(part));
                first[row(g)] += t;
                src.count = static_cast<int16_t>(src.count - t);
            }
            // A single leftover makes no group; sequencetorchgroups later leaves its role at 0.
            if (src.count == 1) src.count = 0;
        }
    }
    // Groups of one spacing follow each other, in the order the first of them appears.
    const int n = static_cast<int>(cut.size()) - 1;
    // Pieces with spacings 100, 150, 100 come out as 100, 100, 150. The marks make sure that a
    // piece already pulled forward is not added again.
    std::vector<char> taken(row(n) + 1, 0);
    model().torchgroups.assign(1, nestmodel::torchgroup{});
    model().torchgroups.reserve(row(n) + 1);
    for (int g = 1; g <= n; ++g) {
        if (taken[row(g)]) continue;
        taken[row(g)] = 1;
        model().torchgroups.push_back(cut[row(g)]);
        for (int h = g + 1; h <= n; ++h) {
            if (taken[row(h)] || cut[row(g)].count <= 1 || cut[row(h)].count <= 1) continue;
            if (std::fabs(cut[row(h)].spacing - cut[row(g)].spacing) < basetol()) {
                taken[row(h)] = 1;
                model().torchgroups.push_back(cut[row(h)]);
            }
        }
    }
    model().torchgroupcount = static_cast<int16_t>(n);
}

void askvariablespacing() {
    // Reset first, so an early return or a refusal both leave the option off.
    model().variabletorchspacing = 0;
    // A nest cut by several torches at a fixed spacing has no groups of its own.
    if (model().curnest.ntorches > 1) return;
    if (enghooks().askyesno(enghooks().text(177, 4, "Use variable torch spacing"), false)) model().variabletorchspacing = 1;
}

// Turns the order list around: cutorder 3, 1, 2 gives placement 3 the number 1, placement 1 the
// number 2 and placement 2 the number 3. It must run again whenever cutorder changes.
void setsequencenumbers() {
    nestplacementarrays& a = core.nestarrays;
    const int n = placedcount();
    for (int h = 1; h <= n; ++h) {
        const int k = a.cutorder[h];
        if (k >= 1 && k <= n) a.seqno[k] = static_cast<int16_t>(h);
    }
}

void sequencetorchgroups() {
    nestplacementarrays& a = core.nestarrays;
    const int n = placedcount();
    sizeplatelists(n);
    nestrecord& c = model().curnest;
    // The order is rewritten in place below, so the old one is kept to append the ungrouped
    // placements from.
    std::vector<int16_t> oldorder(row(n) + 1, 0);
    std::vector<char> used(row(n) + 1, 0);
    for (int h = 1; h <= n; ++h) {
        oldorder[row(h)] = a.cutorder[h];
        c.torchrole[row(h)] = 0;
        c.torchgroupspacing[row(h)] = 0;
    }
    int m = 0;
    for (int g = 1; g <= model().torchgroupcount && row(g) < model().torchgroups.size(); ++g) {
        const nestmodel::torchgroup& t = model().torchgroups[row(g)];
        for (int j = 1; j <= t.count && row(j) < t.members.size(); ++j) {
            const int k = t.members[row(j)];
            if (k < 1 || k > n || used[row(k)] || m >= n) continue;
            a.cutorder[++m] = static_cast<int16_t>(k);
            used[row(k)] = 1;
            // The sign tells leader from follower: a group of 3 gets the roles 3, -2, -3.
            c.torchrole[row(k)] = static_cast<int16_t>(j == 1 ? t.count : -j);
            c.torchgroupspacing[row(k)] = t.spacing;
        }
    }
    // The rest follow in their old relative order: 1 2 3 4 5 with the group 2, 4 becomes 2 4 1 3
    // 5.
    for (int h = 1; h <= n; ++h) {
        const int k = oldorder[row(h)];
        if (k < 1 || k > n || used[row(k)]) continue;
        a.cutorder[++m] = static_cast<int16_t>(k);
        used[row(k)] = 1;
    }
    // The total falls short when the old order repeats a placement or names one outside 1..n. The
    // operator is told, and the numbering still goes ahead.
    if (m != n) {
        core.qntext = enghooks().text(177, 5, "Some missing or too many");
        hooks().msgboxmode() = 1;
        enghooks().qn(7);
    }
    setsequencenumbers();
}

// Reads the roles that sequencetorchgroups leaves on the plate, so it has to run after it.
void marktorchpaths() {
    const int n = placedcount();
    sizeplatelists(n);
    const nestrecord& c = model().curnest;
    drawingrecord& d = core.DWG1;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        if (!enghooks().pathcuts(static_cast<int16_t>(p))) continue;
        pathrecord& r = d.paths[p];
        const int k = std::abs(r.placementtag);
        if (k > n) continue;
        r.torchrole = c.torchrole[row(k)];
        r.torchspacing = c.torchgroupspacing[row(k)];
        // The path output step reads the role as the path's torch count.
        r.torchcount = r.torchrole;
    }
}

// Shows the groups without touching the cutting order, which sequencetorchgroups sets. Finding,
// building and splitting must run in that order, since each works on the result of the one before.
void multitorchgroups() {
    findtorchgroups();
    if (model().torchgroupcount == 0) return;
    buildtorchgroups();
    splittorchgroups();
    const nestplacementarrays& a = core.nestarrays;
    const int n = placedcount();
    // Group and position of every placement, 0 for one in no group.
    std::vector<int16_t> group(row(n) + 1, 0), position(row(n) + 1, 0);
    for (int g = 1; g <= model().torchgroupcount; ++g) {
        const nestmodel::torchgroup& t = model().torchgroups[row(g)];
        for (int j = 1; j <= t.count; ++j) {
            const int k = t.members[row(j)];
            if (k >= 1 && k <= n) group[row(k)] = static_cast<int16_t>(g), position[row(k)] = static_cast<int16_t>(j);
        }
    }
    // Drawing changes both pen settings for each placement; they are put back after the loop.
    const int16_t keptoverride = eng.plotoverride, keptpen = eng.overridepen;
    for (int k = 1; k <= n; ++k) {
        const int g = group[row(k)];
        eng.xcd = a.placex[k];
        eng.ycd = a.placey[k];
        eng.anglenest = a.angle[k];
        eng.trialflip = a.flip[k];
        eng.n1 = a.partno[k];
        setpartangle();
        eng.plotoverride = 1;
        if (g != 0) {
            // Colours run from 1 to 7 and repeat. Group 9 gets 9 % 7 + 1 = 3, so its first member
            // is drawn in pen 11 and the others in pen 3.
            const int16_t colour = static_cast<int16_t>(g % 7 + 1);
            eng.overridepen = static_cast<int16_t>(position[row(k)] == 1 ? colour + 8 : colour);
            eng.diagnosticstate = 1;
        } else {
            eng.overridepen = 15;
            eng.diagnosticstate = 0;
        }
        enghooks().drawplacement();
        eng.diagnosticstate = 0;
        // A text height near zero would leave the label right on the placement position, because
        // the offset below it is three text heights.
        if (core.textheight < core.tolerance) core.textheight = 1;
        core.penpos = {a.placex[k], a.placey[k] - 3 * core.textheight};
        enghooks().gio(1);
        if (g == 0) continue;
        const nestmodel::torchgroup& t = model().torchgroups[row(g)];
        const float shown = displayed(t.spacing);
        if (shown <= basetol()) continue;
        core.enttext = onedecimal(shown) + enghooks().lengthlabel() + strsingle(position[row(k)]) + "/" + strsingle(t.count);
        enghooks().setcurrentpen(15);
        enghooks().gio(17);
        enghooks().gio(4);
    }
    eng.plotoverride = keptoverride;
    eng.overridepen = keptpen;
    // One message text at a time: each may be the table's scratch entry.
    std::string text = strsingle(model().torchgroupcount);
    text += enghooks().text(177, 2, " Groups showing multi torch patterns with a maximum of ");
    text += strsingle(model().maxtorches);
    text += enghooks().text(177, 3, " torches and minimum spacing ");
    text += onedecimal(displayed(model().mintorchspacing)) + enghooks().lengthlabel();
    core.qntext = text;
    enghooks().qn(7);
    enghooks().refreshnestview();
}

}  // namespace cnc
