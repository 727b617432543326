/*
 * Puts the objects of a race into a stadium scene as it is built. InstallRaceScenes sets
 * AddRaceToStadium as the hook, and the hook hangs the checkpoints under the starting line and
 * gives the race controller its clock, its line and the bike templates. The install has to come
 * before the scene is loaded, since the hook works on a scene while it is being made.
 */
#include "content/sim/RaceScene.h"

#include <string>

#include "content/scenes/StadiumScene.h"
#include "content/templates/BikeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/modes/GameModeControllers.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointsController.h"
#include "game/race/StadiumGameController.h"
#include "game/race/StartingLine.h"
#include "game/race/Timer.h"
#include "game/scenery/ShadingAdditionalData.h"

namespace content {

void AddRaceToStadium(engine::Scene&, const StadiumDescription& description) {
    engine::GameObject* startObject = engine::GameObject::Find(kStartingLineName);
    if (!startObject) startObject = &engine::GameObject::Create(kStartingLineName);

    auto& line = startObject->AddComponent<StartingLine>();
    line.lineLength = description.startingLineLength;
    startObject->AddComponent<CheckpointsController>();
    // The ids are 1 and 2. As triggers the boxes notice a bike without stopping it.
    for (int id = 1; id <= 2; ++id) {
        engine::GameObject& go = engine::GameObject::Create("Checkpoint" + std::to_string(id), &startObject->transform());
        go.AddComponent<engine::BoxCollider>().isTrigger = true;
        go.AddComponent<Checkpoint>().checkpointId = id;
    }

    engine::GameObject& root = engine::GameObject::Create(kRaceControllerName);
    auto& clock = root.AddComponent<Timer>();
    auto& controller = root.AddComponent<StadiumGameController>();
    controller.timer = clock;
    controller.startingLine = line;
    controller.playerBikeTemplate = BikeTemplates::PlayerBike();
    controller.aiBikeTemplate = BikeTemplates::AIBike();
    controller.shadingData = engine::FindObjectOfType<ShadingAdditionalData>();
}

void InstallRaceScenes() {
    RegisterGameModes();
    // RaceSimulator installs again for each new session, so the flag lives as long as the process.
    static bool registered = false;
    if (!registered) {
        RegisterStadiumScenes();
        registered = true;
    }
    SetStadiumSceneHook("race", &AddRaceToStadium);
}

}  // namespace content
