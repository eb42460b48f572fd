#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "ecs/framework/IComponent.h"

namespace ecs {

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

    // Room for this many objects in all, made now, once the arena knows its class
    // (it has made an object); before that, nothing.
    void Reserve(std::size_t objects) {
        if (stride_ == 0 || Room() >= objects) {
            return;
        }
        // The unused end of the last block is left; the next object starts the new one.
        blocks_.back().capacity = blocks_.back().used;
        const std::size_t more = objects - Room();
        blocks_.push_back({std::make_unique<std::byte[]>(more * stride_), 0, more});
    }

    // A new default component. Every object of one arena is of one class.
    template <class TComponent>
    TComponent* Make() {
        static_assert(std::is_base_of_v<IComponent, TComponent>);
        static_assert(alignof(TComponent) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        stride_ = sizeof(TComponent);
        destroy_ = [](std::byte* object) {
            std::launder(reinterpret_cast<TComponent*>(object))->~TComponent();
        };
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
