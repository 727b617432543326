// The practice race the game opens with until the career modes exist: in any stadium scene,
// the player's bike in slot 0 against three computer riders of the first career level, the
// stadium styled for its level, the race camera behind the player, engine sounds and race
// music, the countdown, the race to the lap limit, then the standings and a button (or Enter)
// that loads the scene again.
//
// It runs on top of the race that content/sim adds to every stadium (RaceScene): a stadium
// scene hook fills the race's RaceData (the bot-testing mode, GameMode::Testing, with the
// player in slot 0), dresses the scene, hands the race controller the dressed bike templates
// and the HUD, and adds the practice's flow beside the mode. Only runtimes that asked for it
// (EnablePracticeRaces) get any of this, so headless race simulations in the same process
// stay as they are.
//
// Keys: Left / Right arrows steer, Up arrow or Space revs the engine on the tachometer before
// the start (the on-screen shifter does the same), Enter races again at the end, and the back
// key (Escape) leaves the race for the main menu.
//
// In "Stadium_Tutorial" the practice is the drive tutorial: finishing it marks the tutorial
// done in the save, and the button under the standings goes on to the main menu.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "game/services/IBackAction.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class StadiumGameController;
class TestingModeGameController;

namespace content {

struct StadiumDescription;

inline constexpr const char* kPracticeCameraName = "Main Camera";
inline constexpr int kPracticeCareerLevel = 1;  // whose bots the player races

// Installs the stadium scenes, the race and the practice dressing (process-wide, idempotent).
void InstallPracticeScenes();
// Makes every stadium scene loaded in the current runtime a practice race: the skin art,
// the effect templates and a persistent AudioController with the game's music are set up
// now. Call once the runtime exists, before loading the scene.
void EnablePracticeRaces();
bool PracticeRacesEnabled();
// The computer steers the player's bike as it steers its own riders (demos, screenshots and
// the headless session); in the current runtime, from the next scene on.
void SetPracticeAutopilot(bool on);
// A seeded run in the current runtime: practice race k takes RaceData::SeedOfRace(seed, k),
// drawn before its bots are dealt, and the bot roster deals as a new player's, in memory only.
// So race k has the same bots, names, skins and results in every run with this seed (and the
// same player's save), and the player's saved roster is left as it was. Call after
// EnablePracticeRaces.
void SetPracticeSeed(uint32_t seed);

// The hook's work on a freshly built stadium (a no-op unless enabled).
void AddPracticeToStadium(engine::Scene& scene, const StadiumDescription& description);

// The flow around the mode on the race controller's object: the throttle key before the
// start, the standings at the end and the restart. It finds the controller, the mode and the
// riders' names when it wakes.
class PracticeRace : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<StadiumGameController> controller;
    engine::Ref<TestingModeGameController> mode;
    engine::Ref<engine::Transform> canvas;  // the HUD root
    std::vector<std::string> riderNames;    // by start slot
    engine::KeyCode throttleKey = engine::KeyCode::UpArrow;
    engine::KeyCode alternativeThrottleKey = engine::KeyCode::Space;
    engine::KeyCode raceAgainKey = engine::KeyCode::Return;
    bool standingsShown = false;
    bool restartRequested = false;
    bool driveTutorial = false;  // the practice in the tutorial stadium

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    void ShowStandings();
    // Loads this scene again (once), or after the drive tutorial goes on to the main menu.
    void RaceAgain();
    // The back key: to the main menu (once).
    void OnBackAction() override;

private:
    void OnRaceFinished();
    bool ThrottleHeld() const;
};

}  // namespace content
