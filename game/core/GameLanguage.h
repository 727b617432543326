// The languages the game has texts for, and the choice of one from the device's language.
#pragma once
#include <array>

#include "engine/platform/Application.h"

struct GameLanguage {
    static constexpr std::array<engine::SystemLanguage, 2> availableLanguages = {
        engine::SystemLanguage::English, engine::SystemLanguage::Polish};

    static bool IsAvailable(engine::SystemLanguage language);

    // The device's language when the game has texts for it, else English; remembered as
    // currentDeviceLanguageSystem.
    static engine::SystemLanguage GetSystemLanguageForDevice();
    // The language chosen by the last GetSystemLanguageForDevice() (English before any).
    static engine::SystemLanguage currentDeviceLanguageSystem();
};
