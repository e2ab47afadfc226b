// Arithmetic on game minutes: sums and differences wrap modulo 2^32, and weeks are counted with
// division that truncates toward zero.
#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

#include "rules/minute_math.h"

using namespace hourwatch;

namespace {

TEST(MinuteMathTest, WeekStartTruncatesTowardZeroAndWraps)
{
    const struct {
        int32_t t;
        int32_t expected;
    } cases[] = {
        {0, 0},
        {10079, 0},
        {10080, 10080},
        {-1, 0},
        {-10079, 0},
        {-10080, -10080},
        {INT_MAX, 213044 * 10080},
        {INT_MIN, -213044 * 10080},
    };
    for (const auto& c : cases) EXPECT_EQ(week_start(c.t), c.expected) << c.t;
    EXPECT_EQ(week_first_minute(213045), INT32_C(-2147473696));  // one week past the range wraps
}

// A journal a person has edited may hold any start: every difference and sum stays defined (the
// sanitizer build checks that no signed overflow happens on the way).
TEST(MinuteMathTest, DifferencesAndSumsWrapAtTheEndsOfTheRange)
{
    const struct {
        int32_t a;
        int32_t b;
        int32_t between;  // minutes_between(a, b)
        int32_t plus;     // minutes_plus(a, b)
    } cases[] = {
        {700, 300, 400, 1000},
        {300, 700, -400, 1000},
        {INT_MIN, 1, INT_MAX, INT_MIN + 1},
        {INT_MAX, -1, INT_MIN, INT_MAX - 1},
        {INT_MAX, INT_MIN, -1, -1},
        {INT_MIN, INT_MAX, 1, -1},
        {INT_MAX, 1, INT_MAX - 1, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(minutes_between(c.a, c.b), c.between);
        EXPECT_EQ(minutes_plus(c.a, c.b), c.plus);
        EXPECT_EQ(minutes_plus(c.b, minutes_between(c.a, c.b)), c.a);  // the two undo each other
    }
}

TEST(MinuteMathTest, WeekNumbersCountFromMinuteZero)
{
    const struct {
        int32_t t;
        int32_t week;
    } cases[] = {
        {0, 0},       {10079, 0},        {10080, 1},         {-1, 0}, {-10079, 0}, {-10080, -1},
        {-10081, -1}, {INT_MAX, 213044}, {INT_MIN, -213044},
    };
    for (const auto& c : cases) EXPECT_EQ(week_number(c.t), c.week) << c.t;
    EXPECT_EQ(week_first_minute(-1), -10080);
    EXPECT_EQ(week_first_minute(20), 201600);
}

}  // namespace
