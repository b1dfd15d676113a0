// The nest layout file: writer and reader, and placing a part the reader names.
#include "nesting/files/nestlayout.h"
#include "config/controltraits.h"
#include "nesting/files/cutlist.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <numbers>
#include <string>
#include <vector>

#include "bevel/bevelstate.h"
#include "config/configstate.h"
#include "config/machines.h"
#include "config/settings.h"
#include "config/statefiles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "ncread/ncread.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/trial.h"
#include "nesting/neststate.h"
#include "nesting/files/filefields.h"
#include "nesting/files/filesstate.h"
#include "nesting/parts/partstore.h"
#include "nesting/plates/platestore.h"
#include "nesting/plates/plates.h"
#include "paths/pathchains.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/uistate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

// Ends each record the writer emits, and also joins the note lines that readbody appends to the
// job's notes. splitline drops both characters, so a record split again carries neither.
constexpr const char* crlf = "\r\n";

using nestindex::row;

// The text goes between the quotes as it is, with no escaping. A text that holds a quote itself
// would shift the fields of its record, which is why quotedtextfault runs before a plate is
// written.
std::string nestlayoutquoted(const std::string& s) { return "\"" + s + "\""; }
std::string nestlayoutwhole(long long v) { return inttext(v); }

// Cuts after the last backslash, slash or colon, so a path written with either kind of separator
// works: "C:\jobs\a.nst" gives "a.nst". A path without a separator comes back whole, one that ends
// in a separator gives an empty name.
std::string basename(const std::string& path) {
    const std::size_t sep = path.find_last_of("\\/:");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// A layout line split at commas outside double quotes; the quotes go and each field is trimmed.
std::vector<std::string> splitline(const std::string& line) {
    std::vector<std::string> fields;
    std::string cur;
    bool inquote = false;
    for (char c : line) {
        // A quote toggles the state and is not copied, so "A,B",12 gives the two fields A,B and
        // 12. A comma inside quotes falls through to the last branch and stays in the text.
        if (c == '"') inquote = !inquote;
        else if (c == ',' && !inquote) fields.push_back(cur), cur.clear();
        else if (c != '\r' && c != '\n') cur += c;
    }
    fields.push_back(cur);
    for (std::string& f : fields) trimspaces(f);
    // A blank line would otherwise count as one empty field; cleared, it gives count() 0.
    if (fields.size() == 1 && fields[0].empty()) fields.clear();
    return fields;
}

// The fields of one record, numbered from 1 as in the record layout. A number outside 1..count()
// gives the shared empty text instead of reading past the vector, so older and shorter records can
// be read with the same field numbers as full ones.
struct fieldset {
    std::vector<std::string> f;
    int count() const { return static_cast<int>(f.size()); }
    const std::string& text(int k) const {
        static const std::string none;
        return k >= 1 && k <= count() ? f[row(k - 1)] : none;
    }
    float real(int k) const { return static_cast<float>(val(text(k))); }
    int16_t i16(int k) const { return cint16(val(text(k))); }
    int32_t i32(int k) const { return cint32(val(text(k))); }
};

// A keyword stands at position 1 or 2 of the line, so a path holding it is no keyword.
bool keyword(const std::string& line, const char* word) {
    // Index 1 is accepted because the writer quotes most keywords: in "GAS AXE",3 the word starts
    // behind the opening quote.
    const std::size_t at = line.find(word);
    return at == 0 || at == 1;
}

// A negative count becomes 0 and a count above the storage becomes cap, so loops from 1 to the
// result stay inside the arrays they index.
int16_t capped(int16_t count, int cap) { return static_cast<int16_t>(std::clamp<int>(count, 0, cap)); }

// ---------------------------------------------------------------- writing

struct layoutwriter {
    // The whole layout is collected here in memory. Nothing reaches the disk until all plates have
    // been written into it, so a refused name or a plate fault leaves the file on disk untouched.
    std::string text;
    void line(const std::vector<std::string>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + values[i];
        text += crlf;
    }
};

// Month, day and year in that order. tm_mon counts from 0 and tm_year from 1900, hence the two
// additions.
std::string datetext() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return twodigits(tm.tm_mon + 1) + "-" + twodigits(tm.tm_mday) + "-" + inttext(tm.tm_year + 1900);
}
std::string timetext() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return twodigits(tm.tm_hour) + ":" + twodigits(tm.tm_min) + ":" + twodigits(tm.tm_sec);
}

// Of the plate shown: the initial rotation of part p, radians, 0 none.
float initialrotation(int p) {
    const parttablerecord& t = nest.parttable;
    if (!t.valid(p)) return 0;
    // The part's own flag decides: above 0 it is turned whatever the nest says, below 0 it is
    // turned when the nest's prerotate is on, and 0 means not turned.
    const bool turned = t.prerotate[row(p)] > 0 || (t.prerotate[row(p)] != 0 && nest.prerotate != 0);
    return turned ? t.preangle[row(p)] : 0;
}

// The plate shown has an outline of its own: the irregular mode of the nest may have changed
// since it was stored.
int16_t irregularshown() { return nest.curnest.noutline > 0 && !nest.curnest.platename.empty() ? 1 : 0; }

// Writes the 41 fields that open a plate. The reader finds them by position: platerecordread takes
// fields 1 to 9 and settingsfrom 10 to 41, so a field inserted here shifts all that follow and has
// to be matched in both. Field 1 is the number of part records that come next.
void platerecord(layoutwriter& w, int16_t placed) {
    const int16_t torches = std::max<int16_t>(settings.nesttorches, 1);
    // With several torches field 6 carries the sheet width of one torch, with one torch it repeats
    // the plate width.
    const float areawidth = torches > 1 ? settings.torchsheetwidth : nest.curnest.platewidth;
    const int32_t entry = nest.platesource != 0 ? nest.curnest.dbentry : 0;
    const axesettings& axe = nest.axeparameters;
    w.line({nestlayoutwhole(placed), filenumber(nest.curnest.platelength), filenumber(nest.curnest.platewidth), nestlayoutwhole(torches), filenumber(nest.curnest.platelength), filenumber(areawidth),
            nestlayoutquoted(nest.cutlistname), nestlayoutwhole(irregularshown()), nestlayoutquoted(irregularshown() ? nest.curnest.platename : std::string()), nestlayoutwhole(nest.trimsettings.trimtype),
            filenumber(nest.trimsettings.minremnantwidth), filenumber(nest.trimsettings.trimclearance), nestlayoutwhole(settings.inputfiletype), nestlayoutwhole(settings.outputfiletype),
            nestlayoutwhole(settings.existingentries), nestlayoutwhole(filesroom.nesteditallowed), nestlayoutwhole(filesroom.filesort), nestlayoutwhole(settings.pauseatnewplate),
            nestlayoutwhole(nest.prerotate), nestlayoutwhole(settings.polylineoutput), nestlayoutwhole(nest.curnest.originset),
            filenumber(nest.curnest.originx), filenumber(nest.curnest.originy), nestlayoutwhole(settings.usecolumns), nestlayoutwhole(nest.cornertype),
            filenumber(nest.cornerradius2), nestlayoutwhole(settings.anglesteps), nestlayoutwhole(settings.searchstep), nestlayoutwhole(filesroom.cutshortrapids),
            nestlayoutwhole(entry), filenumber(axe.overcut), filenumber(axe.xgrid), filenumber(axe.ygrid), filenumber(axe.maxaxe), filenumber(axe.movestart),
            nestlayoutwhole(settings.lengthpriority), nestlayoutwhole(settings.donotrotateplates), nestlayoutwhole(settings.collisioncheck),
            nestlayoutwhole(axe.applyaxe), nestlayoutwhole(nest.commoncut), nestlayoutwhole(pth.bridgenest)});
}

