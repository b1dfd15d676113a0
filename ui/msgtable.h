#pragma once
// Message tables and language files. Every user-visible text is an entry (group, item); the
// code carries the English text of each entry it shows, which wins over an out-of-date file.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cnc {

constexpr int16_t msggroupmax = 178;  // groups 0..178
constexpr int16_t msgitemmax = 163;   // items 0..163
// The version the language file's entry (0, 0) must name.
constexpr int programmajorversion = 7;
constexpr int programminorversion = 0;
constexpr int programrevision = 14;  // the build's revision, the third part of the version

// One text per (group, item); every entry empty at first. An entry is made when it is first
// reached: a language file fills a few hundred of the table's 29,000 entries, and a table never
// used (and the start state itself) costs none. An entry handed out stays where it is.
class MessageTable {
public:
    MessageTable() = default;
    void create() { cells_.clear(); }
    static bool valid(int group, int item) { return group >= 0 && group <= msggroupmax && item >= 0 && item <= msgitemmax; }
    // Out-of-range keys are the caller's fault; they get a scratch entry rather than a stray write.
    std::string& operator()(int group, int item) {
        if (!valid(group, item)) {
            scratch_.clear();
            return scratch_;
        }
        return cells_[group * (msgitemmax + 1) + item];
    }
    // Equal when every entry is: an entry not made yet is empty.
    bool operator==(const MessageTable& other) const {
        if (scratch_ != other.scratch_) return false;
        auto within = [](const MessageTable& a, const MessageTable& b) {
            for (const auto& [key, text] : a.cells_) {
                if (text.empty()) continue;
                const auto found = b.cells_.find(key);
                if (found == b.cells_.end() || found->second != text) return false;
            }
            return true;
        };
        return within(*this, other) && within(other, *this);
    }

private:
    std::unordered_map<int, std::string> cells_;
    std::string scratch_;
};

// The text of entry (group, item) whose built-in English text is `english`: stores `english`
// into the table first when the file's English reference differs (blanks at the ends ignored).
const std::string& msg(int16_t group, int16_t item, std::string_view english);

void initlanguage();
void loadlanguagefile();
int16_t findlanguagefiles(int16_t& count);
void getlocalelanguage();
void changelanguage(int16_t item);

// The words of the command line that the three programs take alike: --help (or -h) and
// --version; any other word beginning with "-" is none of theirs.
enum class commonword { none, help, version, unknown };
commonword whichcommonword(std::string_view word);
// One row of a usage text: the words and what they do; a row without words goes on below the
// row above it.
struct usagerow {
    std::string words, says;
};
// The usage: the synopsis line, the program's own rows, then the rows of the common words.
std::vector<std::string> usagetext(const std::string& synopsis, const std::vector<usagerow>& rows);
// Answers a common word: --help prints the version line and the usage, --version the version
// line, both on standard output, and give status 0; a word the program does not take prints the
// usage on the error stream and gives 1.
int answercommonword(commonword word, const std::string& versionline, const std::vector<std::string>& usage);

// The program must end (a missing language file, a refused version). The program's main
// catches it; nothing below the top may swallow it.
struct ProgramEnd : std::exception {
    const char* what() const noexcept override { return "program end"; }
};
// The nesting program must unwind to its top and run its start-up again (language switch).
struct ProgramRestart : std::exception {
    const char* what() const noexcept override { return "program restart"; }
};

}  // namespace cnc
