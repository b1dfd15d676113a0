// The cutting sequence of a plate's placements: the order list beside the sequence numbers,
// moving one placement in the order, the number and name labels, and resequencing every plate
// by bands, nearest next part, least rapid travel or the operator's clicks.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "graphics/joblabel.h"
#include "graphics/view.h"
#include "ncread/ncread.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/trial.h"
#include "nesting/view/nestview.h"
#include "nesting/output/plateparts.h"
#include "nesting/plates/plates.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "ui/uistate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

// Renumbers the placements of the plate held in core.nestarrays, with lists indexed from 1.
// resequencemenu settles the order and visits the plates; resequenceplate and resequenceparts
// apply it to one plate and redraw its labels. seqno gives a placement's number and cutorder is
// the inverse list, so indexsequence must run after seqno changes. While an order is worked out,
// reseq holds 0 for a free placement, a positive band number, or -1 once numbered or picked.
// Helpers take their placement from curpart or pickedplacement and answer in core.answerflag, so
// callers save and restore those globals.
nestplacementarrays& resequenceplaced() { return core.nestarrays; }

// The placed count, bounded by every list the sequence routines index.
int16_t resequenceplacedrows() {
    const nestplacementarrays& a = resequenceplaced();
    int n = a.nplaced;
    // The smallest capacity wins, so a loop from 1 to the returned count can index these five
    // lists without a check of its own. The other lists are not part of this bound.
    n = std::min({n, a.seqno.capacity(), a.cutorder.capacity(), a.reseq.capacity(), a.partno.capacity(), a.ymax.capacity()});
    return static_cast<int16_t>(std::max(n, 0));
}

using nestindex::row;

// The extent along the plate's length, which is what column bands are sized by. An index outside
// the part table gives 0, which pulls the average in bandorder down instead of failing.
float partwidthof(int p) {
    const parttablerecord& t = nest.parttable;
    return p >= 1 && row(p) < t.extlength.size() ? t.extlength[row(p)] : 0;
}
float partheightof(int p) {
    const parttablerecord& t = nest.parttable;
    return p >= 1 && row(p) < t.extwidth.size() ? t.extwidth[row(p)] : 0;
}

// A stock length above the tolerance takes the place of the plate length, and torchspacing does
// the same for the width below. The bands then divide that shorter or longer span, and nextclosest
// takes its search limit from it.
float platelengthL() { return nest.curnest.stocklength > core.tolerance ? nest.curnest.stocklength : nest.curnest.platelength; }
float platewidthW() { return nest.curnest.torchspacing > core.tolerance ? nest.curnest.torchspacing : nest.curnest.platewidth; }

// viewwindow holds the low x, low y, high x and high y in that order. A point exactly on an edge
// counts as inside.
bool insideview(vector2 p) {
    const float* w = core.viewwindow;
    return p.x >= w[0] && p.x <= w[2] && p.y >= w[1] && p.y <= w[3];
}

