/*
 * Forwards volume and pause to the AudioSystem that Get returns, so no listener instance holds
 * them; volume is clamped on the way in.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Get().listenerVolume; }
void AudioListener::SetVolume(float v) { AudioSystem::Get().listenerVolume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::pause() { return AudioSystem::Get().listenerPaused; }
void AudioListener::SetPause(bool paused) { AudioSystem::Get().listenerPaused = paused; }

}  // namespace engine
