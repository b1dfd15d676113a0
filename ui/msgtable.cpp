/*
 * Finds the language files in the program folder, settles on one and loads it into the tables that
 * msg reads. At start-up the tables are emptied, the locale name is fetched, the files are listed,
 * and the file found is read. A language switch sets the new index first, loads that file, and
 * then lists again, which also records the choice in LANGUAGE.CFG. These steps share the file list
 * and its indices in uis: an index in use that differs from the last one found marks a fresh
 * choice. The command-line helpers at the end build their usage lines from the same tables.
 */
#include "ui/msgtable.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/shell/shellstate.h"
#include "nesting/neststate.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The result is a view into the argument, so the caller's text must outlive it. Blanks alone are
// cut, tabs stay, and a text of nothing but blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// A file in the program folder.
std::string homefile(std::string_view name) {
    std::string path = core.homedir;
    // An empty program folder gets no separator, which leaves the bare name as a relative path.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += name;
    return path;
}

// Takes digits with blanks around them: " 12 " gives 12, while "-1", "1a" and an empty field are
// refused. After a refusal the value may hold the digits read so far, so callers must test the
// result first.
bool wholenumber(std::string_view s, int& value) {
    s = trimmed(s);
    // Six digits at most keep the sum within an int, the largest being 999999.
    if (s.empty() || s.size() > 6) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The language name of a file: its name less "KORVANE_" and the extension.
std::string languagename(int16_t index) {
    // An index outside the list gives an empty name, which findlanguagefiles treats as no choice.
    if (index < 0 || index >= static_cast<int16_t>(uis.languagefiles.size())) return std::string();
    const std::string& f = uis.languagefiles[static_cast<std::size_t>(index)];
    // The 12 is the eight characters of the prefix plus four of the extension:
    // "KORVANE_German.txt" has 18, so 6 are taken from position 8, giving "German".
    return f.size() >= 12 ? f.substr(8, f.size() - 12) : std::string();
}

// Rebuilds the list from the folder. Indices taken from an earlier listing hold only while the
// folder's files stay the same.
void listlanguagefiles() {
    uis.languagefiles.clear();
    std::string folder = resolvefilename(core.homedir);
    // An empty folder name means the current directory. A folder that cannot be opened leaves the
    // list empty and the count zero.
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (d) {
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            std::string u = uppertext(name);
            // The length test comes first because the extension is compared at size minus 4. Case
            // is ignored here, but the list keeps the name as the folder spells it, since it is
            // later used to open the file.
            if (u.size() < 12 || u.compare(0, 8, "KORVANE_") != 0 || u.compare(u.size() - 4, 4, ".TXT") != 0) continue;
            // The service library's texts share the pattern but are no table of the programs.
            if (u.compare(0, 16, "KORVANE_SERVICE_") == 0) continue;
            if (!fileexists(homefile(name))) continue;
            uis.languagefiles.push_back(name);
        }
        ::closedir(d);
    }
    // The directory gives its entries in no fixed order. Sorting makes an index mean the same
    // language from one listing to the next.
    std::sort(uis.languagefiles.begin(), uis.languagefiles.end(),
              [](const std::string& a, const std::string& b) { return uppertext(a) < uppertext(b); });
    uis.languagecount = static_cast<int16_t>(std::min<std::size_t>(uis.languagefiles.size(), 32767));
}

// Gives the recorded language name, or an empty text when the file is missing or has no line; the
// caller then turns to the locale.
std::string readlanguagecfg() {
    std::ifstream in;
    if (!openinput(in, homefile("LANGUAGE.CFG"))) return std::string();
    std::string line;
    if (!readtextline(in, line)) return std::string();
    std::string_view t = trimmed(line);
    if (!t.empty() && t[0] == '"') {
        std::size_t q = t.find('"', 1);
        // A missing closing quote takes the rest of the line. For "German" in quotes the closing
        // one is at 7, so 6 characters are taken from position 1.
        return std::string(t.substr(1, q == std::string_view::npos ? std::string_view::npos : q - 1));
    }
    // Without quotes the name ends at the first comma, or at the end of the line if there is none.
    return std::string(trimmed(t.substr(0, t.find(','))));
}

