// Scenery settings of a stadium for one level: ground and track materials and the effect
// shown by a bike off the track. A data asset ("Environments/Classic"), read-only.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <string>

#include "game/scenery/MaterialDescription.h"

struct EnvironmentData {
    MaterialDescription insideTerrainMaterial;
    MaterialDescription outsideTerrainMaterial;
    MaterialDescription trackMaterial;
    // Resource path of the off-track effect template (engine::Templates); empty for none.
    std::string offroadEffects;
};

DATAREAD_RECORD(EnvironmentData, insideTerrainMaterial, outsideTerrainMaterial, trackMaterial,
                offroadEffects)
