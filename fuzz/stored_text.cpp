// Any bytes as the stored texts of the player's progress (merge slots, random
// level order, incremental buttons), which another program may have written: the
// readers must answer values in their documented ranges, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/MemoryKeyValueStore.h"
#include "engine/services/Random.h"
#include "persistence/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::MemoryKeyValueStore store;
    static engine::Random random(1);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Registry::UseStore(store);
    Registry::UseRandom(random);
    store.SetString(Registry::MergeSlotsKey, text);
    store.SetString(Registry::RandomLevelsKey, text);
    store.SetString(Registry::IncrementalButtonLevelKey, text);
    Registry::DropCaches();
    for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
        (void)Registry::GetMergeSlotLevel(slot);
    }
    for (int type = 0; type < Registry::IncrementalButtonCount; ++type) {
        (void)Registry::GetIncrementalLevel(static_cast<IncrementalButtonType>(type));
    }
    constexpr std::int32_t kLevels = 20;
    const std::int32_t level = Registry::GetRandomLevel(kLevels, 3);
    if (level < 0 || level >= kLevels) {
        __builtin_trap();
    }
    Registry::RemoveOneRandomLevel();
    Registry::SetMergeSlotLevel(0, 1);
    return 0;
}
