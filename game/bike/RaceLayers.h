// The physics layers of a race: bikes on "Moto", the track's band (the outer wall) on "Band".
#pragma once
#include "engine/core/LayerMask.h"

struct RaceLayers {
    static int Moto() { return engine::LayerMask::AddLayer("Moto"); }
    static int Band() { return engine::LayerMask::AddLayer("Band"); }
};
