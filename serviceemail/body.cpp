// Message body and the computer facts it reports.
#include <string.h>
#include <strings.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "core/filenames.h"
#include "core/numbers.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "serviceemail/forms.h"
#include "serviceemail/service.h"

namespace cnc {

namespace {

bool containsnocase(const std::string& text, const char* part) { return ::strcasestr(text.c_str(), part) != nullptr; }

// The locale name as the C library would take it: LC_ALL, then LC_CTYPE, then LANG.
std::string localename() {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, so an empty LC_ALL lets LANG decide.
        if (v && *v) return v;
    }
    return std::string();
}


// Takes the month as tm_mon counts it, from 0; a value out of range gives "Jan". The names stay
// English in any locale, as a mail date requires.
const char* monthname(int month) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return months[(month >= 0 && month < 12) ? month : 0];
}

}  // namespace

// Splits the locale name by hand. For "zh_CN.GB2312@variant" the part from "@" is dropped, "_" is
// at 2 and "." at 5, so the territory is the 5 - 2 - 1 = 2 characters "CN", giving "China", and
// the code set gives "936". A plain "C" leaves country and code page empty.
LocaleFacts localefacts() {
    LocaleFacts facts;
    facts.language = ui().languagename();
    // "zh_CN.GB2312@variant": territory after "_", code set after ".".
    std::string name = localename();
    name = name.substr(0, name.find('@'));
    std::size_t underscore = name.find('_'), dot = name.find('.');
    if (underscore != std::string::npos) {
        std::string territory = name.substr(underscore + 1, dot == std::string::npos ? std::string::npos : dot - underscore - 1);
        if (territory == "CN") facts.country = "China";
        else if (territory == "TW") facts.country = "Taiwan";
        else if (territory == "HK") facts.country = "Hong Kong S.A.R.";
        else facts.country = territory;
    }
    if (dot != std::string::npos) {
        std::string codeset = name.substr(dot + 1);
        // Code sets are matched without regard to case. "936" and "850" are the two values
        // checkchinese translates; a code set in neither list, such as "UTF-8", is passed on as it
        // is.
        for (const char* gb : {"GB2312", "GBK", "GB18030", "EUC-CN", "eucCN"})
            if (::strcasecmp(codeset.c_str(), gb) == 0) facts.codepage = "936";
        for (const char* latin : {"ISO-8859-1", "ISO8859-1", "ISO-8859-15", "ISO8859-15"})
            if (::strcasecmp(codeset.c_str(), latin) == 0) facts.codepage = "850";
        if (facts.codepage.empty()) facts.codepage = codeset;
    }
    return facts;
}

// Besides answering, this stores the language name in service.localelanguage. `codepage` is
// written for "936" and "850" alone and otherwise keeps the caller's value, so the caller must set
// a default first. Either the language or the country is enough for true.
bool checkchinese(const LocaleFacts& facts, std::string& codepage) {
    bool chinese = false;
    if (facts.language.size() > 1) {
        service.localelanguage = facts.language;
        if (containsnocase(facts.language, "Chinese")) chinese = true;
    }
    if (facts.country.size() > 1 && containsnocase(facts.country, "china")) chinese = true;
    if (facts.codepage.size() > 1) {
        if (facts.codepage == "936") codepage = "GB2312";
        else if (facts.codepage == "850") codepage = "iso-8859-1";
    }
    return chinese;
}

// Tries PRETTY_NAME, then NAME, then the kernel's name and release, and returns an empty string if
// all of them fail.
std::string getosname() {
    // The distribution's own name, else the kernel's.
    std::ifstream in("/etc/os-release");
    std::string line, name, pretty;
    while (readtextline(in, line)) {
        auto value = [&](const char* key) {
            std::string v = line.substr(std::char_traits<char>::length(key));
            // Takes off one pair of matching quotes. The size test keeps a lone quote character
            // from being treated as a pair.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
            return v;
        };
        // rfind from position 0 is a test for the start of the line, so VERSION_CODENAME= is not
        // mistaken for NAME=.
        if (line.rfind("PRETTY_NAME=", 0) == 0) pretty = value("PRETTY_NAME=");
        else if (line.rfind("NAME=", 0) == 0) name = value("NAME=");
    }
    if (!pretty.empty()) return pretty;
    if (!name.empty()) return name;
    struct utsname u {};
    if (::uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
    return std::string();
}

// Gives the memory in KiB as text: 8 GiB becomes 8589934592 / 1024 = 8388608. If the system call
// fails the text is that of 0.
std::string memorytotal() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) return numtextd(0);
    // 64-bit: a machine with more than 4 GiB must not wrap round.
    const double bytes = static_cast<double>(info.totalram) * static_cast<double>(info.mem_unit ? info.mem_unit : 1);
    return numtextd(bytes / 1024.0);
}

