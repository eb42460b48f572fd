/*
 * Walks the table of stored values and puts each entry's read and write functions through Registry
 * into an in-memory store. Reading the store by the entry's key shows that function and key belong
 * together.
 */
#include "persistence/StoredValues.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/MemoryKeyValueStore.h"
#include "persistence/Registry.h"

namespace {

TEST(StoredValues, EachEntryWritesAndReadsItsOwnKeyAndNoTwoShareOne) {
    engine::MemoryKeyValueStore store;
    Registry::UseStore(store);
    std::set<std::string_view> names;
    std::set<std::string_view> keys;
    for (const StoredValues::Entry& entry : StoredValues::All()) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_TRUE(names.insert(entry.name).second) << "a second entry of this name";
        EXPECT_TRUE(keys.insert(entry.key).second) << "a second entry of this key";
        // The key must still be absent here: if it exists, an earlier entry wrote to it.
        ASSERT_FALSE(store.HasKey(entry.key));
        switch (entry.kind) {
            case StoredValues::Kind::Integer:
                entry.writeInteger(41);
                EXPECT_EQ(store.GetInt(entry.key), 41);
                EXPECT_EQ(entry.readInteger(), 41);
                break;
            case StoredValues::Kind::Flag:
                // Flags differ in their defaults, so each is flipped from whatever it reads now.
                entry.writeFlag(!entry.readFlag());
                EXPECT_EQ(entry.readFlag(), store.GetInt(entry.key) > 0);
                break;
            case StoredValues::Kind::Text:
                entry.writeText("3,1,4,1");
                EXPECT_EQ(store.GetString(entry.key), "3,1,4,1");
                EXPECT_EQ(entry.readText(), "3,1,4,1");
                break;
        }
        // Compares addresses: Find has to return the table's own entry, not a copy.
        EXPECT_EQ(StoredValues::Find(entry.name), &entry);
    }
    EXPECT_EQ(StoredValues::Find("NoSuchValue"), nullptr);
    // Among them the values a level's end and the high score write.
    EXPECT_NE(StoredValues::Find("StageNo"), nullptr);
    EXPECT_NE(StoredValues::Find("HighScore"), nullptr);
    // The store is a local, so Registry must drop it before it is destroyed.
    Registry::Forget(store);
}

}  // namespace
