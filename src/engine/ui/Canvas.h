#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;
class SceneObject;
class Selectable;

// The root of a user interface, laid out at a reference resolution of 1080x1920
// and scaled to the screen. The object carries a RectTransform too; its children's
// RectTransforms are laid out inside the canvas rectangle. Screen points are pixels
// with the origin at the bottom left, y up; canvas points are reference pixels, the
// same way up.
class Canvas : public Behaviour {
  public:
    static constexpr glm::vec2 kReferenceResolution{1080.0F, 1920.0F};

    glm::vec2 screenSize() const { return screenSize_; }
    // Pixel size of the screen (both positive).
    void screenSize(glm::vec2 pixels);
    // 0 scales with the screen width, 1 with its height, between blends the two.
    float matchWidthOrHeight() const { return match_; }
    void matchWidthOrHeight(float value);
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screen_point) const { return screen_point / scaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 canvas_point) const { return canvas_point * scaleFactor(); }

    // The control a tap at this screen point would reach: the topmost element under
    // the point that catches taps (later siblings and children above earlier ones),
    // then the nearest Selectable on it or its ancestors. nullptr when nothing is hit
    // or the element hit belongs to no control.
    Selectable* Raycast(glm::vec2 screen_point) const;
    // Whether an element that catches taps lies under the screen point.
    bool Catches(glm::vec2 screen_point) const;
    // The pointer went down or came up at a screen point. A tap acts when the pointer
    // comes up over the control it went down on; returns whether a control acted.
    // PointerDown answers whether the press fell on an element that catches taps (a
    // control or a panel), which then keeps it from the board.
    bool PointerDown(glm::vec2 screen_point);
    bool PointerUp(glm::vec2 screen_point);
    // The pointer was taken away while down: no control acts on its way up.
    void PointerCancel() { pressed_ = nullptr; }

    // The topmost shown control with a key role (later siblings and children above
    // earlier ones), or nullptr: only the panel on top answers the keyboard.
    Selectable* KeyControl() const;
    // Presses the topmost key control when it has this role and is interactable;
    // returns whether it acted.
    bool PressKey(KeyRole role);
    // Whether the topmost key control has this role (interactable or not).
    bool ShowsKey(KeyRole role) const;

    // The control the pointer went down on and has not come up from yet, or nullptr.
    const Selectable* pressed() const { return pressed_; }

    // Appends the active elements in drawing order (back to front) for the renderer.
    void CollectDrawOrder(std::vector<const RectTransform*>& out) const;

  private:
    // The topmost element under the point that catches taps, or nullptr.
    const SceneObject* Topmost(glm::vec2 screen_point) const;

    const Selectable* pressed_ = nullptr;
    glm::vec2 screenSize_ = kReferenceResolution;
    float match_ = 1.0F;
};

}  // namespace engine
