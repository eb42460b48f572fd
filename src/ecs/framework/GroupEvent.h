#pragma once

namespace ecs {

// Which membership changes of a group an observer wants to hear about.
enum class GroupEvent { Added, Removed, AddedOrRemoved };

}  // namespace ecs
