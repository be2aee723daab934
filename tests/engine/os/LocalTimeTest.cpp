#include "engine/os/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

// A zone written as a rule ("three hours behind UTC") needs no zone database on the machine.
TEST(LocalTime, FieldsAndOffsetFollowTheZone) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    ::setenv("TZ", "XYZ3", 1);
    ::tzset();
    const auto local = Engine::LocalTime::At(0);
    if (before)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->utcOffsetSeconds, -3 * 3600);
    EXPECT_EQ(local->calendar.tm_year, 69);
    EXPECT_EQ(local->calendar.tm_mon, 11);
    EXPECT_EQ(local->calendar.tm_mday, 31);
    EXPECT_EQ(local->calendar.tm_hour, 21);
}
