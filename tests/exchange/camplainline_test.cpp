// Entity lines read straight from the file text against the general splitter and record
// reader: wherever the one-pass reading takes a line, it must give the same row to the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/numberread.h"
#include "exchange/camreader.h"
#include "exchange/exchange.h"
#include "ui/qn.h"
#include "camfixture.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

using namespace cnc;
using namespace camtest;

namespace {

// 29 values, as the plain save writes them, and 33 with bevel and weld values.
const std::string shortline = "1,0,0,1.5,.75,0,0,\"\",2,6,1,0,0,\"CUT\",0,0,1,0,100,0,0,0,0,0,0,0,0,0,0";
const std::string longline =
    "-2,1,2.5,3,4,5.125,6,\"\",0,0,3,0,0,\"CUT\",.5,8,2,1500,100,.25,-.5,.75,1,1,60,50,70,80,90,41,43,42,44";

// The line with value k (1-based) replaced by `text`.
std::string with(const std::string& line, int k, const std::string& text) {
    std::size_t from = 0;
    for (int i = 1; i < k; ++i) from = line.find(',', from) + 1;
    std::size_t to = line.find(',', from);
    if (to == std::string::npos) to = line.size();
    return line.substr(0, from) + text + line.substr(to);
}

struct odd {
    std::string line;
    bool plain;  // the one-pass reading must take it
};

std::vector<odd> oddlines() {
    std::vector<odd> v = {
        {shortline, true},
        {longline, true},
        {shortline + ",", true},   // a comma ending the line opens no value
        {longline + ",", true},
        {shortline + ",,", false},
        {shortline.substr(0, shortline.rfind(',')), false},  // 28 values
        {shortline + ",0", false},                            // 30
        {longline.substr(0, longline.rfind(',')), false},    // 32
        {longline + ",0", false},                             // 34
        {longline + ",0,0,0,0,0,0,0,0", false},               // 41: too many for the splitter
        {"1,0,0,1,1,0,0,\"\",0,0,0,0,0,\"CUT\",0,0,1,0,100", false},
        {"1,0,0,1,1,0,0", false},
        {"1,0,0,1,1,0,", false},
        {"1,0,0,1,1,0,0,\"\",", false},
        {"1", false},
        // Lines that end where a run of zeros or the links would go on into what follows.
        {"1,0,0,1,1,0,0,\"\"", false},
        {"1,0,0,1,1,0,0,\"\",0,0,0,0,0", false},
        {"1,0,0,1,1,0,0,\"\",2,6,1", false},
        {"1,0,0,1,1,0,0,\"\",2,6,1,0,0,\"abcdefghij", false},
    };
    struct change {
        int k;
        const char* text;
        bool plain;
    };
    const change changes[] = {
        // 16-bit values: kind, chain links, path, block, process.
        {1, "007", true}, {1, "-0", true}, {1, "32767", true}, {1, "-32767", true}, {1, "+1", false},
        {1, "1.0", false}, {1, "1e0", false}, {1, "32768", false}, {1, "-32768", false}, {1, "99999", false},
        {1, "123456", false}, {1, "000001", false}, {1, "2.5", false}, {1, "-", false}, {9, "40000", false},
        {9, "-1", true}, {10, " 2", false}, {10, "2 ", false}, {11, "-3", true}, {11, "-0", true}, {12, "", false},
        {17, "1.5", false},
        // Reals: signs, points, leading zeros, long digit runs, other forms.
        {2, "-0", true}, {2, ".5", true}, {2, "5.", true}, {2, "-.5", true}, {2, "-5.", true}, {2, "+2.5", true},
        {2, "0.3000000000000000", true}, {2, "1234567890123456", true}, {2, "9007199254740992", true},
        {2, "0.30000000000000004", false}, {2, "12345678901234567", false}, {2, "9007199254740993", false},
        {2, "1234567890123456789", false}, {2, "12345678901234567890", false}, {2, "0000000000000000001.5", false},
        {2, "00000000000000000000000001.5", false}, {3, "1e3", false}, {3, "1.5D3", false}, {3, " 2.5", false},
        {3, "2.5 ", false}, {3, "", false}, {3, ".", false}, {3, "-.", false}, {3, "5.5.5", false}, {3, "&H1F", false},
        {3, "1-2", false}, {3, "--1", false}, {4, "1e39", false}, {5, "-", false}, {7, "3.4028236e38", false},
        {15, "99999999", true}, {19, "-0.0", true}, {19, "1000", true}, {19, "100.5", true}, {19, "-100", true},
        {19, "10", true}, {19, "100.", true}, {19, "0100", true},
        // Numbers whose point and end lie within eight bytes, and those just past that.
        {2, "1234567", true}, {2, "12345678", true}, {2, "-1234.56", true}, {2, "123.4567", true},
        {2, "1234.567", true}, {2, "0.000001", true}, {2, "-.000001", true}, {4, "1.2.", false},
        {4, "1.2-", false}, {5, "-1234567.", true}, {5, "12.3456789", true},
        // Eight bytes after the sign, and quotients of seven digits that lie nearest a rounding
        // boundary of a float, a point at each place.
        {2, "1234.567", true}, {3, "-2982.375", true}, {4, "12345678", true}, {5, "-1234567.", true},
        {2, "262143.9", true}, {3, "-8191.99", true}, {4, "2047.987", true}, {5, "63.9993", true}, {6, "-3.99921", true},
        {7, "3.997033", true}, {2, ".9975079", true}, {3, "-0.9975079", true}, {6, "262143.9", true}, {7, "-8191.99", true},
        {15, "2047.987", true}, {16, "-63.9993", true}, {18, "3.99921", true}, {19, "3.997033", true},
        {2, "3", true}, {3, "-7", true}, {4, "0", true}, {5, "12345678.", false},
        // One-digit values, and the bytes on either side of the digits.
        {1, ":", false}, {1, "/", false}, {13, "9", true}, {12, "/", false},
        // Values 15..18, most often one digit each.
        {15, "9", true}, {16, "7", true}, {17, "9", true}, {18, "5", true}, {15, ":", false}, {16, "/", false},
        {17, ":", false}, {18, "-1", true}, {16, "10", true}, {17, "12", true}, {18, "", false},
        // Texts: bare, quoted, commas, quotes, blanks, keywords, letters to upper-case.
        {8, "T", true}, {8, "\"A, B\"", true}, {8, "\"PATHS\"", true}, {8, "\" A\"", false}, {8, "\"A \"", false},
        {8, "\"a\"b\"", false}, {8, "\"\"\"\"", false}, {8, "\"x", false}, {8, "A\"B", false}, {8, "", true},
        {8, "\"x\"y", false}, {8, " ", false}, {14, "cut", true}, {14, "\"Cut Me\"", true}, {14, "\" CUT\"", false},
        {14, "", true}, {14, "\"\"", true}, {14, "\"l\xe9z\"", true}, {14, "a,b", false},
        // Quoted layer names about sixteen bytes long, the letters next to a..z, a line end or
        // a missing quote within them.
        {14, "\"abcdefghijklmno\"", true}, {14, "\"abcdefghijklmnop\"", true}, {14, "\"Mixed_Case_Layer_Name_Longer\"", true},
        {14, "\"`az{@AZ[\"", true}, {14, "\"a\rb\"", false}, {14, "\"a\nb\"", false}, {14, "\"abcdefghijklmnopq", false},
        // Chain links and path at the ends of their range and just past them.
        {9, "32767", true}, {10, "-32767", true}, {11, "00001", true}, {10, "000001", false}, {9, "12345", true},
        {10, "54321", false}, {9, "", false}, {10, "\"2\"", false}, {11, "1.0", false}, {11, "1a", false}, {10, "-", false},
        // The runs of zeros taken whole, and values that only start like them.
        {6, "0.5", true}, {7, "00", true}, {12, "00", true}, {13, "0.0", false},
    };
    for (const change& c : changes) {
        v.push_back({with(shortline, c.k, c.text), c.plain});
        v.push_back({with(longline, c.k, c.text), c.plain});
    }
    // The form's own 16-bit value among the reals, and weld values.
    v.push_back({with(shortline, 20, "1"), true});
    v.push_back({with(shortline, 20, "-0"), true});
    v.push_back({with(shortline, 20, "1.0"), true});
    v.push_back({with(shortline, 20, "2.5"), false});
    v.push_back({with(shortline, 20, "40000"), false});
    v.push_back({with(longline, 24, "1.5"), false});
    v.push_back({with(longline, 20, "1.5"), true});
    v.push_back({with(longline, 33, "0.1"), true});
    v.push_back({with(with(longline, 26, "0"), 25, "-0"), true});
    // Records that end in zeros alone, as most do: matched whole only up to their line end.
    std::string longzeros = longline;
    for (int k = 20; k <= 33; ++k) longzeros = with(longzeros, k, "0");
    v.push_back({longzeros, true});
    v.push_back({longzeros + ",", true});
    v.push_back({longzeros + ",0", false});
    v.push_back({longzeros.substr(0, longzeros.size() - 2), false});
    v.push_back({with(longzeros, 33, "-0"), true});
    v.push_back({with(longzeros, 24, "1"), true});
    v.push_back({with(shortline, 29, "1"), true});
    v.push_back({with(shortline, 29, "00"), true});
    v.push_back({with(shortline, 20, "0.0"), true});
    return v;
}

// Every field the reader sets, floats by their bits.
struct readrow {
    entityrecord e;
    std::vector<std::uint32_t> bits;
    float weld[10] = {};
    int16_t kind = 0;
};
readrow taken() {
    readrow r;
    r.e = core.DWG1.entities[1];
    const entityrecord& e = r.e;
    for (float f : {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.role, e.feedrate, e.percent, e.bevelhead[0], e.bevelhead[1],
                    e.bevelhead[2], e.bevelhead[3], e.bevelhead[4], e.weldjoint.G, e.weldjoint.d, e.weldjoint.z2,
                    e.weldjoint.z3, e.weldjoint.a1, e.weldjoint.a3, e.weldjoint.z})
        r.bits.push_back(std::bit_cast<std::uint32_t>(f));
    for (int k = 1; k <= 9; ++k) r.weld[k] = exch.weldvalues[k];
    r.kind = core.ic;
    return r;
}
void expectsame(const readrow& a, const readrow& b) {
    EXPECT_EQ(a.e, b.e);
    EXPECT_EQ(a.bits, b.bits);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(std::bit_cast<std::uint32_t>(a.weld[k]), std::bit_cast<std::uint32_t>(b.weld[k])) << k;
    EXPECT_EQ(a.kind, b.kind);
}

class CamPlainLine : public testing::Test {
protected:
    void SetUp() override {
        initjobdefaults();
        exch.camreadkey = makeweldkey(" 46372");
    }
    tempfolder folder;
};

}  // namespace

