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

#include "engine/core/DataRead.h"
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

// Read member by member with the ranges the stadium builder lays out well (a radius of 10 to
// 200 units with a road of at most 16 keeps the infield edge positive; the lap stays short
// enough that band pieces and road rings number a few thousand at most). A value outside
// its range is logged with the file and key and the default above is used.
inline void from_json(const nlohmann::json& j, BandDescription& b) {
    using engine::DataRead::Field;
    engine::DataRead::RequireObject(j);
    Field(j, "height", b.height, {0.1f, 10.0f});
    Field(j, "thickness", b.thickness, {0.05f, 2.0f});
    Field(j, "pieceLength", b.pieceLength, {0.5f, 50.0f});
    Field(j, "segments", b.segments, {1, 64});
    Field(j, "material", b.material);
}

inline void from_json(const nlohmann::json& j, RacingLineDescription& line) {
    engine::DataRead::RequireObject(j);
    engine::DataRead::Field(j, "offset", line.offset, {-8.0f, 8.0f});
    engine::DataRead::ListField(j, "botsIds", line.botsIds, {0, 1000000},
                                engine::DataRead::MaxCount{64});
}

inline void from_json(const nlohmann::json& j, StadiumDescription& d) {
    using engine::DataRead::Field;
    engine::DataRead::RequireObject(j);
    Field(j, "nameSection", d.nameSection);
    Field(j, "trackRadius", d.trackRadius, {10.0f, 200.0f});
    Field(j, "straightHalfLength", d.straightHalfLength, {0.0f, 300.0f});
    Field(j, "trackWidth", d.trackWidth, {2.0f, 16.0f});
    Field(j, "roadThickness", d.roadThickness, {0.01f, 2.0f});
    Field(j, "startingLineLength", d.startingLineLength, {0.5f, 16.0f});
    Field(j, "kerbHalfWidth", d.kerbHalfWidth, {0.0f, 1.0f});
    Field(j, "kerbHeight", d.kerbHeight, {0.0f, 1.0f});
    Field(j, "band", d.band);
    Field(j, "racingLines", d.racingLines, engine::DataRead::MaxCount{16});
    Field(j, "lightningPreset", d.lightningPreset);
    Field(j, "environmentData", d.environmentData);
    Field(j, "infieldMaterial", d.infieldMaterial);
    Field(j, "kerbMaterial", d.kerbMaterial);
    Field(j, "underTrackMaterial", d.underTrackMaterial);
}

DATAREAD_TO_JSON(BandDescription, height, thickness, pieceLength, segments, material)
DATAREAD_TO_JSON(RacingLineDescription, offset, botsIds)
DATAREAD_TO_JSON(StadiumDescription, nameSection, trackRadius, straightHalfLength, trackWidth,
                 roadThickness, startingLineLength, kerbHalfWidth, kerbHeight, band, racingLines,
                 lightningPreset, environmentData, infieldMaterial, kerbMaterial,
                 underTrackMaterial)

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
