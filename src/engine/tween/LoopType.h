#pragma once

namespace engine {

// Restart jumps back to the start value each cycle; Yoyo plays every other cycle backwards.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