// Each line with every line end, followed by text that would continue a number, a run of
// zeros or a quoted value if it were read: the one-pass reading stops at the line's end.
TEST_F(CamPlainLine, OnePassReadingGivesTheGeneralReading) {
    for (const odd& o : oddlines()) {
        SCOPED_TRACE(o.line);
        int16_t count = 0;
        exch.camvaluefault = 0;
        core.DWG1.entities[1] = entityrecord{};
        camsplit(o.line, count);
        readentityrecord(1, count);
        const int16_t fault = exch.camvaluefault;
        const readrow general = taken();
        for (const char* end : {"", "\n", "\r\n", "\r"}) {
            for (const std::string& after : {std::string(8, '\0'), std::string("12345678"), std::string("0,0,0,0,"),
                                            std::string(",\"1\",2,3"), std::string("1,\"\",1,1")}) {
                // Weld values left by the record before, a minus zero among them: each reading
                // leaves the record's own.
                for (const float before : {99.0f, -0.0f, 0.0f}) {
                    SCOPED_TRACE(testing::Message() << "end " << std::string(end).size() << " after \"" << after << "\" weld "
                                                    << before);
                    const std::string text = o.line + end;
                    const std::string buffer = text + after;
                    core.DWG1.entities[1] = entityrecord{};
                    for (float& w : exch.weldvalues) w = 0;
                    exch.weldvalues[9] = before;
                    core.ic = 99;
                    const std::size_t used = readplainentity(paddedview::inbuffer(buffer.data(), text.size(), buffer.size()), 1);
                    if (o.plain) {
                        ASSERT_NE(used, 0u);
                    }
                    if (used == 0) continue;
                    EXPECT_EQ(used, text.size());
                    EXPECT_EQ(fault, 0);
                    expectsame(taken(), general);
                }
            }
        }
    }
}