// Every text the layout holds in double quotes: one holding a quote would split on reading.
std::string quotedtextfault() {
    // Gives back the first text that holds a quote, for use in the message; an empty result means
    // none was found, since an empty text holds no quote. savenestfile calls it once for each
    // plate, because the plate name changes with the plate taken back.
    const auto bad = [](const std::string& s) { return s.find('"') != std::string::npos; };
    const nestjobvalues& j = nest.nestnames;
    for (const std::string* s : std::initializer_list<const std::string*>{&nest.nestfilename, &nest.cutlistname, &pth.pathfilename,
                                                                          &settings.controllername, &nest.curnest.platename, &j.nestjobname,
                                                                          &j.nestjob, &j.nestmaterial, &j.nestprogrammer, &j.nestgrade, &j.nestcustomer,
                                                                          &j.nestnotes})
        if (bad(*s)) return *s;
    const parttablerecord& t = nest.parttable;
    // The store is filled from part 1 up, so the walk ends at the first number that is not valid.
    for (int p = 1; p <= eng.partcount && t.valid(p); ++p)
        if (bad(t.partfile[row(p)])) return t.partfile[row(p)];
    return std::string();
}

// Renumbered entity: entities of placement k (in record order) follow those of the earlier ones.
struct renumbering {
    // Indexed by the entity number in the present drawing, giving the number to write. An entity
    // that belongs to neither the plate nor a written placement keeps 0, and map gives 0 for
    // numbers outside the table as well.
    std::vector<int16_t> to;
    int16_t map(int16_t e) const { return e >= 1 && row(e) < to.size() ? to[row(e)] : 0; }
};

// The reader places the parts in record order, so the entities get their numbers in that order
// when the layout is loaded again. Example: plate 1-4, placement 1 with 5-8, placement 2 with
// 9-12, written in the order 2, 1. Then 9-12 become 5-8 and 5-8 become 9-12, while 1-4 stay. Gas
// axe and bridge rows have to go through this map, or they would point at another part's contour.
renumbering buildrenumbering(const std::vector<int>& order) {
    const nestplacementarrays& a = core.nestarrays;
    renumbering r;
    const int n = core.DWG1.NLS;
    r.to.assign(row(std::max(n, 0) + 1), 0);
    // The plate's own entities come before the first placed part's; the register of the last
    // plate loaded may belong to another plate.
    int plate = n;
    // The lowest first entity less one is the plate's last entity. Without placements it stays n
    // and the whole drawing keeps its numbers.
    for (int k : order)
        if (a.firstent[k] >= 1) plate = std::min(plate, a.firstent[k] - 1);
    for (int e = 1; e <= plate; ++e) r.to[row(e)] = static_cast<int16_t>(e);
    int next = plate;
    for (int k : order) {
        const int first = a.firstent[k], last = a.lastent[k];
        // The range is held within 1..n because the table was sized from n; a placement without
        // entities adds nothing to next.
        for (int e = std::max(first, 1); e <= last && e <= n; ++e) r.to[row(e)] = static_cast<int16_t>(++next);
    }
    return r;
}

// One row shape serves both the gas axe and the bridge block: entity and position along it for
// each of the two ends, then the two end points.
void axeblockrow(layoutwriter& w, int16_t e1, float d1, int16_t e2, float d2, float x1, float y1, float x2, float y2) {
    w.line({nestlayoutwhole(e1), filenumber(d1), nestlayoutwhole(e2), filenumber(d2), filenumber(x1), filenumber(y1), filenumber(x2), filenumber(y2)});
}

// Writes one plate in the sequence readbody expects: plate record, part records, job line, then
// the optional NOTES, gas axe, bridge and group blocks, and the separator to the next plate. It
// works on the plate currently taken back, so the caller has to restore plate `plate` first.
void plateblock(layoutwriter& w, int plate) {
    const nestplacementarrays& a = core.nestarrays;
    const int16_t placed = capped(a.nplaced, std::min(a.placex.capacity(), a.cutorder.capacity()));
    // The database entry is fetched again from the row of the plate list this plate came from,
    // before platerecord writes it. With platesource 0 there is no entry and platerecord writes 0.
    if (nest.platesource != 0 && nest.curnest.listrows >= 1 && row(nest.curnest.listrows) < nest.platelist.size())
        nest.curnest.dbentry = nest.platelist[row(nest.curnest.listrows)].dbentry;
    platerecord(w, placed);
    std::vector<int> order;
    std::vector<bool> taken(row(placed) + 1, false);
    // Each pass adds one placement, so the part records match the count already written in the
    // plate record; the reader takes exactly that many lines as parts. An entry out of range falls
    // back to its own index: with three placements, cut order 3, 0, 1 gives 3, 2, 1.
    for (int k = 1; k <= placed; ++k) {
        int j = a.cutorder[k];
        if (j < 1 || j > placed || taken[row(j)]) j = k;
        taken[row(j)] = true;
        order.push_back(j);
    }
    const parttablerecord& t = nest.parttable;
    for (int j : order) {
        const int p = a.partno[j];
        // The stored angle leaves out the initial rotation, the file has it included and in
        // degrees. A part at 90 with an initial rotation of 30 is written as 120; partrecord takes
        // the 30 off again.
        const float degrees = (a.angle[j] + initialrotation(p)) * 180 / std::numbers::pi_v<float>;
        // The empty fourth value stands where the reader looks for its array flag. Each placement
        // gets a record of its own here, so no array line follows.
        w.line({filenumber(a.placex[j]), filenumber(a.placey[j]), filenumber(degrees), "", nestlayoutquoted(t.valid(p) ? t.partfile[row(p)] : std::string()), nestlayoutwhole(p),
                nestlayoutwhole(a.flip[j])});
    }
    const renumbering r = buildrenumbering(order);

    const nestjobvalues& job = nest.nestnames;
    std::vector<std::string> notes;
    {
        // The notes are cut into lines at each carriage return, with a following line feed counted
        // as part of the same break: "A\r\nB" gives A and B. A break at the very end adds no empty
        // line. They have to be cut because a record may not span lines.
        std::string cur;
        for (std::size_t i = 0; i < job.nestnotes.size(); ++i) {
            const char c = job.nestnotes[i];
            if (c == '\r') {
                notes.push_back(cur), cur.clear();
                if (i + 1 < job.nestnotes.size() && job.nestnotes[i + 1] == '\n') ++i;
            } else if (c != '\n') {
                cur += c;
            }
        }
        if (!cur.empty()) notes.push_back(cur);
    }
    // Twelve values, the count jobline and bevelmaterialscan rely on: material is the third,
    // thickness the fourth, kerf the sixth. The seventh is a fixed 0 that jobline passes over. The
    // first note line travels here, the others on the NOTES line.
    w.line({nestlayoutquoted(job.nestjobname), nestlayoutquoted(job.nestjob), nestlayoutquoted(job.nestmaterial), filenumber(job.nestthickness), filenumber(job.feedrate), filenumber(core.DWG1.kerf), "0",
            nestlayoutquoted(job.nestprogrammer), filenumber(job.nestdensity), nestlayoutquoted(job.nestgrade), nestlayoutquoted(notes.empty() ? std::string() : notes[0]),
            nestlayoutquoted(job.nestcustomer)});
    if (notes.size() > 1) {
        // Written without quotes, because readbody compares the first five characters of the line
        // and a quote in front would make the line look like a plate record.
        std::string l = "NOTES";
        for (std::size_t i = 1; i < notes.size(); ++i) l += "," + nestlayoutquoted(notes[i]);
        w.text += l + crlf;
    }
    const int16_t axes = capped(pth.axecount, axecapacity);
    if (axes > 0) {
        w.line({nestlayoutquoted("GAS AXE"), nestlayoutwhole(axes)});
        for (int i = 1; i <= axes; ++i) {
            const axerow& x = pth.axelist[i];
            // The entity numbers are mapped, while the positions along them and the end points are
            // written unchanged.
            axeblockrow(w, r.map(x.entitya), x.positiona, r.map(x.entityb), x.positionb, x.x1, x.y1, x.x2, x.y2);
        }
        const axesettings& s = nest.axeparameters;
        // The grid line closes the block and belongs to it: the reader takes the line after the
        // rows as this one, whatever it holds.
        w.line({filenumber(s.xgrid), filenumber(s.ygrid), filenumber(s.maxaxe), filenumber(s.overcut)});
    }
    const bridgelistrecord& b = nest.bridgelist;
    // Rows are used from index 1, so a vector of size s holds at most s - 1 of them.
    const int16_t bridges = capped(b.count, std::min<int>(bridgelistcapacity, static_cast<int>(b.rows.size()) - 1));
    if (bridges > 0) {
        w.line({nestlayoutquoted("BRIDGES"), nestlayoutwhole(bridges), nestlayoutwhole(pth.bridgetype), filenumber(settings.bridgewidth), filenumber(pth.bridgeentry)});
        const bool tabs = pth.bridgetype == 5 || pth.bridgetype == 6;
        for (int i = 1; i <= bridges; ++i) {
            // For bridge types 5 and 6 the second entity is written as 0. The reader then leaves
            // the second end unchecked.
            const bridgerow& x = b.rows[row(i)];
            axeblockrow(w, r.map(x.entity1), x.along1, tabs ? int16_t{0} : r.map(x.entity2), x.along2, x.x1, x.y1, x.x2, x.y2);
        }
    }
    const nestrecord& c = nest.curnest;
    const int groups = std::min<int>(c.ngroups, static_cast<int>(c.grouplast.size()) - 1);
    if (groups > 0) {
        // The count comes first, then one value for each group. Two groups ending at 3 and 5 give
        // four fields, and the reader accepts the line when it finds exactly count + 2. The blanks
        // around the commas are trimmed by splitline.
        std::string l = "GROUP, " + nestlayoutwhole(groups) + " ";
        for (int g = 1; g <= groups; ++g) l += ", " + nestlayoutwhole(c.grouplast[row(g)]) + " ";
        w.text += l + crlf;
    }
    // Stands between plates and not after the last one. On reading, this line stores the plate
    // just built; the last plate is stored at the end of the file instead.
    if (plate < nest.nplates) w.line({nestlayoutquoted("PLATE " + strsingle(static_cast<float>(plate + 1)))});
}

}  // namespace

