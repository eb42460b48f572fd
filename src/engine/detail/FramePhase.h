#pragma once

namespace engine {

// When a frame callback runs: in each fixed step, once per frame, or after the frame's updates.
enum class FramePhase { FixedUpdate, Update, LateUpdate };

}  // namespace engine
