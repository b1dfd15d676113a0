#include "cad/shell/recentfiles.h"

#include <fstream>

#include "cad/shell/filemenu.h"
#include "config/materials.h"
#include "core/filenames.h"
#include "core/registers.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "core/corestate.h"

namespace cnc {

namespace {

bool samename(const std::string& a, const std::string& b) { return uppertext(a) == uppertext(b); }

// A list line: blanks around it and one pair of enclosing double quotes dropped. The whole
// line is the name, so a name holding a comma survives.
std::string listitem(std::string line) {
    trimspaces(line);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
        line = line.substr(1, line.size() - 2);
        trimspaces(line);
    }
    return line;
}

}  // namespace

std::string recentlistpath() { return datafolder() + core.recentlistname; }

void initrecentfiles() {
    core.recentlistname = msg(178, 100, "korvane.lst");
    core.recentready = 1;
    core.recentcapacity = 4;
    core.recentcount = 0;
    core.recentmenucount = 0;
    core.recentfiles.fill(std::string());
}

void loadrecentfiles() {
    if (core.recentready == 1) {
        initrecentfiles();
        removerecentmenuitems();
    }
    initrecentfiles();
    const std::string path = recentlistpath();
    if (!fileexists(path)) return;
    std::ifstream in;
    if (!openinput(in, path)) return;
    std::string line;
    while (readtextline(in, line)) {
        std::string name = listitem(line);
        if (name.empty() || !fileexists(name)) continue;
        if (core.recentcount < core.recentcapacity) core.recentfiles[++core.recentcount] = name;
    }
    in.close();
    for (int k = 1; k <= core.recentcount; ++k) {
        core.strreg = core.recentfiles[k];
        addrecentmenuitem();
    }
}

void saverecentfiles() {
    if (core.recentcount == 0) return;
    std::string text;
    for (int k = 1; k <= core.recentcount; ++k) text += core.recentfiles[k] + "\r\n";
    writefileatomic(recentlistpath(), text);
}

void addrecentfile() {
    // Only the CAD program keeps recent drawings: the plotting program's translations write
    // theirs in CAD mode too, and its NC File menu has no such list.
    if (!core.strreg.empty() && core.cadmode != 0 && core.nestmode == 0 && core.plotmode == 0 && core.skiprecentonce != 1) {
        core.filenamereg = core.strreg;
        checkfile();
        if (core.answerflag != 0) {
            if (core.recentready == 0) initrecentfiles();
            // The name being added is compared, whatever an earlier step left in fullpathreg.
            bool known = false;
            for (int k = 1; k <= core.recentcount; ++k)
                if (samename(core.recentfiles[k], core.filenamereg)) known = true;
            if (!known) {
                if (core.recentcount < core.recentcapacity)
                    ++core.recentcount;
                else
                    for (int k = 1; k < core.recentcapacity; ++k) core.recentfiles[k] = core.recentfiles[k + 1];
                core.recentfiles[core.recentcount] = core.filenamereg;
                core.strreg = core.filenamereg;
                addrecentmenuitem();
            }
        }
    }
    core.skiprecentonce = 0;
}

namespace {

void setitem(int k, const std::string& caption) {
    MenuControl& item = cadfilemenuitem(k);
    item.caption = caption;
    item.visible = true;
    item.enabled = caption != "-";
}

}  // namespace

void addrecentmenuitem() {
    shortenpath();
    int n = cadfilemenucount();
    int next;
    if (core.recentmenucount == 0) {
        const std::string last = cadfilemenuitem(n).caption;
        setitem(n, "-");
        setitem(n + 1, "-");
        setitem(n + 2, last);
        next = n + 3;
    } else {
        next = n + 1;
    }
    if (core.recentmenucount >= core.recentcapacity) {
        // The entries sit in the four places above the second separator; the oldest drops out.
        n = cadfilemenucount();
        const int top = n - 1 - core.recentcapacity;
        for (int k = n - 2; k > top; --k) cadfilemenuitem(k).caption = cadfilemenuitem(k - 1).caption;
        cadfilemenuitem(top).caption = core.strreg;
        return;
    }
    setitem(next, "");
    // Entries, second separator and the last item move down one place; the top entry is freed.
    const int top = next - core.recentmenucount - 2;
    for (int k = next; k > top; --k) setitem(k, cadfilemenuitem(k - 1).caption);
    setitem(top, core.strreg);
    ++core.recentmenucount;
}

void removerecentmenuitems() {
    const int n = cadfilemenucount();
    if (n == 0 || core.recentmenucount == 0) return;
    const int first = n - core.recentmenucount - 2;
    if (first < 1) return;
    setitem(first, cadfilemenuitem(n).caption);
    truncatecadfilemenu(n - core.recentmenucount - 1);
    core.recentmenucount = 0;
}

void shortenpath() {
    std::size_t count = 0;
    for (char c : core.strreg)
        if (c == '\\') ++count;
    if (count < 3) return;
    const std::size_t first = core.strreg.find('\\');
    const std::size_t last = core.strreg.rfind('\\');
    // A path that starts at a server's root keeps no part of its head.
    const std::string head = first == 0 ? std::string() : core.strreg.substr(0, first + 1);
    core.strreg = head + ".." + core.strreg.substr(last);
}

}  // namespace cnc