// Builds the text plate by plate from the stored plates and writes it in one go at the end. During
// the loop curplate and the plate data are overwritten, so every way out after the loop has
// already selected the former plate again. Without parts and without nest files there is nothing
// to write and statusflag stays 0.
void savenestfile() {
    core.statusflag = 0;
    if (eng.partcount <= 0 && nest.nestfilecount <= 0) return;
    std::string name = nest.nestfilename;
    trimspaces(name);
    // A dot is looked for in the file name alone, so one in a folder name does not count as an
    // extension. PLATE1 becomes PLATE1.NST, a.nst is kept in its own case, and a.txt is refused.
    if (basename(name).find('.') == std::string::npos) name += ".NST";
    else if (uppertext(name).find(".NST") == std::string::npos) {
        core.qntext = msg(93, 32, "Illegal name ") + name;
        qn(7);
        core.statusflag = 1;
        return;
    }
    nest.nestfilename = name;
    // The path settings are named after the layout, and saved only once the layout is written.
    const std::string keptpath = pth.pathfilename;
    nest.curnest.nestfile = name;
    // Folder and name up to the last dot are kept and the extension replaced: "C:\jobs\a.nst"
    // gives "C:\jobs\a.PTH". The name had to get its extension above for rfind to have a dot to
    // stop at.
    pth.pathfilename = name.substr(0, name.size() - basename(name).size()) + basename(name).substr(0, basename(name).rfind('.')) + ".PTH";

    layoutwriter w;
    // Header of nine fields. readbody refuses a file whose first line lacks NST LAYOUT and takes
    // the version from that same text; it also uses fields 2 and 3 for the control, 4 for the
    // number of plates, 7 for the plate source and 9 for the path settings.
    w.line({nestlayoutquoted(msg(93, 33, "NST LAYOUT VERSION 5.50 3 April 2007")), nestlayoutquoted(settings.controllername), nestlayoutwhole(settings.currentcontrol),
            nestlayoutwhole(nest.nplates), nestlayoutquoted(datetext()), nestlayoutquoted(timetext()), nestlayoutwhole(nest.platesource), nestlayoutquoted("LUMETRADB"),
            nestlayoutquoted(pth.pathfilename)});
    const int16_t keptplate = nest.curplate;
    // The loop takes each plate from its slot, the present one included, so the plate in work has
    // to be put into its slot before curplate is changed.
    storeplate();
    const int plates = std::min<int>(nest.nplates, nest.maxplates);
    std::string bad;
    for (int k = 1; k <= plates && bad.empty(); ++k) {
        nest.curplate = static_cast<int16_t>(k);
        // Each plate is taken back to be written, not shown: the plate selected again after the
        // loop is the one drawn. A plate that cannot be taken back is selected for its message.
        core.statusflag = 0;
        if (restoreplateslot(k)) getnestedpart();
        else selectplate();
        // Checked after the plate is taken back and before it is written. The first fault ends the
        // loop, and the text collected so far is then thrown away.
        bad = quotedtextfault();
        if (bad.empty()) plateblock(w, k);
    }
    // Done ahead of the fault and write checks, so the user is back on the former plate whether or
    // not the save succeeds.
    nest.curplate = keptplate;
    selectplate();
    if (!bad.empty()) {
        // The path settings go back to their former name, since no layout of the new name came
        // about; the same is done when the write fails.
        pth.pathfilename = keptpath;
        core.qntext = msg(93, 32, "Illegal name ") + bad;
        qn(7);
        core.statusflag = 1;
        return;
    }
    std::string target = name;
    // A name without a folder goes to the working folder, the place where readnestfile looks when
    // it does not find the bare name.
    if (target.find_first_of("\\/:") == std::string::npos) target = core.workdir + target;
    if (!writefileatomic(target, w.text)) {
        // Taken at once, as the calls that follow may change errno before the message is put
        // together.
        const int why = errno;
        pth.pathfilename = keptpath;
        core.qntext = msg(93, 45, "Cannot write ") + target + writefailure(why);
        qn(7);
        core.statusflag = 1;
        return;
    }
    // The header has been written by now, so it holds the name without the folder, while the path
    // settings themselves are saved under the full path.
    if (pth.pathfilename.find_first_of("\\/:") == std::string::npos) pth.pathfilename = core.workdir + pth.pathfilename;
    savepathdefaults();
    core.statusflag = 0;
}

void clearplot() {
    // The drawing call may set statusflag for itself; the caller's value is put back so that
    // clearing the screen does not look like a failed read.
    const int16_t kept = core.statusflag;
    gio(18);
    core.statusflag = kept;
}