// The number as the sequence labels write it: without the sign blank.
std::string bare(int v) {
    std::string s = strsingle(static_cast<float>(v));
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

void writelabel(const std::string& text) {
    gio(1);
    core.enttext = text;
    selectpen();
}

// The placements numbered so far by a band order, Next Closest or Indicate Next.
int16_t& nextnumber = nestloop.reseqnextnumber;

// Counts up before storing, so the first placement gets 1 once resequenceparts has set the counter
// to 0. The -1 takes the placement out of later band scans and stops it from blocking a part that
// surrounds it.
void number(int16_t k) {
    resequenceplaced().seqno[k] = ++nextnumber;
    resequenceplaced().reseq[k] = -1;
}

// Corners 0 and 3 count as top, 2 and 3 as right. Corner 1 is neither, so it leaves the running
// direction of both columns and rows unturned.
bool resequencetopcorner() { return settings.neststartcorner == 0 || settings.neststartcorner == 3; }
bool resequencerightcorner() { return settings.neststartcorner == 2 || settings.neststartcorner == 3; }

// Free placement k joins band b unless a free placement lies inside it.
bool joinband(int16_t k, int16_t b) {
    // containsunsequenced looks at the current placement, so k is made current for the call and
    // the former one put back before the answer is read.
    const int16_t kept = nest.curnest.curpart;
    nest.curnest.curpart = k;
    containsunsequenced();
    nest.curnest.curpart = kept;
    if (core.answerflag != 0) return false;
    resequenceplaced().reseq[k] = b;
    return true;
}

// Numbers band b: "up" / "right" (forward) picks the smallest lead coordinate, "down" / "left"
// only moves on for one a tenth of the average size further.
void numberband(int16_t b, bool columns, bool forward, float average) {
    nestplacementarrays& a = resequenceplaced();
    const int16_t n = resequenceplacedrows();
    // The step is the slack within which two lead edges count as level. With an average size of 20
    // it is 2: running backward, a pick at 10 is not replaced by a part at 11, but is by one at
    // 12.
    const float step = average / 10;
    // Each round numbers one placement of the band and marks it -1, so the band shrinks until no
    // pick is found and the loop ends.
    for (;;) {
        int16_t pick = 0;
        for (int16_t k = 1; k <= n; ++k) {
            if (a.reseq[k] != b) continue;
            if (pick == 0) {
                pick = k;
                continue;
            }
            if (columns) {
                if (forward ? a.ymin[k] < a.ymin[pick] : a.ymin[k] >= a.ymin[pick] + step) pick = k;
            } else if (forward) {
                // Forward in a row, parts whose left edges are within one step are ranked by
                // height instead. With a step of 2, a part at x 11, y 5 replaces a pick at x 10, y
                // 30, while one at x 7 replaces it whatever its y.
                if (a.xmin[k] < a.xmin[pick] - step || (std::fabs(a.xmin[k] - a.xmin[pick]) <= step && a.ymin[k] < a.ymin[pick])) pick = k;
            } else if (a.xmin[k] >= a.xmin[pick] + step) {
                pick = k;
            }
        }
        if (pick == 0) return;
        number(pick);
    }
}

void bandorder(bool columns, bool snake) {
    nestplacementarrays& a = resequenceplaced();
    const int16_t n = resequenceplacedrows();
    float average = 0;
    for (int16_t k = 1; k <= n; ++k) average += columns ? partwidthof(a.partno[k]) : partheightof(a.partno[k]);
    // Needs at least one placement. resequenceparts returns for fewer than two, so the division
    // never sees zero from there.
    average /= n;
    const float span = columns ? platelengthL() : platewidthW();
    // Parts with no known size would give an average near zero and a huge band count, so a tenth
    // of the span stands in for it.
    if (average < core.tolerance) average = span / 10;
    // Bands are about half an average part wide, and the count is always even. A span of 100 with
    // an average of 20 gives 100 / 20 + 1 = 6, so 12 bands of about 8.33.
    const int bands = 2 * static_cast<int>(span / average + 1);
    const float width = span / static_cast<float>(bands);
    int16_t bandnumber = 0;
    // A snake runs its odd bands forward and its even ones back; the corner may turn both round.
    const auto numberthisband = [&] {
        bool forward = !snake || bandnumber % 2 == 1;
        // Columns run along y, so a top corner reverses them; rows run along x, so a right corner
        // does. In a snake this turns odd and even bands alike, which keeps them alternating.
        if (columns ? resequencetopcorner() : resequencerightcorner()) forward = !forward;
        numberband(bandnumber, columns, forward, average);
    };
    // The limit starts at 0 and ends one width past the span, so parts reaching slightly over the
    // plate edge are still collected. With 12 bands of 8.33 the last limit is about 108.3.
    for (int i = 0; i <= bands + 1; ++i) {
        const float limit = static_cast<float>(i) * width;
        bool started = false;
        for (int16_t k = 1; k <= n; ++k) {
            if (a.reseq[k] != 0) continue;
            bool joins = false;
            // The last round also takes parts reaching beyond its limit, however far off the plate
            // they extend. Both tests are strict, so an edge exactly on that limit is left for the
            // closing loop.
            if (columns) joins = a.xmax[k] < limit || (i == bands + 1 && a.xmax[k] > limit);
            else if (resequencetopcorner()) joins = a.ymin[k] > span - limit;
            else joins = a.ymax[k] < limit;
            if (!joins) continue;
            // The band number is raised before joinband because that writes it into reseq, and is
            // lowered again when the first candidate is refused. Bands therefore number without
            // gaps, which the odd and even test of a snake depends on.
            if (!started) ++bandnumber;
            if (joinband(k, bandnumber)) started = true;
            else if (!started) --bandnumber;
        }
        if (!started) continue;
        numberthisband();
    }
    // A part whose lead edge lies on the last limit, or that holds another of the last band,
    // joined no band: it takes one more band after them, once what it holds is numbered.
    for (int guard = 0; guard <= n; ++guard) {
        bool started = false;
        for (int16_t k = 1; k <= n; ++k) {
            if (a.reseq[k] != 0) continue;
            if (!started) ++bandnumber;
            if (joinband(k, bandnumber)) started = true;
            else if (!started) --bandnumber;
        }
        if (!started) break;
        numberthisband();
    }
}

void nextclosest() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t n = resequenceplacedrows();
    setplateref();
    vector2 at = nest.cutstartpoint;
    const drawingrecord& d = core.DWG1;
    auto endpoint = [&](int e, bool start) -> vector2 {
        // An entity number outside the drawing yields the origin, so a placement without usable
        // entities is measured from there rather than read out of bounds.
        if (e < 1 || e > d.NLS || e > d.entities.capacity()) return {0, 0};
        const entityrecord& r = d.entities[e];
        return start ? vector2{r.x1, r.y1} : vector2{r.x2, r.y2};
    };
    for (;;) {
        // Twice the longer plate side is the search limit. On a 100 by 50 plate a start point 200
        // or more away is not chosen, and such a placement keeps its old number.
        float best = 2 * std::max(platelengthL(), platewidthW());
        int16_t choice = 0;
        for (int16_t k = 1; k <= n; ++k) {
            if (a.reseq[k] != 0) continue;
            const vector2 s = endpoint(a.firstent[k], true);
            const float dist = distanceof(at.x, at.y, s.x, s.y);
            // Equal distances are turned down too, so the lower placement index wins a tie. The
            // distance test comes first and spares the containment scan for parts that could not
            // win anyway.
            if (dist >= best) continue;
            const int16_t kept = nest.curnest.curpart;
            nest.curnest.curpart = k;
            containsunsequenced();
            nest.curnest.curpart = kept;
            // A nearer part that still surrounds an unnumbered one is passed over for now. It
            // becomes eligible in a later round, once the parts inside its box have been numbered.
            if (core.answerflag != 0) continue;
            best = dist;
            choice = k;
        }
        if (choice == 0) return;
        number(choice);
        // The next search starts where the chosen part's last entity ends, so distances follow the
        // travel between cuts and not the spacing of the parts.
        at = endpoint(a.lastent[choice], false);
    }
}

