/*
 * Registers the program's scenes in one call: the sandbox directly by name, the others through
 * their own functions. The modal panels are registered first, because scenes open them by path.
 * Scenes are only made known here, not loaded.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/CharacterScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/OpenLootboxScene.h"
#include "content/scenes/PrizeScene.h"
#include "content/scenes/SandboxScene.h"
#include "content/templates/Panels.h"
#include "content/scenes/StadiumScene.h"
#include "content/scenes/StartUpScenes.h"
#include "engine/core/Runtime.h"

namespace content {

void RegisterScenes() {
    Panels::Register();  // the modal panels and the house ad the scenes open by path
    engine::SceneManager::RegisterScene("Sandbox", BuildSandboxScene);
    RegisterStadiumScenes();
    RegisterMenuScenes();
    RegisterCharacterScene();
    RegisterPrizeScene();
    RegisterOpenLootboxScene();
    RegisterStartUpScenes();
}

}  // namespace content
