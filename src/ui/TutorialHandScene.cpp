#include "ui/TutorialHandScene.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/FingerBehaviour.h"
#include "ui/PointingHandBehaviour.h"
#include "ui/UiBuilder.h"
#include "ui/UiPalette.h"

namespace {

constexpr glm::vec2 kHandSize{240.0F, 240.0F};
// The middle of the fingertip in the hand icon, as a fraction of its rectangle.
constexpr glm::vec2 kFingertip{0.44F, 0.94F};
// The shadow falls down and right, as from a light at the top left.
constexpr glm::vec2 kShadowOffset{10.0F, -12.0F};

void Layer(engine::SceneObject& hand, std::string name, glm::vec2 offset, const char* sprite,
           glm::vec4 colour) {
    engine::SceneObject& layer = UiBuilder::Element(hand, std::move(name), {0.5F, 0.5F}, offset, kHandSize);
    UiBuilder::Backdrop(layer, colour, sprite).raycastTarget(false);
}

// One hand, its pivot on the fingertip so that it presses and pulses about the point
// it shows; it lets taps through to whatever lies under it.
engine::SceneObject& Hand(engine::SceneObject& layer, std::string name) {
    engine::SceneObject& hand =
        UiBuilder::Element(layer, std::move(name), {0.0F, 0.0F}, {0.0F, 0.0F}, kHandSize);
    hand.GetBehaviour<engine::RectTransform>()->pivot(kFingertip);
    Layer(hand, "Shadow", kShadowOffset, "HandRimIcon", UiPalette::kHandShade);
    Layer(hand, "Rim", {0.0F, 0.0F}, "HandRimIcon", UiPalette::kHandRim);
    Layer(hand, "Fill", {0.0F, 0.0F}, "HandIcon", UiPalette::kHand);
    hand.SetActive(false);
    return hand;
}

}  // namespace

FingerBehaviour& TutorialHandScene::Build(engine::Scene& scene, engine::SceneObject& canvas,
                                          Contexts& contexts, engine::TweenManager& tweens,
                                          const engine::Camera& camera, const MainMenuControls& menu) {
    engine::SceneObject& finger = scene.CreateObject("Finger");
    engine::SceneObject& layer = UiBuilder::Filling(canvas, "TutorialHands");
    engine::SceneObject& board_hand = Hand(layer, "BoardHand");
    board_hand.AddBehaviour<PointingHandBehaviour>(camera, finger.transform());
    FingerBehaviour::Parts parts;
    parts.fingerTransform = &board_hand.transform();
    const auto over_button = [&layer](std::string name, const engine::SceneObject& button) {
        engine::SceneObject& hand = Hand(layer, std::move(name));
        hand.AddBehaviour<PointingHandBehaviour>(*button.GetBehaviour<engine::RectTransform>());
        return &hand.transform();
    };
    parts.uIFingerTransform = over_button("AddBallHand", *menu.AddBallButton);
    parts.upgradeFingerTransform = over_button("UpgradeHand", *menu.MultiplierUpgradeButton);
    return finger.AddBehaviour<FingerBehaviour>(contexts, tweens, parts);
}
