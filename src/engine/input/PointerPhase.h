#pragma once

namespace engine {

// What the primary pointer did in one frame: went down, is held, came up, was
// taken away without a release (a pause began), or none of these. A press and a
// release seen in the same frame count as the press.
enum class PointerPhase { None, Press, Hold, Release, Cancel };

}  // namespace engine
