#include "engine/physics/detail/BulletMemory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {
namespace {

// Size classes are powers of two from 32 bytes to 64 KiB; bigger requests (rare:
// arrays of thousands of contacts) go to the heap each time.
constexpr std::size_t kSmallestShift = 5;
constexpr std::size_t kClassCount = 12;
// Each block starts with its class, keeping the rest as aligned as the heap's.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::uint32_t kUnpooled = 0xFFFFFFFFU;
// What Bullet adds to an object's size to align it to 16 bytes within the block.
constexpr std::size_t kBulletAlignment = sizeof(void*) + 15;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, valid before any constructor runs and after every destructor.
std::array<FreeBlock*, kClassCount> freeLists{};
std::size_t heapBlockCount = 0;
std::mutex lock;

std::uint32_t ClassOf(std::size_t size) {
    const std::size_t rounded = std::bit_ceil(std::max(size + kHeader, std::size_t{1} << kSmallestShift));
    const auto shift = static_cast<std::size_t>(std::countr_zero(rounded));
    return shift - kSmallestShift < kClassCount ? static_cast<std::uint32_t>(shift - kSmallestShift)
                                                : kUnpooled;
}

std::size_t BytesOf(std::uint32_t size_class) {
    return std::size_t{1} << (size_class + kSmallestShift);
}

std::byte* TakeFromHeap(std::size_t bytes) {
    ++heapBlockCount;
    return static_cast<std::byte*>(::operator new(bytes));
}

void* Allocate(std::size_t size) {
    const std::uint32_t size_class = ClassOf(size);
    std::byte* block = nullptr;
    if (size_class == kUnpooled) {
        const std::lock_guard guard(lock);
        block = TakeFromHeap(size + kHeader);
    } else {
        const std::lock_guard guard(lock);
        FreeBlock*& head = freeLists[size_class];
        if (head != nullptr) {
            block = reinterpret_cast<std::byte*>(head);
            head = head->next;
        } else {
            block = TakeFromHeap(BytesOf(size_class));
        }
    }
    *reinterpret_cast<std::uint32_t*>(block) = size_class;
    return block + kHeader;
}

void Free(void* memory) {
    if (memory == nullptr) {
        return;
    }
    std::byte* block = static_cast<std::byte*>(memory) - kHeader;
    const std::uint32_t size_class = *reinterpret_cast<std::uint32_t*>(block);
    if (size_class == kUnpooled) {
        ::operator delete(block);
        return;
    }
    const std::lock_guard guard(lock);
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    freed->next = freeLists[size_class];
    freeLists[size_class] = freed;
}

// Before main, so that no block Bullet frees came from another allocator.
[[maybe_unused]] const bool installed = [] {
    btAlignedAllocSetCustom(Allocate, Free);
    return true;
}();

}  // namespace

std::size_t BulletMemory::heapBlocks() {
    const std::lock_guard guard(lock);
    return heapBlockCount;
}

void BulletMemory::Prepare(std::size_t size, std::size_t count) {
    const std::uint32_t size_class = ClassOf(size + kBulletAlignment);
    if (size_class == kUnpooled) {
        return;
    }
    const std::lock_guard guard(lock);
    for (std::size_t i = 0; i < count; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(TakeFromHeap(BytesOf(size_class)));
        block->next = freeLists[size_class];
        freeLists[size_class] = block;
    }
}

}  // namespace engine