std::string servicedate() {
    const std::tm t = clock().localtime();
    return twodigits(t.tm_mday) + "-" + monthname(t.tm_mon) + "-" + twodigits(t.tm_year + 1900);
}

std::string servicetime() {
    const std::tm t = clock().localtime();
    return twodigits(t.tm_hour) + ":" + twodigits(t.tm_min);
}

// The message date in the mail form, "Wed, 16 Dec 2026 23:40:00 +0000".
std::string maildate() {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::tm t = clock().localtime();
    const int wday = (t.tm_wday >= 0 && t.tm_wday < 7) ? t.tm_wday : 0;
    // tm_gmtoff is in seconds east of UTC. An offset of -12600 gives -210 minutes; the sign is
    // taken off first, because division and remainder would otherwise both be negative, and 210
    // then splits into 3 hours and 30 minutes, written "-0330".
    long offset = t.tm_gmtoff / 60;
    std::string sign = offset < 0 ? "-" : "+";
    if (offset < 0) offset = -offset;
    const int hours = static_cast<int>((offset / 60) % 100), minutes = static_cast<int>(offset % 60);
    return std::string(days[wday]) + ", " + inttext(t.tm_mday) + " " + monthname(t.tm_mon) + " " + inttext(t.tm_year + 1900) + " " +
           twodigits(t.tm_hour) + ":" + twodigits(t.tm_min) + ":" + twodigits(t.tm_sec) + " " + sign + twodigits(hours) + twodigits(minutes);
}

// Company, contact and e-mail come from the dialog's boxes, while the remaining details come from
// service.userdetails, so those must be up to date before the call. The system and memory texts
// were gathered by frmService::formload. Lines end in CR LF except the closing row of stars.
std::string writeemailbody(const frmService& form) {
    const UserDetails& d = service.userdetails;
    const std::string stars(36, '*');
    const std::string nl = "\r\n";
    std::string body;
    body += servicetext(1, 28) + servicedate() + nl;
    body += servicetext(1, 30) + servicetime() + nl;
    body += nl;
    body += form.txtComments.text + "." + nl;
    body += nl;
    body += nl;
    body += stars + nl;
    body += servicetext(1, 31) + nl;
    body += servicetext(1, 32) + form.txtCompany.text + nl;
    body += servicetext(1, 33) + form.txtContact.text + nl;
    body += servicetext(1, 34) + form.txtEmail.text + nl;
    body += servicetext(1, 35) + d.position + nl;
    body += servicetext(1, 36) + d.address + nl;
    body += servicetext(1, 37) + d.address2 + nl;
    body += servicetext(1, 38) + d.country + nl;
    body += servicetext(1, 39) + d.machine + nl;
    body += servicetext(1, 40) + d.controller + nl;
    body += servicetext(1, 41) + d.supplier + nl;
    body += servicetext(1, 42) + d.processes + nl;
    body += servicetext(1, 43) + (d.newsletter ? "True" : "False") + nl;
    body += servicetext(1, 44) + form.strOS + nl;
    body += servicetext(1, 45) + form.strMemoryTotal + nl;
    body += servicetext(1, 46) + form.strAppName + nl;
    body += servicetext(1, 47) + form.strAppVer + nl;
    body += servicetext(1, 48) + form.strLicense + nl;
    body += nl;
    body += servicetext(1, 49) + nl;
    // With no collected comments the two headings follow each other directly, without an empty
    // line between them.
    if (!form.strComments.empty()) body += form.strComments + nl;
    body += servicetext(1, 50) + nl;
    body += nl;
    body += nl;
    body += stars;
    // The body is both kept as a file in the user's folder and returned. The file name is fixed,
    // so every request uses the same one.
    writefileatomic(form.strUserPath + "/EmailBody.txt", body);
    return body;
}

}  // namespace cnc
