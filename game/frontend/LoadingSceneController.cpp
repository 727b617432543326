/*
 * Runs the start of the game: Awake starts analytics, then Start obtains the managers, loads the
 * first scene and counts the run. The managers must exist before the scene is chosen, since the
 * choice reads the player record held by UserPreferences. ObtainManagers and FirstScene are static
 * and keep no state of their own.
 */
#include "game/frontend/LoadingSceneController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "game/core/GameplayActions.h"
#include "game/core/LanguageController.h"
#include "game/core/SceneNames.h"
#include "game/economy/SkinsManager.h"
#include "game/services/AnalyticsController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "game/tracking/GameplayEventsList.h"
#include "game/tracking/GameplayTracker.h"

namespace {

// Covers the code points with Unicode's White_Space property. Zero-width space (U+200B) is not
// among them, so a name made of it counts as filled.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

bool LoadingSceneController::IsNullOrWhiteSpace(const std::string& utf8) {
    // NextCodepoint moves i on, hence no step in the loop header; an empty string skips the loop
    // and returns true.
    for (size_t i = 0; i < utf8.size();)
        if (!IsWhiteSpace(engine::NextCodepoint(utf8, i))) return false;
    return true;
}

std::string LoadingSceneController::FirstScene(const PlayerData& player) {
    // Tested first, so a blank name leads to the nickname scene even when the tutorial is
    // finished.
    if (IsNullOrWhiteSpace(player.playerName)) return std::string(SceneNames::SelectAvatarAndNicknameScene);
    if (player.finishedDriveTutorial) return std::string(SceneNames::MainMenu);
    return std::string(SceneNames::StadiumTutorial);
}

void LoadingSceneController::ObtainManagers() {
    UserPreferences::instance();
    Globals::instance();
    LanguageController::instance();
    // Comes after UserPreferences because its Awake reads the owned and worn skins from the player
    // record.
    SkinsManager::instance();
    // The lifetime counters, fed from here on (the start itself is the first count).
    if (!engine::FindObjectOfType<Trackers::GameplayTracker>(true)) {
        engine::GameObject& tracker = engine::GameObject::Create("GameplayTracker");
        // Kept inactive while the component is added, so its event list is in place before the
        // object becomes active.
        tracker.SetActive(false);
        tracker.AddComponent<Trackers::GameplayTracker>().gameplayEventsList = Trackers::GameplayEventsList::Load();
        tracker.SetActive(true);
    }
}

void LoadingSceneController::Awake() {
    AnalyticsController::StartBackends();
    // The callback captures nothing and looks Globals up when the answer arrives, so it does not
    // need this object to be alive.
    AnalyticsController::CheckEventsBackendReady([](bool ready, const std::string& status) {
        if (!ready) {
            engine::Debug::LogError("Analytics back end is not available: " + status);
            return;
        }
        engine::Debug::Log("Analytics back end works");
        if (Globals* g = Globals::instance()) g->analyticsBackendReady = true;
    });
}

void LoadingSceneController::Start() {
    ObtainManagers();
    userPreferences = UserPreferences::instance();
    globals = Globals::instance();
    languageController = LanguageController::instance();
    skinsManager = SkinsManager::instance();

    // Stands in for the player record when there are no preferences.
    const PlayerData none;
    LoadingCanvasController::LoadScene(FirstScene(userPreferences ? userPreferences->playerData : none));

    // Written with the next save.
    if (userPreferences) ++userPreferences->playerData.gameRuns;
    // Raised after ObtainManagers, so the tracker already exists to count this run.
    Trackers::GameplayActions::OnGameRuns();
}