void writelanguagecfg(const std::string& name) {
    // A failure leaves the previous choice in place; the next run falls back as usual.
    writefileatomic(homefile("LANGUAGE.CFG"), "\"" + name + "\"\r\n");
}

}  // namespace

// The result refers to the table entry, or for a key out of range to the shared msgenglish, which
// the next call overwrites; copy it if it must last. An entry the language file did not fill has
// an empty reference, so it takes the English text too.
const std::string& msg(int16_t group, int16_t item, std::string_view english) {
    uis.msgenglish.assign(english);
    if (!MessageTable::valid(group, item)) return uis.msgenglish;
    // The reference is left as the file gave it, so while the texts differ each call stores the
    // English text again.
    if (trimmed(uis.msgref(group, item)) != trimmed(english)) uis.msgtext(group, item) = uis.msgenglish;
    return uis.msgtext(group, item);
}

void getlocalelanguage() {
    std::string name = ui().languagename();
    // The name may come with a terminator and leftovers behind it. They would take part in the
    // search through the file names and spoil the match.
    std::size_t nul = name.find('\0');
    if (nul != std::string::npos) name.erase(nul);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    uis.localelanguage = name;
}

// Callers may pass uis.languagecount itself as the count; listing has already set it, so the
// assignment changes nothing then.
int16_t findlanguagefiles(int16_t& count) {
    listlanguagefiles();
    count = uis.languagecount;

    std::string name;
    // Equal indices mean no new choice was made, so the recorded name decides. Otherwise the index
    // in use is the new choice and is recorded at once.
    if (uis.languageindex == uis.languagelast) {
        name = readlanguagecfg();
    } else {
        name = languagename(uis.languageindex);
        writelanguagecfg(name);
    }

    bool found = false;
    // An empty name is contained in every text and would pick the first file of the list.
    if (!name.empty()) {
        std::string want = uppertext(name);
        for (int16_t k = 0; k < uis.languagecount; ++k) {
            // A short choice ("ger") takes the first language whose name holds it.
            if (uppertext(languagename(k)).find(want) != std::string::npos) {
                uis.languagefound = uis.languagelast = k;
                found = true;
                break;
            }
        }
    }
    // With no usable choice the locale's language is looked for, and English is noted on the way
    // in case none matches.
    if (!found) {
        name = "ENGLISH";
        std::string locale = uppertext(uis.localelanguage);
        bool localefile = false;
        for (int16_t k = 0; k < uis.languagecount; ++k) {
            std::string lang = uppertext(languagename(k));
            if (lang.find(locale) != std::string::npos) {
                uis.languagefound = uis.languagelast = k;
                name = languagename(k);
                localefile = true;
                break;
            }
            if (lang.find("ENGLISH") != std::string::npos) uis.languagelast = k;
        }
        // Without a locale match the English file seen in the loop serves. If there was none
        // either, the last index keeps its earlier value.
        if (!localefile) uis.languagefound = uis.languagelast;
    }
    if (uis.languageindex != uis.languagelast) writelanguagecfg(name);
    return count;
}

