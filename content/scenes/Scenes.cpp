/*
 * Registers the sandbox scene directly and leaves the stadium scenes to RegisterStadiumScenes,
 * which loops over a table.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/SandboxScene.h"
#include "content/scenes/StadiumScene.h"
#include "engine/core/Runtime.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::RegisterScene("Sandbox", BuildSandboxScene);
    RegisterStadiumScenes();
}

}  // namespace content
