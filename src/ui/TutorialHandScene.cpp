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

// One piece of the board hand, in the hand's own space: the fingertip at the
// origin, the finger along -y and the palm beyond it, so that the resting tilt of
// 90 degrees about x lays it on the board pointing to the far end.
void Piece(engine::Scene& scene, engine::SceneObject& hand, std::string name, engine::MeshShape shape,
           glm::vec3 at, glm::vec3 size, glm::vec4 colour, float roll = 0.0F) {
    engine::SceneObject& piece = scene.CreateObject(std::move(name));
    piece.transform().SetParent(&hand.transform(), false);
    piece.transform().localPosition(at);
    piece.transform().localRotation(engine::EulerAngles::ToQuaternion({0.0F, 0.0F, roll}));
    piece.transform().localScale(size);
    piece.AddBehaviour<engine::MeshRenderer>(shape).color(colour);
}

engine::SceneObject& BuildBoardHand(engine::Scene& scene, engine::SceneObject& finger) {
    engine::SceneObject& hand = scene.CreateObject("Hand");
    hand.transform().SetParent(&finger.transform(), false);
    const glm::vec4 skin = UiPalette::kHand;
    const glm::vec4 cuff = UiPalette::kCardEdge;
    Piece(scene, hand, "Tip", engine::MeshShape::Sphere(), {0.0F, -0.17F, 0.0F}, glm::vec3(0.34F), skin);
    Piece(scene, hand, "IndexFinger", engine::MeshShape::Cylinder(), {0.0F, -0.55F, 0.0F},
          {0.34F, 0.76F, 0.34F}, skin);
    Piece(scene, hand, "Palm", engine::MeshShape::Box(), {0.17F, -1.25F, 0.05F}, {0.86F, 0.8F, 0.42F}, skin);
    Piece(scene, hand, "Thumb", engine::MeshShape::Cylinder(), {-0.36F, -1.1F, 0.0F}, {0.26F, 0.5F, 0.26F},
          skin, 35.0F);
    Piece(scene, hand, "Cuff", engine::MeshShape::Box(), {0.17F, -1.76F, 0.05F}, {0.92F, 0.26F, 0.46F}, cuff);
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
    engine::SceneObject& hand = UiBuilder::Element(parent, "TutorialHand", aim.anchorMin(), {0.0F, 0.0F},
                                                   {170.0F, 250.0F});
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

FingerBehaviour& TutorialHandScene::Build(engine::Scene& scene, engine::SceneObject& canvas,
                                          Contexts& contexts, engine::TweenManager& tweens,
                                          const MainMenuControls& menu) {
    engine::SceneObject& finger = scene.CreateObject("Finger");
    engine::SceneObject& hand = BuildBoardHand(scene, finger);
    hand.SetActive(false);
    FingerBehaviour::Parts parts;
    parts.fingerTransform = &hand.transform();
    parts.uIFingerTransform = &BuildCanvasHand(*menu.AddBallButton);
    parts.upgradeFingerTransform = &BuildCanvasHand(*menu.MultiplierUpgradeButton);
    return finger.AddBehaviour<FingerBehaviour>(contexts, tweens, parts);
}
