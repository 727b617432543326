// What every stadium scene holds for the player, and the practice race.
//
// In a runtime that asked for it (EnablePracticeRaces), a stadium scene hook completes the
// race that content/sim adds to every stadium (RaceScene): it dresses the scene for the race's
// level, sets the race camera behind the player, hands the race controller the dressed bike
// templates and the race HUD (GameRoomHud: laps, time, place, pause menu, level-type banner,
// last-lap banner and result panels; the tachometer, countdown and steering buttons), so
// every mode (career, training, tutorial, rivalry) races with the real HUD.
//
// The practice is the stadium loaded without a race chosen for it (from the command line,
// `--scene Stadium_002`) or with a race record in the bot-testing mode (GameMode::Testing):
// the hook fills the record itself, the player's bike in slot 0 against three computer
// riders of the first career level, and adds the practice's flow beside the mode: the
// countdown, the race to the lap limit, the result panel, then the standings and a button (or
// Enter) that loads the scene again. Runtimes that did not ask get none of this, so headless
// race simulations in the same process stay as they are.
//
// Keys: Left / Right arrows steer, Up arrow or Space revs the engine on the tachometer before
// the start (the on-screen throttle does the same), Escape (the back key) pauses, and at the
// end of a practice Enter races again and Escape leaves for the main menu.
//
// "Stadium_Tutorial" is never a practice: it carries the drive tutorial's own record
// (DriveTutorialScene) and gets the lesson's tips on its HUD.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "game/services/IBackAction.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class StadiumGameController;
class TestingModeGameController;
struct RaceData;

namespace content {

struct StadiumDescription;

inline constexpr const char* kPracticeCameraName = "Main Camera";
inline constexpr int kPracticeCareerLevel = 1;  // whose bots the player races
// Seconds the result panel shows at the end of a practice before the standings replace it.
inline constexpr float kPracticeResultSeconds = 2.5f;

// Installs the stadium scenes, the race and the stadium dressing (process-wide, idempotent).
void InstallPracticeScenes();
// Makes every stadium scene loaded in the current runtime a race a player can ride: the skin
// art, the effect templates, the managers the HUD reads (the back key's, the language) and a persistent AudioController with the game's music are set up now. Call once
// the runtime exists, before loading the scene.
void EnablePracticeRaces();
bool PracticeRacesEnabled();
// The computer steers the player's bike as it steers its own riders (demos, screenshots and
// the headless session); in the current runtime, from the next practice on.
void SetPracticeAutopilot(bool on);
// A seeded run in the current runtime: practice race k takes RaceData::SeedOfRace(seed, k),
// drawn before its bots are dealt, and the bot roster deals as a new player's, in memory only.
// So race k has the same bots, names, skins and results in every run with this seed (and the
// same player's save), and the player's saved roster is left as it was. Call after
// EnablePracticeRaces.
void SetPracticeSeed(uint32_t seed);

// Whether a stadium loaded with this race record rides the practice: a record in the
// bot-testing mode, or one nobody filled (no level, no bots).
bool IsPracticeRecord(const RaceData& race);

// The hook's work on a freshly built stadium (a no-op unless enabled).
void AddPracticeToStadium(engine::Scene& scene, const StadiumDescription& description);

// The practice's flow around the mode on the race controller's object: the standings at the
// end, the restart and, once the standings show, the back key. It finds the controller, the
// mode and the riders' names when it wakes.
class PracticeRace : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<StadiumGameController> controller;
    engine::Ref<TestingModeGameController> mode;
    engine::Ref<engine::Transform> canvas;  // the HUD root
    std::vector<std::string> riderNames;    // by start slot
    engine::InputAction raceAgainAction = engine::InputAction::Confirm;  // Enter, or A on a pad
    float resultSeconds = kPracticeResultSeconds;
    bool standingsShown = false;
    bool restartRequested = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The result panels go and the standings show.
    void ShowStandings();
    // Loads this scene again (once).
    void RaceAgain();
    // The back key at the standings: to the main menu (once).
    void OnBackAction() override;

private:
    void OnRaceFinished();
    engine::Coroutine StandingsLater();
};

}  // namespace content
