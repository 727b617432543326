// The start scene's controller ("LoadingScene"): starts the analytics back ends (and asks the
// events back end whether it is ready, Globals.analyticsBackendReady), obtains the long-lived
// managers in their fixed order, chooses the first real scene and counts the start.
//
// First scene: "SelectAvatarAndNicknameScene" for a player without a nickname (empty or only
// white space), else "MainMenu" once the drive tutorial is finished, else "Stadium_Tutorial".
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct PlayerData;
class UserPreferences;
class Globals;
class LanguageController;
class SkinsManager;

class LoadingSceneController : public engine::Behaviour {
public:
    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<Globals> globals;
    engine::Ref<LanguageController> languageController;
    engine::Ref<SkinsManager> skinsManager;

    // The managers every scene relies on, created (persistent) when missing, in this order:
    // UserPreferences (which loads the save), Globals, LanguageController, SkinsManager; then
    // the GameplayTracker of the lifetime counters. A scene opened directly (--scene) gets
    // them the same way.
    static void ObtainManagers();
    // The scene a player with this record starts in.
    static std::string FirstScene(const PlayerData& player);
    // Empty or made only of white space (Unicode's, as a nickname may hold any).
    static bool IsNullOrWhiteSpace(const std::string& utf8);

protected:
    void Awake() override;
    void Start() override;
};
