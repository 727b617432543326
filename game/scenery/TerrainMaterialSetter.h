// Restyles a stadium for the level being raced: every mesh renderer under the inside
// terrain, the outside terrain and the track gets that part's material from the level's
// EnvironmentData (its first material slot; the road's underside and sides keep theirs).
//
// The race sets `environmentData` to the level's asset path before the component starts
// (RaceData's level), or calls Apply itself; with neither, the scene's own look stays.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/scenery/EnvironmentData.h"

class TerrainMaterialSetter : public engine::Behaviour {
public:
    std::string environmentData;  // resource path of the level's EnvironmentData
    engine::Ref<engine::Transform> insideTerrain;
    engine::Ref<engine::Transform> outsideTerrain;
    engine::Ref<engine::Transform> track;

    void Start() override;
    void Apply(const EnvironmentData& environment);
};
