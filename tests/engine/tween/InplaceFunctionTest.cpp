#include "engine/tween/InplaceFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace engine {
namespace {

// Counts how many live copies exist, so a lost or doubled destructor shows up.
struct Counted {
    explicit Counted(int& live) : live_(&live) { ++*live_; }
    Counted(Counted&& other) noexcept : live_(other.live_) { ++*live_; }
    Counted& operator=(Counted&&) = delete;
    ~Counted() { --*live_; }
    int* live_;
};

using Function = InplaceFunction<int(int, int), 32>;

TEST(InplaceFunctionTest, CallsTheStoredCallableWithItsArguments) {
    int calls = 0;
    Function subtract = [&calls](int a, int b) {
        ++calls;
        return a - b;
    };
    EXPECT_EQ(subtract(7, 3), 4);
    EXPECT_EQ(subtract(3, 7), -4);
    EXPECT_EQ(calls, 2);

    // The callable's own state survives between calls.
    InplaceFunction<int(), 16> counter = [n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);

    // Move-only captures work and arguments that are move-only are forwarded.
    InplaceFunction<int(std::unique_ptr<int>), 16> take = [](std::unique_ptr<int> p) { return *p; };
    EXPECT_EQ(take(std::make_unique<int>(9)), 9);
}

TEST(InplaceFunctionTest, EmptyReportsEmptyAndMovingLeavesTheSourceEmpty) {
    Function empty;
    EXPECT_FALSE(empty);
    Function full = [](int a, int b) { return a * b; };
    EXPECT_TRUE(full);
    Function moved = std::move(full);
    EXPECT_FALSE(full);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved(4, 5), 20);
    moved = std::move(empty);
    EXPECT_FALSE(moved);
}

TEST(InplaceFunctionTest, MovesAndDestroysTheCapturedObjectExactlyOnce) {
    int live = 0;
    {
        Function first = [c = Counted(live)](int a, int) { return a + (c.live_ != nullptr ? 1 : 0); };
        EXPECT_EQ(live, 1);
        Function second = std::move(first);
        EXPECT_EQ(live, 1);  // the old copy is destroyed as the new one is made
        EXPECT_EQ(second(1, 0), 2);

        int other_live = 0;
        Function third = [c = Counted(other_live)](int, int) { return 0; };
        third = std::move(second);  // drops its own capture, takes over the moved one
        EXPECT_EQ(other_live, 0);
        EXPECT_EQ(live, 1);
        Function& same = third;
        third = std::move(same);  // self-move keeps the capture
        EXPECT_EQ(live, 1);
        EXPECT_TRUE(third);
    }
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine
