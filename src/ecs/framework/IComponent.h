#pragma once

namespace ecs {

// Base of every component class. Components are plain data without a table
// of virtual functions, so that a component of many entities takes only the
// bytes of its fields; the context knows each index's class, destroys each
// object as that class and recycles the objects through one pool per index.
// Copyable, so that an event system can keep a copy of what it announces.
class IComponent {};

}  // namespace ecs
