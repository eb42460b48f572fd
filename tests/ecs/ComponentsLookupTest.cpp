/*
 * Checks the tables that number the components of each context: the names, the types, the total
 * and the index constants. One test runs through ten contexts and compares the sizes of their
 * tables with fixed numbers; the others pin single indices and look them up in both the name and
 * the type table. The tables are read straight from the lookups, so no Contexts object is built
 * and the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <typeinfo>

#include "generated/Contexts.h"

namespace {

// A view of one context's lookup. The spans own nothing and point into the lookup's own arrays,
// which must outlive the row.
struct ContextShape {
    const char* context;
    std::span<const std::string_view> names;
    std::span<const std::type_info* const> types;
    int total;
};

// Every context's name list, type list and count must agree; the counts are fixed by the catalogue.
TEST(ComponentsLookupTest, NamesTypesAndCountsAgreeForEveryContext) {
    // Rows are paired with the expected counts by position, so a context added or moved here needs
    // the same change there.
    const ContextShape shapes[] = {
        {"Ads", AdsComponentsLookup::componentNames, AdsComponentsLookup::componentTypes,
         AdsComponentsLookup::TotalComponents},
        {"Analytics", AnalyticsComponentsLookup::componentNames, AnalyticsComponentsLookup::componentTypes,
         AnalyticsComponentsLookup::TotalComponents},
        {"Config", ConfigComponentsLookup::componentNames, ConfigComponentsLookup::componentTypes,
         ConfigComponentsLookup::TotalComponents},
        {"Data", DataComponentsLookup::componentNames, DataComponentsLookup::componentTypes,
         DataComponentsLookup::TotalComponents},
        {"Game", GameComponentsLookup::componentNames, GameComponentsLookup::componentTypes,
         GameComponentsLookup::TotalComponents},
        {"Haptic", HapticComponentsLookup::componentNames, HapticComponentsLookup::componentTypes,
         HapticComponentsLookup::TotalComponents},
        {"IAP", IAPComponentsLookup::componentNames, IAPComponentsLookup::componentTypes,
         IAPComponentsLookup::TotalComponents},
        {"Input", InputComponentsLookup::componentNames, InputComponentsLookup::componentTypes,
         InputComponentsLookup::TotalComponents},
        {"Level", LevelComponentsLookup::componentNames, LevelComponentsLookup::componentTypes,
         LevelComponentsLookup::TotalComponents},
        {"UI", UIComponentsLookup::componentNames, UIComponentsLookup::componentTypes,
         UIComponentsLookup::TotalComponents},
    };
    // Game is row 4 and so must have 67 components, while IAP in row 6 has none and its type loop
    // runs zero times. ContextsTest repeats these numbers, so a new component changes both tests.
    const int expected[] = {6, 6, 3, 14, 67, 4, 0, 2, 3, 8};
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        SCOPED_TRACE(shapes[i].context);
        EXPECT_EQ(shapes[i].total, expected[i]);
        EXPECT_EQ(static_cast<int>(shapes[i].names.size()), shapes[i].total);
        EXPECT_EQ(static_cast<int>(shapes[i].types.size()), shapes[i].total);
        for (const std::type_info* type : shapes[i].types) {
            EXPECT_NE(type, nullptr);
        }
    }
}

// Indices start at 0, so the last one is the total minus one: 66 for Game's 67 components, 2 for
// Level's 3. A component inserted earlier in a list shifts the ones after it.
TEST(ComponentsLookupTest, FixedIndicesAtTheEndsOfTheLists) {
    EXPECT_EQ(GameComponentsLookup::WallListener, 66);
    EXPECT_EQ(GameComponentsLookup::componentNames[66], "WallListener");
    EXPECT_EQ(GameComponentsLookup::Position, 52);
    EXPECT_EQ(GameComponentsLookup::componentNames[52], "Position");
    EXPECT_EQ(GameComponentsLookup::componentNames[0], "AnyGreenMergeSlotIndexListener");
    EXPECT_EQ(DataComponentsLookup::ScreenSize, 12);
    EXPECT_EQ(DataComponentsLookup::componentNames[12], "ScreenSize");
    EXPECT_EQ(LevelComponentsLookup::componentNames[2], "LoadLevel");
}

// A shared component is one class with its own index in each of its contexts.
TEST(ComponentsLookupTest, SharedComponentsHaveOneClassAndAnIndexPerContext) {
    // An index means something only with its own context's lookup: Color is 0 in UI, but 0 in Game
    // is AnyGreenMergeSlotIndexListener.
    EXPECT_EQ(GameComponentsLookup::Color, 18);
    EXPECT_EQ(UIComponentsLookup::Color, 0);
    EXPECT_EQ(GameComponentsLookup::Sprite, 61);
    EXPECT_EQ(UIComponentsLookup::Sprite, 5);
    EXPECT_EQ(GameComponentsLookup::Destroyed, 20);
    EXPECT_EQ(AnalyticsComponentsLookup::Destroyed, 1);
    EXPECT_EQ(HapticComponentsLookup::Destroyed, 0);

    // The pointers are dereferenced because type_info objects must be compared by value; one type
    // may have several at different addresses.
    EXPECT_EQ(*GameComponentsLookup::componentTypes[18], typeid(ColorComponent));
    EXPECT_EQ(*UIComponentsLookup::componentTypes[0], typeid(ColorComponent));
    EXPECT_EQ(*GameComponentsLookup::componentTypes[61], typeid(SpriteComponent));
    EXPECT_EQ(*UIComponentsLookup::componentTypes[5], typeid(SpriteComponent));
    EXPECT_EQ(*GameComponentsLookup::componentTypes[20], typeid(DestroyedComponent));
    EXPECT_EQ(*AnalyticsComponentsLookup::componentTypes[1], typeid(DestroyedComponent));
    EXPECT_EQ(*HapticComponentsLookup::componentTypes[0], typeid(DestroyedComponent));
}

// Two classes bear the bare component name; the rest end in "Component".
TEST(ComponentsLookupTest, ClassNamesOfTheExceptions) {
    // The qualified name is the index constant and the bare name inside typeid is the class, so
    // both can be spelled alike.
    EXPECT_EQ(*GameComponentsLookup::componentTypes[GameComponentsLookup::CameraOffset],
              typeid(CameraOffset));
    EXPECT_EQ(*DataComponentsLookup::componentTypes[DataComponentsLookup::EarningEntity],
              typeid(EarningEntity));
    EXPECT_EQ(*GameComponentsLookup::componentTypes[GameComponentsLookup::PositionListener],
              typeid(PositionListenerComponent));
}

}  // namespace
