#include "app/Rehearsal.h"

#include <utility>

#include "app/BoardProbe.h"
#include "app/Bot.h"
#include "app/DropPolicy.h"
#include "engine/Engine.h"
#include "generated/Contexts.h"

namespace {

// A chain that lasts longer than this has long since decided the level.
constexpr std::int64_t kLongestChainFrames = std::int64_t{60} * 60;

// The drops of a list, each on its frame.
class ListedDrops final : public DropPolicy {
  public:
    explicit ListedDrops(std::span<const Rehearsal::Drop> drops) : drops_(drops) {}

    [[nodiscard]] std::optional<glm::vec3> Choose(std::int64_t frame) override {
        if (next_ == drops_.size() || frame < drops_[next_].frame) {
            return std::nullopt;
        }
        return drops_[next_++].target;
    }
    [[nodiscard]] bool done() const { return next_ == drops_.size(); }

  private:
    std::span<const Rehearsal::Drop> drops_;
    std::size_t next_ = 0;
};

}  // namespace

Rehearsal::Rehearsal(HeadlessPlay::Start start) : start_(std::move(start)) {}

Rehearsal::Result Rehearsal::Try(std::span<const Drop> drops) {
    Result result;
    {
        // Over the played game's world: the stored progress is the played game's again
        // once the rehearsal's world has gone.
        HeadlessPlay game(start_, GameWorld::Nesting::OverTheLiving);
        ListedDrops listed(drops);
        Bot bot(game.runner(), game.backend(), game.engine(), game.contexts(), listed);
        const std::int64_t last = drops.empty() ? 0 : drops.back().frame;
        while (game.runner().frames() < last + kLongestChainFrames && !bot.Outcome()) {
            if (!bot.StepFrame() || (listed.done() && bot.Idle())) {
                break;
            }
        }
        result.complete = bot.Outcome() == Bot::Result::Complete;
        result.ballsLeft = static_cast<std::int32_t>(
            BoardProbe::LiveGroup(game.contexts().game(), GameMatcher::Ball()).count());
        result.coins = bot.coinsEarned();
        result.frame = game.runner().frames();
        framesPlayed_ += result.frame;
    }
    return result;
}
