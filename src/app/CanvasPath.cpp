/*
 * Finds, presses and names interface objects by their paths below a canvas. Find walks down by
 * child names, Press adds the checks for a usable control, and Of climbs the parents to build the
 * path.
 */
#include "app/CanvasPath.h"

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

engine::SceneObject* CanvasPath::Find(const engine::Canvas& canvas, std::string_view path) {
    engine::SceneObject* object = &canvas.sceneObject();
    // For "MainMenu/PlayButton" the first round finds MainMenu and leaves "PlayButton"; the second
    // finds that and leaves nothing. An empty path gives the canvas's own object.
    while (object != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        object = object->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return object;
}

bool CanvasPath::Press(const engine::Canvas& canvas, engine::HeadlessBackend& backend, std::string_view path) {
    engine::SceneObject* object = Find(canvas, path);
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    engine::Selectable* control = object->GetBehaviour<engine::Selectable>();
    if (control == nullptr || !control->IsInteractable()) {
        return false;
    }
    backend.QueueClick(*control);
    return true;
}

std::string CanvasPath::Of(const engine::Canvas& canvas, const engine::SceneObject& object) {
    std::string path;
    // Names are put in front as the walk climbs. An object outside the canvas gets its path from
    // the topmost parent.
    for (const engine::Transform* link = &object.transform(); link != nullptr && link != &canvas.transform();
         link = link->parent()) {
        path.insert(0, path.empty() ? link->sceneObject().name() : link->sceneObject().name() + "/");
    }
    return path;
}
