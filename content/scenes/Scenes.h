// The game's scenes: builders registered by name with engine::SceneManager.
#pragma once

namespace content {

// Registers every scene builder and the panel templates they open by path; calling it again
// re-registers the same builders.
void RegisterScenes();

}  // namespace content
