// The race's toolbox and single point of set-up, one per stadium scene. It knows the scene's
// track objects, the bike templates, the race HUD and the shared race records; when it wakes it
// reads the track, adds the controller of the chosen game mode and hands itself over. The mode
// decides the order of events and calls back here for everything physical: bikes, engines, the
// tachometer, lap limits, tracking and rewards.
//
// The scene builder sets the fields (templates, HUD root, clock, starting line) inside the
// scene's build batch, so they are in place when Awake runs.
#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/InterfaceRef.h"
#include "game/core/LevelType.h"
#include "game/economy/ItemInfo.h"
#include "game/race/ILevelTypePanelFactory.h"

namespace engine {
class PathCreator;
class Transform;
}  // namespace engine
struct AIGameplayData;
class BikeController;
class CameraFollowing;
class PlayerStatistics;
class StadiumEquation;
class StartingLine;
class Tachometer;
class Timer;
class TrackWatchManager;
class UI_Input;
struct RaceData;
struct RaceResult;
class ShadingAdditionalData;

class StadiumGameController : public engine::Behaviour {
public:
    static constexpr int bikesCount = 4;             // riders per race
    static constexpr int COMPLETE_RACE_PLACE = 3;    // the worst place that completes a level
    static constexpr float kTachometerHoldSeconds = 0.6f;  // real time the frozen needle stays
    static constexpr float kTachometerFadeSeconds = 0.3f;

    engine::Ref<engine::Transform> _gameRoomUI;   // HUD root: parent of tachometer and countdown
    engine::Ref<UI_Input> uiInput;                // the on-screen steering buttons; may be absent
    engine::Template countdownTimerTemplate;      // instantiated by the modes under the HUD root
    engine::Template tachometerTemplate;          // instantiated at set-up under the HUD root
    engine::Ref<CameraFollowing> camerraFollow;   // the race camera; may be absent (headless races)
    engine::Ref<Timer> timer;                     // the race clock
    engine::Ref<StartingLine> startingLine;       // start slots; carries the checkpoints
    engine::Ref<StadiumEquation> insideStadiumEquation;
    engine::Ref<StadiumEquation> outsideStadiumEquation;
    engine::Ref<engine::PathCreator> pathCreator; // the closed centre path of the track
    engine::Template playerBikeTemplate;          // bikes steered on this device
    engine::Template aiBikeTemplate;              // computer riders
    RaceData* raceData = nullptr;                 // the run's shared record unless set
    RaceResult* raceResult = nullptr;             // the run's shared record unless set
    engine::Ref<ShadingAdditionalData> shadingData;
    // Shows the level-type banner; may be absent, and then the countdown starts at once.
    InterfaceRef<ILevelTypePanelFactory> raceResultPanelsFactory;
    engine::Ref<Tachometer> tachometer;           // found in the instantiated tachometer piece
    // The transform the race camera follows (SetCameraTarget); empty before a bike exists.
    engine::Ref<engine::Transform> cameraTarget;
    // The seed the race ran on: RaceData's, or one drawn from the running generator when the
    // race has none, so that every race can be ridden again from its seed.
    uint32_t raceSeed = 0;

    // Set-up: the race's seed (drawn when it has none), OnRaceSetUp, time scale 1, race sounds on, the track read,
    // the tachometer piece, the controller of the race's mode from ModeControllerRegistry, the
    // level's lighting, the race music and multi-touch (both steering buttons and the shifter
    // held at once).
    void Awake() override;

    // Finds the equations by the tags "InsideEquation" and "OutsideEquation" and the track
    // path on the object tagged "MainTrack", unless the fields are already set.
    void InitializeTrackData();

    // The bends' radius of the track path (its PathPerfectAlign); 0 without one.
    float TrackPathRadius() const;
    // The width of the road along the track path (its RoadMeshCreator); 0 without one.
    float TrackWidth() const;
    // The running order on this object; nullptr before InitializeTrackWatchManager.
    TrackWatchManager* GetTrackWatchManager() const;
    // False without a tachometer; else whether its needle is in the perfect band.
    bool IsPerfectTachometerRotation() const;

    // A bike steered on this device at start slot index: dressed, with the player's
    // statistics, tracked along the path, given the tachometer, registered with the on-screen
    // steering buttons, followed by the camera.
    // nullptr when the template or the starting line is missing.
    BikeController* CreatePlayerBike(int index);
    // A computer rider at start slot index riding as the given bot.
    BikeController* CreateAIBike(int index, const AIGameplayData& aiData);
    const AIGameplayData& GetAIGameplayData(int aiIndex) const;
    void InitializeTachometer(const PlayerStatistics& statistics);
    // Adds the TrackWatchManager to this object and registers every bike's tracker, in the
    // given order, each initialised with the track path.
    void InitializeTrackWatchManager(std::span<BikeController* const> bikes);
    void RunEngine(BikeController& bike);
    bool RunEngines(std::span<BikeController* const> bikes);
    void StopEngines(std::span<BikeController* const> bikes);
    void SwitchSpecificEngine(BikeController& bike);
    // Lets go of the tachometer: its HUD piece (the tachometer's parent object) stays frozen for
    // kTachometerHoldSeconds beside "GO", fades out over kTachometerFadeSeconds and is removed.
    void OnRaceStart();

    // Raises FinishedLapsChanged(1, GetLapLimit()), OnPlayerPlaceChanged(1),
    // RaceTimeChanged(0), in this order.
    void ResetUI();
    // The race camera (when there is one) follows that transform.
    void SetCameraTarget(engine::Transform& targetTransform);
    // Has the panel factory show the banner of the level type with the lap count and calls
    // onPanelClosed when the banner has gone; at once when there is no factory or no banner.
    void SpawnLevelTypePanel(LevelType levelType, int laps, std::function<void()> onPanelClosed);

    // Laps of this race: tutorial 1, local multiplayer 4, else 2 on a BASIC level and 4 on
    // any other level type.
    int GetLapLimit() const;
    // The stars a place earns: 4 - place for places 1 to 3, else 0.
    static int GetPlaceScore(int place) { return place >= 1 && place <= 3 ? 4 - place : 0; }
    // Grants the items in order: experience, money (with its event) and lootboxes; any other
    // kind logs "Rewards list containst unsupported item type: {0}" and is skipped.
    static void ApplyRewards(std::span<const ItemInfo> reward);
    bool IsRestartEnabled() const;
    bool IsPauseTimeEnabled() const;
    // The first career race in a world reports "first_race_world_{id}" once; the list of
    // reported worlds is in the save.
    void SendFirstPlayAnalytics();

    // Raised in Awake once the seed is set and before the tachometer, the mode and the bikes:
    // a component a listener adds here steps before every bike (recording and replaying the
    // player's inputs).
    static engine::Event<StadiumGameController&>& OnRaceSetUp();

    // Where analytics events go (the analytics back end listens here).
    static engine::Event<const std::string&>& OnAnalyticsEvent();

    RaceData& Race() const;
    RaceResult& Result() const;
};
