#pragma once

#include "engine/scene/Behaviour.h"
#include "level/Extentions.h"

class Contexts;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The level-fail panel: how many balls the pops collected against the level's
// target, as a bar and two texts, the coins the attempt earned, and the retry
// control back to the main menu.
class LevelFailPanel final : public engine::Behaviour {
  public:
    struct Parts {
        engine::Image* fillImage = nullptr;
        engine::Text* fillText = nullptr;
        engine::Text* ballLeftText = nullptr;
        // The coins this attempt's pops paid.
        engine::Text* attemptCoinsText = nullptr;
        // Kept hidden: nothing offers extra time or skipping yet.
        engine::Button* _extraTimeButton = nullptr;
        engine::Button* _skipButton = nullptr;
    };

    LevelFailPanel(Contexts& contexts, Parts parts);

    // Bound to the retry control.
    void Retry();
    // Bound to the hidden buttons; they do nothing.
    void ExtraTime() {}
    void SkipLevel() {}

    void OnEnable() override;

  private:
    Contexts& _contexts;
    Parts parts_;
    Extentions::Label shown_{};
};
