// "Sandbox": a small engine-only scene (camera, light, ground, a few props and an object
// circling the middle) for trying the program and the engine without the game.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildSandboxScene(engine::Scene& scene);

}  // namespace content
