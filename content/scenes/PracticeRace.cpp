#include "content/templates/ReplayTemplates.h"
#include "content/scenes/PracticeRace.h"

#include <algorithm>
#include <optional>

#include "content/art/SkinArt.h"
#include "content/scenes/DriveTutorialScene.h"
#include "content/scenes/PracticeHud.h"
#include "content/scenes/StadiumDescription.h"
#include "content/scenes/StadiumDressing.h"
#include "content/scenes/StadiumScene.h"
#include "content/sim/RaceScene.h"
#include "content/templates/AudioRig.h"
#include "content/templates/BikeTemplates.h"
#include "content/templates/DriveTutorialHud.h"
#include "content/templates/RaceEffects.h"
#include "content/templates/GameRoomHud.h"
#include "content/templates/RaceHud.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/frontend/RaceResultPanelsFactory.h"
#include "game/frontend/UI_GameRoomController.h"
#include "game/services/BackManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/core/Random.h"
#include "game/career/DataManager.h"
#include "game/modes/TestingModeGameController.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"
#include "game/services/UserPreferences.h"
#include "game/economy/SkinsManager.h"
#include "game/services/AudioController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/BackManager.h"
#include "game/services/LoadingCanvasController.h"
#include "game/replay/RaceReplays.h"
#include "game/core/SceneNames.h"
#include "game/opponents/AIManager.h"
#include "game/bike/BikeController.h"
#include "game/race/CameraFollowing.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "game/bike/Tachometer.h"
#include "game/race/UI_Input.h"
#include "game/scenery/StadiumCreator.h"
#include "game/scenery/StadiumEffectsFactory.h"
#include "game/scenery/TerrainMaterialSetter.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

struct PracticeState {
    bool enabled = false;
    bool autopilot = false;
    std::optional<uint32_t> seed;  // of the run, when it is a seeded one
    int races = 0;                 // practice races set up in this runtime
};

// Looked up on each call instead of being kept in a static, so switches set in one runtime do not
// carry over into another.
PracticeState& State() {
    return engine::Runtime::current().RunState<PracticeState>();
}

// Behind and above the bike at the start, looking down the straight; the race camera keeps
// this offset and this rotation all race.
constexpr Vector3 kCameraOffset{0.0f, 9.5f, -12.5f};
// Seen from 9.5 up and 12.5 back, the bike lies about 37 degrees below the horizontal. A pitch of
// 33 puts it some 4 degrees under the centre of the view, which leaves more of the track ahead in
// sight.
constexpr Vector3 kCameraEuler{33.0f, 0.0f, 0.0f};

// The first level in list order wins when several share a stadium. The result points into the
// manager's own list, so use it at once and don't keep it.
const LevelData* LevelOfStadium(const DataManager& data, const std::string& scene) {
    for (const LevelData& level : data.levelsData)
        if (level.stadium == scene) return &level;
    return nullptr;
}

// Tries the saved name, then the language file, then plain "YOU", so the result is usable without
// a preferences manager.
std::string PlayerName() {
    UserPreferences* prefs = UserPreferences::instance();
    if (prefs && !prefs->playerData.playerName.empty()) return prefs->playerData.playerName;
    return Localized("Race_You", "YOU");
}

// The race record of a practice: this stadium's own level for the look and the lap count
// (the first career level where the stadium has none), the player in slot 0 against the first
// level's bots in slots 1-3, as a career race starts and ends; in a seeded run the race's own
// seed, drawn before the bots are dealt.
void FillRaceData(const std::string& scene, const StadiumDescription& d) {
    RaceData race;
    race.gameMode = GameMode::Testing;
    race.playerModel = State().autopilot ? PlayerModel::Autopilot : PlayerModel::Device;
    race.playerSlot = 0;
    race.testing.levelStartDelays = true;
    race.testing.finishWithLocalPlayer = true;
    ++State().races;
    if (State().seed) {
        race.seed = RaceData::SeedOfRace(*State().seed, State().races);
        engine::Random::InitState(*race.seed);
    }
    race.botsData.assign(1, AIGameplayData{});
    const DataManager* data = DataManager::instance();
    const LevelData* first = data ? data->GetLevel(kPracticeCareerLevel) : nullptr;
    const LevelData* own = data ? LevelOfStadium(*data, scene) : nullptr;
    if (own) {
        race.levelData = *own;
    } else {
        race.levelData = first ? *first : LevelData{};
        race.levelData.stadium = scene;
        race.levelData.lightingPreset = d.lightningPreset;
        race.levelData.environmentData = d.environmentData;
        if (race.levelData.levelType == LevelType::DEFAULT)
            race.levelData.levelType = LevelType::BASIC;
    }
    if (first)
        if (AIManager* bots = AIManager::instance())
            for (const auto& bot :
                 bots->GetAIForWorld(*first, StadiumGameController::bikesCount - 1))
                if (bot) race.botsData.push_back(*bot);
    while (static_cast<int>(race.botsData.size()) < StadiumGameController::bikesCount) {
        AIGameplayData bot;
        bot.aiData.aiID = static_cast<int>(race.botsData.size());
        bot.aiName = "RIDER " + std::to_string(race.botsData.size());
        race.botsData.push_back(std::move(bot));
    }
    RaceData::Shared() = std::move(race);
}

}  // namespace

