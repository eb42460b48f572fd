/*
 * Runs a failing assertion in a death test to check its message, and a passing one to check that
 * its explanation is never evaluated.
 */
#include "engine/platform/Contract.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Contract, ABrokenInvariantStopsWithItsPlaceConditionAndWhy) {
    const int slots = 3;
    // The pattern is a regular expression, hence the escaped dot and parentheses.
    EXPECT_DEATH(PC_ASSERT(slots < 2, "at most " + std::to_string(1) + " slot"),
                 "ContractTest\\.cpp:[0-9]+: broken invariant \\(slots < 2\\): at most 1 slot");
}

TEST(Contract, TheWhyIsBuiltOnlyWhenTheConditionFails) {
    int built = 0;
    const auto why = [&built] {
        ++built;
        return std::string("never shown");
    };
    PC_ASSERT(built == 0, why());
    EXPECT_EQ(built, 0);
}

}  // namespace
