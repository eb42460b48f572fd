#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "support/HeadlessGame.h"

// One purpose-made level from tests/data/scenarios/<name>, played headless from a new
// installation through the script driver, and read back through its dumps.
class Scenario {
  public:
    // Balls travel this far in a frame at the shipped ball speed.
    static constexpr float kFrameTravel = 3.0F / 60.0F;
    // The in-play pad of tray slot 1, where a new installation's pop waits.
    static constexpr glm::vec2 kTrayPad{0.0F, -3.5F};

    Scenario(const std::string& name, std::uint32_t seed);

    // Plays the script lines; a refused line fails the test. Answers the dump after them.
    nlohmann::json Play(const std::string& script);
    // Runs the frames; answers the dump after them.
    nlohmann::json Step(int frames);
    // Steps one frame at a time, at most limit frames, until done(dump) holds; answers
    // the dump that ended the wait and the frames it took. Running out fails the test.
    template <typename Done>
    std::pair<nlohmann::json, int> StepUntil(int limit, Done done) {
        nlohmann::json dump;
        for (int frames = 1; frames <= limit; ++frames) {
            dump = Step(1);
            if (done(dump)) {
                return {dump, frames};
            }
        }
        ADD_FAILURE() << "still waiting after " << limit << " frames";
        return {dump, limit};
    }
    // Carries the tray pop on pad over frames of holding and lets go so that it lands on
    // spot: a carried pop floats one unit beyond the finger, so spot.y must be at most 4.15.
    nlohmann::json DropPop(glm::vec2 pad, glm::vec2 spot, int frames = 12);

    [[nodiscard]] engine::Engine& engine() { return game_.engine(); }
    [[nodiscard]] Contexts& contexts() { return game_.contexts(); }
    [[nodiscard]] HeadlessGame& game() { return game_; }

    // How many times the sound of this name was started among the latest sounds.
    [[nodiscard]] int SoundsStarted(const std::string& name);

    // The Game entities of the dump that have component and are not flagged destroyed.
    static std::vector<nlohmann::json> Live(const nlohmann::json& dump, const char* component);
    // The one live Game entity with component; fails the test when there is not exactly one.
    static nlohmann::json Only(const nlohmann::json& dump, const char* component);
    // The component of the Data context's entity that has it; fails the test when none has.
    static nlohmann::json DataOf(const nlohmann::json& dump, const char* component);
    static glm::vec3 Vec3(const nlohmann::json& value);
    static glm::vec3 PositionOf(const nlohmann::json& entity);
    // The merge-slot values of a stored "MergeSlots" text, whatever its trailing separator.
    static std::vector<int> Slots(const nlohmann::json& dump);

  private:
    HeadlessGame game_;
};
