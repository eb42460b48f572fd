#include "app/HeadlessPlay.h"

#include <memory>

#include "app/StoredProgress.h"
#include "core/GameData.h"
#include "engine/services/MemoryKeyValueStore.h"

HeadlessPlay::HeadlessPlay(const Start& start, GameWorld::Nesting nesting)
    : world_(backend_, std::make_unique<engine::MemoryKeyValueStore>(), start.seed, nesting),
      runner_(backend_, world_.engine()) {
    // The world just made is the one the stored progress reads and writes.
    StoredProgress::Restore(start.stored);
    runner_.AddStartUp([this, data = start.data, options = start.options](engine::Engine& /*running*/) {
        GameStartUp::Start(world_, *data, options);
    });
}
