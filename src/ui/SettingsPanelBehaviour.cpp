#include "ui/SettingsPanelBehaviour.h"

#include <utility>

#include "engine/services/Browser.h"
#include "generated/Contexts.h"

SettingsPanelBehaviour::SettingsPanelBehaviour(Contexts& contexts, engine::Browser& browser, std::string url)
    : Url(std::move(url)), _contexts(contexts), browser_(browser) {}

void SettingsPanelBehaviour::OpenPrivacyPolicy() {
    // A refused address opens nothing; the loader has already checked it, so there is nothing to tell.
    (void)browser_.Open(Url);
}

void SettingsPanelBehaviour::OnEnable() {
    _contexts.uI().ReplaceSettingsPanel(true);
}

void SettingsPanelBehaviour::OnDisable() {
    _contexts.uI().ReplaceSettingsPanel(false);
}
