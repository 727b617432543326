/*
 * Prepares a stadium scene for one race and carries out the physical steps the race mode asks for.
 * Awake fixes the random seed first, then places the starting line on the track and creates the
 * tachometer, and only then installs the mode's controller, which can rely on all of that. Bikes
 * take their position from the starting line and their engine audio from the tachometer, so both
 * must be ready before a bike is created. The tachometer reference is shared by set-up, bike
 * creation and the start check until OnRaceStart clears it. Scene parts that are absent are
 * skipped by null checks.
 */
#include "game/race/StadiumGameController.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/paths/PathCreator.h"
#include "engine/paths/RoadMeshCreator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/bike/BikeController.h"
#include "game/bike/Shifter.h"
#include "game/bike/Tachometer.h"
#include "game/bike/TrackWatch.h"
#include "game/career/RaceReward.h"
#include "game/core/GameObservers.h"
#include "game/core/StadiumEquation.h"
#include "game/core/StringFormater.h"
#include "game/economy/DriverSkinsController.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/BikeAI.h"
#include "game/race/CameraFollowing.h"
#include "game/race/CheckpointsController.h"
#include "game/race/ModeControllerRegistry.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StartingLine.h"
#include "game/race/TimeController.h"
#include "game/race/TrackWatchManager.h"
#include "game/race/UI_Input.h"
#include "game/rules/LevelsHelper.h"
#include "game/scenery/LightningPreset.h"
#include "game/scenery/PathPerfectAlign.h"
#include "game/scenery/ShadingAdditionalData.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/services/UserPreferences.h"

