#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Contexts;

namespace engine {
class Browser;
class Time;
}  // namespace engine

// The settings panel: tells the UI context whether it is open, holds the game's
// clock still while it is (the balls and the pops' lives wait for the player), and
// opens the privacy policy in the system browser.
class SettingsPanelBehaviour final : public engine::Behaviour {
  public:
    // Url comes from the game configuration; the browser refuses anything but http(s).
    SettingsPanelBehaviour(Contexts& contexts, engine::Browser& browser, engine::Time& time, std::string url);

    // Bound to the privacy control.
    void OpenPrivacyPolicy();

    void OnEnable() override;
    void OnDisable() override;

    const std::string Url;

  private:
    Contexts& _contexts;
    engine::Browser& browser_;
    engine::Time& time_;
    // The clock's pace when the panel opened, given back when it closes.
    float timeScale_ = 1.0F;
};