// Indicate Next; false when the operator abandons it.
bool indicatenext() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t n = resequenceplacedrows();
    // The picked numbers are gathered here and reach seqno after the last pick, so abandoning
    // halfway leaves the plate's sequence as it was.
    std::vector<int16_t> kept(static_cast<std::size_t>(n) + 1, 0);
    viewroom.indicatereseq = 1;
    for (int16_t j = 1; j <= n; ++j) {
        // Repeats the prompt for the same number j until a free placement is picked or the
        // operator abandons. A view change, a repeated pick and a miss all come back here without
        // using up a number.
        for (;;) {
            uis.strreg2 = msg(92, 83, "Part #") + strsingle(j) + "/" + strsingle(n);
            core.qntext = uis.strreg2;
            qn(5);
            const float keptscale = core.viewscale;
            const vector2 keptcentre = core.viewcentre;
            nest.viewrequest = -1;
            waitpoint();
            const bool viewchanged = nest.viewrequest >= 1;
            nest.viewrequest = 0;
            // A view change redraws the nest, which loses the marks on the parts already picked,
            // so they are drawn again before the same number is asked for.
            if (viewchanged && core.cancelflag == 0) {
                dsplay(1);
                redrawnest();
                relabelchosenparts();
                continue;
            }
            nestloop.pickpoint = core.penpos;
            const int16_t keptcurrent = nest.curnest.curpart;
            findpartatpoint();
            const int16_t k = nestloop.pickedplacement;
            nest.curnest.curpart = keptcurrent;
            // The view can also have moved without a view request, so scale and centre are
            // compared with their values before the pick.
            if (std::fabs(core.viewscale - keptscale) > core.tolerance || std::fabs(core.viewcentre.x - keptcentre.x) > core.tolerance ||
                std::fabs(core.viewcentre.y - keptcentre.y) > core.tolerance)
                relabelchosenparts();
            if (k >= 1 && k <= n && core.cancelflag == 0) {
                if (a.reseq[k] == 0) {
                    kept[row(k)] = j;
                    a.reseq[k] = -1;
                    nestloop.pickedplacement = k;
                    drawchosenpart();
                    break;
                }
                relabelchosenparts();
                core.qntext = msg(92, 85, "Already chosen #") + strsingle(static_cast<float>(k));
                continue;
            }
            // A miss or a cancel leads to the same question. The flag is cleared first so that a
            // cancel seen afterwards belongs to the question itself.
            core.cancelflag = 0;
            relabelchosenparts();
            uis.defaultanswer = 0;
            core.qntext = msg(92, 84, "No part selected.  Abandon Resequence");
            qn(8);
            if (core.answerflag == 1 || core.cancelflag != 0) {
                // Set even when the operator answered with 1, because resequencemenu's pass stops
                // at this flag and leaves the remaining plates alone.
                core.cancelflag = 1;
                viewroom.indicatereseq = 0;
                return false;
            }
        }
    }
    for (int16_t k = 1; k <= n; ++k) a.seqno[k] = kept[row(k)];
    viewroom.indicatereseq = 0;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- sequence bookkeeping