namespace {

// Reads a language file into the tables; gives the group of the last line read (0 none).
int readlanguagetable(std::ifstream& in) {
    // Each line holds a group, an item, the text and its English reference, the last two in
    // quotes. For 5,12,"Ja","Yes" the rest after the first comma has its quotes at 3, 6, 8 and 12,
    // so the text is the 2 characters from 4 and the reference the 3 from 9. Commas inside the
    // quotes do no harm.
    std::string line;
    int lastgroup = 0;
    // The first line that does not fit ends the reading. Entries stored before it remain, and the
    // group returned tells the caller how far the file got.
    while (readtextline(in, line)) {
        std::size_t c1 = line.find(',');
        if (c1 == std::string::npos) break;
        std::string_view rest = std::string_view(line).substr(c1 + 1);
        std::size_t c2 = rest.find(',');
        if (c2 == std::string_view::npos) break;
        int group = 0, item = 0;
        if (!wholenumber(std::string_view(line).substr(0, c1), group) || !wholenumber(rest.substr(0, c2), item)) break;
        if (!MessageTable::valid(group, item)) break;
        std::size_t q[4];
        std::size_t from = 0;
        bool four = true;
        for (auto& pos : q) {
            pos = rest.find('"', from);
            if (pos == std::string_view::npos) {
                four = false;
                break;
            }
            from = pos + 1;
        }
        if (!four) break;
        uis.msgtext(group, item).assign(rest.substr(q[0] + 1, q[1] - q[0] - 1));
        uis.msgref(group, item).assign(rest.substr(q[2] + 1, q[3] - q[2] - 1));
        lastgroup = group;
    }
    return lastgroup;
}

// Looks at entry (0, 0), so it has a meaning only after a language file has been read into the
// table.
bool versionmatches() {
    const std::string& version = uis.msgtext(0, 0);
    return version.find(inttext(programmajorversion)) != std::string::npos && version.find(inttext(programminorversion)) != std::string::npos;
}

// The English file of the list, -1 when there is none.
int16_t englishindex() {
    for (int16_t k = 0; k < uis.languagecount; ++k)
        if (uppertext(languagename(k)) == "ENGLISH") return k;
    return -1;
}

}  // namespace

void loadlanguagefile() {
    // An index outside the list gives an empty file name, which ends the program below just as a
    // missing file does.
    std::string file = (uis.languageindex >= 0 && uis.languageindex < static_cast<int16_t>(uis.languagefiles.size()))
                           ? uis.languagefiles[static_cast<std::size_t>(uis.languageindex)]
                           : std::string();
    std::string path = homefile(file);
    std::ifstream in;
    if (file.empty() || !fileexists(path) || !openinput(in, path)) {
        const std::string text = "CAN'T FIND LANGUAGE FILE " + path + "Korvane_English.txt";
        ui().showcause(text);
        ui().messagebox(text, MB_OK);
        // No table can be filled, so the run ends here; the exception has to reach the program's
        // main.
        throw ProgramEnd();
    }

    int lastgroup = readlanguagetable(in);
    // A chosen language whose file is cut short or of another version gives way to English, so
    // that a broken choice never stops a run; the English file itself is taken as it is.
    const int16_t english = englishindex();
    // When English is itself the language in use there is nothing to fall back to, and the checks
    // further down deal with it.
    if ((lastgroup < 176 || !versionmatches()) && english >= 0 && english != uis.languageindex) {
        std::ifstream fallback;
        if (openinput(fallback, homefile(uis.languagefiles[static_cast<std::size_t>(english)]))) {
            ui().messagebox("Could not load Selected Language File", MB_OK);
            // Emptied first, or entries of the rejected file would show through wherever the
            // English file has no line.
            uis.msgtext.create();
            uis.msgref.create();
            // With all three equal, a findlanguagefiles call that follows sees no new choice and
            // reads back the name written here.
            uis.languageindex = uis.languagefound = uis.languagelast = english;
            writelanguagecfg("ENGLISH");
            lastgroup = readlanguagetable(fallback);
            if (lastgroup >= 176 && versionmatches()) return;
        }
    }
    // A short table is reported but does not end the run, because msg fills the gaps with the
    // built-in English.
    if (lastgroup < 176) ui().messagebox("Could not load Selected Language File", MB_OK);

    if (!versionmatches()) {
        if (ui().messagebox(uis.msgtext(0, 1), MB_YESNO) != IDYES) {
            // The program ends on the answer: the question is the cause.
            ui().showcause(uis.msgtext(0, 1));
            throw ProgramEnd();
        }
    }
}

// The order matters: the locale is the fallback of the search, and the search sets the index that
// the load uses.
void initlanguage() {
    uis.msgtext.create();
    uis.msgref.create();
    uis.msgspare.create();
    getlocalelanguage();
    findlanguagefiles(uis.languagecount);
    uis.languageindex = uis.languagefound;
    loadlanguagefile();
}

