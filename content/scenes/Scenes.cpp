#include "content/scenes/Scenes.h"

#include "content/scenes/SandboxScene.h"
#include "engine/core/Runtime.h"

namespace content {

void RegisterScenes() { engine::SceneManager::RegisterScene("Sandbox", BuildSandboxScene); }

}  // namespace content
