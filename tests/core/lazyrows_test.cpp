#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/lazyrows.h"

namespace cnc {
namespace {

struct lazyrowsrecord {
    std::string name = "fresh";
    int count = 0;
    bool operator==(const lazyrowsrecord&) const = default;
};

// A row handed out stays where it is while later rows are built, reading builds as writing
// does, and a row past the end is refused, never a stray write.
TEST(LazyRows, RowsStayPutAsLaterOnesAreBuiltAndNoneLiesPastTheEnd) {
    lazyrows<lazyrowsrecord> rows(1001);
    EXPECT_EQ(rows.size(), 1001u);
    lazyrowsrecord& first = rows[1];
    first.count = 7;
    rows[1000].name = "last";
    EXPECT_EQ(&rows[1], &first);
    EXPECT_EQ(first.count, 7);
    const lazyrows<lazyrowsrecord>& reading = rows;
    EXPECT_EQ(reading[500], lazyrowsrecord{});
    EXPECT_EQ(reading[1000].name, "last");
    EXPECT_THROW(rows[1001], std::out_of_range);
    EXPECT_THROW(lazyrows<lazyrowsrecord>()[0], std::out_of_range);
}

// Rows not built compare as fresh rows; a store shrunk and grown again has fresh rows there.
TEST(LazyRows, RowsNotBuiltAreFreshRows) {
    lazyrows<lazyrowsrecord> built(10), untouched(10);
    for (std::size_t i = 0; i < 10; ++i) (void)built[i];
    EXPECT_TRUE(built == untouched);
    EXPECT_TRUE(untouched == built);
    built[9].count = 1;
    EXPECT_FALSE(built == untouched);
    EXPECT_FALSE(untouched == built);
    EXPECT_FALSE(lazyrows<lazyrowsrecord>(9) == lazyrows<lazyrowsrecord>(10));
    built.resize(5);
    built.resize(10);
    EXPECT_TRUE(built == untouched);
    built.assign(3, lazyrowsrecord{"kept", 2});
    EXPECT_EQ(built.size(), 3u);
    EXPECT_EQ(built[2], (lazyrowsrecord{"kept", 2}));
    const lazyrows<lazyrowsrecord> copy = built;
    EXPECT_TRUE(copy == built);
    built.clear();
    EXPECT_TRUE(built.empty());
}

}  // namespace
}  // namespace cnc
