#include "Model/User.h"
#include "Server/ServerEnvelope.h"

#include <gtest/gtest.h>

#include <climits>

using nlohmann::json;

// Hostile or broken numbers in an answer never reach a cast: whole fields stay within the
// 32-bit range, level and chapter counts within what a map can hold.
TEST(ServerEnvelope, NumbersFromAnAnswerStayWithinWhatTheirFieldsHold)
{
    const struct {
        const char* what;
        json value;
        int whole;
        double count;
    } cases[] = {
        {"a plain number", 42, 42, 42},
        {"a fraction drops toward zero", -2.7, -2, 0},
        {"a text holding a number", "17.9", 17, 17},
        {"far above the range", 1e19, INT_MAX, ServerEnvelope::MAX_COUNT},
        {"2^63", json::parse("9223372036854775808"), INT_MAX, ServerEnvelope::MAX_COUNT},
        {"just above int", 2147483648.0, INT_MAX, ServerEnvelope::MAX_COUNT},
        {"far below the range", -1e300, INT_MIN, 0},
        {"not a number", "many", 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json object = {{"n", c.value}};
        EXPECT_EQ(ServerEnvelope::Whole(object, "n", 5), c.whole);
        EXPECT_EQ(ServerEnvelope::Count(object, "n", 5), c.count);
    }

    const auto user = User::FromProperties({{"level", 2147483642.0}, {"lives", 1e19}, {"unlockedLocations", -3},
        {"music", json::parse("9223372036854775808")}});
    EXPECT_EQ(user->level, ServerEnvelope::MAX_COUNT);
    EXPECT_EQ(user->life, INT_MAX);
    EXPECT_EQ(user->unlocked_locations, 0);
    EXPECT_EQ(user->music, INT_MAX);
    // What the high-score range is made from stays a range.
    const int level = static_cast<int>(user->level);
    EXPECT_LT(std::max(1, level - 5), level + 1);
}
