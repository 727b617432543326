// The one builder of every stadium scene ("Stadium_001", …, "Stadium_Tutorial"): it lays the
// scene out from a StadiumDescription with the stadium tools of game/scenery, as an editor
// would have before saving the scene. What the scene holds, by name (under "ENVIRONMENT"
// unless said otherwise):
//
//   "TRACK"            tag "MainTrack": PathCreator (centre path), PathPerfectAlign (radius
//                      = the bends' radius R), RoadMeshCreator (roadWidth = W), road mesh
//   "BAND"             layer "Band": MeshSegment0… children with MeshCollider (static)
//   "EQUATIONS"        "INSIDE_EQUATION" (tag "InsideEquation"), "OUSTIDE_EQUATION"
//                      (tag "OutsideEquation"), each a StadiumEquation
//   "AI_PATHS"         AIPathsManager; children "AI_PATH_<n>", each PathCreator + AIPath
//   "INSIDE_TERRAIN", "OUTSIDE_TERRAIN"   ground tiles
//   "OTHERS"/"INFIELD", "OTHERS"/"INNER_KERB"   infield fill and kerb meshes
//   "STARTING_LINE"    at the track path's point closest to (R, 0, 0), unrotated; the race
//                      adds its StartingLine and checkpoints there
//   "Directional Light" (scene root): Light + ShadingAdditionalData
//   "Main Camera"      (scene root): Camera, tag "MainCamera"
//   ENVIRONMENT also carries TerrainMaterialSetter and StadiumEffectsFactory.
//
// The band is the scene's only collider: nothing else in a stadium collides with a bike.
#pragma once
#include <functional>
#include <string>

#include "content/scenes/StadiumDescription.h"

namespace engine {
class Scene;
}
class StadiumCreator;

namespace content {

inline constexpr const char* kStartingLineName = "STARTING_LINE";
inline constexpr const char* kAIPathsName = "AI_PATHS";
inline constexpr const char* kAIPathPrefix = "AI_PATH_";

// Builds a stadium scene from its description.
void BuildStadiumScene(engine::Scene& scene, const StadiumDescription& description);

// The builder's tool run on the scene's StadiumCreator: the layout, then every generated
// mesh and size from the description. Running it again gives the same scene (one more
// InsideTerrainAdjuster on INSIDE_TERRAIN apart, which is how the layout tool works).
void RunStadiumTools(StadiumCreator& creator, const StadiumDescription& description);

// Registers every stadium of kStadiumScenes with the SceneManager; the description is read
// when the scene is built (an unreadable one logs an error and gives an empty scene).
void RegisterStadiumScenes();

// Run at the end of every stadium build (the scene's name is scene.name()), in the order first
// set, so the race (controller, starting line, camera rig) can complete the scene without
// this builder knowing it. Setting a hook under a key already used replaces it. Process-wide,
// like the scene registry.
using StadiumSceneHook = std::function<void(engine::Scene&, const StadiumDescription&)>;
void SetStadiumSceneHook(const std::string& key, StadiumSceneHook hook);

}  // namespace content
