/*
 * Builds a hidden banner under the canvas and keeps it in step with the store's save error. Create
 * wires up the text that Refresh later writes to, and Refresh acts only when the error differs
 * from the one it last handled.
 */
#include "engine/ui/detail/SaveWarning.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/IKeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kBannerHeight = 120.0F;
constexpr glm::vec4 kWarningColour{1.0F, 0.85F, 0.2F, 1.0F};

}  // namespace

SaveWarning& SaveWarning::Create(SceneObject& canvas, const IKeyValueStore& store) {
    SceneObject& object = canvas.scene().CreateObject(kObjectName);
    object.transform().SetParent(&canvas.transform(), false);
    auto& rect = object.AddBehaviour<RectTransform>();
    // The anchors span the parent's top edge and the pivot sits on it, so a width delta of 0 means
    // full width and the height hangs downward.
    rect.anchorMin({0.0F, 1.0F});
    rect.anchorMax({1.0F, 1.0F});
    rect.pivot({0.5F, 1.0F});
    rect.sizeDelta({0.0F, kBannerHeight});
    auto& warning = object.AddBehaviour<SaveWarning>(store);
    warning.text_ = &object.AddBehaviour<Text>();
    warning.text_->fontSize(36.0F);
    warning.text_->color(kWarningColour);
    object.SetActive(false);
    return warning;
}

void SaveWarning::Refresh() {
    const std::string error = store_.saveError();
    if (error == shown_) {
        return;
    }
    shown_ = error;
    if (!error.empty()) {
        text_->text("Your progress is not being saved (" + error + "). Trying again with every change.");
    }
    sceneObject().SetActive(!error.empty());
}

}  // namespace engine
