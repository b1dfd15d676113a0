// Padded texts: the slack a view carries is what its buffer really holds after it.
#include <gtest/gtest.h>

#include <string>

#include "core/paddedtext.h"

namespace cnc {
namespace {

TEST(PaddedText, ViewsCarryTheRoomAfterThemAsSlack) {
    const std::string buffer = "12,34,56" + std::string(8, '\0');
    const paddedview whole = paddedview::inbuffer(buffer.data(), 8, buffer.size());
    EXPECT_EQ(whole.text(), "12,34,56");
    EXPECT_EQ(whole.slack(), 8u);
    EXPECT_EQ(whole.limit(), buffer.data() + buffer.size());
    // A part's slack is the rest of the text and the slack after it.
    const paddedview middle = whole.part(3, 2);
    EXPECT_EQ(middle.text(), "34");
    EXPECT_EQ(middle.slack(), 3u + 8u);
    EXPECT_EQ(middle.limit(), whole.limit());
    paddedview rest = whole;
    rest.remove_prefix(6);
    EXPECT_EQ(rest.text(), "56");
    EXPECT_EQ(rest.limit(), whole.limit());
    // A room smaller than the text gives no slack rather than a wrapped one.
    EXPECT_EQ(paddedview::inbuffer(buffer.data(), 8, 4).slack(), 0u);
    EXPECT_TRUE(paddedview().empty());
}

TEST(PaddedText, TheSlackFollowsTheTextThroughEveryChange) {
    paddedtext t(8);
    EXPECT_EQ(t.view().slack(), 0u);  // nothing kept yet
    for (const std::string& text : {std::string("ABC"), std::string(), std::string(40, 'x'), std::string("Q")}) {
        t.assign(text);
        const paddedview v = t.view();
        ASSERT_EQ(v.text(), text);
        ASSERT_EQ(v.slack(), 8u);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(v.end()[i], '\0');
    }
    std::string& open = t.open();
    EXPECT_EQ(open, "Q");
    open += "RS";
    t.seal();
    EXPECT_EQ(t.text(), "QRS");
    EXPECT_EQ(t.view().slack(), 8u);
    EXPECT_EQ(t.view().end()[0], '\0');
}

}  // namespace
}  // namespace cnc
