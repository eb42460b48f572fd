/*
 * Assembles canvas elements in layers: Element creates the object and its rectangle, and the other
 * makers either stretch that rectangle or add behaviours to an object the caller already has. Each
 * returns what it made, so callers can adjust it further.
 */
#include "ui/UiBuilder.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::SceneObject& UiBuilder::Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                                        glm::vec2 offset, glm::vec2 size) {
    engine::SceneObject& object = parent.scene().CreateObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = object.AddBehaviour<engine::RectTransform>();
    rect.anchorMin(anchor);
    // Equal anchors pin the element to one point, which makes sizeDelta its actual size.
    rect.anchorMax(anchor);
    rect.anchoredPosition(offset);
    rect.sizeDelta(size);
    return object;
}

engine::SceneObject& UiBuilder::Filling(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object =
        Element(parent, std::move(name), glm::vec2(0.0F), glm::vec2(0.0F), glm::vec2(0.0F));
    auto& rect = *object.GetBehaviour<engine::RectTransform>();
    // Spreading the anchors from corner to corner makes the rectangle follow the parent; the zero
    // offset and size passed above leave no margin, so a 1080x1920 parent gives a 1080x1920 child.
    rect.anchorMax(glm::vec2(1.0F));
    return object;
}

engine::Image& UiBuilder::Backdrop(engine::SceneObject& object, glm::vec4 colour, std::string sprite) {
    auto& image = object.AddBehaviour<engine::Image>(engine::Sprite(std::move(sprite)));
    image.color(colour);
    return image;
}

engine::Text& UiBuilder::Label(engine::SceneObject& object, std::string text, float size, glm::vec4 colour) {
    auto& label = object.AddBehaviour<engine::Text>(std::move(text));
    label.fontSize(size);
    label.color(colour);
    return label;
}

engine::Button& UiBuilder::Button(engine::SceneObject& object, glm::vec4 colour) {
    // This adds the Image the button needs, so callers shouldn't put a backdrop on the same object
    // first.
    Backdrop(object, colour);
    return object.AddBehaviour<engine::Button>();
}
