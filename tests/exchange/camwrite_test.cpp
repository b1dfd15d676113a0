#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "camfixture.h"
#include "platform/headless/headless.h"
#include "tests/core/filesizelimit.h"
#include "bevel/bevelstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

using namespace cnc;
using namespace camtest;

namespace {

// The fixture drawing with many more entities after it: coordinates of both signs, fractions
// of every decade and a long text, so the text outgrows any first guess at its size.
void largedrawing() {
    makefixture(true);
    drawingrecord& d = core.DWG1;
    const int first = d.NLS + 1;
    const int count = 1500;
    for (int i = first; i < first + count; ++i) {
        const float f = static_cast<float>(i - first);
        entityrecord e = line(-f * 0.0625f, f * 3.0517578e-5f, f * 1234.5678f, -f / 3.0f);
        e.text = std::string(static_cast<std::size_t>(i % 40), 'T');
        e.feedrate = f * 0.001f;
        d.entities[i] = e;
    }
    d.NLS = first + count - 1;
}

}  // namespace

class CamWrite : public testing::TestWithParam<int> {
protected:
    tempfolder folder;
};

// Both forms: the text goes onto the end of what the string held, whole however far it grows,
// and a file written so reads back the same drawing.
TEST_P(CamWrite, LargeTextIsAppendedWholeAndReadsBack) {
    largedrawing();
    exch.camtomemory = static_cast<int16_t>(GetParam());
    std::string alone;
    writecamtext(alone, 45000);
    ASSERT_GT(alone.size(), 100000u);
    EXPECT_EQ(alone.substr(alone.size() - 5), "EOF\r\n");

    std::string after = "KEPT\r\n";
    writecamtext(after, 45000);
    EXPECT_EQ(after, "KEPT\r\n" + alone);

    // A string that already has room writes the same text.
    std::string roomy;
    roomy.reserve(alone.size() * 2);
    writecamtext(roomy, 45000);
    EXPECT_EQ(roomy, alone);

    if (exch.camtomemory) {
        // Numbers in the sign-blank form: a minus sign takes the blank's place.
        EXPECT_NE(alone.find("\r\n 1,-.0625, 3.051758E-05, 1234.568,-.3333333,"), std::string::npos);
        return;
    }
    EXPECT_NE(alone.find("\r\n1,-.0625,3.051758E-05,1234.568,-.3333333,"), std::string::npos);
    snapshot s = snapshot::take();
    const std::string name = folder.path("LARGE.CAM");
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    load(name);
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.NLS, s.d.NLS);
    for (int i = 1; i <= s.d.NLS; ++i) {
        const entityrecord& a = s.d.entities[i];
        const entityrecord& b = core.DWG1.entities[i];
        // Seven digits are kept, so each value reads back within its last digit.
        for (auto [x, y] : {std::pair{a.x1, b.x1}, {a.y1, b.y1}, {a.x2, b.x2}, {a.y2, b.y2}, {a.feedrate, b.feedrate}})
            ASSERT_NEAR(y, x, std::fabs(x) * 1e-6f) << "entity " << i;
        ASSERT_EQ(b.text, a.text) << "entity " << i;
    }
    // A small drawing saved over the large file leaves only its own text.
    makefixture(false);
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    std::string small;
    writecamtext(small, camdaynumber());
    EXPECT_EQ(tempfolder::read(name), small);
}

INSTANTIATE_TEST_SUITE_P(Forms, CamWrite, testing::Values(0, 1), [](const auto& info) { return info.param ? "Memory" : "File"; });

