#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

// Small makers of canvas elements for the scene builders: a laid-out object, an
// image on it, a text on it and a button with its backdrop.
class UiBuilder {
  public:
    UiBuilder() = delete;

    // A child of parent with a RectTransform anchored at one point of the parent
    // (0..1 each way), its centre at offset from there, of size canvas units.
    static engine::SceneObject& Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                                        glm::vec2 offset, glm::vec2 size);
    // A child that fills parent.
    static engine::SceneObject& Filling(engine::SceneObject& parent, std::string name);
    static engine::Image& Backdrop(engine::SceneObject& object, glm::vec4 colour, std::string sprite = {});
    static engine::Text& Label(engine::SceneObject& object, std::string text, float size,
                               glm::vec4 colour = glm::vec4(1.0F));
    // A button on object with a backdrop of colour that catches the taps.
    static engine::Button& Button(engine::SceneObject& object, glm::vec4 colour);
};
