/*
 * Keeps a running sum beside the ring of durations, so that the average needs no walk over the
 * frames; only longest() scans them.
 */
#include "engine/debug/FrameTimes.h"

#include <algorithm>

namespace engine {

void FrameTimes::Add(float seconds) {
    if (count_ == kCapacity) {
        // Once the ring is full, next_ stands on the oldest frame, whose time must leave the sum
        // before its slot is overwritten.
        sum_ -= seconds_[next_];
    } else {
        ++count_;
    }
    seconds_[next_] = seconds;
    sum_ += seconds;
    next_ = (next_ + 1) % kCapacity;
}

float FrameTimes::latest() const {
    // Adding kCapacity first keeps the unsigned index from wrapping below zero: next_ 0 gives slot
    // 239.
    return count_ == 0 ? 0.0f : seconds_[(next_ + kCapacity - 1) % kCapacity];
}

float FrameTimes::currentFps() const {
    const float last = latest();
    return last > 0.0f ? 1.0f / last : 0.0f;
}

float FrameTimes::averageFps() const {
    return sum_ > 0.0 ? static_cast<float>(static_cast<double>(count_) / sum_) : 0.0f;
}

float FrameTimes::longest() const {
    return count_ == 0 ? 0.0f
                       : *std::max_element(seconds_.begin(), seconds_.begin() + static_cast<long>(count_));
}

}  // namespace engine