// Links, path and block numbers of every 16-bit value print as their own digits in the file
// form: one digit, four, five, with and without a minus sign.
TEST(CamWriteFile, EverySixteenBitNumberPrintsAsItsDigits) {
    initjobdefaults();
    drawingrecord& d = core.DWG1;
    constexpr int values = 65536;
    constexpr int perline = 4;
    const int count = values / perline;
    auto number = [](int k) { return static_cast<int16_t>(k - 32768); };
    for (int i = 1; i <= count; ++i) {
        entityrecord e = line(1, 2, 3, 4);
        const int k = (i - 1) * perline;
        e.next = number(k);
        e.prev = number(k + 1);
        e.path = number(k + 2);
        e.block = number(k + 3);
        d.entities[i] = e;
    }
    d.NLS = count;
    std::string text;
    writecamtext(text, 45000);
    std::size_t at = text.find("ENTITIES\r\n");
    ASSERT_NE(at, std::string::npos);
    at += 10;
    for (int i = 1; i <= count; ++i) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        std::vector<std::string> fields;
        for (std::size_t from = at, comma; from <= end; from = comma + 1) {
            comma = std::min(text.find(',', from), end);
            fields.push_back(text.substr(from, comma - from));
        }
        at = end + 2;
        ASSERT_GT(fields.size(), 11u);
        const entityrecord& e = d.entities[i];
        ASSERT_EQ(fields[8], inttext(e.next)) << "entity " << i;
        ASSERT_EQ(fields[9], inttext(e.prev)) << "entity " << i;
        ASSERT_EQ(fields[10], inttext(e.path)) << "entity " << i;
        ASSERT_EQ(fields[11], inttext(e.block)) << "entity " << i;
    }
}

// A disk that fills up anywhere in a CAM save: at the first byte, inside the writer's first
// chunk, at its edge and just past it, in the middle, one byte short. The save reports the
// error and fails, the old file keeps every byte and no temporary is left; with room again
// the file is the writer's text.
TEST(CamWriteFile, ASaveThatRunsOutOfRoomLeavesTheOldFileWhole) {
    tempfolder folder;
    largedrawing();
    drawingrecord& d = core.DWG1;
    for (int i = d.NLS + 1; i <= 8000; ++i) d.entities[i] = line(static_cast<float>(i), 1, 2, -static_cast<float>(i) / 3);
    d.NLS = 8000;
    exch.camtomemory = 0;
    std::string text;
    writecamtext(text, camdaynumber());
    ASSERT_GT(text.size(), std::size_t{300000});
    const std::string name = folder.path("PART.CAM");
    const std::string old = "THE OLD FILE\r\n";
    tempfolder::write(name, old);
    const std::size_t limits[] = {0, 1, 65536, 262143, 262144, 262145, text.size() / 2, text.size() - 1};
    for (std::size_t limit : limits) {
        SCOPED_TRACE(limit);
        headlessui().clearlog();
        {
            filesizelimit full(limit);
            save(name);
        }
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(headlessui().logged(name + " Error " + std::strerror(EFBIG)));
        EXPECT_EQ(tempfolder::read(name), old);
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(folder.dir)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"PART.CAM"});
    }
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_TRUE(tempfolder::read(name) == text);
}

// A file of megabytes passes through the writer's room many times over: it holds the text
// byte for byte, whether the text ends on a page boundary (the second save) or not.
TEST(CamWriteFile, ASaveOfMegabytesIsItsTextByteForByte) {
    tempfolder folder;
    makefixture(true);
    drawingrecord& d = core.DWG1;
    const int first = d.NLS + 1;
    const int last = 26000;
    for (int i = first; i <= last; ++i) {
        const float f = static_cast<float>(i);
        entityrecord e = line(f * 0.1f, -f / 7.0f, f * 16.0625f, f * 1e-3f);
        e.text = std::string(static_cast<std::size_t>(i % 5), 'T');
        e.feedrate = f;
        d.entities[i] = e;
    }
    d.NLS = last;
    const std::string name = folder.path("LARGE.CAM");
    constexpr std::size_t page = 4096;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        save(name);
        ASSERT_EQ(core.statusflag, 0);
        std::string text;
        writecamtext(text, camdaynumber());
        ASSERT_GT(text.size(), std::size_t{2} << 20);
        EXPECT_EQ(text.size() % page == 0, pass == 1);
        const std::string saved = tempfolder::read(name);
        ASSERT_EQ(saved.size(), text.size());
        EXPECT_TRUE(saved == text);
        d.entities[last].text += std::string(page - text.size() % page, 'T');
    }
}