// Places one part at the trial position, which has to be set beforehand. Mode 1 first adds a new
// part to the store and works on it; mode 0 uses the current part and raises its required number
// by one; any other mode places the current part with its demand as it stands. The outcome is left
// in statusflag.
void restorenestedpart(int16_t mode) {
    parttablerecord& t = nest.parttable;
    if (mode == 1) {
        checkpartlimit();
        if (core.statusflag != 0) return;
        addnestpart();
        if (core.statusflag != 0) return;
        workon(eng.partcount);
    }
    const int p = eng.curpart;
    // workon decides which part is current, so the number is tested before it is used as an index
    // into the part table.
    if (!t.valid(p)) {
        core.statusflag = 1;
        return;
    }
    // Used for a stored part the cut list does not account for: without the extra one, the plate
    // would hold more pieces than are required.
    if (mode == 0) ++t.nreq[row(p)];
    setpartangle();
    workon(static_cast<int16_t>(p));
    placepart(1);
    // The count on the plate follows a successful placement and is left alone when placepart
    // reports a fault.
    if (core.statusflag == 0) setplatepartcount();
}

// ---------------------------------------------------------------- reading

namespace {

struct layoutreader {
    std::ifstream in;
    bool next(std::string& line) { return readtextline(in, line); }
};

// Distance of point (x, y) from entity e of the nest drawing; a point entity or text by its start.
float distancefrom(const entityrecord& e, float x, float y) {
    if (e.kind == 1) {
        // The point is projected on the line and held to its two ends. For a line from (0,0) to
        // (10,0) and the point (13,4), u is 1.3, held to 1, and the distance to (10,0) is 5. A
        // line of no length gives u 0 and so its start point, without a division by zero.
        const float dx = e.x2 - e.x1, dy = e.y2 - e.y1, len2 = dx * dx + dy * dy;
        float u = len2 > 0 ? ((x - e.x1) * dx + (y - e.y1) * dy) / len2 : 0;
        u = std::clamp(u, 0.0f, 1.0f);
        return distanceof(x, y, e.x1 + u * dx, e.y1 + u * dy);
    }
    if (e.kind == 2 || e.kind == -2) {
        // The radius comes from the start point and the centre. The distance is to the full
        // circle, whatever part of it the arc covers: with radius 5, a point 7 from the centre is
        // 2 away.
        const float r = distanceof(e.x1, e.y1, e.xc, e.yc);
        return std::fabs(distanceof(x, y, e.xc, e.yc) - r);
    }
    return distanceof(x, y, e.x1, e.y1);
}

// An end of a bridge row: true when it lies on its entity or a nearest entity was found for it.
// An entity outside the drawing keeps the row's point and counts as not found.
bool checkend(int16_t& entity, float x, float y) {
    const drawingrecord& d = core.DWG1;
    const int n = std::min<int>(d.NLS, d.entities.capacity());
    if (entity < 1 || entity > n) {
        entity = 0;
        return false;
    }
    // The row's points went through text and a new placement, so an exact hit cannot be expected;
    // the limit is at least 0.01 even when the tolerance in use is finer.
    const float near = std::max(core.widetolerance, 0.01f);
    if (distancefrom(d.entities[entity], x, y) <= near) return true;
    int best = 0;
    float bestd = 0;
    // The search begins after the plate's own entities, so the plate outline cannot be picked in
    // place of a part's contour. The first candidate is taken unconditionally, which gives bestd
    // its starting value.
    for (int e = std::max<int>(nest.platelastentity + 1, 1); e <= n; ++e) {
        const float dist = distancefrom(d.entities[e], x, y);
        if (best == 0 || dist < bestd) best = e, bestd = dist;
    }
    if (best == 0) return false;
    entity = static_cast<int16_t>(best);
    return false;
}

// 0 stands for no entity, the same value the writer's map gives, so a number beyond the drawing is
// not used as an index later.
int16_t entityindrawing(int16_t e) { return e >= 1 && e <= core.DWG1.NLS ? e : int16_t{0}; }

// Reads `count` gas-axe or bridge rows.
template <class RowFn>
void readrows(layoutreader& r, int count, RowFn fn) {
    std::string line;
    // The full number of lines is read even when the callback ignores some of them. Otherwise
    // surplus rows would be left over and readbody would take the next one for a plate record.
    for (int i = 0; i < count && r.next(line); ++i) {
        fieldset f{splitline(line)};
        // A row without both entities and both positions is used up but not handed on.
        if (f.count() < 4) continue;
        fn(f);
    }
}

bool samefile(const std::string& path, const std::string& name) {
    // The match is by containment and in any case: part.cam is found in C:\PARTS\PART.CAM. The
    // empty name is excluded first, because an empty text is found in every path.
    return !name.empty() && uppertext(path).find(uppertext(basename(name))) != std::string::npos;
}

// Part in the store whose file has the record's name and extension, 0 none.
int findstoredpart(const std::string& file) {
    const parttablerecord& t = nest.parttable;
    // Folders are ignored, so a part stored from another folder still counts as the same one; the
    // lowest number wins.
    for (int p = 1; p <= eng.partcount && t.valid(p); ++p)
        if (samenocase(basename(t.partfile[row(p)]), basename(file))) return p;
    return 0;
}

// Position from the first-entity convention of version 3 layouts to the reference point.
void fromfirstentity(int p) {
    const parttablerecord& t = nest.parttable;
    if (!t.valid(p)) return;
    const int first = t.dwgfirst[row(p)];
    // Not every part needs a usable first entity; without one the position is left as read.
    if (first < 1 || first > core.DWG2.entities.capacity()) return;
    const entityrecord& e = core.DWG2.entities[first];
    // The offset from the reference point to the start of the first entity is turned by the nest
    // angle and taken off the position. Offset (3,0) at 90 degrees becomes (0,3), so the trial
    // moves by (0,-3). The trial angle therefore has to be set before this is called.
    const float vx = e.x1 - t.refx[row(p)], vy = e.y1 - t.refy[row(p)];
    const float c = std::cos(eng.anglenest), s = std::sin(eng.anglenest);
    shifttrial(-(c * vx - s * vy), -(s * vx + c * vy));
}

// The line that follows a part record whose array flag is set, in the order dx, dy, shift, nx, ny,
// type, copies. A negative type staggers every second line. The shift is used as a yes or no: when
// it is not 0, the staggered lines are one piece shorter.
struct arrayline {
    float dx = 0, dy = 0, shift = 0;
    int nx = 0, ny = 0, type = 0, copies = 0;
};

// Places one more piece of part p. The demand rises by the number of torches beforehand, at least
// 1, so that the copies made from an array line are covered by it.
void placecopy(int p, float x, float y, int version10) {
    movetrial(x, y);
    if (version10 < 40) fromfirstentity(p);
    parttablerecord& t = nest.parttable;
    t.nreq[row(p)] = static_cast<int16_t>(t.nreq[row(p)] + std::max<int16_t>(settings.nesttorches, 1));
    workon(static_cast<int16_t>(p));
    placepart(1);
    if (core.statusflag == 0) setplatepartcount();
}

// The copies of an array line after its first placement at (x0, y0).
void expandarray(const arrayline& al, int p, float x0, float y0, int version) {
    const int torches = std::max<int16_t>(settings.nesttorches, 1);
    // The limit includes the first placement, which partrecord has already made, so made starts at
    // 1: 6 copies with one torch leave 5 to place.
    const int wanted = al.copies * torches;
    int made = 1;
    // Each copy moves the trial registers. They are kept here and put back at the end, and the
    // kept angle is set again for each copy.
    const float keptx = eng.xcd, kepty = eng.ycd, keptangle = eng.anglenest;
    const int type = std::abs(al.type);
    const bool stagger = al.type < 0;
    auto room = [&] { return made < wanted; };
    auto copyat = [&](float x, float y) {
        if (!room()) return;
        puttrial(x, y, keptangle);
        placecopy(p, x, y, version);
        ++made;
    };
    // Type 1 runs along x and type 2 along y. Both start at 1 because position 0 is the first
    // placement.
    if (type == 1) {
        for (int i = 1; i < al.nx && room(); ++i) copyat(x0 + i * al.dx, y0);
    } else if (type == 2) {
        for (int i = 1; i < al.ny && room(); ++i) copyat(x0, y0 + i * al.dy);
    } else if (type >= 5 && type <= 8) {
        // Types 5 and 7 go column by column, 6 and 8 row by row; 7 and 8 run back along every
        // second line.
        const bool columns = type == 5 || type == 7, snake = type >= 7;
        const int outer = columns ? al.nx : al.ny, inner = columns ? al.ny : al.nx;
        const int cap = std::max(outer, 0) * std::max(inner, 0);
        for (int o = 0, steps = 0; o < outer && room() && steps <= cap; ++o) {
            // With 4 pieces to a line and a shift, the odd lines get 3, at 0.5, 1.5 and 2.5
            // spacings. They lie in the gaps of the even lines and do not reach past their ends.
            const bool shortline = stagger && al.shift != 0 && o % 2 == 1;
            const int n = shortline ? inner - 1 : inner;
            const float offset = stagger && o % 2 == 1 ? 0.5f : 0.0f;
            for (int i = 0; i < n && room(); ++i, ++steps) {
                // The first cell is the piece already placed by the part record; placing it again
                // would put two pieces on one spot.
                if (o == 0 && i == 0) continue;
                // On an odd line of 3 pieces the cells are visited as 2, 1, 0, so the path
                // continues where the line before ended.
                const int at = snake && o % 2 == 1 ? n - 1 - i : i;
                const float along = (at + offset), across = static_cast<float>(o);
                if (columns) copyat(x0 + across * al.dx, y0 + along * al.dy);
                else copyat(x0 + along * al.dx, y0 + across * al.dy);
            }
        }
    }
    puttrial(keptx, kepty, keptangle);
}

struct readstate {
    int version10 = 0;           // version times ten
    bool withcutlist = false;
    int expected = -1;           // plates the header announced, -1 none
    int16_t placedcount = 0;     // part records the plate record announced
    bool failed = false;         // the part store is full: the layout cannot be read whole
};

// The field numbers mirror platerecord from field 10 on. A record may be shorter, as the caller
// asks for 19 fields and not 41; the missing ones then read as empty text.
void settingsfrom(const fieldset& f) {
    nest.trimsettings.trimtype = f.i16(10);
    nest.trimsettings.minremnantwidth = f.real(11);
    nest.trimsettings.trimclearance = f.real(12);
    settings.inputfiletype = f.i16(13);
    settings.outputfiletype = f.i16(14);
    settings.existingentries = f.i16(15);
    filesroom.nesteditallowed = f.i16(16);
    filesroom.filesort = f.i16(17);
    settings.pauseatnewplate = f.i16(18);
    nest.prerotate = f.i16(19);
    settings.polylineoutput = f.i16(20);
    // The corner-known flag belongs to the plate it is read with.
    nest.curnest.originset = f.i16(21);
    nest.curnest.originx = f.real(22);
    nest.curnest.originy = f.real(23);
    settings.usecolumns = f.i16(24);
    nest.cornertype = f.i16(25);
    nest.cornerradius2 = f.real(26);
    settings.anglesteps = f.i16(27);
    settings.searchstep = f.i16(28);
    filesroom.cutshortrapids = f.i16(29);
    // The entry has a meaning with plate source 2, where the plate comes from stock; for the other
    // sources the value in the plate is left as it is.
    if (nest.platesource == 2) nest.curnest.dbentry = f.i32(30);
    axesettings& a = nest.axeparameters;
    a.overcut = f.real(31), a.xgrid = f.real(32), a.ygrid = f.real(33), a.maxaxe = f.real(34), a.movestart = f.real(35);
    settings.lengthpriority = f.i16(36);
    settings.donotrotateplates = f.i16(37);
    settings.collisioncheck = f.i16(38);
    a.applyaxe = f.i16(39);
    nest.commoncut = f.i16(40);
    pth.bridgenest = f.i16(41);
}

// The cut list of plate 1: statusflag 1 when it was named but could not be read.
void pairedcutlist(readstate& rs, const fieldset& f) {
    std::string name = f.text(7);
    if (name.empty()) {
        if (rs.version10 >= 40 && rs.version10 < 50) {
            core.qntext = msg(93, 38, "No matching CUT file");
            qn(7);
        }
        return;
    }
    // A field that names the layout itself is turned into the cut list beside it: job.nst becomes
    // job.LST.
    if (uppertext(name).size() >= 4 && uppertext(name).ends_with(".NST")) name = name.substr(0, name.size() - 4) + ".LST";
    if (!fileexists(name)) {
        // A layout moved together with its cut list still finds it: the file of the same name in
        // the working folder is used, after a message that shows both paths.
        const std::string inwork = core.workdir + basename(name);
        if (fileexists(inwork)) {
            core.qntext = msg(93, 39, "Change ") + name + " " + inwork;
            qn(5);
            name = inwork;
        } else {
            core.qntext = msg(13, 1, "File not found ") + name;
            qn(7);
            return;
        }
    }
    // Reached when the file exists. The list itself is read by readbody once the plate record is
    // done, before the first part record needs the parts.
    nest.cutlistname = name;
    rs.withcutlist = true;
}

// Starts the next plate from its record: counter, empty lists, sizes, settings and, where there is
// one, the outline. readbody sets curplate to 0 beforehand, so the first record makes plate 1. The
// lists have to be cleared before the new values go in.
void platerecordread(readstate& rs, const fieldset& f) {
    ++nest.curplate;
    if (nest.curplate > nest.nplates) nest.nplates = nest.curplate;
    setplacedcount(0);
    // The plate's lists and its totals: the parts area of the plate before must not count on
    // this one.
    clearnestlists();
    rs.placedcount = std::max<int16_t>(f.i16(1), 0);
    nest.curnest.platelength = f.real(2);
    nest.curnest.platewidth = f.real(3);
    // At least one torch, since the count is later used to multiply the demand and the number of
    // array copies.
    settings.nesttorches = std::max<int16_t>(f.i16(4), 1);
    nest.curnest.ntorches = settings.nesttorches;
    nest.curnest.ntorches = settings.nesttorches;
    settings.torchsheetlength = f.real(5);
    settings.torchsheetwidth = f.real(6);
    // Layouts before version 4 hold the sizes the other way round for a control with turned axes,
    // so length and width change places for the plate and the torch sheet alike.
    if (rs.version10 < 40 && settings.axesturn != 0) {
        std::swap(nest.curnest.platelength, nest.curnest.platewidth);
        std::swap(settings.torchsheetlength, settings.torchsheetwidth);
    }
    nest.curnest.stocklength = nest.curnest.platelength;
    nest.curnest.torchspacing = nest.curnest.platewidth;
    bool oldorder = false;
    if (f.count() >= 7) {
        if (nest.curplate == 1) {
            pairedcutlist(rs, f);
            oldorder = f.text(7).empty();
        }
        if (oldorder) {
            // In this field order the file types come first, in 10 and 11, and the trim settings
            // follow in 12 to 14; settingsfrom expects the trim settings in 10 to 12 and the file
            // types after them.
            settings.inputfiletype = f.i16(10);
            settings.outputfiletype = f.i16(11);
            nest.trimsettings.trimtype = f.i16(12);
            nest.trimsettings.minremnantwidth = f.real(13);
            nest.trimsettings.trimclearance = f.real(14);
        } else if (f.count() >= 19) {
            settingsfrom(f);
        }
    }
    nest.irregular = f.i16(8) != 0 ? 1 : 0;
    nest.curnest.platename.clear();
    if (nest.irregular != 0) {
        std::string outline = f.text(9);
        // A stock plate is identified by its database entry, so its outline need not exist as a
        // file.
        const bool stock = nest.platesource == 2 && nest.curnest.dbentry != 0;
        if (!stock && !fileexists(outline) && fileexists(core.workdir + basename(outline))) outline = core.workdir + basename(outline);
        // An outline that can be found neither under its own path nor in the working folder makes
        // the plate a plain rectangle, and the read goes on with the recorded sizes.
        if (stock || fileexists(outline)) nest.curnest.platename = outline;
        else nest.irregular = 0;
        // The outline read as the plate of this record, and the plate offered in the plate list.
        if (nest.irregular != 0 && (stock || (rs.withcutlist && nest.curplate > 0))) {
            // readplatecam may leave the sizes empty. The recorded ones are kept so they can be
            // put back below when a side comes out smaller than the tolerance.
            const float length = nest.curnest.platelength, width = nest.curnest.platewidth;
            readplatecam();
            // A fault in the outline is not to fail the nest: the test on irregular that follows
            // decides whether the outline is used.
            core.statusflag = 0;
            if (nest.irregular != 0) {
                nest.curnest.platename = outline;
                addplaterow();
                core.statusflag = 0;
            }
            if (nest.curnest.platelength < core.tolerance || nest.curnest.platewidth < core.tolerance) {
                nest.curnest.platelength = length, nest.curnest.platewidth = width;
                nest.curnest.stocklength = length, nest.curnest.torchspacing = width;
            }
        }
    }
}

// Takes the job values from the line after the part records. Short lines come from older layouts;
// what they lack is cleared, so values of a nest read before do not stay behind. The material,
// grade, thickness and density are then copied to the plate, and material and grade to the job
// registers as well.
void jobline(const fieldset& f) {
    nestjobvalues& j = nest.nestnames;
    if (f.count() < 8) {
        j.nestjobname.clear(), j.nestjob.clear(), j.nestmaterial.clear(), j.nestgrade.clear(), j.nestprogrammer.clear();
        j.nestthickness = 0, j.feedrate = 0, core.DWG1.kerf = 0;
    } else {
        j.nestjobname = f.text(1), j.nestjob = f.text(2), j.nestmaterial = f.text(3);
        j.nestthickness = f.real(4), j.feedrate = f.real(5), core.DWG1.kerf = f.real(6);
        j.nestprogrammer = f.text(8);
    }
    if (f.count() < 9) {
        j.nestmaterial.clear(), j.nestgrade.clear(), j.nestnotes.clear(), j.nestcustomer.clear();
    } else {
        j.nestdensity = f.real(9), j.nestgrade = f.text(10), j.nestnotes = f.text(11), j.nestcustomer = f.text(12);
    }
    core.jobmaterial = j.nestmaterial, core.jobgrade = j.nestgrade;
    nest.curnest.material = j.nestmaterial, nest.curnest.grade = j.nestgrade;
    nest.curnest.thickness = j.nestthickness;
    nest.curnest.density = j.nestdensity;
}

// One part record; false ends the plate's records.
bool partrecord(readstate& rs, layoutreader& r, const fieldset& f) {
    const float readx = f.real(1), ready = f.real(2), angle = f.real(3) * std::numbers::pi_v<float> / 180;
    const bool array = f.real(4) != 0;
    const std::string file = f.text(5);
    int p = f.i16(6);
    const int16_t flip = f.count() >= 7 ? f.i16(7) : int16_t{0};
    const parttablerecord& t = nest.parttable;
    // Mode 2 stays for parts of the cut list, whose demand the list already gives, and for parts
    // newly added below.
    int16_t mode = 2;
    if (rs.withcutlist && p != 0) {
        // The part number of the record is trusted when the stored file agrees with it. If the cut
        // list was changed since, the number may belong to another part, so the whole store is
        // searched by file name instead.
        if (p > eng.partcount || !t.valid(p) || !samefile(t.partfile[row(p)], file)) {
            int found = 0;
            for (int q = 1; q <= eng.partcount && t.valid(q) && found == 0; ++q)
                if (samefile(t.partfile[row(q)], file)) found = q;
            p = found;
        }
        // A part no longer in the cut list is passed over and the read goes on with the next
        // record. Version 3 layouts continue below and load the part from its file.
        if (p == 0 && rs.version10 > 30) return true;
    }
    if (!(rs.withcutlist && p != 0)) {
        const int stored = findstoredpart(file);
        if (stored != 0) {
            p = stored, mode = 0;
        } else {
            nest.partfilereg = file;
            // The recorded path comes first; the working folder is tried when that file is gone.
            if (!fileexists(file) && fileexists(core.workdir + basename(file))) nest.partfilereg = core.workdir + basename(file);
            checkpartlimit();
            if (core.statusflag != 0) {
                // Told apart from an ordinary end of the records, so that readbody reports failure
                // for a nest that does not fit the store.
                rs.failed = true;
                return false;
            }
            addnestpart();
            // Status 2 ends the records of the plate, while any other fault costs just this part.
            if (core.statusflag == 2) return false;
            if (core.statusflag != 0) return true;
            p = eng.partcount, mode = 2;
        }
    }
    // Loading a part moves the trial registers: they are set once the part is in the store.
    restoretrial(trial{static_cast<int16_t>(p), readx, ready, angle, flip});
    if (rs.version10 < 40) fromfirstentity(p);
    const float initial = initialrotation(p);
    if (initial != 0) {
        // The recorded angle includes the initial rotation; it is taken off here because the trial
        // angle counts from the part as it was turned in advance.
        turntrial(eng.anglenest - initial);
        core.anglereg = eng.anglenest;
    }
    workon(static_cast<int16_t>(p));
    arrayline al;
    if (array) {
        std::string l;
        // The array line has to be used up before the part is placed and before the next record is
        // read, or it would be taken for a part record.
        if (r.next(l)) {
            fieldset a{splitline(l)};
            al = {a.real(1), a.real(2), a.real(3), a.i16(4), a.i16(5), a.i16(6), a.i16(7)};
        }
    }
    restorenestedpart(mode);
    if (core.statusflag == 2) return false;
    if (array) expandarray(al, p, readx, ready, rs.version10);
    return true;
}

// Runs after every read that could open the file, complete or not, so that the screen, the
// highlighted part and the nest type match what was loaded.
void finishread() {
    if (filesroom.bridgeerrors > 0) {
        // Reported only: bridges that could not be placed do not fail the read.
        const int16_t kept = core.statusflag;
        bridgeloaderror(filesroom.bridgeerrors);
        core.statusflag = kept;
    }
    filesroom.layoutversion = 0;
    clearusermsg();
    redrawnest();
    if (nest.curnest.curpart > 0) highlightpart();
    setnesttype();
}

// The controller name the CONTROL line of machine m's setup gives; empty when none.
std::string machinecontroller(int16_t m) {
    const machinerecord& r = settings.machines[m];
    // A setup file given without a folder is looked for in the machine's home folder, or in the
    // program's when the machine has none.
    std::string path = r.setupfile.empty() ? std::string("SETUP.DAT") : r.setupfile;
    if (path.find_first_of("\\/:") == std::string::npos) path = (r.homefolder.empty() ? core.homedir : r.homefolder) + path;
    std::string text;
    if (!readwholefile(path, text)) return std::string();
    std::istringstream in(text);
    std::string line;
    for (int guard = 0; guard < 10000 && readtextline(in, line); ++guard) {
        std::string upper = line;
        makeupper(upper);
        // The comma is part of the comparison, so a longer word that begins with CONTROL does not
        // match. The line itself is split, not its uppercase copy, which keeps the name as
        // written.
        if (upper.compare(0, 8, "CONTROL,") != 0) continue;
        const fieldset f{splitline(line)};
        return f.count() >= 4 ? f.text(4) : std::string();
    }
    return std::string();
}

// The first machine of the list whose controller is `name` (any case); 0 none.
int16_t machinefor(const std::string& name) {
    if (name.empty()) return 0;
    // The setup file of each machine is read in turn until one fits, so the cost grows with the
    // list.
    for (int16_t m = 1; m <= settings.machinecount && m <= machinecapacity; ++m)
        if (samenocase(machinecontroller(m), name)) return m;
    return 0;
}

// The machine of controller `name` made the one in use; the working folder stays.
void changemachine(int16_t m) {
    // Reading the state of the other machine may change the working folder, yet the files of this
    // layout are still looked for in the present one.
    const std::string keptworkdir = core.workdir;
    settings.previousmachine = settings.currentmachine;
    settings.currentmachine = m;
    selectncmachine();
    setcontrol();
    readstatefile();
    settitle();
    core.workdir = keptworkdir;
    core.statusflag = 0;
}

// The header's control: another controller is offered when a machine of the list has it, else
// reported; a different control type is asked.
bool controlcheck(const fieldset& h) {
    // False comes back in one case: the user declines to continue with a different control type.
    // An unmatched controller name is reported and the read goes on.
    if (h.count() < 2) return true;
    if (!samenocase(h.text(2), settings.controllername)) {
        if (const int16_t m = machinefor(h.text(2))) {
            core.qntext = msg(93, 34, "Change NC control to ") + h.text(2);
            qn(8);
            const bool yes = core.answerflag == 1 && core.cancelflag == 0;
            core.cancelflag = 0;
            if (yes) {
                changemachine(m);
                return true;
            }
        }
        core.qntext = msg(93, 35, "Nest control ") + h.text(2) + msg(93, 36, " Current control ") + settings.controllername;
        qn(7);
        return true;
    }
    if (h.count() >= 3 && h.i16(3) != settings.currentcontrol) {
        core.qntext = msg(93, 37, " Required control ") + h.text(3) + msg(18, 16, " Continue");
        qn(8);
        if (core.answerflag != 1 || core.cancelflag != 0) return false;
    }
    return true;
}

// Reads header and plates; 0 means read, 1 means failed, and readnestfile passes the value on as
// statusflag. Each line is told apart by its keyword, and a line without one is a plate record,
// whose part records and job line are read within the same pass.
int readbody(layoutreader& r) {
    std::string line;
    if (!r.next(line) || line.find("NST LAYOUT") == std::string::npos) return 1;
    readstate rs;
    std::size_t at = line.find("4.");
    if (at == std::string::npos) at = line.find("5.");
    if (at != std::string::npos) {
        // Three characters from the version digit on: 5.50 gives "5.5" and so 55. Whole numbers
        // let the version tests compare without rounding trouble.
        rs.version10 = cint32(val(line.substr(at, 3)) * 10);
    } else {
        // A header without such a version counts as 3.0, which turns on the conversions made for
        // versions below 40.
        rs.version10 = 30;
        nest.prerotate = 0;
        settings.calculatearrays = 0;
    }
    filesroom.layoutversion = static_cast<float>(rs.version10) / 10;
    const fieldset h{splitline(line)};
    if (h.count() >= 4) rs.expected = h.i16(4);
    if (h.count() >= 7) nest.platesource = h.i16(7);
    if (h.count() >= 9 && !h.text(9).empty()) {
        pth.pathfilename = h.text(9);
        if (fileexists(pth.pathfilename)) readpathdefaults();
    }
    if (rs.expected > nest.plateslimit) nest.plateslimit = static_cast<int16_t>(std::min<int>(rs.expected, nest.maxplates));
    if (!controlcheck(h)) return 1;

    nest.curplate = 0;
    nest.nplates = 0;
    while (true) {
        if (!r.next(line) || line.empty()) {
            // A different number of plates is reported, but what was read is kept and the read
            // still counts as good.
            if (rs.expected >= 0 && nest.nplates != rs.expected) {
                core.qntext = inttext(rs.expected) + msg(95, 14, " expected");
                qn(7);
            }
            storeplate();
            return 0;
        }
        if (line.compare(0, 5, "NOTES") == 0) {
            const fieldset f{splitline(line)};
            // The first note line came with the job line, so a line break goes in front of the
            // others. Notes A, B and C come back as three lines, with a break after the last one
            // too.
            nest.nestnames.nestnotes += crlf;
            for (int k = 2; k <= f.count(); ++k) nest.nestnames.nestnotes += f.text(k) + crlf;
        } else if (line.compare(0, 5, "GROUP") == 0) {
            const fieldset f{splitline(line)};
            const int n = f.i16(2);
            nestrecord& c = nest.curnest;
            // The count must agree with the number of fields; a damaged line leaves the groups as
            // they are. The vector gets one place more than the count because groups start at
            // index 1.
            if (n > 0 && f.count() == n + 2) {
                if (static_cast<int>(c.grouplast.size()) < n + 1) c.grouplast.resize(row(n) + 1, 0);
                c.ngroups = static_cast<int16_t>(n);
                for (int g = 1; g <= n; ++g) c.grouplast[row(g)] = f.i16(g + 2);
            }
        } else if (keyword(line, "GAS AXE")) {
            const fieldset f{splitline(line)};
            const int n = std::clamp<int>(f.i16(2), 0, axecapacity);
            if (f.i16(2) > axecapacity) {
                core.qntext = msg(93, 46, "Too many gas axe cuts ") + f.text(2) + " > " + inttext(axecapacity);
                qn(7);
            }
            pth.axecount = 0;
            // All declared rows are read, but those beyond the capacity are dropped by the test on
            // n, so the grid line behind them is still found.
            readrows(r, f.i16(2) > 0 ? f.i16(2) : 0, [&](const fieldset& x) {
                if (pth.axecount >= n) return;
                axerow& a = pth.axelist[++pth.axecount];
                a = axerow{};
                a.entitya = entityindrawing(x.i16(1)), a.positiona = x.real(2);
                a.entityb = entityindrawing(x.i16(3)), a.positionb = x.real(4);
                if (x.count() >= 8) a.x1 = x.real(5), a.y1 = x.real(6), a.x2 = x.real(7), a.y2 = x.real(8);
            });
            nest.curnest.axecuts.count = pth.axecount;
            std::string grid;
            if (r.next(grid)) {
                const fieldset g{splitline(grid)};
                axesettings& s = nest.axeparameters;
                s.xgrid = g.real(1), s.ygrid = g.real(2), s.maxaxe = g.real(3), s.overcut = g.real(4);
            }
        } else if (keyword(line, "BRIDGES")) {
            const fieldset f{splitline(line)};
            const int declared = f.count() >= 2 ? f.i16(2) : 0;
            // The declared count can exceed the list: n limits what is stored, while readrows is
            // given the full number so that the lines after the block stay in step.
            const int n = std::clamp(declared, 0, static_cast<int>(bridgelistcapacity));
            if (declared > bridgelistcapacity) {
                core.qntext = msg(93, 47, "Too many bridges ") + f.text(2) + " > " + inttext(bridgelistcapacity);
                qn(7);
            }
            pth.bridgetype = f.count() >= 3 ? f.i16(3) : int16_t{1};
            if (f.count() >= 4) settings.bridgewidth = f.real(4);
            if (f.count() >= 5) pth.bridgeentry = f.real(5);
            bridgelistrecord& b = nest.bridgelist;
            b.count = 0;
            readrows(r, std::max(declared, 0), [&](const fieldset& x) {
                if (b.count >= n) return;
                bridgerow& w = b.rows[row(++b.count)];
                w = bridgerow{};
                w.entity1 = x.i16(1), w.along1 = x.real(2), w.entity2 = x.i16(3), w.along2 = x.real(4);
                // Rows with end points can be checked against the drawing and moved to a nearby
                // entity. Shorter rows have no point to measure from, so just the range of the
                // entity numbers is tested.
                if (x.count() >= 8) {
                    w.x1 = x.real(5), w.y1 = x.real(6), w.x2 = x.real(7), w.y2 = x.real(8);
                    if (!checkend(w.entity1, w.x1, w.y1)) ++filesroom.bridgeerrors;
                    if (w.entity2 != 0) checkend(w.entity2, w.x2, w.y2);
                } else {
                    w.entity1 = entityindrawing(w.entity1), w.entity2 = entityindrawing(w.entity2);
                }
            });
        } else if (keyword(line, "PLATE")) {
            // The finished plate has to be stored before the next plate record clears the lists.
            storeplate();
        } else if (keyword(line, "STORAGE")) {
            const fieldset f{splitline(line)};
            nest.nestfilename = f.text(2);
            core.cancelflag = 0, core.answerflag = 0;
        } else {
            const fieldset f{splitline(line)};
            if (nest.curplate >= nest.maxplates) {
                core.qntext = msg(93, 48, "Too many plates ") + inttext(nest.curplate + 1) + " > " + inttext(nest.maxplates);
                qn(7);
                return 1;
            }
            platerecordread(rs, f);
            // The cut list belongs to the whole nest, so it is read once, with plate 1, and before
            // the part records that refer to its parts.
            if (nest.curplate == 1 && rs.withcutlist) {
                readcutlist(rs.expected <= 0 && nest.platesource == 0 ? 1 : 0);
                if (core.statusflag != 0) {
                    keepstoredparts(0);
                    return 1;
                }
            }
            clearplot();
            // newplate may reset the half gap, so the value in use is carried across the call.
            const float halfgap = nest.halfgap;
            newplate();
            nest.halfgap = halfgap;
            inittrimline();
            // A cut list that brought in no parts is treated as absent; the part records then load
            // their own files.
            if (eng.partcount <= 0) rs.withcutlist = false;
            const int16_t capacity = static_cast<int16_t>(std::min(core.nestarrays.placex.capacity(), 32767));
            // Tested before the first part is placed, since the announced count drives the loop
            // below.
            if (rs.placedcount > capacity) {
                core.qntext = msg(93, 49, "Too many parts on the plate ") + inttext(rs.placedcount) + " > " + inttext(capacity);
                qn(7);
                return 1;
            }
            for (int k = 1; k <= rs.placedcount; ++k) {
                std::string pl;
                if (!r.next(pl)) return 0;
                if (k % 5 == 0) refreshnestview();
                const fieldset pf{splitline(pl)};
                if (!partrecord(rs, r, pf)) return rs.failed ? 1 : 0;
            }
            if (placedcount() > 0) nest.curnest.curpart = placedcount();
            if (!rs.withcutlist) redrawnest();
            if (eng.partcount > 0 && nest.curnest.curpart > 0) highlightpart();
            std::string job;
            // The job line is required after the part records, and a missing or empty one fails
            // the read.
            if (!r.next(job) || job.empty()) return 1;
            jobline(fieldset{splitline(job)});
        }
    }
}

}  // namespace

