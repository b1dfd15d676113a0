/*
 * Checks the text of a service request's e-mail and the system facts that go into it. The layout
 * tests fill a prepared form and the shared service details, have writeemailbody build the text,
 * then split it at its line ends and compare lines by position, so a line added or dropped in the
 * body shifts the indexes after it. The other tests call the locale, memory and system name
 * helpers directly, without a form.
 */
#include "core/numbers.h"
#include "servicefixture.h"

namespace cnc {
namespace {

using servicetest::readfile;

class ServiceBody : public ServiceTest {
protected:
    // Splits at CR LF and keeps empty lines. What follows the last line end is always added, so
    // "a\r\nb" gives two entries, a body ending in a line end gives a last empty one, and an empty
    // body gives one empty entry.
    std::vector<std::string> lines(const std::string& body) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t at; (at = body.find("\r\n", start)) != std::string::npos; start = at + 2) out.push_back(body.substr(start, at - start));
        out.push_back(body.substr(start));
        return out;
    }
};

TEST_F(ServiceBody, LaysOutEveryLineAndWritesTheBodyFile) {
    frmService form;
    prepare(form);
    form.strOS = "Debian GNU/Linux 12 (bookworm)";
    form.strMemoryTotal = "3145728";
    form.strAppVer = "7.0.14";
    // Two comment lines joined by one line end; they land at 27 and 28 and push the end marker to
    // 29.
    form.strComments = "Executable date =01/02/2026\r\nLumetra full shape nesting";
    service.userdetails.machine = "Plasma 3000";
    service.userdetails.newsletter = true;
    const std::string body = writeemailbody(form);
    EXPECT_EQ(readfile(userfile("EmailBody.txt")), body);
    const std::vector<std::string> l = lines(body);
    // 33 entries mean 32 line ends. This must stop the test on failure, as the indexes below would
    // run past the vector.
    ASSERT_EQ(l.size(), 33u);
    EXPECT_EQ(l[0], "Date: 28-Feb-26");
    EXPECT_EQ(l[1], "Time: 09:05");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], "Lead-ins cut into the part.");
    EXPECT_EQ(l[6], std::string(36, '*'));
    EXPECT_EQ(l[7], "User details");
    EXPECT_EQ(l[8], "Company: Steel Works");
    EXPECT_EQ(l[10], "E-mail: ann@steel.example");
    // Empty details keep their labels.
    EXPECT_EQ(l[11], "Position: ");
    EXPECT_EQ(l[12], "Address: ");
    EXPECT_EQ(l[15], "Machine: Plasma 3000");
    EXPECT_EQ(l[19], "Newsletter: True");
    EXPECT_EQ(l[20], "Operating system: Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(l[21], "Memory (KB): 3145728");
    EXPECT_EQ(l[22], "Program: lumetra");
    EXPECT_EQ(l[23], "Version: 7.0.14");
    EXPECT_EQ(l[24], "Licence: 1234");
    EXPECT_EQ(l[25], "");
    EXPECT_EQ(l[26], "Program comments:");
    EXPECT_EQ(l[27], "Executable date =01/02/2026");
    EXPECT_EQ(l[28], "Lumetra full shape nesting");
    EXPECT_EQ(l[29], "End of program comments");
    EXPECT_EQ(l[30], "");
    EXPECT_EQ(l[31], "");
    // The last line has no line end.
    EXPECT_EQ(l[32], std::string(36, '*'));
}

TEST_F(ServiceBody, NoHostCommentsLeaveTheTwoMarkersTogether) {
    frmService form;
    prepare(form);
    const std::vector<std::string> l = lines(writeemailbody(form));
    EXPECT_EQ(l[26], "Program comments:");
    EXPECT_EQ(l[27], "End of program comments");
}

TEST_F(ServiceBody, ChineseSystemsAndTheirCharacterSets) {
    struct Case {
        LocaleFacts facts;
        bool chinese;
        std::string codepage;
    };
    // Either the language or the country is enough to count as Chinese, as the third case shows.
    // The character set follows the code page: 936 gives GB2312 and 850 gives iso-8859-1, while
    // 950 and UTF-8 leave it empty.
    const Case cases[] = {
        {{"Chinese", "China", "936"}, true, "GB2312"},
        {{"Chinese", "Taiwan", "950"}, true, ""},
        {{"English", "People's Republic of China", ""}, true, ""},
        {{"German", "Germany", "850"}, false, "iso-8859-1"},
        {{"English", "United Kingdom", "UTF-8"}, false, ""},
        {{"C", "", ""}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facts.language + "/" + c.facts.country);
        std::string codepage;
        EXPECT_EQ(checkchinese(c.facts, codepage), c.chinese);
        EXPECT_EQ(codepage, c.codepage);
    }
}

TEST_F(ServiceBody, LocaleFactsComeFromTheLocaleName) {
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    // The language is taken from this name, the country and code page from LC_ALL, which is read
    // anew at each call.
    headlessui().localename = "Chinese";
    LocaleFacts facts = localefacts();
    EXPECT_EQ(facts.language, "Chinese");
    EXPECT_EQ(facts.country, "Taiwan");
    ::setenv("LC_ALL", "zh_CN.GB2312", 1);
    facts = localefacts();
    EXPECT_EQ(facts.country, "China");
    EXPECT_EQ(facts.codepage, "936");
    ::unsetenv("LC_ALL");
}

TEST_F(ServiceBody, MemoryIsWholeKilobytesOfTheMachine) {
    const std::string kb = memorytotal();
    ASSERT_FALSE(kb.empty());
    EXPECT_EQ(kb.find_first_not_of("0123456789"), std::string::npos) << kb;
    EXPECT_GT(val(kb), 1024.0);
    // 3 GB in bytes divided by 1024: the number must come out as plain digits, with no exponent or
    // decimal point.
    EXPECT_EQ(numtextd(3221225472.0 / 1024.0), "3145728");
}

TEST_F(ServiceBody, OperatingSystemHasAName) { EXPECT_FALSE(getosname().empty()); }

}  // namespace
}  // namespace cnc
