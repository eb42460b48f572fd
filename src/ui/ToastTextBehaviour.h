#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "generated/GameComponents.h"
#include "presentation/View.h"

namespace engine {
class TextMesh3D;
class TweenManager;
}  // namespace engine

// The view of a floating text: it appears where its entity stands, rises and
// fades out. Its entity carries ToastText, Position, Rotation and Asset.
class ToastTextBehaviour final : public View, public IToastTextListener {
  public:
    ToastTextBehaviour(engine::TweenManager& tweens, engine::TextMesh3D& text);

    // Follows the entity and its text, then starts the rise from where it stands.
    void Link(GameEntity& entity) override;
    // Shows the text in its colour, then fades it out.
    void OnToastText(GameEntity& entity, const std::string& value, const glm::vec4& color) override;

  private:
    void Initialise(const GameEntity& entity);
    void StopListening(GameEntity& entity) override;

    engine::TweenManager& tweens_;
    engine::TextMesh3D& text;
};
