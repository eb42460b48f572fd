#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Why the game stands still, if it does. The two reasons are kept apart, as
// desktop games do: a player who paused and then switched windows comes back
// to a game that is still paused, while one paused only by switching away
// plays on as soon as the window has focus again.
class Pause {
  public:
    enum class Reason : std::uint8_t {
        FocusLost = 1,  // the window lost focus, was minimised or went to the background
        Player = 2,     // the player asked (Escape)
    };

    void Set(Reason reason, bool on);
    // Clears every reason: the player chose to play on.
    void Resume();
    // Called with paused() whenever it changes (the game shows its pause panel so).
    void Follow(std::function<void(bool)> follower) { follower_ = std::move(follower); }

    [[nodiscard]] bool paused() const { return reasons_ != 0; }
    [[nodiscard]] bool has(Reason reason) const {
        return (reasons_ & static_cast<std::uint8_t>(reason)) != 0;
    }

  private:
    void Changed(bool was);

    std::uint8_t reasons_ = 0;
    std::function<void(bool)> follower_;
};

}  // namespace engine
