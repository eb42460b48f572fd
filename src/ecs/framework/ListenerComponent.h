#pragma once

#include "ecs/framework/IComponent.h"
#include "ecs/framework/ListenerList.h"

namespace ecs {

// The component that holds an entity's listeners of one kind, as the field `value`.
template <class TListener>
struct ListenerComponent : IComponent {
    using Listener = TListener;
    ListenerList<TListener> value;
};

}  // namespace ecs
