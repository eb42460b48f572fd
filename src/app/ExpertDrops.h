#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/BoardProbe.h"
#include "app/DropPolicy.h"
#include "app/Rehearsal.h"

// A player who plans: each drop is chosen by rehearsing candidate points and
// moments from the game's start with every drop made so far, and keeping the
// one whose chain leaves the fewest balls (the most coins among equals). A
// candidate is a point of a grid over the drop area, now or a little later, or
// the point ahead of a ball now.
class ExpertDrops final : public DropPolicy {
  public:
    // What the decisions have cost so far.
    struct Cost {
        std::int64_t decisions = 0;
        std::int64_t rehearsals = 0;
        std::int64_t framesPlayed = 0;  // by the rehearsals
    };

    // The probe must outlive the policy; `start` is the start of the played game, which
    // must not have shown a frame yet and whose world lives while the policy chooses.
    ExpertDrops(BoardProbe& board, HeadlessPlay::Start start);

    [[nodiscard]] std::optional<glm::vec3> Choose(std::int64_t frame) override;

    [[nodiscard]] const Cost& cost() const { return cost_; }
    // What the rehearsal of the last chosen drop showed at the end of its chain.
    [[nodiscard]] const std::optional<Rehearsal::Result>& forecast() const { return forecast_; }

  private:
    // Picks the best candidate for a decision on `frame` into plan_.
    void Plan(std::int64_t frame);
    [[nodiscard]] std::vector<Rehearsal::Drop> Candidates(std::int64_t frame);

    BoardProbe& board_;
    Rehearsal rehearsal_;
    std::vector<Rehearsal::Drop> made_;
    std::optional<Rehearsal::Drop> plan_;
    std::optional<Rehearsal::Result> forecast_;
    Cost cost_;
};