void indexsequence() {
    // Inverts seqno: if placement 7 has number 3, cutorder[3] becomes 7. Numbers outside 1 to n
    // are skipped, and when two placements share a number the later one takes the slot.
    nestplacementarrays& a = resequenceplaced();
    const int16_t n = resequenceplacedrows();
    for (int16_t k = 1; k <= n; ++k) {
        const int s = a.seqno[k];
        if (s >= 1 && s <= n) a.cutorder[s] = k;
    }
}

// Moves the current placement to position nest.newsequence and shifts those in between by one.
// Nothing happens when the target is out of range or already its number.
void changesequence() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t n = resequenceplacedrows();
    const int16_t c = nest.curnest.curpart;
    if (n < 2 || c < 1 || c > n) return;
    const int16_t target = nest.newsequence, old = a.seqno[c];
    if (target == old || target < 1 || target > n) return;
    // Runs while seqno still holds the old numbers, so the redraw repeats the labels now on
    // display. After the renumbering those texts could no longer be produced.
    if (nest.partnumberlabels != 0) redrawsequencelabels();
    else nest.partnumberlabels = 1;
    indexsequence();
    if (old >= 1 && old <= n) {
        if (std::abs(old - target) == 1) {
            a.cutorder[old] = a.cutorder[target];
        } else if (old > target) {
            // Copies from the vacated slot toward the target so that no entry is overwritten
            // before it has moved. Moving number 4 to 2 in the order A B C D gives A B C C, then A
            // B B C, and storing D in slot 2 gives A D B C.
            for (int k = old; k >= target + 1; --k) a.cutorder[k] = a.cutorder[k - 1];
        } else {
            for (int k = old; k <= target - 1; ++k) a.cutorder[k] = a.cutorder[k + 1];
        }
    }
    a.cutorder[target] = c;
    // cutorder now holds the new order, and seqno is rebuilt from it, so the shifted placements
    // get their new numbers as well.
    for (int16_t k = 1; k <= n; ++k) {
        const int16_t p = a.cutorder[k];
        if (p >= 1 && p <= n) a.seqno[p] = k;
    }
    labelnestedparts();
}