// A bevel machine needs the nest's material before its parts load: the first line of six to
// twelve values naming a material of the table gives material, thickness and kerf.
void bevelmaterialscan(const std::string& name) {
    // Runs for a bevel machine whose control reads bevel materials and when the material table has
    // entries; in other cases nothing is touched.
    if (bevel.bevelmode == 0 || !readsbevelmaterials(settings.currentcontrol) || cfg.materialcount < 1) return;
    layoutreader r;
    if (!openinput(r.in, name, std::ios::in | std::ios::binary)) return;
    std::string grade = core.jobgrade;
    makeupper(grade);
    std::string line;
    for (int guard = 0; guard < 1000000 && r.next(line); ++guard) {
        const fieldset f{splitline(line)};
        // A shorter line ends the scan, while a longer one is skipped. That passes over the plate
        // record with its 41 values and lets the job line with its 12 be tested.
        if (f.count() < 6) return;
        if (f.count() > 12) continue;
        std::string material = f.text(3);
        makeupper(material);
        for (int16_t m = 1; m <= cfg.materialcount && m <= cfg.materialtable.capacity(); ++m) {
            const materialrecord& t = cfg.materialtable[m];
            // The line's material is in uppercase and has to contain the table name, so S355 PLATE
            // fits an entry S355. An empty table name is skipped because it would be found in any
            // text.
            if (t.name.empty() || material.find(t.name) == std::string::npos) continue;
            // The job's grade narrows the choice when there is one; without it the first entry
            // with a fitting name is taken.
            if (!grade.empty() && grade.find(t.grade) == std::string::npos) continue;
            core.jobmaterial = f.text(3);
            core.DWG1.material = f.text(3);
            core.DWG1.thickness = f.real(4);
            core.DWG1.kerf = f.real(6);
            nest.nestnames.nestmaterial = f.text(3);
            nest.nestnames.nestthickness = f.real(4);
            return;
        }
    }
}

