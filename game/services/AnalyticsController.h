// The game's analytics calls: progression and design events to the analytics back end, named
// events to the events back end, app activations to the social back end. Each back end writes
// its events to the AnalyticsLog, and only while the privacy consent allows it
// (RODO::ConsentGiven) and the player has not switched analytics off in the options. Events
// sent before that are dropped, not kept for later.
#pragma once
#include <functional>
#include <string>
#include <string_view>

struct AnalyticsController {
    // Back end names in the log.
    static constexpr std::string_view kAnalyticsBackend = "analytics";
    static constexpr std::string_view kEventsBackend = "events";
    static constexpr std::string_view kSocialBackend = "social";
    // Stored setting of the options' switch: 1 on (the default), 0 off.
    static constexpr std::string_view EnabledKey = "AnalyticsEnabled";

    // A career race finished: status Fail for place 4, Complete otherwise; progression
    // "World_{world}", "Level_{level}", "{world}-{level}".
    static void LevelCompleted(int worldIndex, int levelIndex, int position);
    // The same event with status Fail.
    static void LevelFailed(int worldIndex, int levelIndex);
    static void TutorialRaceCompleted();  // design event "Tutorial_Race_Completed"
    static void TutorialUpgradeBought();  // design event "Tutorial_Upgrade_Bought"
    static void RodoShown();              // design event "Rodo_shown"
    static void RodoAccepted();           // design event "Rodo_Accepted"

    // A named event to the events back end ("first_race_world_1").
    static void LogEvent(std::string_view name);
    // The social back end's app activation (start and every return from the background).
    static void ActivateApp();

    // The start scene starts the back ends: the social controller that lives for the run.
    static void StartBackends();
    // Whether the events back end can take events (its log folder is writable); the answer
    // arrives through `done` with a status text ("ok" or why not).
    static void CheckEventsBackendReady(
        const std::function<void(bool ready, const std::string& status)>& done);

    // The options' switch. Off writes nothing more from now on; kept in the stored settings.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    // Consent given and the switch on.
    static bool CanSend();
};
