#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ecs/framework/ListenerList.h"

namespace {

// Shaped like a listener interface: aligned as an object with a virtual table.
struct Listener {
    virtual ~Listener() = default;
};

// Each step adds (+) or removes (-) one of three listeners; the list must
// match a plain vector that does the same, in order, after every step.
TEST(ListenerListTest, FollowsAPlainListThroughAddsAndRemoves) {
    const char* const scripts[] = {
        "+a",            // lone
        "+a+b",          // lone to many
        "+a+b-a",        // back to one, kept in the heap list
        "+a+b-a-b+c",    // emptied, then lone again
        "+a+a-a",        // twice, removed once
        "-a+b",          // removing an absent one does nothing
        "+a+b+c-b+b-c",  // order kept
    };
    Listener listeners[3];
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        ecs::ListenerList<Listener> list;
        std::vector<Listener*> expected;
        for (const char* step = script; *step != '\0'; step += 2) {
            Listener* listener = &listeners[step[1] - 'a'];
            if (step[0] == '+') {
                list.push_back(listener);
                expected.push_back(listener);
            } else {
                list.EraseFirst(listener);
                const auto found = std::find(expected.begin(), expected.end(), listener);
                if (found != expected.end()) {
                    expected.erase(found);
                }
            }
            ASSERT_TRUE(list == expected);
            ASSERT_EQ(list.size(), expected.size());
        }
        ecs::ListenerList<Listener> copy(list);
        ecs::ListenerList<Listener> swapped;
        swapped.swap(list);
        EXPECT_TRUE(copy == expected);
        EXPECT_TRUE(swapped == expected);
        EXPECT_TRUE(list.empty());
    }
}

}  // namespace
