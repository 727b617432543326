// Scenery settings of a stadium for one level: ground and track materials and the effect
// shown by a bike off the track. A data asset ("Environments/Classic"), read-only.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "game/scenery/MaterialDescription.h"

struct EnvironmentData {
    MaterialDescription insideTerrainMaterial;
    MaterialDescription outsideTerrainMaterial;
    MaterialDescription trackMaterial;
    // Resource path of the off-track effect template (engine::Templates); empty for none.
    std::string offroadEffects;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EnvironmentData, insideTerrainMaterial,
                                                outsideTerrainMaterial, trackMaterial,
                                                offroadEffects)