namespace {

template <class T>
T* FindTagged(std::string_view tag) {
    // Only the object the tag lookup returns is examined, so the component must sit on the tagged
    // object itself. A missing tag and a missing component both give nullptr.
    engine::GameObject* go = engine::GameObject::FindWithTag(tag);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

engine::Event<const std::string&>& StadiumGameController::OnAnalyticsEvent() {
    // The local type gives this event its own slot in the Runtime's state. OnRaceSetUp declares a
    // separate Hub, so the two events stay apart, and each Runtime has its own listeners.
    struct Hub {
        engine::Event<const std::string&> event;
    };
    return engine::Runtime::current().RunState<Hub>().event;
}

engine::Event<StadiumGameController&>& StadiumGameController::OnRaceSetUp() {
    struct Hub {
        engine::Event<StadiumGameController&> event;
    };
    return engine::Runtime::current().RunState<Hub>().event;
}

// The fallback is chosen at each call, so a private raceData must be set before Awake, which
// already reads the seed, mode and lighting from it.
RaceData& StadiumGameController::Race() const { return raceData ? *raceData : RaceData::Shared(); }
RaceResult& StadiumGameController::Result() const { return raceResult ? *raceResult : RaceResult::Shared(); }

void StadiumGameController::Awake() {
    // The test is for presence, not value, so a seed of 0 counts as given. A drawn number is fed
    // back through InitState as well: without that, later draws would continue from a generator
    // state that raceSeed alone could not reproduce.
    raceSeed = Race().seed ? *Race().seed : engine::Random::NextUInt();
    engine::Random::InitState(raceSeed);
    OnRaceSetUp().Invoke(*this);
    TimeController::SetTimeScale(1.0f);
    AudioController* audio = AudioController::Instance();
    if (audio) audio->SetGameAudio(true);
    InitializeTrackData();

    if (tachometerTemplate) {
        engine::GameObject& piece = engine::Instantiate(tachometerTemplate, _gameRoomUI.get());
        tachometer = piece.GetComponentInChildren<Tachometer>(true);
    }

    // A mode without a registered installer gets no controller, and the rest of the set-up still
    // runs.
    if (ModeControllerInstaller install = ModeControllerRegistry::Find(Race().gameMode))
        install(*this);

    // The scene keeps its own lighting when the level names no preset or the named asset is not
    // found.
    const std::string& preset = Race().levelData.lightingPreset;
    if (shadingData && !preset.empty())
        if (const LightningPreset* lighting = engine::Assets::Get<LightningPreset>(preset)) shadingData->SetData(*lighting);

    if (audio) {
        audio->SetGameFilterEnabled(false);
        audio->StartTransitionToGame();
    }
    engine::Input::SetMultiTouchEnabled(true);
}

void StadiumGameController::InitializeTrackData() {
    if (!insideStadiumEquation) insideStadiumEquation = FindTagged<StadiumEquation>("InsideEquation");
    if (!outsideStadiumEquation) outsideStadiumEquation = FindTagged<StadiumEquation>("OutsideEquation");
    if (!pathCreator) pathCreator = FindTagged<engine::PathCreator>("MainTrack");
    // The equations may be found even when this returns early; the line then stays where the scene
    // put it and no checkpoints are laid out.
    if (!startingLine || !pathCreator) return;
    startingLine->SetPositionOnPathBeginning(*pathCreator, TrackPathRadius());
    if (auto* checkpoints = startingLine->GetComponent<CheckpointsController>())
        checkpoints->InitializeCheckpointPositions(pathCreator->path(), TrackPathRadius(), TrackWidth());
}

// The value picks the start of the lap: a radius of 20 puts the line at the path point closest to
// (20, 0, 0), while the fallback of 0 searches from the origin.
float StadiumGameController::TrackPathRadius() const {
    const PathPerfectAlign* align = pathCreator ? pathCreator->GetComponent<PathPerfectAlign>() : nullptr;
    return align ? align->radius : 0.0f;
}

float StadiumGameController::TrackWidth() const {
    const engine::RoadMeshCreator* road = pathCreator ? pathCreator->GetComponent<engine::RoadMeshCreator>() : nullptr;
    return road ? road->roadWidth : 0.0f;
}

TrackWatchManager* StadiumGameController::GetTrackWatchManager() const {
    return const_cast<StadiumGameController*>(this)->GetComponent<TrackWatchManager>();
}

// Ask before OnRaceStart, which releases the tachometer; from then on the answer is false.
bool StadiumGameController::IsPerfectTachometerRotation() const {
    return tachometer && tachometer->IsPerfectRotationSpeed();
}

BikeController* StadiumGameController::CreatePlayerBike(int index) {
    if (!playerBikeTemplate || !startingLine) return nullptr;
    engine::GameObject& go = engine::Instantiate(playerBikeTemplate, startingLine->GetStartPoint(index),
                                                 engine::Quaternion::identity());
    auto* bike = go.GetComponent<BikeController>();
    if (!bike) return nullptr;
    bike->InitializeAsPlayer(index);
    if (auto* watch = go.GetComponent<TrackWatch>(); watch && pathCreator) watch->Initialize(*pathCreator);
    if (tachometer) bike->InitializeAudio(*tachometer);
    if (uiInput) uiInput->RegisterInputReceiver(*bike);
    // Each new player's bike takes the camera over, so with several of them the one created last
    // is followed.
    SetCameraTarget(go.transform());
    return bike;
}

BikeController* StadiumGameController::CreateAIBike(int index, const AIGameplayData& aiData) {
    if (!aiBikeTemplate || !startingLine) return nullptr;
    engine::GameObject& go =
        engine::Instantiate(aiBikeTemplate, startingLine->GetStartPoint(index), engine::Quaternion::identity());
    auto* bike = go.GetComponent<BikeController>();
    if (!bike) return nullptr;
    BikeAI::InitializeAsAI(*bike, insideStadiumEquation.get(), outsideStadiumEquation.get(),
                           pathCreator.get(), aiData, index);
    if (tachometer) bike->InitializeAudio(*tachometer);
    return bike;
}

// Counts positions in the opponents list, not start slots. The reference points into the race
// record, so it must not be kept across a change to botsData.
const AIGameplayData& StadiumGameController::GetAIGameplayData(int aiIndex) const { return Race().GetBot(aiIndex); }

void StadiumGameController::InitializeTachometer(const PlayerStatistics& statistics) {
    if (tachometer) tachometer->Initialize(statistics);
}

// Call it once for each set of bikes. An existing manager is reused and SaveTrackWatch appends
// without looking for duplicates, so a tracker registered twice would take two places in the
// running order. The given order also decides ties, because the manager's sort is stable.
void StadiumGameController::InitializeTrackWatchManager(std::span<BikeController* const> bikes) {
    TrackWatchManager* manager = GetComponent<TrackWatchManager>();
    if (!manager) manager = &gameObject().AddComponent<TrackWatchManager>();
    for (BikeController* bike : bikes) {
        if (!bike) continue;
        auto* watch = bike->GetComponent<TrackWatch>();
        if (!watch) continue;
        if (pathCreator) watch->Initialize(*pathCreator);
        manager->SaveTrackWatch(*watch);
    }
}

void StadiumGameController::RunEngine(BikeController& bike) { bike.engineRunning = true; }

// Null entries are skipped, so the results of the Create methods can be passed unfiltered. The
// result is true even for an empty list.
bool StadiumGameController::RunEngines(std::span<BikeController* const> bikes) {
    for (BikeController* bike : bikes)
        if (bike) bike->engineRunning = true;
    return true;
}

void StadiumGameController::StopEngines(std::span<BikeController* const> bikes) {
    for (BikeController* bike : bikes)
        if (bike) bike->engineRunning = false;
}

void StadiumGameController::SwitchSpecificEngine(BikeController& bike) { bike.ToggleEngine(); }

void StadiumGameController::OnRaceStart() {
    Tachometer* gauge = tachometer.get();
    // Cleared before anything else, so a second call returns at once and bikes created later get
    // no tachometer audio.
    tachometer = nullptr;
    if (!gauge) return;
    engine::Transform* parent = gauge->transform().parent();
    if (!parent) return;
    // "GO" judged the needle where it stands now: it stays there beside the sign for a moment,
    // so the player sees whether it was in the band, and the throttle no longer moves it. Then
    // the piece fades out and goes, in real time: a world slowed to a standstill after "GO"
    // (the drive tutorial) does not keep it on the screen.
    gauge->SetEnabled(false);
    for (Shifter* shifter : parent->gameObject().GetComponentsInChildren<Shifter>()) shifter->SetEnabled(false);
    // The parent is faded and destroyed with everything under it, so the Tachometer must sit below
    // the root of its piece. On the root itself, its parent would be the HUD root.
    engine::GameObject& piece = parent->gameObject();
    auto* group = piece.GetComponent<engine::CanvasGroup>();
    if (!group) group = &piece.AddComponent<engine::CanvasGroup>();
    // The piece stays visible for 0.6 + 0.3 = 0.9 seconds and must not catch presses meant for the
    // race controls.
    group->interactable = false;
    group->blocksRaycasts = false;
    // The callback runs later, when the scene may already have removed the piece; the Ref then
    // tests empty, where a plain reference would dangle.
    engine::Ref<engine::GameObject> pieceRef = &piece;
    engine::Tween::Alpha(*group, 0.0f, kTachometerFadeSeconds)
        .SetDelay(kTachometerHoldSeconds)
        .SetIgnoreTimeScale(true)
        .SetTarget(piece)
        .OnComplete([pieceRef] {
            if (pieceRef) engine::Object::Destroy(pieceRef.get());
        });
}

void StadiumGameController::SetCameraTarget(engine::Transform& targetTransform) {
    cameraTarget = &targetTransform;
    if (camerraFollow) camerraFollow->toFollow = &targetTransform;
}

void StadiumGameController::SpawnLevelTypePanel(LevelType levelType, int laps, std::function<void()> onPanelClosed) {
    ILevelTypePanelFactory* factory = raceResultPanelsFactory.get();
    // A true result means the factory has taken over the duty to call onPanelClosed; on false it
    // is called here, before this method returns. The callback is passed without being moved
    // because that second path still needs it.
    if (factory && factory->ShowLevelTypePanel(levelType, laps, onPanelClosed)) return;
    if (onPanelClosed) onPanelClosed();
}

// Only the displays are told: the Timer keeps its time and must be reset separately. The lap shown
// starts at 1, the lap being ridden, not at 0 finished.
void StadiumGameController::ResetUI() {
    GameObservers::UIEvents::FinishedLapsChanged().Invoke(1, GetLapLimit());
    GameObservers::UIEvents::OnPlayerPlaceChanged().Invoke(1);
    GameObservers::UIEvents::RaceTimeChanged().Invoke(0.0f);
}

int StadiumGameController::GetLapLimit() const {
    const RaceData& race = Race();
    return LevelsHelper::GetLapLimit(race.gameMode, race.levelData.levelType);
}

void StadiumGameController::ApplyRewards(std::span<const ItemInfo> reward) { RaceReward::GrantItemsList(reward); }

bool StadiumGameController::IsRestartEnabled() const { return LevelsHelper::IsRestartEnabled(Race().gameMode); }
bool StadiumGameController::IsPauseTimeEnabled() const { return LevelsHelper::IsPauseTimeEnabled(Race().gameMode); }

void StadiumGameController::SendFirstPlayAnalytics() {
    UserPreferences* prefs = UserPreferences::instance();
    // Without preferences nothing is sent, since the report could not be remembered.
    if (!prefs) return;
    const int32_t worldId = Race().world.WorldID();
    std::vector<int32_t>& reported = prefs->playerData.worldStartedAnalyticsIDs;
    // World 3 sends "first_race_world_3" and adds 3 to the saved list, so the next call stops
    // here. The list is held by reference: a copy would lose the new id, and the event would go
    // out again.
    if (std::find(reported.begin(), reported.end(), worldId) != reported.end()) return;
    const std::string eventName = StringFormater::Format("first_race_world_{0}", worldId);
    OnAnalyticsEvent().Invoke(eventName);
    AnalyticsController::LogEvent(eventName);
    engine::Debug::Log(StringFormater::Format("Sending analytics: {0}", eventName));
    reported.push_back(worldId);
    prefs->Save();
}