// A row handed out again after a fresh start may still hold the texts of the drawing before;
// the line's own texts replace them, whether the same, of another case, longer or shorter,
// and a line that does not read leaves every text it did not reach empty, as in a fresh row.
TEST_F(CamPlainLine, TextsOfTheRowBeforeGiveWayToTheLine) {
    const std::string longtext = "\"A TEXT LONGER THAN A SHORT BUFFER\"";
    const std::string linetexts[] = {"\"\"", "", "CUT", "cut", "Cut", "CU", "CUTS", "\"Cut Me\"", longtext, "x",
                                     "\"abcdefghijklmno\"", "\"abcdefghijklmnop\"", "\"`az{\"", "\"@AZ[\""};
    // Names of fifteen and sixteen letters, and those that differ from a line's only where a
    // letter next to a..z would be taken for one.
    const std::string oldtexts[] = {"", "CUT", "cut", "CUTS", "C", "A TEXT LONGER THAN A SHORT BUFFER", "CUT ME",
                                    "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP", "abcdefghijklmno", "@AZ[", "`AZ{"};
    std::vector<std::string> lines;
    for (const std::string& base : {shortline, longline})
        for (const std::string& t : linetexts) {
            lines.push_back(with(base, 14, t));
            lines.push_back(with(with(base, 8, t), 14, "\"\""));
            // Lines that stop before the first text, between the texts and after both.
            lines.push_back(with(with(with(base, 8, t), 14, t), 3, "1e3"));
            lines.push_back(with(with(with(base, 8, t), 14, t), 10, " 2"));
            lines.push_back(with(with(with(base, 8, t), 14, t), 16, "/"));
            lines.push_back(with(with(with(base, 8, t), 14, t), 20, "1e3"));
        }
    for (const std::string& line : lines) {
        const std::string buffer = line + "\r\n" + std::string(plainslack, '\0');
        const paddedview text = paddedview::inbuffer(buffer.data(), line.size() + 2, buffer.size());
        core.DWG1.entities[1] = entityrecord{};
        const std::size_t expected = readplainentity(text, 1);
        const readrow fresh = taken();
        for (const std::string& old : oldtexts) {
            SCOPED_TRACE(line + " over " + old);
            core.DWG1.entities[1] = entityrecord{};
            core.DWG1.entities[1].text = old;
            core.DWG1.entities[1].layer = old;
            EXPECT_EQ(readplainentity(text, 1), expected);
            expectsame(taken(), fresh);
        }
    }
}