void InstallPracticeScenes() {
    InstallRaceScenes();
    SetStadiumSceneHook("practice", &AddPracticeToStadium);
    RaceEffects::Register();
}

void EnablePracticeRaces() {
    State().enabled = true;
    // The managers the practice reads while a stadium is being built: made now, outside the
    // scene's build, so they are awake (their data read) when the builder asks.
    UserPreferences::instance();
    DataManager::instance();
    AIManager::instance();
    SkinsManager::instance();
    LanguageController::instance();
    BackManager::instance();  // the back key (Escape) opens the pause menu
    RegisterSkinArt();
    StartAudioController();
    // Every career race and training is recorded; a replay shows its controls and the ghost.
    ReplayTemplates::Register();
    RaceReplays::Install();
}

bool IsPracticeRecord(const RaceData& race) {
    return race.gameMode == GameMode::Testing || (race.levelData.levelID < 0 && race.botsData.empty());
}

bool PracticeRacesEnabled() {
    return State().enabled;
}

// Read only when InstallMode runs, so a race already under way keeps its present steering.
void SetPracticeAutopilot(bool on) {
    State().autopilot = on;
}

void SetPracticeSeed(uint32_t seed) {
    State().seed = seed;
    // The roster as a new player's, drawn from this seed whatever the data folder holds.
    engine::Random::InitState(seed);
    if (AIManager* roster = AIManager::instance()) roster->KeepRosterInMemory();
}

void AddPracticeToStadium(engine::Scene& scene, const StadiumDescription& d) {
    if (!PracticeRacesEnabled()) return;
    GameObject* root = GameObject::Find(kRaceControllerName);
    auto* controller = root ? root->GetComponent<StadiumGameController>() : nullptr;
    if (!controller) return;

    // The tutorial stadium carries its own record; any other stadium left without one rides
    // the practice.
    const bool tutorial = IsDriveTutorialScene(scene.name());
    if (tutorial) FillDriveTutorialRace(State().autopilot ? PlayerModel::Autopilot : PlayerModel::Device);
    const bool practice = !tutorial && IsPracticeRecord(RaceData::Shared());
    if (practice) FillRaceData(scene.name(), d);
    // The race's level restyles the stadium; the stadium's own look where the level names none.
    const LevelData& level = RaceData::Shared().levelData;
    const std::string& lighting = level.lightingPreset.empty() ? d.lightningPreset : level.lightingPreset;
    const std::string& environment = level.environmentData.empty() ? d.environmentData : level.environmentData;
    if (GameObject* env = GameObject::Find(StadiumCreator::EnvironmentName)) {
        if (auto* styling = env->GetComponent<TerrainMaterialSetter>())
            if (!environment.empty()) styling->environmentData = environment;
        if (auto* effects = env->GetComponent<StadiumEffectsFactory>()) {
            if (!environment.empty()) effects->environmentData = environment;
            effects->collisionParticles = RaceEffects::CollisionSparks();
        }
    }
    DressStadium(d, lighting, environment);

    if (GameObject* camera = GameObject::Find(kPracticeCameraName)) {
        auto& follow = camera->AddComponent<CameraFollowing>();
        follow.offset = kCameraOffset;
        follow.shakeStengthMultiplier = 1.0f;
        follow.shakeLength = 0.6f;
        follow.frequency = 12.0f;
        camera->transform().SetEulerAngles(kCameraEuler);
        if (!camera->GetComponent<engine::AudioListener>())
            camera->AddComponent<engine::AudioListener>();
        controller->camerraFollow = follow;
    }

    GameObject& canvas = GameRoomHud::Build();
    auto* hud = canvas.GetComponent<UI_GameRoomController>();
    controller->_gameRoomUI = &canvas.transform();
    controller->raceResultPanelsFactory = hud->raceResultPanelsFactory.get();
    controller->tachometerTemplate = RaceHud::TachometerPiece();
    controller->countdownTimerTemplate = RaceHud::Countdown();
    RaceHud::WarmArt();
    GameRoomHud::WarmArt();
    GameObject& steering = engine::Instantiate(RaceHud::SteeringButtons(), &canvas.transform());
    controller->uiInput = steering.GetComponent<UI_Input>();
    hud->input = controller->uiInput;
    if (tutorial) DriveTutorialHud::Add(canvas);
    controller->playerBikeTemplate = BikeTemplates::DressedPlayerBike();
    controller->aiBikeTemplate = BikeTemplates::DressedAIBike();
    // Awakes after the controller, which has added the race's mode by then.
    if (practice) controller->gameObject().AddComponent<PracticeRace>();
}

