// What an editor would author for one stadium scene, a data asset ("Stadiums/Stadium_001"):
// the oval's proportions, the band, the racing lines and the scene's own look. The stadium
// scene builder lays the scene out from it with the stadium tools of game/scenery.
//
// The track's centre path is an oval of bend radius `trackRadius` and straights of
// 2 × `straightHalfLength` along z, centred on the origin; the road is `trackWidth` wide, so
// the infield edge (inside equation) has radius trackRadius - trackWidth / 2 and the outer
// edge (outside equation) trackRadius + trackWidth / 2. The band stands just outside the outer
// edge. A racing line lies `offset` world units outwards of the centre path.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/scenery/MaterialDescription.h"

namespace content {

struct BandDescription {
    float height = 1.0f;       // world units above the track
    float thickness = 0.3f;    // world units across
    float pieceLength = 2.5f;  // about this long along the path; pieces fill the lap evenly
    int segments = 4;          // merged meshes (each with its own collider)
    MaterialDescription material{
        .name = "Band_Boards", .shader = "Toon", .color = {0.92f, 0.92f, 0.9f, 1}};
};

struct RacingLineDescription {
    float offset = 0.0f;       // world units outwards of the track's centre path
    std::vector<int> botsIds;  // aiID values of the bots meant to ride it
};

struct StadiumDescription {
    std::string nameSection;  // language key of the stadium's name
    float trackRadius = 18.0f;
    float straightHalfLength = 22.0f;
    float trackWidth = 10.0f;
    float roadThickness = 0.15f;
    float startingLineLength = 8.0f;  // across the track; the four start slots lie along it
    float kerbHalfWidth = 0.2f;       // the white kerb along the infield edge
    float kerbHeight = 0.08f;
    BandDescription band;
    std::vector<RacingLineDescription> racingLines;
    std::string lightningPreset;  // the scene's own look until a level restyles it
    std::string environmentData;
    MaterialDescription infieldMaterial{
        .name = "Infield_Grass", .shader = "Toon", .color = {0.30f, 0.55f, 0.24f, 1}};
    MaterialDescription kerbMaterial{
        .name = "Kerb_White", .shader = "Toon", .color = {0.96f, 0.96f, 0.96f, 1}};
    MaterialDescription underTrackMaterial{
        .name = "Track_Underside", .shader = "Toon", .color = {0.35f, 0.24f, 0.16f, 1}};

    float InsideEdgeRadius() const { return trackRadius - trackWidth * 0.5f; }
    float OutsideEdgeRadius() const { return trackRadius + trackWidth * 0.5f; }
    float BandRadius() const { return OutsideEdgeRadius() + band.thickness * 0.5f; }
    float StraightLength() const { return 2.0f * straightHalfLength; }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BandDescription, height, thickness, pieceLength,
                                                segments, material)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RacingLineDescription, offset, botsIds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StadiumDescription, nameSection, trackRadius,
                                                straightHalfLength, trackWidth, roadThickness,
                                                startingLineLength, kerbHalfWidth, kerbHeight, band,
                                                racingLines, lightningPreset, environmentData,
                                                infieldMaterial, kerbMaterial, underTrackMaterial)

// The stadium scenes and their descriptions, in the order the game lists them.
struct StadiumSceneEntry {
    const char* sceneName;     // "Stadium_001"
    const char* resourcePath;  // "Stadiums/Stadium_001"
};

inline constexpr StadiumSceneEntry kStadiumScenes[] = {
    {"Stadium_001", "Stadiums/Stadium_001"},           {"Stadium_002", "Stadiums/Stadium_002"},
    {"Stadium_003", "Stadiums/Stadium_003"},           {"Stadium_004", "Stadiums/Stadium_004"},
    {"Stadium_Tutorial", "Stadiums/Stadium_Tutorial"},
};

}  // namespace content