// A line whose view carries less slack than the one-pass reader loads past a value, alone at
// the end of its allocation: it is read from a copy, as the same line with its slack is read,
// and nothing after it is touched.
TEST_F(CamPlainLine, LineWithoutSlackReadsAsWithIt) {
    for (const odd& o : oddlines()) {
        for (const char* end : {"", "\r\n"}) {
            SCOPED_TRACE(o.line + "|" + end);
            const std::string text = o.line + end;
            const std::string padded = text + std::string(16, '7');
            core.DWG1.entities[1] = entityrecord{};
            const std::size_t withslack = readplainentity(paddedview::inbuffer(padded.data(), text.size(), padded.size()), 1);
            const readrow want = taken();
            for (const std::size_t slack : {std::size_t{0}, std::size_t{3}}) {
                std::unique_ptr<char[]> exact(new char[std::max<std::size_t>(text.size() + slack, 1)]);
                std::memcpy(exact.get(), text.data(), text.size());
                std::memset(exact.get() + text.size(), '7', slack);
                core.DWG1.entities[1] = entityrecord{};
                EXPECT_EQ(readplainentity(paddedview::inbuffer(exact.get(), text.size(), text.size() + slack), 1), withslack);
                if (withslack != 0) expectsame(taken(), want);
            }
        }
    }
}

