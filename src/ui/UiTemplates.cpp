#include "ui/UiTemplates.h"

#include "engine/render/TextMesh3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "ui/ToastTextBehaviour.h"

namespace {

// Big enough to read over the board from the camera's height.
constexpr float kToastCharacterSize = 0.6F;

}  // namespace

void RegisterUiTemplates(engine::TemplateRegistry& templates, engine::TweenManager& tweens) {
    templates.Register("ToastText", [&tweens](engine::SceneObject& root) {
        auto& text = root.AddBehaviour<engine::TextMesh3D>();
        text.characterSize(kToastCharacterSize);
        root.AddBehaviour<ToastTextBehaviour>(tweens, text);
    });
}
