/*
 * Tests the player's record against the rating limits and instantiates the rating panel when they
 * pass. RequestRateAppPanel chains the check and the opening. The opened panel is kept as a
 * reference in the run's state, which the open test and the close then read. The two counting
 * methods change the same record and save it straight away. Without a UserPreferences instance
 * nothing is offered through RequestRateAppPanel and nothing is counted.
 */
#include "game/rules/GameEndPermissions.h"

#include "engine/core/DataRead.h"
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/services/UserPreferences.h"
#include "game/services/Globals.h"
#include "game/core/GameplayActions.h"

namespace {

float RacesWon(const PlayerData& player) {
    // The first counter of this type wins; a record without one counts as 0 races won.
    for (const auto& counter : player.EventsProgress().gameEventsProgress)
        if (counter.eventType == Trackers::GameplayEventTypes::RacesWon) return counter.Progress;
    return 0.0f;
}

// The rating panel last opened, for this run.
struct OpenRatePanel {
    engine::Ref<engine::GameObject> panel;
};

engine::Ref<engine::GameObject>& RatePanel() {
    return engine::Runtime::current().RunState<OpenRatePanel>().panel;
}

bool IsDue(int x, int frequency) {
    // The zero case is split off because x % 0 is undefined.
    return frequency == 0 ? x == 0 : x % frequency == 0;
}

}  // namespace

bool GameEndPermissions::CanRateAppBeShow(const PlayerData& player,
                                          const RateAppSettings& settings) {
    if (player.gameRated) return false;
    // The limit itself still passes: with a limit of 3, a count of 3 goes on and 4 is refused.
    if (player.rateAppsShowed > settings.RateAppsLimit) return false;
    // The counter comes from the save: any float, so clamped.
    const int won = engine::DataRead::ClampToInt<int>(std::trunc(RacesWon(player)));
    const int a = won - settings.rateAppPanelFirstAppearAfterLevel;
    // The sign test is needed because negative multiples also leave remainder 0: a threshold of 6
    // with no wins gives -6 % 6 == 0. With the defaults, 9 wins give a = 6, due; 10 give 7, not
    // due.
    return a >= 0 && IsDue(a, settings.rateAppPanelShowFrequency);
}

bool GameEndPermissions::CanRateAppBeShow() {
    UserPreferences* prefs = UserPreferences::instance();
    return prefs && CanRateAppBeShow(prefs->playerData, CurrentSettings());
}

bool GameEndPermissions::RequestRateAppPanel() {
    if (!CanRateAppBeShow()) return false;
    ShowRateAppPanel();
    return true;
}

void GameEndPermissions::ShowRateAppPanel() {
    const engine::Template* panel = engine::Templates::Find(RateAppPanelPath);
    if (!panel || !*panel) {
        engine::Debug::LogWarning(std::string("The rating panel template ") + RateAppPanelPath +
                                  " is not registered");
        return;
    }
    RatePanel() = &engine::Instantiate(*panel);
}

bool GameEndPermissions::IsRateAppPanelOpen() {
    return static_cast<bool>(RatePanel());
}

void GameEndPermissions::CloseRateAppPanel() {
    if (engine::GameObject* panel = RatePanel().get()) engine::Object::Destroy(*panel);
}

void GameEndPermissions::RequestRestartAd() {
    UserPreferences* prefs = UserPreferences::instance();
    if (!prefs) return;
    // A restart also counts as a completed game, so both counters rise before the one save.
    ++prefs->playerData.completedGamesNumber;
    ++prefs->playerData.gameRestarts;
    prefs->Save();
}

void GameEndPermissions::IncreaseCompletedGames() {
    UserPreferences* prefs = UserPreferences::instance();
    if (!prefs) return;
    ++prefs->playerData.completedGamesNumber;
    prefs->Save();
}

GameEndPermissions::RateAppSettings GameEndPermissions::CurrentSettings() {
    RateAppSettings settings;
    if (Globals* globals = Globals::instance()) {
        settings.RateAppsLimit = globals->RateAppsLimit;
        settings.rateAppPanelFirstAppearAfterLevel = globals->rateAppPanelFirstAppearAfterLevel;
        settings.rateAppPanelShowFrequency = globals->rateAppPanelShowFrequency;
    }
    return settings;
}
