/*
 * Turns game milestones into small JSON records and hands them to the shared log, each labelled
 * with a back end and a kind. The records go through Send, which checks consent and the player's
 * switch on every call, so a change to either applies from the next event. No state is kept here:
 * the switch is read from the stored settings each time.
 */
#include "game/services/AnalyticsController.h"

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/core/StringFormater.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/FacebookAnalyticsController.h"
#include "game/services/RODO.h"

namespace {

using Json = nlohmann::ordered_json;

void Send(std::string_view backend, std::string_view kind, const Json& fields) {
    if (AnalyticsController::CanSend()) AnalyticsLog::Append(backend, kind, fields);
}

// The indices are written as passed, with no offset: world 2, level 5 gives "World_2", "Level_5"
// and "2-5". The ordered JSON type keeps the fields in the order they are assigned here.
void Progression(bool complete, int worldIndex, int levelIndex) {
    Json fields;
    fields["status"] = complete ? "Complete" : "Fail";
    fields["progression01"] = StringFormater::Format("World_{0}", worldIndex);
    fields["progression02"] = StringFormater::Format("Level_{0}", levelIndex);
    fields["progression03"] = std::to_string(worldIndex) + "-" + std::to_string(levelIndex);
    Send(AnalyticsController::kAnalyticsBackend, "progression", fields);
}

void Design(std::string_view eventId) {
    Json fields;
    fields["eventId"] = eventId;
    Send(AnalyticsController::kAnalyticsBackend, "design", fields);
}

}  // namespace

void AnalyticsController::LevelCompleted(int worldIndex, int levelIndex, int position) {
    // Only the value 4 is reported as a failure: place 3 gives Complete, and so would 5.
    Progression(position != 4, worldIndex, levelIndex);
}

void AnalyticsController::LevelFailed(int worldIndex, int levelIndex) {
    Progression(false, worldIndex, levelIndex);
}

void AnalyticsController::TutorialRaceCompleted() { Design("Tutorial_Race_Completed"); }
void AnalyticsController::TutorialUpgradeBought() { Design("Tutorial_Upgrade_Bought"); }
void AnalyticsController::RodoShown() { Design("Rodo_shown"); }
void AnalyticsController::RodoAccepted() { Design("Rodo_Accepted"); }

void AnalyticsController::LogEvent(std::string_view name) {
    Json fields;
    fields["name"] = name;
    Send(kEventsBackend, "event", fields);
}

void AnalyticsController::ActivateApp() { Send(kSocialBackend, "activate_app", Json::object()); }

void AnalyticsController::StartBackends() { FacebookAnalyticsController::instance(); }

void AnalyticsController::CheckEventsBackendReady(
    const std::function<void(bool ready, const std::string& status)>& done) {
    const std::filesystem::path folder = AnalyticsLog::FilePath().parent_path();
    // access returns 0 on success, so a folder that does not exist is reported as not ready, just
    // like one without write permission. The callback runs before this method returns, and an
    // empty one is skipped.
    const bool ready = ::access(folder.c_str(), W_OK) == 0;
    if (done) done(ready, ready ? std::string("ok") : "cannot write to " + folder.string());
}

// The default of 1 means that a player who has never touched the switch counts as having it on.
bool AnalyticsController::IsEnabled() { return engine::PlayerPrefs::GetInt(EnabledKey, 1) != 0; }

void AnalyticsController::SetEnabled(bool enabled) {
    engine::PlayerPrefs::SetInt(EnabledKey, enabled ? 1 : 0);
}

bool AnalyticsController::CanSend() { return RODO::ConsentGiven() && IsEnabled(); }