// The labelled placement is the current one; the label point is penpos.
void plotpartlabel() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t n = resequenceplacedrows();
    int16_t k = nest.curnest.curpart;
    if (k <= 0 || n < 1) return;
    // An index past the end is pulled back to the last placement, and curpart itself is changed
    // with it.
    if (k > n) k = nest.curnest.curpart = n;
    if (nest.partnumberlabels != 0 && insideview(core.penpos)) {
        if (nest.partnamelabels == 0) {
            // On a plot device the label shows the bomno entry when the placement has a valid one;
            // elsewhere it shows the sequence number.
            const int v = gfx.plotdevice != 0 && a.bomno.valid(k) ? a.bomno[k] : a.seqno[k];
            writelabel(bare(v));
            return;
        }
        plotpartname();
        return;
    }
    if (nest.partnamelabels != 0) plotpartname();
}

void plotpartname() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t k = nest.curnest.curpart;
    if (nest.partnamelabels == 0 || !insideview(core.penpos) || k < 1 || k > resequenceplacedrows()) return;
    // The name is looked up through eng.curpart, so the placement's part has to be selected first.
    selectpart(a.partno[k]);
    const parttablerecord& t = nest.parttable;
    std::string name = eng.curpart >= 1 && row(eng.curpart) < t.partfile.size() ? t.partfile[row(eng.curpart)] : std::string();
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Cuts the name at the first .CAM, which is found in any case because the name is already
    // upper case: jobs/flange.cam becomes FLANGE. A name that begins with .CAM is kept, since
    // cutting it would leave no text.
    const std::size_t cam = name.find(".CAM");
    if (cam != std::string::npos && cam > 0) name.erase(cam);
    std::string text = name;
    if (nest.partnumberlabels != 0) text = strsingle(static_cast<float>(a.seqno[k])) + " " + name;
    const double points = gfx.PLOTAREA.plotlabel.fontsize > 0 ? gfx.PLOTAREA.plotlabel.fontsize : 8.25;
    const double scale = core.viewscale > core.tolerance ? core.viewscale : 1;
    // Estimates the text width as one full font size per character, turned from points to
    // millimetres by 25.4 / 72. Eight characters at 8.25 points and scale 1 come to about 23.3, so
    // the pen moves left by about 11.6 to centre the label.
    const double w = static_cast<double>(text.size()) * points * 25.4 / 72 * scale;
    core.penpos.x -= static_cast<float>(w / 2);
    writelabel(text);
}

// ---------------------------------------------------------------- labels of every placement

void labelnestedpart() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t k = nest.curnest.curpart;
    if (k < 1 || k > resequenceplacedrows()) return;
    core.penpos = {a.placex[k], a.placey[k]};
    getpartpoint();
    plotpartlabel();
}

void labelnestedparts() {
    const int16_t n = resequenceplacedrows();
    const int16_t kept = nest.curnest.curpart;
    const int16_t keptlabels = nest.partnumberlabels;
    // Number labels are forced on for the loop, so numbers appear even when the setting is off;
    // with name labels on, the text then carries both.
    nest.partnumberlabels = 1;
    for (int16_t b = 1; b <= n; ++b) {
        nest.curnest.curpart = b;
        resetprogram();
        getnestedpart();
        labelnestedpart();
    }
    nest.partnumberlabels = keptlabels;
    nest.curnest.curpart = kept;
    // Called again after curpart is back, so that the loaded part matches the current placement
    // and not the last one labelled.
    getnestedpart();
}

void refreshmovedpart() {
    if (nest.partnumberlabels == 0 && nest.partnamelabels == 0) return;
    const int16_t kept = nestloop.labelrefresh;
    nestloop.labelrefresh = 1;
    labelnestedpart();
    nestloop.labelrefresh = kept;
}

void showsequencelabels() {
    if (gfx.printrun != 0) return;
    if (nest.partnumberlabels != 0) labelnestedparts();
}

void redrawsequencelabels() {
    if (nest.partnumberlabels == 0) return;
    const int16_t kept = nestloop.labelrefresh;
    nestloop.labelrefresh = 1;
    labelnestedparts();
    nestloop.labelrefresh = kept;
}

