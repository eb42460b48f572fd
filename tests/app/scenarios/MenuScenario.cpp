/*
 * Turns menu actions into the JSON script lines that Play runs, and looks up scene objects and
 * dump entries for the checks. Entering and leaving the menu switches the stage and the panel
 * together, since the stage alone does not activate the panel object here. Pointer actions start
 * from Pad, which reduces a pad's world position to its x and z.
 */
#include "app/scenarios/MenuScenario.h"

#include <sstream>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "generated/Contexts.h"
#include "ui/MergeSlotsScene.h"

namespace {

// The board is flat, so the vector's y is the world's z and the height is 0.
nlohmann::json PointerAt(const char* phase, glm::vec2 board) {
    return {{"pointer", phase}, {"world", {board.x, 0.0F, board.y}}};
}

}  // namespace

nlohmann::json MenuScenario::EnterMainMenu() {
    Play(R"({"stage": "MainMenu"})");
    // The panel follows the stage through the panel switcher once it is in the scene.
    Object("MainMenu").SetActive(true);
    // The slot pops come in the first frame and their views, which the pointer picks, in the second.
    return Step(2);
}

nlohmann::json MenuScenario::EnterPlay() {
    Object("MainMenu").SetActive(false);
    Play(R"({"stage": "GameStage"})");
    return Step(1);
}

void MenuScenario::SetCoins(std::int32_t coins) {
    contexts().data().ReplaceCurrency(coins);
    Step(1);
}

nlohmann::json MenuScenario::Click(const std::string& path) {
    // Building the line through the JSON library escapes whatever the path contains.
    return Play(nlohmann::json{{"click", path}}.dump());
}

nlohmann::json MenuScenario::DragSlot(int from, int to, int frames) {
    return DragSlot(from, Pad(to), frames);
}

// Presses on the start pad, holds at evenly spaced points and releases at the end. With 8 frames
// the holds fall at 1/8, 2/8 and so on to 8/8, so the last one is already on the target before the
// release.
nlohmann::json MenuScenario::DragSlot(int from, glm::vec2 end, int frames) {
    const glm::vec2 start = Pad(from);
    std::ostringstream script;
    script << PointerAt("down", start).dump() << '\n';
    for (int frame = 1; frame <= frames; ++frame) {
        const float along = static_cast<float>(frame) / static_cast<float>(frames);
        script << PointerAt("hold", start + (end - start) * along).dump() << '\n';
    }
    script << PointerAt("up", end).dump() << '\n';
    return Play(script.str());
}

nlohmann::json MenuScenario::TapSlot(int slot) {
    return Play(PointerAt("down", Pad(slot)).dump() + "\n" + PointerAt("up", Pad(slot)).dump());
}

glm::vec2 MenuScenario::Pad(int slot) {
    const glm::vec3 at = MergeSlotsScene::PadPosition(slot);
    return {at.x, at.z};
}

// Walks the path one name at a time, from a scene object down through its children. When a name is
// not found the test fails, and a newly created object is returned so that the reference stays
// valid.
engine::SceneObject& MenuScenario::Object(const std::string& path) {
    std::istringstream parts(path);
    std::string name;
    std::getline(parts, name, '/');
    engine::SceneObject* object = engine().scene().Find(name);
    while (object != nullptr && std::getline(parts, name, '/')) {
        object = object->FindChild(name);
    }
    if (object == nullptr) {
        ADD_FAILURE() << "no object at " << path;
        return engine().scene().CreateObject("missing " + path);
    }
    return *object;
}

bool MenuScenario::LockShown(int slot) {
    return Object("MergeSlot" + std::to_string(slot) + "/Lock").activeSelf();
}

const std::string& MenuScenario::RimMaterial(int slot) {
    return Object("MergeSlot" + std::to_string(slot) + "/Rim")
        .GetBehaviour<engine::MeshRenderer>()
        ->material();
}

nlohmann::json MenuScenario::SlotPopOf(const nlohmann::json& dump, int slot) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& pop : Live(dump, "PopMergeIndex")) {
        if (pop["PopMergeIndex"]["Value"] == slot) {
            found.push_back(pop);
        }
    }
    EXPECT_EQ(found.size(), 1U) << "slot pops in slot " << slot;
    return found.empty() ? nlohmann::json::object() : found.front();
}
