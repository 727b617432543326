// PathPerfectAlign for the band's path, with the band's object placer and mesh combiner on
// the same object at hand (looked up, with the path, when the component is created or when
// LookUpTools() is called by a tool that runs before that).
#pragma once
#include "engine/paths/PathPlacer.h"
#include "game/scenery/MeshCombiner.h"
#include "game/scenery/PathPerfectAlign.h"

class BandPerfectAlign : public PathPerfectAlign {
public:
    engine::Ref<engine::PathPlacer> pathPlacer;
    engine::Ref<MeshCombiner> meshCombiner;

    void Awake() override;
    void LookUpTools();
};
