// Lays out the scene objects every stadium shares, which the race finds by name and tag:
//
//   ENVIRONMENT
//     OUTSIDE_TERRAIN   TerrainGenerator, 0.015 below where it was made
//     INSIDE_TERRAIN    TerrainGenerator + InsideTerrainAdjuster, 0.01 below
//     TRACK             from the track template, tag "MainTrack", road mesh generated
//     BAND              from the band template, layer "Band", placed pieces merged
//     EQUATIONS
//       OUSTIDE_EQUATION  StadiumEquation, tag "OutsideEquation", 0.01 below
//       INSIDE_EQUATION   StadiumEquation, tag "InsideEquation", 0.01 below
//     STANDS, OTHERS    empty groups for scenery
//
// The track and band templates are builder functions held here (what the editor keeps as
// the builder's children "Track" and "Band"). The track template makes a PathCreator with a
// RoadMeshCreator; the band template a PathCreator with a PathPlacer and a MeshCombiner.
// Each step makes only what is missing, so running CreateStadiumScheme again completes a
// partial layout and regenerates TRACK and BAND in place; it adds one more
// InsideTerrainAdjuster on every run. An editor tool: sizes are set afterwards by the scene.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

class StadiumCreator : public engine::Behaviour {
public:
    static constexpr std::string_view EnvironmentName = "ENVIRONMENT";
    static constexpr std::string_view OutsideTerrainName = "OUTSIDE_TERRAIN";
    static constexpr std::string_view InsideTerrainName = "INSIDE_TERRAIN";
    static constexpr std::string_view TrackName = "TRACK";
    static constexpr std::string_view BandName = "BAND";
    static constexpr std::string_view EquationsName = "EQUATIONS";
    static constexpr std::string_view OutsideEquationName = "OUSTIDE_EQUATION";
    static constexpr std::string_view InsideEquationName = "INSIDE_EQUATION";
    static constexpr std::string_view StandsName = "STANDS";
    static constexpr std::string_view OthersName = "OTHERS";
    static constexpr std::string_view MainTrackTag = "MainTrack";
    static constexpr std::string_view OutsideEquationTag = "OutsideEquation";
    static constexpr std::string_view InsideEquationTag = "InsideEquation";
    static constexpr std::string_view BandLayer = "Band";

    static constexpr float OutsideTerrainDrop = 0.015f;  // world units below the track
    static constexpr float InsideTerrainDrop = 0.01f;
    static constexpr float EquationDrop = 0.01f;

    engine::Template track;
    engine::Template band;

    void CreateStadiumScheme();

    void DefineConnections();
    void CreateOutsideTerrain();
    void CreateInsideTerrain();
    void GenerateTrack();
    void GenerateBand();
    void GenerateEquations();
    void CreateStandsAndOthersEmptyObjects();

    // "ENVIRONMENT" of the loaded scenes, made at the scene root when absent.
    engine::GameObject& Environment();

    // The first object named `name` below `root` (depth first, `root` excluded), or nullptr.
    static engine::GameObject* FindInSubtree(engine::Transform& root, std::string_view name);
};