void changelanguage(int16_t item) {
    // Menu items count from 1 and the file list from 0, so item 3 is file 2.
    int16_t chosen = static_cast<int16_t>(item - 1);
    if (core.cadmode) return;  // the drawing program switches languages its own way
    if (core.plotmode) {
        std::vector<MenuControl>& items = nestshell.mainmenu.items(plotlanguagemenu);
        // Index 0 and anything past the end of the menu are ignored, so a list longer than the
        // menu does no harm.
        auto check = [&items](int16_t index, bool on) {
            if (index >= 1 && index < static_cast<int16_t>(items.size())) items[static_cast<std::size_t>(index)].checked = on;
        };
        // Checked before the early return, so that choosing the current language leaves its mark
        // on.
        check(item, true);
        if (chosen == uis.languageindex) return;
        check(static_cast<int16_t>(uis.languageindex + 1), false);
        uis.languageprevious = uis.languageindex;
        uis.languageindex = chosen;
        check(item, true);
        // Loading comes before the new listing: the index still differs from the last one found,
        // which makes findlanguagefiles record the choice.
        loadlanguagefile();
        findlanguagefiles(uis.languagecount);
        // The editor window is labelled anew when it next opens.
        unloadform("eform");
        // The shell relabels the main window and runs the plotting start-up again.
        uis.restartpending = 1;
        return;
    }
    if (chosen == uis.languageindex) {
        core.pendingmenu = 9;
        return;
    }
    // Asked while the old table is loaded, so the question appears in the language the user is
    // leaving. Any answer but 1, or a cancel, changes nothing.
    core.qntext = uis.msgtext(125, 1);
    qn(8);
    if (core.answerflag != 1 || core.cancelflag) return;
    uis.languageindex = chosen;
    loadlanguagefile();
    findlanguagefiles(uis.languagecount);
    // The dialogs that carry translated captions are labelled anew when next opened; one that
    // is not loaded is passed over.
    for (const char* name : {"fulldata", "nestpart", "partdata", "cutoff", "FPATHDATA", "blanksdata", "NESTDATA", "nestparms"})
        unloadform(name);
    // Restarting from inside the command would stack a new main loop on the running one:
    // unwind to the top, which runs the start-up again.
    core.workdir.clear();
    uis.restartpending = 1;
    // Nothing after a throw runs, so the table, the record, the dialogs and the pending flag must
    // all be settled before it.
    throw ProgramRestart();
}

commonword whichcommonword(std::string_view word) {
    if (word == "--help" || word == "-h") return commonword::help;
    if (word == "--version") return commonword::version;
    // Tested after the known words, since they begin with a dash as well. A lone "-" counts as
    // unknown, an empty word as none.
    return !word.empty() && word[0] == '-' ? commonword::unknown : commonword::none;
}

std::vector<std::string> usagetext(const std::string& synopsis, const std::vector<usagerow>& rows) {
    std::vector<usagerow> all = rows;
    all.push_back({"--console", msg(72, 85, "run in the terminal (without a display the default)")});
    all.push_back({"--desktop", msg(72, 86, "open the desktop window")});
    all.push_back({"-h, --help", msg(72, 87, "show these lines")});
    all.push_back({"--version", msg(72, 88, "show the version")});
    std::vector<std::string> lines{msg(72, 75, "Usage: ") + synopsis};
    for (const usagerow& r : all) {
        std::string line = "  " + r.words;
        if (r.says.empty()) {
            lines.push_back(line);
            continue;
        }
        // The explanations start in column 24, or two blanks after longer words: "  --console" is
        // 11 long and is filled to 24, while 32 characters grow to 34. A row without words is
        // filled the same way, so its text lines up below the one above.
        line.resize(std::max<std::size_t>(line.size() + 2, 24), ' ');
        lines.push_back(line + r.says);
    }
    return lines;
}

int answercommonword(commonword word, const std::string& versionline, const std::vector<std::string>& usage) {
    std::FILE* to = word == commonword::unknown ? stderr : stdout;
    if (word != commonword::unknown) std::fprintf(to, "%s\n", versionline.c_str());
    if (word != commonword::version)
        for (const std::string& line : usage) std::fprintf(to, "%s\n", line.c_str());
    std::fflush(to);
    return word == commonword::unknown ? 1 : 0;
}

}  // namespace cnc
