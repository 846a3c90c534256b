// Path shapes read by scanning answer as the regular expressions of the same shapes did,
// and take uris of any length.
#include "PathPattern.h"

#include <gtest/gtest.h>

#include <regex>

using gameserver::MatchPath;
using gameserver::PathMatch;
using gameserver::PathPattern;

namespace {

// Each shape is tried on each path, with std::regex_match giving the expected answer, so a new
// path needs no expected value written beside it.
TEST(PathPatternTest, AnswersAsTheRegularExpressionOfTheSameShape)
{
    using P = PathPattern;
    // The two columns of a row must stay equivalent, capture for capture. Literal and
    // OptionalSlash take no group number: in the first shape Segment is group 1 and Rest is group
    // 2.
    const struct {
        const char* regex;
        PathPattern pattern;
    } shapes[] = {
        {"user/([^/]+)/?(.*)", {P::Literal("user/"), P::Segment(), P::OptionalSlash(), P::Rest()}},
        {"levels/([0-9]{1,9})/(start|win|loss)/?",
            {P::Literal("levels/"), P::Digits(), P::Literal("/"), P::Word({"start", "win", "loss"}), P::OptionalSlash()}},
        {"chapters/([0-9]{1,9})", {P::Literal("chapters/"), P::Digits()}},
        {"(gifts|requests)/([^/]+)(/enable/?)?",
            {P::Word({"gifts", "requests"}), P::Literal("/"), P::Segment(), P::Optional({"/enable/", "/enable"})}},
    };
    // Many paths sit on an edge: 123456789 has the nine digits allowed, 1234567890 has one too
    // many.
    const char* const paths[] = {"", "user/", "user/-1", "user/-1/", "user/-1/levels/3/win/", "user//x", "user/a//b",
        "levels/1/start", "levels/1/start/", "levels/123456789/win", "levels/1234567890/win", "levels//win",
        "levels/1/winner", "levels/1/loss//", "levels/x/start", "chapters/2", "chapters/2/", "chapters/", "chapters/0099",
        "gifts/abc", "gifts/abc/enable", "gifts/abc/enable/", "gifts/abc/enable/x", "gifts/abc/", "gifts//enable",
        "requests/e1/enable/", "requests/", "gift/abc", "gifts/a/b"};
    for (const auto& shape : shapes) {
        const std::regex regex(shape.regex);
        for (const char* path : paths) {
            SCOPED_TRACE(std::string(shape.regex) + " on \"" + path + "\"");
            std::cmatch expected;
            PathMatch match;
            const bool matched = MatchPath(path, match, shape.pattern);
            ASSERT_EQ(matched, std::regex_match(path, expected, regex));
            // Group 0, the whole match, is compared too. A refused path has no groups to compare.
            for (std::size_t i = 0; matched && i < expected.size(); ++i) {
                EXPECT_EQ(match[i].text, expected[i].str()) << i;
                // Text alone can't tell an absent group from an empty one: "gifts/abc" leaves
                // group 3 unmatched, while "user/-1" matches group 2 with empty text.
                EXPECT_EQ(match[i].matched, expected[i].matched) << i;
            }
        }
    }
}

TEST(PathPatternTest, ReadsAUriOfAMillionCharacters)
{
    // No std::regex here: common implementations recurse as they match, and input this long can
    // exhaust the stack.
    const std::string id(1000000, 'a');
    PathMatch match;
    const PathPattern entry{PathPattern::Word({"gifts", "requests"}), PathPattern::Literal("/"), PathPattern::Segment(),
        PathPattern::Optional({"/enable/", "/enable"})};
    ASSERT_TRUE(MatchPath("gifts/" + id + "/enable/", match, entry));
    EXPECT_EQ(match[2].text.size(), id.size());
    EXPECT_TRUE(match[3].matched);
    // The refusal comes only after the long segment has been read, so failing is tried at full
    // length too.
    EXPECT_FALSE(MatchPath("gifts/" + id + "/x", match, entry));
}

} // namespace
