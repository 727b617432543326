#include "game/modes/GameModeControllers.h"

#include "game/modes/StoryModeGameController.h"
#include "game/modes/TestingModeGameController.h"
#include "game/race/StadiumGameController.h"

namespace {

void InstallStoryMode(StadiumGameController& controller) {
    controller.gameObject().AddComponent<StoryModeGameController>().Initialize(controller);
}

void InstallTesting(StadiumGameController& controller) {
    controller.gameObject().AddComponent<TestingModeGameController>().Initialize(controller);
}

constexpr ModeControllerTable kGameModeControllers = {{
    {GameMode::StoryMode, &InstallStoryMode},
    {GameMode::Training, nullptr},
    {GameMode::Tutorial, nullptr},
    {GameMode::Testing, &InstallTesting},
    {GameMode::LocalMultiplayer, nullptr},
}};
static_assert(ModeControllerTableIsOrdered(kGameModeControllers),
              "one entry per GameMode, by number");

}  // namespace

const ModeControllerTable& GameModeControllers() {
    return kGameModeControllers;
}

void RegisterGameModes() {
    ModeControllerRegistry::Fill(kGameModeControllers);
}
