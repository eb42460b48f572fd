/*
 * Plays haptic presets as rumble on one game controller, the first that can be opened. The
 * constructor looks for one, and HandleEvent looks again when controllers are plugged in or the
 * open one is removed. A null controller_ means that none is open, and Play then does nothing.
 */
#include "engine/backends/sdl/SdlHaptics.h"

#include <SDL.h>

#include <cstdint>

namespace engine {

namespace {

// The strengths run from 0 (off) to 0xFFFF (full), so 0x8000 is about half.
struct Rumble {
    std::uint16_t low;   // the heavy motor
    std::uint16_t high;  // the light motor
    std::uint32_t milliseconds;
};

// A controller has two motors, not a phone's actuator: each preset is a
// strength and a length that feel alike.
Rumble RumbleOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0, 0x3000, 20};
        case HapticPreset::Success:
            return {0x4000, 0x8000, 120};
        case HapticPreset::Warning:
            return {0x8000, 0x4000, 150};
        case HapticPreset::Failure:
            return {0xC000, 0x6000, 250};
        case HapticPreset::LightImpact:
            return {0, 0x6000, 40};
        case HapticPreset::MediumImpact:
            return {0x6000, 0x8000, 60};
        case HapticPreset::HeavyImpact:
            return {0xFFFF, 0xA000, 80};
        case HapticPreset::RigidImpact:
            return {0, 0xFFFF, 30};
        case HapticPreset::SoftImpact:
            return {0x5000, 0, 70};
    }
    // A preset that matches no case gets zero strength and length, so nothing is felt.
    return {0, 0, 0};
}

}  // namespace

SdlHaptics::SdlHaptics() {
    // SDL counts the starts of a subsystem, so the destructor may undo this one only if it
    // succeeded.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    OpenFirst();
}

SdlHaptics::~SdlHaptics() {
    // The controller is closed while its subsystem is still running.
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Keeps a controller that is already open. Otherwise it passes over joysticks that are not game
// controllers and those that fail to open; if none is left, controller_ stays null.
void SdlHaptics::OpenFirst() {
    if (!subsystem_ || controller_ != nullptr) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            controller_ = SDL_GameControllerOpen(i);
            if (controller_ != nullptr) {
                return;
            }
        }
    }
}

void SdlHaptics::Play(HapticPreset preset) {
    if (controller_ == nullptr) {
        return;
    }
    const Rumble rumble = RumbleOf(preset);
    // A controller without motors refuses; haptics are fire and forget.
    (void)SDL_GameControllerRumble(controller_, rumble.low, rumble.high, rumble.milliseconds);
}

void SdlHaptics::HandleEvent(const SDL_Event& event) {
    // A removal event names the controller by instance id, not by the index used to open it, so
    // the ids are compared. The removal of some other controller changes nothing.
    if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ != nullptr &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
        SDL_GameControllerClose(controller_);
        // Must be null before OpenFirst, which returns at once while a controller is held; another
        // connected one can then take over.
        controller_ = nullptr;
        OpenFirst();
    } else if (event.type == SDL_CONTROLLERDEVICEADDED) {
        OpenFirst();
    }
}

}  // namespace engine