// A drawing read over the rows of another, larger one with other texts: the same rows, the
// same rows after them, as the general reader gives.
TEST_F(CamPlainLine, DrawingReadOverAnotherReadsAsTheGeneralReader) {
    const std::string head = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"S\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n";
    const std::string rest = "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
    const std::string layers[] = {"CUT", "cut", "MARK", "\"\"", "\"A LAYER NAME OF MANY LETTERS\"", "CUT"};
    std::string before, after;
    for (int i = 0; i < 60; ++i) before += with(with(shortline, 14, layers[i % 6]), 8, i % 4 ? "\"\"" : "T") + "\r\n";
    for (int i = 0; i < 40; ++i) after += with(with(longline, 14, layers[(i * 5 + 1) % 6]), 8, i % 3 ? "\"\"" : "NOTE") + "\r\n";
    // The last line does not read in one pass: its row is handed out again.
    after += with(with(longline, 14, "ODD"), 10, " 2") + "\r\n";
    const std::string first = folder.path("BEFORE.CAM"), second = folder.path("AFTER.CAM");
    tempfolder::write(first, head + before + rest);
    tempfolder::write(second, head + after + rest);
    auto read = [&](int16_t preview) {
        load(first);
        EXPECT_EQ(core.DWG1.NLS, 60);
        uis.previewbusy = preview;
        load(second);
        uis.previewbusy = 0;
        std::vector<entityrecord> rows;
        for (int i = 1; i <= 64; ++i) rows.push_back(core.DWG1.entities[i]);
        return std::make_pair(rows, core.DWG1.NLS);
    };
    const auto general = read(1);
    const auto onepass = read(0);
    EXPECT_EQ(onepass.second, 41);
    EXPECT_EQ(onepass.second, general.second);
    ASSERT_EQ(onepass.first.size(), general.first.size());
    for (std::size_t i = 0; i < general.first.size(); ++i) EXPECT_EQ(onepass.first[i], general.first[i]) << i + 1;
}

// The same file read with the one-pass reading and with the general reader alone (a preview
// reads every line through the general reader): odd lines among plain ones, LF and CR LF
// lines, blank lines, a CR inside a line, a last line without its end.
TEST_F(CamPlainLine, FileReadsAsTheGeneralReaderReadsIt) {
    const std::string head = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"S\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n";
    const std::string rest = "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
    std::string body;
    int n = 0;
    // A value out of its field's range stops the reading: such lines stand last.
    std::string outofrange;
    for (const odd& o : oddlines()) {
        int16_t count = 0;
        exch.camvaluefault = 0;
        camsplit(o.line, count);
        readentityrecord(1, count);
        (exch.camvaluefault ? outofrange : body) += o.line + (++n % 3 == 0 ? "\n" : "\r\n");
    }
    ASSERT_FALSE(outofrange.empty());
    body += "\r\n" + shortline + "\r\r\n" + with(shortline, 3, "1\r2") + "\r\n" + with(longline, 8, "\"A\rB\"") + "\n";
    const std::string name = folder.path("ODD.CAM");
    struct variant {
        const char* what;
        std::string text;
    };
    const variant variants[] = {
        {"whole", head + body + rest},
        {"last line without its end", head + body + longline},
        {"last line ends in CR", head + body + shortline + "\r"},
        {"last line cut in a number", head + body + shortline.substr(0, shortline.size() - 2) + "12"},
        {"values out of range", head + body + outofrange + rest},
    };
    for (const variant& v : variants) {
        SCOPED_TRACE(v.what);
        tempfolder::write(name, v.text);
        auto read = [&](int16_t preview) {
            headlessui().clearlog();
            uis.previewbusy = preview;
            load(name);
            uis.previewbusy = 0;
            std::vector<readrow> rows;
            for (int i = 1; i <= core.DWG1.NLS; ++i) {
                core.DWG1.entities[1] = core.DWG1.entities[i];
                rows.push_back(taken());
            }
            return std::make_pair(rows, std::make_pair(core.statusflag, headlessui().log()));
        };
        const auto general = read(1);
        const auto onepass = read(0);
        ASSERT_EQ(onepass.first.size(), general.first.size());
        ASSERT_GT(general.first.size(), 100u);
        for (std::size_t i = 0; i < general.first.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(onepass.first[i].e, general.first[i].e);
            EXPECT_EQ(onepass.first[i].bits, general.first[i].bits);
        }
        EXPECT_EQ(onepass.second, general.second);
    }
}

