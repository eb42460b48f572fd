#pragma once

#include "app/BoardProbe.h"
#include "app/DropPolicy.h"

// A player who aims: the pop goes where a ball will pass half a second later,
// clear of walls and obstacles, the point nearest the middle of the board
// among the balls' paths; the middle itself when no ball offers a clear spot
// for two seconds.
class AimedDrops final : public DropPolicy {
  public:
    // The probe must outlive the policy.
    explicit AimedDrops(BoardProbe& board) : board_(board) {}

    [[nodiscard]] std::optional<glm::vec3> Choose(std::int64_t frame) override;

    // Aim where a ball will be this much later: long enough for the carry to land first.
    static constexpr float kLeadSeconds = 0.5F;

  private:
    BoardProbe& board_;
    // Frames the board has been free with pops in the tray and no target found.
    int waited_ = 0;
};
