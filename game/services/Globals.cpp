#include "game/services/Globals.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/GameLanguage.h"
#include "game/core/GameSettings.h"
#include "game/services/FullscreenSwitch.h"

namespace {

struct GlobalsRunState {
    bool seedRandomFromClock = true;
};

}  // namespace

Globals::Globals()
    : privacyPolicyLink(GameSettings::PrivacyPolicyUrl()),
      ourGamesLink_Android(GameSettings::MakerPageUrl()),
      fbFanpageLink(GameSettings::SocialPageUrl()),
      rateAppLink_Android(GameSettings::StorePageUrl()),
      rateAppLink_iOS(GameSettings::StorePageIosUrl()) {}

void Globals::SetSeedRandomFromClock(bool on) {
    engine::Runtime::current().RunState<GlobalsRunState>().seedRandomFromClock = on;
}

void Globals::Awake() {
    GameLanguage::GetSystemLanguageForDevice();

    // Display rules: no vertical synchronisation, 60 frames per second paced by the loop, and
    // the screen never dims or sleeps while the game runs.
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);

    if (engine::Runtime::current().RunState<GlobalsRunState>().seedRandomFromClock) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        engine::Random::InitState(static_cast<uint32_t>(ms));
    }

    // One BackManager for the run: the one already made, else a new one on this object.
    BackManager* manager = engine::FindObjectOfType<BackManager>(true);
    if (!manager) manager = &gameObject().AddComponent<BackManager>();
    backManager = manager;

    AccessibilitySettings::ApplyTextSize();
    textSizeOnLoad_ = engine::SceneManager::sceneLoaded().Subscribe(
        [](engine::Scene&) { AccessibilitySettings::ApplyTextSize(); });

    // F11 everywhere, beside the back key.
    if (!engine::FindObjectOfType<FullscreenSwitch>(true)) gameObject().AddComponent<FullscreenSwitch>();
}

