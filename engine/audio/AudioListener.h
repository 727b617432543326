// The ears of the scene (one, usually on the main camera). Its volume and pause are global to
// the runtime, as listeners in engines of this kind are.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static float volume();             // 0..1, on every source without ignoreListenerVolume
    static void SetVolume(float v);
    static bool pause();               // holds every source without ignoreListenerPause
    static void SetPause(bool paused);
};

}  // namespace engine