// Entry point for reading. It clears what belongs to the former nest, finds the file, sets the
// bevel material, and then reads the body between the two changes of loadingnest. The reader
// opened here starts from the top of the file, independent of the one used in the material scan.
void readnestfile() {
    pth.axecount = 0;
    for (int i = 1; i <= axecapacity; ++i) pth.axelist[i] = axerow{};
    nest.halfgap = 0;
    filesroom.bridgeerrors = 0;
    std::string name = nest.nestfilename;
    if (!fileexists(name) && fileexists(core.workdir + name)) name = core.workdir + name;
    if (!fileexists(name)) {
        core.qntext = msg(13, 1, "File not found ") + nest.nestfilename;
        qn(7);
        core.statusflag = 1;
        return;
    }
    bevelmaterialscan(name);
    layoutreader r;
    if (!openinput(r.in, name, std::ios::in | std::ios::binary)) {
        core.qntext = msg(13, 1, "File not found ") + nest.nestfilename;
        qn(7);
        core.statusflag = 1;
        return;
    }
    nest.loadingnest = 1;
    const int status = readbody(r);
    // Taken back before finishread, so the redraw there runs as for a loaded nest.
    nest.loadingnest = 0;
    finishread();
    // Set last, because the drawing and highlighting in finishread may change statusflag and would
    // hide the result of the read.
    core.statusflag = static_cast<int16_t>(status);
}

}  // namespace cnc
