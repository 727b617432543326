/*
 * Links each game mode to the function that adds its controller to a race, and prepares the shared
 * race data for a level. RegisterGameModes puts the table in the registry; an entry, when called
 * with the stadium controller, adds the mode's component to that controller's object and
 * initialises it at once. SetUpLevelRace does not touch the table and decides what the next race
 * is run with.
 */
#include "game/modes/GameModeControllers.h"

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "game/career/WorldsData.h"
#include "game/modes/LocalMultiplayerGameController.h"
#include "game/modes/StoryModeGameController.h"
#include "game/opponents/AIManager.h"
#include "game/modes/TestingModeGameController.h"
#include "game/modes/TrainingGameController.h"
#include "game/modes/TutorialGameController.h"
#include "game/race/StadiumGameController.h"

namespace {

void InstallStoryMode(StadiumGameController& controller) {
    controller.gameObject().AddComponent<StoryModeGameController>().Initialize(controller);
}

void InstallTraining(StadiumGameController& controller) {
    controller.gameObject().AddComponent<TrainingGameController>().Initialize(controller);
}

void InstallTutorial(StadiumGameController& controller) {
    controller.gameObject().AddComponent<TutorialGameController>().Initialize(controller);
}

void InstallLocalMultiplayer(StadiumGameController& controller) {
    controller.gameObject().AddComponent<LocalMultiplayerGameController>().Initialize(controller);
}

void InstallTesting(StadiumGameController& controller) {
    controller.gameObject().AddComponent<TestingModeGameController>().Initialize(controller);
}

constexpr ModeControllerTable kGameModeControllers = {{
    {GameMode::StoryMode, &InstallStoryMode},
    {GameMode::Training, &InstallTraining},
    {GameMode::Tutorial, &InstallTutorial},
    {GameMode::Testing, &InstallTesting},
    {GameMode::LocalMultiplayer, &InstallLocalMultiplayer},
}};
// Entries must stand in the numeric order of GameMode; a misplaced one stops the build here.
static_assert(ModeControllerTableIsOrdered(kGameModeControllers),
              "one entry per GameMode, by number");

}  // namespace

bool SetUpLevelRace(int levelID, GameMode mode, PlayerModel playerModel) {
    const WorldsData* worlds = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
    // Each lookup passes null on, so the one test of level below covers missing data and an
    // unknown level alike.
    const WorldData* world = worlds ? worlds->GetWorldOfLevel(levelID) : nullptr;
    const LevelData* level = world ? world->GetLevelWithId(levelID) : nullptr;
    if (!level) {
        engine::Debug::LogError("No career race: no world holds level " + std::to_string(levelID));
        return false;
    }
    // A fresh record is filled and moved into the shared one at the end, so nothing from the
    // previous race, such as its bots, carries over.
    RaceData race;
    race.gameMode = mode;
    race.world = *world;
    race.levelData = *level;
    race.playerModel = playerModel;
    // The player takes one of the bikesCount places, so the roster is asked for one bot fewer;
    // null bots are skipped, and without a roster the list stays empty.
    if (mode == GameMode::StoryMode)
        if (AIManager* roster = AIManager::instance())
            for (const auto& bot : roster->GetAIForWorld(*level, StadiumGameController::bikesCount - 1))
                if (bot) race.botsData.push_back(*bot);
    RaceData::Shared() = std::move(race);
    return true;
}

const ModeControllerTable& GameModeControllers() {
    return kGameModeControllers;
}

void RegisterGameModes() {
    ModeControllerRegistry::Fill(kGameModeControllers);
}