// Path lines read straight from the file text against the same file read line by line (a
// preview reads every line through the general reader), the records as the reading leaves
// them: plain lines with each line end, blank lines and lines of other forms among them, a
// CR inside a line, a last line without its end.
TEST_F(CamPlainLine, PathSectionReadsAsTheGeneralReaderReadsIt) {
    auto headwith = [](const std::string& pathcount) {
        return "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"S\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n" +
               shortline + "\r\nPATHS\r\n" + pathcount + ",0\r\nKERF AND OPERATION\r\n";
    };
    const std::string head = headwith("12");
    const std::string paths = "-1,1,0,0\r\n-1,1,750.5,0\n1,2,.5,.25,1,2,3,4,5\r\n\r\n-1, 1, 0, 0\r\n0,3,1e3\r\n"
                              "-1,1\r2,0\r\n2,1,0,0\r\r\n-0,-2,-0\r\n9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9\r\n1,1,1,1\r\n";
    struct variant {
        const char* what;
        std::string text;
    };
    const variant variants[] = {
        {"whole", head + paths + "BLOCKS\r\nEOF\r\n"},
        {"LF only", head + paths + "BLOCKS\nEOF\n"},
        {"ends after a path line without its end", head + paths + "3,1,2,0"},
        {"ends after a path line in CR", head + paths + "3,1,2,0\r"},
        {"out of range", head + "40000,1\r\n" + paths + "BLOCKS\r\nEOF\r\n"},
        {"more lines than paths", headwith("2") + paths + "BLOCKS\r\nEOF\r\n"},
    };
    const std::string name = folder.path("PATHS.CAM");
    for (const variant& v : variants) {
        SCOPED_TRACE(v.what);
        tempfolder::write(name, v.text);
        auto read = [&](int16_t preview) {
            cleardrawing();
            headlessui().clearlog();
            exch.camvaluefault = 0;
            core.statusflag = 0;
            EXPECT_TRUE(openinputfile3(name));
            std::string first;
            nextcamline(first);
            uis.previewbusy = preview;
            readcamdrawing(first);
            uis.previewbusy = 0;
            closeinputfile3();
            std::vector<pathrecord> rows;
            std::vector<std::uint32_t> bits;
            for (int i = 1; i <= core.DWG1.pathcount; ++i) {
                rows.push_back(core.DWG1.paths[i]);
                bits.push_back(std::bit_cast<std::uint32_t>(core.DWG1.paths[i].pathfeed));
            }
            for (int r = 1; r <= 3; ++r)
                for (float f : core.DWG1.bevels[r].values) bits.push_back(std::bit_cast<std::uint32_t>(f));
            return std::make_tuple(rows, bits, pth.curpath, core.statusflag, exch.camvaluefault, headlessui().log());
        };
        const auto general = read(1);
        const auto onepass = read(0);
        ASSERT_GE(std::get<0>(general).size(), 2u);
        EXPECT_EQ(std::get<0>(onepass), std::get<0>(general));
        EXPECT_EQ(std::get<1>(onepass), std::get<1>(general));
        EXPECT_EQ(std::get<2>(onepass), std::get<2>(general));
        EXPECT_EQ(std::get<3>(onepass), std::get<3>(general));
        EXPECT_EQ(std::get<4>(onepass), std::get<4>(general));
        EXPECT_EQ(std::get<5>(onepass), std::get<5>(general));
    }
}

