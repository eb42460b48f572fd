#include "ui/SettingsPanelBehaviour.h"

#include <utility>

#include "engine/services/Browser.h"
#include "engine/time/Time.h"
#include "generated/Contexts.h"

SettingsPanelBehaviour::SettingsPanelBehaviour(Contexts& contexts, engine::Browser& browser, engine::Time& time,
                                               std::string url)
    : Url(std::move(url)), _contexts(contexts), browser_(browser), time_(time) {}

void SettingsPanelBehaviour::OpenPrivacyPolicy() {
    // A refused address opens nothing; the loader has already checked it, so there is nothing to tell.
    (void)browser_.Open(Url);
}

void SettingsPanelBehaviour::OnEnable() {
    _contexts.uI().ReplaceSettingsPanel(true);
    timeScale_ = time_.timeScale();
    time_.timeScale(0.0F);
}

void SettingsPanelBehaviour::OnDisable() {
    _contexts.uI().ReplaceSettingsPanel(false);
    time_.timeScale(timeScale_);
}