void relabelchosenparts() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t kept = nestloop.pickedplacement;
    for (int16_t k = 1; k <= resequenceplacedrows(); ++k) {
        // Any nonzero mark counts as chosen. drawchosenpart takes its placement from
        // pickedplacement, which is why that is borrowed here and restored after the loop.
        if (a.reseq[k] == 0) continue;
        nestloop.pickedplacement = k;
        drawchosenpart();
    }
    nestloop.pickedplacement = kept;
}

void drawchosenpart() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t k = nestloop.pickedplacement;
    if (k < 1 || k > resequenceplacedrows()) return;
    // Plotting works from the current trial, so the placement is put in its place for the drawing
    // and the caller's trial is restored afterwards.
    const trial kept = currenttrial();
    settrial(placementtrial(k));
    partpenscope pen(14);
    plotnestedpart();
    pen.end();
    settrial(kept);
}

// Answers 1 in core.answerflag when an unmarked placement lies inside the current one. It compares
// bounding boxes, so a part nested in a notch counts as held just like one in a hole.
void containsunsequenced() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t c = nest.curnest.curpart;
    core.answerflag = 0;
    if (c < 1 || c > resequenceplacedrows()) return;
    for (int16_t k = 1; k <= resequenceplacedrows(); ++k) {
        if (k == c || a.reseq[k] != 0) continue;
        // All four sides must be strictly inside. In a box from 0 to 100, a part from 10 to 50
        // both ways is held, but one from 0 to 50 shares an edge and is not.
        if (a.xmin[k] > a.xmin[c] && a.ymin[k] > a.ymin[c] && a.xmax[k] < a.xmax[c] && a.ymax[k] < a.ymax[c]) {
            core.answerflag = 1;
            return;
        }
    }
}

// ---------------------------------------------------------------- resequencing

void resequenceparts() {
    nestplacementarrays& a = resequenceplaced();
    const int16_t n = resequenceplacedrows();
    if (n < 2) return;
    core.cancelflag = 0;
    const int16_t kept = nest.curnest.curpart;
    highlightpart();
    redrawsequencelabels();
    const int keptpointer = gfx.PLOTAREA.mousepointer;
    gfx.PLOTAREA.mousepointer = 11;
    for (int16_t k = 1; k <= n; ++k) a.reseq[k] = 0;
    nextnumber = 0;
    // Method 6 matches no case below: resequencemenu replaces it with orders 1 to 5 before a plate
    // gets here.
    const int16_t order = filesroom.resequencemethod;
    // The numbers are worked out on a copy: placements left unnumbered keep their old numbers.
    std::vector<int16_t> old(static_cast<std::size_t>(n) + 1);
    for (int16_t k = 1; k <= n; ++k) old[row(k)] = a.seqno[k];
    switch (order) {
        case 1: bandorder(true, false); break;
        case 2: bandorder(true, true); break;
        case 3: bandorder(false, false); break;
        case 4: bandorder(false, true); break;
        case 5: nextclosest(); break;
        case 7:
            if (!indicatenext())
                for (int16_t k = 1; k <= n; ++k) a.seqno[k] = old[row(k)];
            break;
        default: break;
    }
    // A placement that did not end as -1 got no new number in this run. Indicate Next is left out
    // because it either numbers the whole plate or changes nothing.
    if (order >= 1 && order <= 5)
        for (int16_t k = 1; k <= n; ++k)
            if (a.reseq[k] != -1) a.seqno[k] = old[row(k)];
    // The marks are cleared again so that later containment tests see the placements as free.
    for (int16_t k = 1; k <= n; ++k) a.reseq[k] = 0;
    indexsequence();
    nest.curnest.curpart = kept;
    labelnestedparts();
    highlightpart();
    gfx.PLOTAREA.mousepointer = keptpointer;
    if (order >= 1 && order <= 5 && nextnumber != n) {
        ui().messagebox(msg(92, 86, "parts nested") + strsingle(n) + msg(92, 87, " sequenced ") + strsingle(nextnumber), MB_OK);
    }
}