namespace {

// The fixture drawing and entities whose every value varies: zeros, whole numbers and
// sixteenths of both signs, fractions of every decade, values that take the exponent form,
// chain links and path numbers of every length, texts with commas and bevel and weld values.
void varieddrawing() {
    makefixture(true);
    drawingrecord& d = core.DWG1;
    std::uint32_t seed = 4242;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    auto value = [&next]() -> float {
        const std::uint32_t r = next();
        const float sign = r & 1 ? -1.0f : 1.0f;
        switch (r % 7) {
        case 0: return 0.0f;
        case 1: return sign * static_cast<float>(next() % 12);
        case 2: return sign * static_cast<float>(next() % 200000) / 16;
        case 3: return sign * static_cast<float>(next() % 10000000) * std::pow(10.0f, static_cast<float>(next() % 13) - 9);
        case 4: return sign * static_cast<float>(next()) * 1e-12f;
        case 5: return sign * static_cast<float>(next()) * 1e3f;
        default: return sign * static_cast<float>(next() % 100000) / 7;
        }
    };
    auto link = [&next]() -> int16_t {
        const std::uint32_t r = next();
        const int16_t sizes[] = {1, 10, 100, 1000, 10000, 32767};
        const int v = static_cast<int>(next() % static_cast<std::uint32_t>(sizes[r % 6]) + (r % 6 == 5 ? 0 : 1));
        return static_cast<int16_t>(r & 64 ? -v : v);
    };
    const int first = d.NLS + 1;
    for (int i = first; i < first + 60; ++i) {
        entityrecord e = arc(static_cast<int16_t>(static_cast<int>(next() % 5) - 2), value(), value(), value(), value(), value(), value());
        e.text = i % 3 ? std::string() : "T" + cnc::inttext(i) + ", \"Q\"";
        e.layer = i % 2 ? "CUT" : "LAYER " + cnc::inttext(i);
        e.next = link();
        e.prev = link();
        e.path = static_cast<int16_t>(i % 4 ? 1 + i % 3 : -3);
        e.block = link();
        e.process = static_cast<int16_t>(i % 5);
        e.role = i % 9 ? 0.0f : value();
        e.feedrate = value();
        e.percent = value();
        for (float& b : e.bevelhead) b = value();
        e.weldjoint = {value(), value(), value(), value(), value(), value(), link(), link(), value()};
        addedentityflag(e) = static_cast<int16_t>(i % 2);
        d.entities[i] = e;
    }
    d.NLS = first + 59;
}

}  // namespace

// Files written earlier are the standard: every form of the text stays what they hold, byte
// for byte, whichever way the writer prints its values.
TEST(CamWriteForms, TextsStayWhatStoredFilesHold) {
    struct form {
        const char* file;
        int16_t memory, bevel, weldprep, sequence, sub;
    };
    const form forms[] = {
        {"short.cam", 0, 0, 0, 0, 0},    {"long.cam", 0, 1, 0, 0, 0},     {"weld.cam", 0, 1, 1, 0, 0},
        {"sequence.cam", 0, 0, 0, 1, 0}, {"subdrawing.cam", 0, 1, 1, 0, 1}, {"memory.cam", 1, 1, 1, 0, 0},
    };
    const std::filesystem::path folder = std::filesystem::path(std::getenv("CNC_TESTDATA")) / "cam" / "forms";
    for (const form& f : forms) {
        SCOPED_TRACE(f.file);
        varieddrawing();
        exch.camtomemory = f.memory;
        bevel.bevelmode = f.bevel;
        settings.weldprepmode = f.weldprep;
        exch.pathsequence = f.sequence;
        exch.camsubmode = f.sub;
        if (f.sub) {
            exch.camrange = {3, static_cast<int16_t>(core.DWG1.NLS - 2)};
            exch.camorigin = {100, 50};
            exch.insertangle = 0.25f;
            core.anglereg = -0.5235988f;
            setrotation();
        }
        std::string text;
        writecamtext(text, 45000);
        exch.camtomemory = bevel.bevelmode = settings.weldprepmode = exch.pathsequence = exch.camsubmode = 0;
        const std::string stored = tempfolder::read((folder / f.file).string());
        ASSERT_FALSE(stored.empty());
        // The first line that differs, to show what changed.
        std::size_t at = 0;
        while (at < text.size() && at < stored.size() && text[at] == stored[at]) ++at;
        const std::size_t start = stored.rfind('\n', at) == std::string::npos ? 0 : stored.rfind('\n', at) + 1;
        EXPECT_EQ(text.substr(start, text.find('\n', at) - start), stored.substr(start, stored.find('\n', at) - start));
        EXPECT_EQ(text.size(), stored.size());
    }
}
