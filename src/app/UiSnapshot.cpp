/*
 * Walks the canvas's tree of objects and records its active texts, buttons and toggles in one JSON
 * object, keyed by path. Take finds the open panel and prepares the empty groups, Describe visits
 * the objects parent first, and Put files each entry under a key that is still free.
 */
#include "app/UiSnapshot.h"

#include <string>

#include "app/CanvasPath.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/PanelNames.h"

namespace {

// Keeps every entry when two objects share a path.
void Put(nlohmann::json& members, const std::string& path, nlohmann::json value) {
    // Three entries at "A" become "A", "A#2" and "A#3"; the search starts again from 2 for each
    // new entry.
    std::string key = path;
    for (int repeat = 2; members.contains(key); ++repeat) {
        key = path + "#" + std::to_string(repeat);
    }
    members[key] = std::move(value);
}

void Describe(const engine::Canvas& canvas, const engine::SceneObject& object, nlohmann::json& ui) {
    // Returning here leaves out the children as well. The object's own flag is enough, because the
    // walk has already passed its parents and Take has checked the root through the whole
    // hierarchy.
    if (!object.activeSelf() || object.isDestroyed()) {
        return;
    }
    const std::string path = CanvasPath::Of(canvas, object);
    if (const auto* text = object.GetBehaviour<engine::Text>(); text != nullptr && text->enabled()) {
        Put(ui["texts"], path, text->text());
    }
    if (const auto* button = object.GetBehaviour<engine::Button>(); button != nullptr) {
        Put(ui["buttons"], path, button->IsInteractable());
    }
    if (const auto* toggle = object.GetBehaviour<engine::Toggle>(); toggle != nullptr) {
        Put(ui["toggles"], path, {{"interactable", toggle->IsInteractable()}, {"on", toggle->isOn()}});
    }
    for (const engine::Transform* child : object.transform().children()) {
        Describe(canvas, child->sceneObject(), ui);
    }
}

}  // namespace

nlohmann::json UiSnapshot::Take(const engine::Canvas& canvas) {
    nlohmann::json ui = {{"panel", nullptr},
                         {"texts", nlohmann::json::object()},
                         {"buttons", nlohmann::json::object()},
                         {"toggles", nlohmann::json::object()}};
    const engine::SceneObject& root = canvas.sceneObject();
    // The first active name wins, so the order of kPanelNames decides when several panels are
    // open; with none open, "panel" stays null.
    for (const std::string_view name : kPanelNames) {
        const engine::SceneObject* panel = root.FindChild(name);
        if (panel != nullptr && panel->activeInHierarchy()) {
            ui["panel"] = std::string(name);
            break;
        }
    }
    if (root.activeInHierarchy()) {
        Describe(canvas, root, ui);
    }
    return ui;
}