void resequenceplate() {
    if (resequenceplacedrows() < 2) return;
    const int16_t keptnames = nest.partnamelabels, keptnumbers = nest.partnumberlabels;
    // Names are switched off while the plate is renumbered, so the redraws show plain numbers. The
    // last call labels the parts again with the operator's own settings.
    nest.partnamelabels = 0;
    labelnestedparts();
    if (filesroom.resequencemethod >= 1 && filesroom.resequencemethod <= 7) resequenceparts();
    nest.partnamelabels = keptnames, nest.partnumberlabels = keptnumbers;
    labelnestedparts();
}

void resequencemenu(int16_t reuse) {
    if (nest.nplates < 1) return;
    countnestedparts();
    if (eng.nestedtotal == 0) return;
    // The pass below selects one plate after another, so the current plate is stored before it is
    // replaced.
    storeplate();
    const int16_t keptplate = nest.curplate;
    const int16_t remembered = filesroom.resequencemethod;
    if (nc.batchoutput) {
        // Nobody is there to choose: the remembered order, Columns when there is none. Nor to
        // point: a remembered Indicate Next cuts in columns and stays remembered.
        if (filesroom.resequencemethod < 1 || filesroom.resequencemethod >= 7) filesroom.resequencemethod = 1;
        nest.curnest.resequenced = 1;
    } else if (reuse == 0 || filesroom.resequencemethod == 0) {
        core.qntext = msg(92, 81, "Resequence%Columns/Column Snake/Rows/Row Snake/Next Closest/Minimum Rapid/Indicate Next/");
        uis.defaultanswer = filesroom.resequencemethod >= 1 ? filesroom.resequencemethod : 1;
        qn(9);
        uis.defaultanswer = 0;
        if (core.cancelflag != 0 || uis.choicereg < 1 || uis.choicereg > 7) {
            core.cancelflag = 0;
            return;
        }
        filesroom.resequencemethod = uis.choicereg;
        nest.curnest.resequenced = 1;
    }
    // One pass over every plate; the total rapid travel of the order used.
    auto pass = [&]() -> double {
        double total = 0;
        for (int16_t p = 1; p <= nest.nplates; ++p) {
            if (nest.nplates > 1) {
                core.qntext = msg(92, 82, "Resequence plate ") + strsingle(p);
                qn(5);
            }
            nest.curplate = p;
            selectplate();
            // Empty plates are skipped. A plate with one placement keeps its sequence but still
            // has its rapid travel calculated, added and stored.
            if (core.nestarrays.nplaced < 1) continue;
            resequenceplate();
            // Leaves before storeplate, so the plate on which the operator abandoned is not
            // stored, while plates finished earlier keep their new order.
            if (core.cancelflag != 0) break;
            calcrapiddistance();
            total += nest.curnest.rapid;
            nest.curnest.resequenced = filesroom.resequencemethod;
            storeplate();
        }
        core.qntext.clear();
        qn(2);
        return total;
    };
    if (filesroom.resequencemethod == 6) {
        int16_t bestorder = 1;
        double best = 0;
        for (int16_t o = 1; o <= 5; ++o) {
            filesroom.resequencemethod = o;
            const double total = pass();
            // Totals cover the whole set of plates, so one order is chosen for the job, and a tie
            // goes to the earlier one. Totals of 900, 850, 850, 910 and 870 select order 2.
            if (o == 1 || total < best) best = total, bestorder = o;
        }
        filesroom.resequencemethod = bestorder;
        // The trials overwrite the stored sequences and leave order 5 in place, so the winner has
        // to be run once more.
        pass();
        // Minimum Rapid stays the remembered choice, so a later reuse compares the orders afresh.
        filesroom.resequencemethod = 6;
    } else {
        pass();
    }
    // Only Indicate Next is put back. When no order was remembered before, the columns used here
    // remain as the remembered one.
    if (nc.batchoutput && remembered == 7) filesroom.resequencemethod = 7;
    gfx.PLOTAREA.plotlabel.visible = false;
    nest.curplate = keptplate;
    selectplate();
}

}  // namespace cnc
