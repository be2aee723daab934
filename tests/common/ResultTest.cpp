// The result type: a value or the text of the failure, never both.
#include "common/Result.h"

#include <gtest/gtest.h>

using Common::Error;
using Common::Result;

TEST(Result, CarriesValueOrError) {
    Result<int> good = 7;
    Result<int> bad = Error{"field 'limit': not a number"};
    EXPECT_TRUE(good.Ok());
    EXPECT_EQ(*good, 7);
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(bad.ErrorText(), "field 'limit': not a number");
    EXPECT_EQ(bad.ValueOr(3), 3);
    EXPECT_THROW(bad.Value(), std::logic_error);

    Result<void> done;
    Result<void> failed = Result<void>::Fail("disk full");
    EXPECT_TRUE(done.Ok());
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.ErrorText(), "disk full");
}
