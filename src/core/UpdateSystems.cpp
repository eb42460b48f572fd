#include "core/UpdateSystems.h"

#include "generated/AnalyticsCleanupSystems.h"
#include "generated/Contexts.h"
#include "generated/DataEventSystems.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "generated/HapticCleanupSystems.h"
#include "generated/LevelEventSystems.h"
#include "generated/UIEventSystems.h"

UpdateSystems::UpdateSystems(Contexts& contexts) : ecs::Feature("UpdateSystems") {
    // Listeners hear of a frame's changes after every gameplay system has run.
    Add<GameEventSystems>(contexts);
    Add<DataEventSystems>(contexts);
    Add<LevelEventSystems>(contexts);
    Add<UIEventSystems>(contexts);
    // Entities flagged destroyed during the frame go last, after their listeners were told.
    Add<GameCleanupSystems>(contexts);
    Add<AnalyticsCleanupSystems>(contexts);
    Add<HapticCleanupSystems>(contexts);
}
