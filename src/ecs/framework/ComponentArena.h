#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "ecs/framework/IComponent.h"

namespace ecs {

// What an arena needs to know of a component class to hold its objects.
struct ComponentClass {
    std::size_t size = 0;
    void (*destroy)(std::byte*) = nullptr;

    template <class TComponent>
    static constexpr ComponentClass Of() {
        static_assert(std::is_base_of_v<IComponent, TComponent>);
        static_assert(alignof(TComponent) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return {sizeof(TComponent), [](std::byte* object) {
                    std::launder(reinterpret_cast<TComponent*>(object))->~TComponent();
                }};
    }
};

// The component objects of one component index, made in blocks of growing
// size instead of one heap allocation each, and destroyed with the arena.
class ComponentArena {
  public:
    ComponentArena() = default;
    ~ComponentArena() {
        for (Block& block : blocks_) {
            for (std::size_t i = 0; i < block.used; ++i) {
                destroy_(block.bytes.get() + i * stride_);
            }
        }
    }
    ComponentArena(const ComponentArena&) = delete;
    ComponentArena& operator=(const ComponentArena&) = delete;
    ComponentArena(ComponentArena&&) noexcept = default;
    ComponentArena& operator=(ComponentArena&&) noexcept = default;

    // Tells the arena its class before it has made an object, so that Reserve
    // makes room for a class that no entity has had yet.
    void Learn(const ComponentClass& component) {
        stride_ = component.size;
        destroy_ = component.destroy;
    }

    // Room for this many objects in all, made now, once the arena knows its class
    // (it has made an object or learnt it); before that, nothing.
    void Reserve(std::size_t objects) {
        if (stride_ == 0 || Room() >= objects) {
            return;
        }
        // The unused end of the last block is left; the next object starts the new one.
        if (!blocks_.empty()) {
            blocks_.back().capacity = blocks_.back().used;
        }
        const std::size_t more = objects - Room();
        blocks_.push_back({std::make_unique<std::byte[]>(more * stride_), 0, more});
    }

    // A new default component. Every object of one arena is of one class.
    template <class TComponent>
    TComponent* Make() {
        Learn(ComponentClass::Of<TComponent>());
        if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
            const std::size_t capacity =
                blocks_.empty() ? kFirstBlock : std::min(kLastBlock, 2 * blocks_.back().capacity);
            blocks_.push_back({std::make_unique<std::byte[]>(capacity * stride_), 0, capacity});
        }
        Block& block = blocks_.back();
        auto* component = new (block.bytes.get() + block.used * stride_) TComponent();
        ++block.used;
        return component;
    }

  private:
    [[nodiscard]] std::size_t Room() const {
        std::size_t room = 0;
        for (const Block& block : blocks_) {
            room += block.capacity;
        }
        return room;
    }

    static constexpr std::size_t kFirstBlock = 8;
    static constexpr std::size_t kLastBlock = 4096;
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t used;
        std::size_t capacity;
    };
    std::vector<Block> blocks_;
    std::size_t stride_ = 0;
    void (*destroy_)(std::byte*) = nullptr;
};

}  // namespace ecs
