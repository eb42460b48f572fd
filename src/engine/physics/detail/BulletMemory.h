#pragma once

#include <cstddef>

namespace engine {

// Bullet's allocator: blocks of a few fixed sizes, kept on free lists when Bullet
// frees them and handed out again, so that the broad-phase tree moving its leaves
// between its two sets, contact arrays growing back, and bodies entering and leaving
// the simulation stop reaching the heap once the blocks they need exist. Blocks are
// taken from the heap (operator new) only when their free list is empty, and never
// given back while the process runs: held memory is the peak of Bullet's use.
// Installed before main, ahead of every Bullet allocation.
class BulletMemory {
  public:
    // Blocks taken from the heap so far.
    [[nodiscard]] static std::size_t heapBlocks();
    // Makes count blocks wait on their free list, each big enough for one Bullet
    // object of size bytes.
    static void Prepare(std::size_t size, std::size_t count);
};

}  // namespace engine
