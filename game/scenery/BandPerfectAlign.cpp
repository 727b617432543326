/*
 * Awake and tools share one lookup; placer and combiner references already set are kept.
 */
#include "game/scenery/BandPerfectAlign.h"

void BandPerfectAlign::Awake() {
    LookUpTools();
}

void BandPerfectAlign::LookUpTools() {
    FindTrack();
    if (!pathPlacer) pathPlacer = GetComponent<engine::PathPlacer>();
    if (!meshCombiner) meshCombiner = GetComponent<MeshCombiner>();
}
