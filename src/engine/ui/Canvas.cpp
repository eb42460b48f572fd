/*
 * Turns pointer and key input into control presses by walking the scene tree below the canvas
 * object. The walks visit a parent before its children and siblings in order, so a later match
 * replaces an earlier one and the last is topmost. Each query walks the tree anew; only pressed_
 * carries over, from PointerDown to PointerUp.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Contract.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Images and texts must also be raycast targets, while an enabled control needs nothing more.
// Whether it is interactable is not asked, so a greyed-out button still covers what lies beneath.
bool CatchesTaps(const SceneObject& object) {
    const Image* image = object.GetBehaviour<Image>();
    const Text* text = object.GetBehaviour<Text>();
    const Selectable* control = object.GetBehaviour<Selectable>();
    return (image != nullptr && image->enabled() && image->raycastTarget()) ||
           (text != nullptr && text->enabled() && text->raycastTarget()) ||
           (control != nullptr && control->enabled());
}

// Depth first in drawing order, so the last hit found is the topmost.
void FindTopmost(const SceneObject& object, glm::vec2 canvas_point, const SceneObject*& topmost) {
    if (!object.activeSelf() || object.isDestroyed()) {
        return;
    }
    const RectTransform* rect = object.GetBehaviour<RectTransform>();
    if (rect != nullptr && CatchesTaps(object) && rect->canvasRect().Contains(canvas_point)) {
        topmost = &object;
    }
    // Children are tested even when the point misses this rectangle, so one that sticks out of its
    // parent can be hit.
    for (const Transform* child : object.transform().children()) {
        FindTopmost(child->sceneObject(), canvas_point, topmost);
    }
}

void FindTopmostKeyControl(const SceneObject& object, Selectable*& topmost) {
    if (!object.activeSelf() || object.isDestroyed()) {
        return;
    }
    Selectable* control = object.GetBehaviour<Selectable>();
    if (control != nullptr && control->enabled() && control->keyRole() != KeyRole::None) {
        topmost = control;
    }
    for (const Transform* child : object.transform().children()) {
        FindTopmostKeyControl(child->sceneObject(), topmost);
    }
}

void Collect(const SceneObject& object, std::vector<const RectTransform*>& out) {
    if (!object.activeSelf() || object.isDestroyed()) {
        return;
    }
    if (const RectTransform* rect = object.GetBehaviour<RectTransform>()) {
        out.push_back(rect);
    }
    for (const Transform* child : object.transform().children()) {
        Collect(child->sceneObject(), out);
    }
}

}  // namespace

void Canvas::screenSize(glm::vec2 pixels) {
    // scaleFactor takes the logarithm of both sides, which has no finite value at zero.
    PC_ASSERT(pixels.x > 0.0F && pixels.y > 0.0F, "a screen has an area");
    screenSize_ = pixels;
}

void Canvas::matchWidthOrHeight(float value) {
    match_ = std::clamp(value, 0.0F, 1.0F);
}

float Canvas::scaleFactor() const {
    // Blending in log space keeps the scale of a screen twice as wide and half as tall at 1.
    const float log_width = std::log2(screenSize_.x / kReferenceResolution.x);
    const float log_height = std::log2(screenSize_.y / kReferenceResolution.y);
    // For 2160x960 the logs are 1 and -1: a match of 0.5 gives 2^0 = 1, a match of 1 gives 0.5.
    return std::exp2(log_width + (log_height - log_width) * match_);
}

glm::vec2 Canvas::size() const {
    // With a match of 1 the height stays 1920: a 1080x2400 screen has scale 1.25 and size
    // 864x1920.
    return screenSize_ / scaleFactor();
}

const SceneObject* Canvas::Topmost(glm::vec2 screen_point) const {
    if (!isActiveAndEnabled()) {
        return nullptr;
    }
    const SceneObject* topmost = nullptr;
    FindTopmost(sceneObject(), ScreenToCanvas(screen_point), topmost);
    return topmost;
}

bool Canvas::Catches(glm::vec2 screen_point) const {
    return Topmost(screen_point) != nullptr;
}

Selectable* Canvas::Raycast(glm::vec2 screen_point) const {
    const SceneObject* topmost = Topmost(screen_point);
    // Climbs from the element hit, so a tap on a button's label finds the button. A panel without
    // a control gives nullptr, even with a button behind it.
    for (const Transform* link = topmost == nullptr ? nullptr : &topmost->transform(); link != nullptr;
         link = link->parent()) {
        if (Selectable* control = link->sceneObject().GetBehaviour<Selectable>()) {
            return control;
        }
        if (link == &transform()) {
            break;
        }
    }
    return nullptr;
}

bool Canvas::PointerDown(glm::vec2 screen_point) {
    pressed_ = Raycast(screen_point);
    // A press on a plain panel leaves pressed_ null but still returns true.
    return pressed_ != nullptr || Catches(screen_point);
}

bool Canvas::PointerUp(glm::vec2 screen_point) {
    // Found again under the pointer, so the pressed control is known to be alive.
    Selectable* released = Raycast(screen_point);
    const bool same = released != nullptr && released == pressed_;
    // Cleared before the click runs, so handlers see no pressed control and a repeated release
    // does nothing.
    pressed_ = nullptr;
    return same && released->OnPointerClick();
}

Selectable* Canvas::KeyControl() const {
    if (!isActiveAndEnabled()) {
        return nullptr;
    }
    Selectable* topmost = nullptr;
    FindTopmostKeyControl(sceneObject(), topmost);
    return topmost;
}

bool Canvas::PressKey(KeyRole role) {
    Selectable* control = KeyControl();
    // A topmost control with another role blocks the key; those beneath are not tried.
    return control != nullptr && control->keyRole() == role && control->OnPointerClick();
}

bool Canvas::ShowsKey(KeyRole role) const {
    const Selectable* control = KeyControl();
    return control != nullptr && control->keyRole() == role;
}

void Canvas::CollectDrawOrder(std::vector<const RectTransform*>& out) const {
    if (isActiveAndEnabled()) {
        Collect(sceneObject(), out);
    }
}

}  // namespace engine