void PracticeRace::Awake() {
    controller = GetComponent<StadiumGameController>();
    mode = GetComponent<TestingModeGameController>();
    if (!controller) return;
    canvas = controller->_gameRoomUI;
    const RaceData& race = controller->Race();
    const int playerSlot = mode ? mode->playerSlot : race.PlayerSlot();
    riderNames.clear();
    for (int slot = 0; slot < StadiumGameController::bikesCount; ++slot) {
        const bool dealt = static_cast<size_t>(slot) < race.botsData.size();
        riderNames.push_back(slot == playerSlot ? PlayerName()
                             : dealt            ? race.botsData[static_cast<size_t>(slot)].aiName
                                                : "RIDER " + std::to_string(slot));
    }
}

// Start, not OnEnable: the installer sets the fields after adding the component.
void PracticeRace::Start() {
    if (mode)
        mode->OnRaceFinished += engine::Delegate<void()>::Bind<&PracticeRace::OnRaceFinished>(this);
}

void PracticeRace::OnEnable() {
    // Before the standings the back key is the HUD's (the pause menu); then it leaves.
    if (standingsShown)
        if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
}

void PracticeRace::OnDisable() {
    for (BackManager* manager : engine::FindObjectsOfType<BackManager>(true)) manager->UnregisterObject(this);
}

void PracticeRace::OnBackAction() {
    if (restartRequested) return;
    restartRequested = true;
    LoadingCanvasController::LoadScene(std::string(SceneNames::MainMenu));
    // No main menu in this build: stay and let the key try again.
    if (!engine::SceneManager::HasScene(std::string(SceneNames::MainMenu))) restartRequested = false;
}

// Must bind the same method and object as Start for the removal to match. Otherwise a mode that
// outlives this component would call into a destroyed object.
void PracticeRace::OnDestroy() {
    if (mode)
        mode->OnRaceFinished -= engine::Delegate<void()>::Bind<&PracticeRace::OnRaceFinished>(this);
}

void PracticeRace::Update() {
    if (!standingsShown) return;
    if (engine::Input::GetActionDown(raceAgainAction))
        RaceAgain();
}

void PracticeRace::OnRaceFinished() {
    if (AudioController* audio = AudioController::Instance()) audio->SetGameAudio(false);
    // The result panel first, as at the end of a career race.
    StartCoroutine(StandingsLater());
}

engine::Coroutine PracticeRace::StandingsLater() {
    co_await engine::WaitForSeconds(resultSeconds);
    ShowStandings();
}

void PracticeRace::ShowStandings() {
    StadiumGameController* race = controller.get();
    if (standingsShown || !race || !mode || !canvas) return;
    standingsShown = true;
    if (race->uiInput) race->uiInput->gameObject().SetActive(false);  // nothing to steer now
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
    for (GameObject* panel : GameObject::FindGameObjectsWithTag(kRaceResultPanelTag)) engine::Object::Destroy(panel);
    std::vector<StandingsRow> rows;
    bool playerDisqualified = false;
    for (const auto& [id, participant] : race->Result().participants) {
        StandingsRow row;
        const int slot = participant.participantIndex;
        const bool known = slot >= 0 && slot < static_cast<int>(riderNames.size());
        row.place = participant.place;
        row.name = known ? riderNames[static_cast<size_t>(slot)] : Localized("Race_Rider", "RIDER");
        row.lapTimes = participant.lapsTimes;
        row.total = participant.TotalRaceTime();
        row.player = slot == mode->playerSlot;
        row.disqualified = slot >= 0 && slot < TestingModeGameController::kRiders &&
                           mode->disqualifications[static_cast<size_t>(slot)].has_value();
        if (row.player) playerDisqualified = row.disqualified;
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(),
              [](const StandingsRow& a, const StandingsRow& b) { return a.place < b.place; });
    // The standings in the log too: the headless session has no other way to show them.
    std::string log = "Practice race on " + engine::SceneManager::GetActiveScene().name() + ":";
    for (const StandingsRow& row : rows)
        log += "\n  " + std::to_string(row.place) + ". " + row.name + (row.player ? " (you)" : "") +
               "  " +
               (row.disqualified ? std::string("disqualified")
                                 : StringFormater::FormatSecondsWithMilliseconds(row.total));
    engine::Debug::Log(log);
    engine::Ref<PracticeRace> self = this;
    content::ShowStandings(*canvas, race->Result().place, playerDisqualified, rows, [self] {
        if (self) self->RaceAgain();
    });
}

void PracticeRace::RaceAgain() {
    if (restartRequested) return;
    restartRequested = true;
    LoadingCanvasController::ReloadCurrentSecene();
}

}  // namespace content
