#pragma once

namespace engine {
class TemplateRegistry;
class TweenManager;
}  // namespace engine

// The object templates of the user interface's views: "ToastText", a floating text
// in the scene (ToastTextBehaviour).
void RegisterUiTemplates(engine::TemplateRegistry& templates, engine::TweenManager& tweens);