// Path lines read as plain numbers against the splitter and the record reader, under the
// dialects that lay the values out differently: the same path record, bevel rows and values.
TEST_F(CamPlainLine, PathLinesReadAsTheRecordReaderReadsThem) {
    machineprocesses();
    const struct {
        const char* line;
        bool plain;
    } lines[] = {
        {"-1,1,750,0", true},
        {"-1,1,750,0,", true},
        {"1", true},
        {"-1,3,750", true},
        {"-1,3,.5,.25,0,0,0,0,3", true},
        {"0,2,750.25,2,1.5,-2.5,3,4,5,6,7,8,9", true},
        {"0,2,1,2,3,4,5,6,7,8,9,10,11,12,13", true},
        {"0,2,1,2,3,4,5,6,7,8,9,10,11,12,13,14", false},  // more than a path line holds
        {"-0,+2,1.,-.5", true},
        {"0,2,-0", true},  // a minus zero feed keeps its sign
        {"-9,9,-1,0,-0,1", true},
        {"1,-", false},
        {"1,:", false},   // the bytes on either side of the digits
        {"1,/", false},
        {"1,2-", false},
        {"1,-,2", false},
        {"1.5,2.5,3", true},  // a 16-bit value of a real's form
        {"40000,1", true},    // out of range: the reading stops
        {"1,-40000", true},
        {"1,1,1e39", false},
        {"1,1,3.5e38,1", false},
        {"-1, 1, 750, 2", false},
        {"-1,1,,2", false},
        {",1", false},
        {"\"1\",2", false},
        {"1,2,&H10", false},
    };
    const std::string after = "12345678";
    for (int16_t control : {int16_t(0), int16_t(11), int16_t(40), int16_t(42)}) {
        for (const auto& l : lines) {
            SCOPED_TRACE(testing::Message() << "control " << control << ": " << l.line);
            auto fresh = [control] {
                initjobdefaults();
                settings.currentcontrol = control;
                core.DWG1.pathcount = 2;
                pth.curpath = 2;
                core.DWG1.bevels[1].values[1] = 4;  // the first free bevel row is the second
                nc.processkerfwidth[2] = 0;
                exch.camvaluefault = 0;
                core.cancelflag = 0;
            };
            auto result = [] {
                std::vector<std::uint32_t> bits;
                const pathrecord& p = core.DWG1.paths[2];
                for (float f : {p.pathfeed, nc.processkerfwidth[2]}) bits.push_back(std::bit_cast<std::uint32_t>(f));
                for (float f : p.layervalues) bits.push_back(std::bit_cast<std::uint32_t>(f));
                for (int r = 1; r <= 3; ++r)
                    for (float f : core.DWG1.bevels[r].values) bits.push_back(std::bit_cast<std::uint32_t>(f));
                bits.push_back(static_cast<std::uint32_t>(exch.camvaluefault));
                return std::make_pair(p, bits);
            };
            fresh();
            int16_t count = 0;
            camsplit(l.line, count);
            readpathrecord(count);
            const auto general = result();

            fresh();
            const std::string buffer = l.line + after;
            double numbers[16];
            int16_t n = 0;
            const bool plain = plainnumbers(paddedview::inbuffer(buffer.data(), std::string(l.line).size(), buffer.size()), numbers, 15, n);
            EXPECT_EQ(plain, l.plain);
            if (!plain) continue;
            EXPECT_EQ(n, count);
            readpathvalues(numbers, n);
            EXPECT_EQ(result(), general);
        }
    }
}
