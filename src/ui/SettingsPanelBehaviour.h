#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Contexts;

namespace engine {
class Browser;
}

// The settings panel: tells the UI context whether it is open, and opens the
// privacy policy in the system browser.
class SettingsPanelBehaviour final : public engine::Behaviour {
  public:
    // Url comes from the game configuration; the browser refuses anything but http(s).
    SettingsPanelBehaviour(Contexts& contexts, engine::Browser& browser, std::string url);

    // Bound to the privacy control.
    void OpenPrivacyPolicy();

    void OnEnable() override;
    void OnDisable() override;

    const std::string Url;

  private:
    Contexts& _contexts;
    engine::Browser& browser_;
};
