// Replaces the global allocation functions with ones that count every heap
// allocation. Include this in exactly one source file of a benchmark program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

// Tallies each request made through the replaced operator new forms, then serves it with malloc or
// aligned_alloc. Both totals only grow, so the cost of a stretch of code is the difference between
// readings taken before and after it. Deletes just free and leave the totals alone.
inline std::atomic<long long> allocationCount{0};
inline std::atomic<long long> allocatedBytes{0};
// Called after each counted allocation when set, e.g. to print where it came from.
inline void (*allocationObserver)() = nullptr;

// Runs before the memory is requested, so a request that then fails is counted too. Relaxed order
// keeps the sums exact across threads but orders no other memory.
inline void CountAllocation(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (allocationObserver != nullptr) {
        // An observer that itself uses operator new comes back here, so it must guard against its
        // own recursion.
        allocationObserver();
    }
}

inline void* CountedAllocate(std::size_t size) {
    CountAllocation(size);
    // malloc(0) may return null, which would look like exhaustion here; asking for one byte avoids
    // that, while the count still records 0.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

inline void* CountedAllocateAligned(std::size_t size, std::align_val_t alignment) {
    CountAllocation(size);
    // Rounds up: size 100 with alignment 64 gives 163 / 64 * 64 = 128, though allocatedBytes grows
    // by 100.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants the size to be a multiple of the alignment.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace bench

void* operator new(std::size_t size) {
    return bench::CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return bench::CountedAllocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::CountedAllocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::CountedAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::CountedAllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
