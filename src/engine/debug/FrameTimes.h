#pragma once

#include <array>
#include <cstddef>

namespace engine {

// The durations of the latest frames, for a frame-rate readout and a graph.
// Fixed memory: the oldest frame gives way to the newest.
class FrameTimes {
  public:
    static constexpr std::size_t kCapacity = 240;  // four seconds at 60 frames per second

    // Records one frame of `seconds` (more than 0).
    void Add(float seconds);

    [[nodiscard]] std::size_t count() const { return count_; }
    // The latest frame's duration; 0 before the first.
    [[nodiscard]] float latest() const;
    // Frames per second of the latest frame, and over the frames kept; 0 before the first.
    [[nodiscard]] float currentFps() const;
    [[nodiscard]] float averageFps() const;
    // The longest frame kept, for the graph's scale.
    [[nodiscard]] float longest() const;

    // The ring as it lies in memory: count() values, the oldest at offset().
    [[nodiscard]] const float* data() const { return seconds_.data(); }
    [[nodiscard]] std::size_t offset() const { return count_ < kCapacity ? 0 : next_; }

  private:
    std::array<float, kCapacity> seconds_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    double sum_ = 0.0;
};

}  // namespace engine
