#include "ui/TutorialHandScene.h"

#include <string>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/FingerBehaviour.h"
#include "ui/UiBuilder.h"
#include "ui/UiPalette.h"

namespace {

// Size of the board hand against the board's 9.2 units of length.
constexpr float kBoardHandScale = 0.8F;
// The rims sit a little under the skin (local +z points down once the hand is laid flat).
constexpr float kRimGrowth = 0.1F;
constexpr float kRimDepth = 0.12F;

// One piece of the board hand with its dark rim, in the hand's own space: the
// fingertip at the origin, the finger along -y and the palm beyond it, so that the
// resting tilt of 90 degrees about x lays it on the board pointing to the far end.
void Piece(engine::Scene& scene, engine::SceneObject& hand, const std::string& name, engine::MeshShape shape,
           glm::vec3 at, glm::vec3 size, float roll = 0.0F) {
    const auto make = [&](const std::string& piece_name, glm::vec3 offset, glm::vec3 grow, glm::vec4 colour) {
        engine::SceneObject& piece = scene.CreateObject(piece_name);
        piece.transform().SetParent(&hand.transform(), false);
        piece.transform().localPosition(at + offset);
        piece.transform().localRotation(engine::EulerAngles::ToQuaternion({0.0F, 0.0F, roll}));
        piece.transform().localScale(size + grow);
        piece.AddBehaviour<engine::MeshRenderer>(shape).color(colour);
    };
    make(name + "Rim", {0.0F, 0.0F, kRimDepth}, glm::vec3(kRimGrowth, kRimGrowth, 0.0F), UiPalette::kHandRim);
    make(name, glm::vec3(0.0F), glm::vec3(0.0F), UiPalette::kHand);
}

engine::SceneObject& BuildBoardHand(engine::Scene& scene, engine::SceneObject& finger) {
    engine::SceneObject& hand = scene.CreateObject("Hand");
    hand.transform().SetParent(&finger.transform(), false);
    hand.transform().localScale(glm::vec3(kBoardHandScale));
    const auto sphere = engine::MeshShape::Sphere();
    const auto cylinder = engine::MeshShape::Cylinder();
    Piece(scene, hand, "Tip", sphere, {0.0F, -0.16F, 0.0F}, glm::vec3(0.32F));
    Piece(scene, hand, "IndexFinger", cylinder, {0.0F, -0.55F, 0.0F}, {0.32F, 0.78F, 0.32F});
    Piece(scene, hand, "Knuckles", sphere, {0.2F, -0.98F, 0.04F}, {0.62F, 0.36F, 0.36F});
    Piece(scene, hand, "Palm", sphere, {0.16F, -1.3F, 0.06F}, {0.82F, 0.78F, 0.42F});
    Piece(scene, hand, "Thumb", sphere, {-0.3F, -1.12F, 0.02F}, {0.26F, 0.56F, 0.26F}, 35.0F);
    Piece(scene, hand, "Cuff", cylinder, {0.16F, -1.78F, 0.06F}, {0.7F, 0.22F, 0.44F});
    return hand;
}

// A flat piece of a canvas hand, with a dark rim so it reads over any button.
void Blob(engine::SceneObject& hand, std::string name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    engine::SceneObject& rim =
        UiBuilder::Element(hand, name + "Rim", anchor, offset, size + glm::vec2(12.0F));
    UiBuilder::Backdrop(rim, UiPalette::kHandShade).raycastTarget(false);
    engine::SceneObject& fill = UiBuilder::Element(hand, std::move(name), anchor, offset, size);
    UiBuilder::Backdrop(fill, UiPalette::kHand).raycastTarget(false);
}

// A hand whose fingertip rests on the centre of target, the palm below and right. It
// is target's next sibling, drawn over it and over everything before it, and lets
// taps through to it.
engine::Transform& BuildCanvasHand(engine::SceneObject& target) {
    const engine::RectTransform& aim = *target.GetBehaviour<engine::RectTransform>();
    engine::SceneObject& parent = target.transform().parent()->sceneObject();
    engine::SceneObject& hand =
        UiBuilder::Element(parent, "TutorialHand", aim.anchorMin(), {0.0F, 0.0F}, {170.0F, 250.0F});
    auto& rect = *hand.GetBehaviour<engine::RectTransform>();
    rect.anchorMax(aim.anchorMax());
    // The centre of the target, whatever its pivot; the hand pulses about its fingertip.
    rect.anchoredPosition(aim.anchoredPosition() + (glm::vec2(0.5F) - aim.pivot()) * aim.rect().size());
    rect.pivot({0.3F, 1.0F});
    Blob(hand, "Finger", {0.3F, 1.0F}, {0.0F, -62.0F}, {54.0F, 124.0F});
    Blob(hand, "Thumb", {0.08F, 0.0F}, {0.0F, 118.0F}, {46.0F, 84.0F});
    Blob(hand, "Palm", {0.55F, 0.0F}, {0.0F, 72.0F}, {140.0F, 140.0F});
    hand.SetActive(false);
    return hand.transform();
}

}  // namespace

FingerBehaviour& TutorialHandScene::Build(engine::Scene& scene, Contexts& contexts,
                                          engine::TweenManager& tweens, const MainMenuControls& menu) {
    engine::SceneObject& finger = scene.CreateObject("Finger");
    engine::SceneObject& hand = BuildBoardHand(scene, finger);
    hand.SetActive(false);
    FingerBehaviour::Parts parts;
    parts.fingerTransform = &hand.transform();
    parts.uIFingerTransform = &BuildCanvasHand(*menu.AddBallButton);
    parts.upgradeFingerTransform = &BuildCanvasHand(*menu.MultiplierUpgradeButton);
    return finger.AddBehaviour<FingerBehaviour>(contexts, tweens, parts);
}
