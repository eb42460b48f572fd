/*
 * Turns test steps into script lines for a headless game and picks facts out of the JSON dumps
 * that come back. Step and DropPop each build one line and pass it to Play, which runs it and
 * returns the dump taken afterwards. The static helpers read only the dump they are given, so an
 * older dump can still be compared after the game has moved on.
 */
#include "app/scenarios/Scenario.h"

#include <sstream>

#include <gtest/gtest.h>

Scenario::Scenario(const std::string& name, std::uint32_t seed) : game_(seed, name) {}

nlohmann::json Scenario::Play(const std::string& script) {
    // An EXPECT lets the call go on to return a dump; an ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(game_.Play(script), 0) << game_.errors();
    return game_.Dump();
}

int Scenario::SoundsStarted(const std::string& name) {
    int started = 0;
    for (const auto& call : game_.backend().audioDevice().calls().entries()) {
        // started is tested first, so clip is read only for calls that did start.
        started += call.started && call.clip->name() == name ? 1 : 0;
    }
    return started;
}

nlohmann::json Scenario::Step(int frames) {
    return Play(nlohmann::json{{"step", frames}}.dump());
}

nlohmann::json Scenario::DropPop(glm::vec2 pad, glm::vec2 spot, int frames) {
    // The finger stops one unit short of the spot: (0.5, 1.0) makes the drag end at (0.5, 0.0).
    const nlohmann::json drag = {
        {"from", {pad.x, pad.y}}, {"to", {spot.x, spot.y - 1.0F}}, {"frames", frames}};
    return Play(nlohmann::json{{"drag", drag}}.dump());
}

std::vector<nlohmann::json> Scenario::Live(const nlohmann::json& dump, const char* component) {
    std::vector<nlohmann::json> found;
    for (const auto& entity : dump["contexts"]["Game"]) {
        if (entity.contains(component) && !entity.contains("Destroyed")) {
            found.push_back(entity);
        }
    }
    return found;
}

nlohmann::json Scenario::Only(const nlohmann::json& dump, const char* component) {
    const std::vector<nlohmann::json> found = Live(dump, component);
    EXPECT_EQ(found.size(), 1U) << "live entities with " << component << " at frame " << dump["frame"];
    return found.empty() ? nlohmann::json::object() : found.front();
}

nlohmann::json Scenario::DataOf(const nlohmann::json& dump, const char* component) {
    for (const auto& entity : dump["contexts"]["Data"]) {
        if (entity.contains(component)) {
            return entity[component];
        }
    }
    ADD_FAILURE() << "no Data entity with " << component;
    return nullptr;
}

glm::vec3 Scenario::Vec3(const nlohmann::json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

glm::vec3 Scenario::PositionOf(const nlohmann::json& entity) {
    return Vec3(entity.at("Position").at("Value"));
}

std::vector<int> Scenario::Slots(const nlohmann::json& dump) {
    std::vector<int> slots;
    std::istringstream text(dump["store"]["MergeSlots"].get<std::string>());
    // getline yields no piece after a trailing comma, so "2,-1," gives two values and stoi gets no
    // empty text.
    for (std::string value; std::getline(text, value, ',');) {
        slots.push_back(std::stoi(value));
    }
    return slots;
}
