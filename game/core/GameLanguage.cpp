#include "game/core/GameLanguage.h"

#include <algorithm>

namespace {
// Process-wide like the device language it mirrors; always written before it is read.
engine::SystemLanguage lastChosen = engine::SystemLanguage::English;
}  // namespace

bool GameLanguage::IsAvailable(engine::SystemLanguage language) {
    return std::find(availableLanguages.begin(), availableLanguages.end(), language) !=
           availableLanguages.end();
}

engine::SystemLanguage GameLanguage::GetSystemLanguageForDevice() {
    const engine::SystemLanguage device = engine::Application::systemLanguage();
    lastChosen = IsAvailable(device) ? device : engine::SystemLanguage::English;
    return lastChosen;
}

engine::SystemLanguage GameLanguage::currentDeviceLanguageSystem() { return lastChosen; }
