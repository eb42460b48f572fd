/*
 * Chooses drops by trying them out in a second game. When Choose has no plan, Plan replays the
 * drops made so far with each candidate added and keeps the best result. Choose then waits for the
 * planned frame, records the drop and clears the plan, so the next decision starts from a complete
 * history.
 */
#include "app/ExpertDrops.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/AimedDrops.h"
#include "generated/Contexts.h"

namespace {

// The grid of candidate points over the drop area, and the moments tried for each.
constexpr int kColumns = 3;
constexpr int kRows = 4;
constexpr std::array<std::int64_t, 2> kDelays{0, 20};
// Points ahead of balls tried now, those nearest the middle first.
constexpr std::size_t kBallTargets = 4;

// Better: the level won, then fewer balls left, then more coins, then sooner.
bool Better(const Rehearsal::Result& a, const Rehearsal::Result& b) {
    // Tuples compare field by field, and negation makes smaller count as better: 3 balls left
    // beats 5 whatever the coins, as -3 > -5. Equal results are not better, so the earlier
    // candidate stays.
    return std::make_tuple(a.complete, -a.ballsLeft, a.coins, -a.frame) >
           std::make_tuple(b.complete, -b.ballsLeft, b.coins, -b.frame);
}

}  // namespace

ExpertDrops::ExpertDrops(BoardProbe& board, HeadlessPlay::Start start)
    : board_(board), rehearsal_(std::move(start)) {}

std::optional<glm::vec3> ExpertDrops::Choose(std::int64_t frame) {
    if (!plan_) {
        Plan(frame);
    }
    if (frame < plan_->frame) {
        return std::nullopt;
    }
    // Records the frame on which the drop is really made, which may be later than planned;
    // rehearsals must repeat what the game saw.
    const Rehearsal::Drop drop{frame, plan_->target};
    made_.push_back(drop);
    plan_.reset();
    return drop.target;
}

void ExpertDrops::Plan(std::int64_t frame) {
    ++cost_.decisions;
    std::vector<Rehearsal::Drop> drops = made_;
    // An empty last place that each candidate overwrites in turn, after the drops already made.
    drops.emplace_back();
    forecast_.reset();
    for (const Rehearsal::Drop& candidate : Candidates(frame)) {
        drops.back() = candidate;
        const Rehearsal::Result result = rehearsal_.Try(drops);
        ++cost_.rehearsals;
        // With the forecast cleared, the first candidate is taken unconditionally. Candidates
        // never answers an empty list, so plan_ is set when Choose reads it.
        if (!forecast_ || Better(result, *forecast_)) {
            plan_ = candidate;
            forecast_ = result;
        }
    }
    cost_.framesPlayed = rehearsal_.framesPlayed();
}

std::vector<Rehearsal::Drop> ExpertDrops::Candidates(std::int64_t frame) {
    std::vector<Rehearsal::Drop> candidates;
    // At most 4 ball targets and 3 * 4 points at 2 moments: 28 candidates.
    candidates.reserve(kBallTargets + std::size_t{kColumns} * kRows * kDelays.size());
    std::vector<glm::vec3> ahead;
    for (const GameEntity* ball : board_.balls().entities()) {
        if (const std::optional<glm::vec3> target = board_.TargetAhead(*ball, AimedDrops::kLeadSeconds)) {
            ahead.push_back(*target);
        }
    }
    // Measured from x = 0, z = 0, with the height left out.
    std::sort(ahead.begin(), ahead.end(), [](glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x, a.z)) < glm::length(glm::vec2(b.x, b.z));
    });
    ahead.resize(std::min(ahead.size(), kBallTargets));
    for (const glm::vec3 target : ahead) {
        candidates.push_back({frame, target});
    }
    const BoardProbe::Area area = board_.DropArea();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Cell centres, not edges: a half width of 3 gives x = -2, 0 and 2. Likewise, z from 0
            // to 8 gives 1, 3, 5 and 7.
            const float x = area.halfWidth * (2.0F * (static_cast<float>(column) + 0.5F) / kColumns - 1.0F);
            const float z = area.nearZ + (area.farZ - area.nearZ) * (static_cast<float>(row) + 0.5F) / kRows;
            if (!board_.Placeable({x, 0.0F, z})) {
                continue;
            }
            // Decided on frame 100, a point is tried for frames 100 and 120.
            for (const std::int64_t delay : kDelays) {
                candidates.push_back({frame + delay, {x, 0.0F, z}});
            }
        }
    }
    if (candidates.empty()) {
        // A board with no clear point anywhere: the middle, now.
        candidates.push_back({frame, {0.0F, 0.0F, (area.nearZ + area.farZ) * 0.5F}});
    }
    return candidates;
}
