// Lays the 18 points of the track's closed Bezier path from a width, a height and two
// curvature ratios, centred on the world origin: the anchors lie on an oval whose straights
// run along z at x = ±TrackWidth from z = -TrackHeigth/2 to +TrackHeigth/2 and whose bend
// apexes are at z = ±TrackHeigth. An editor tool.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/paths/PathCreator.h"

class BezierTrackAlign : public engine::Behaviour {
public:
    static constexpr int PointsCount = 18;

    engine::Ref<engine::PathCreator> Track;
    engine::Ref<engine::PathCreator> Band;
    float TrackWidth = 35.0f;
    float TrackHeigth = 70.0f;
    float RoadThickness = 0.0f;  // the road's width on Track, taken by Refresh
    float BandCurvatureRatio1 = 0.5f;
    float BandCurvatureRatio2 = 1.0f;
    float TrackCurvatureRatio1 = 0.5f;
    float TrackCurvatureRatio2 = 1.0f;
    std::array<engine::Vector3, PointsCount> BezierAnchors{};

    // RoadThickness = the road width of Track's RoadMeshCreator (0 without one), then
    // AlignObjects(Track, 0, TrackCurvatureRatio1, TrackCurvatureRatio2).
    void Refresh();
    // CalculateAnchors, then point i of the path = BezierAnchors[i] for every point the path
    // has, up to 18, and the path raises pathUpdated.
    void AlignObjects(engine::PathCreator* path, float thicknessOffset, float curvatureRatio1,
                      float curvatureRatio2);
    // Fills BezierAnchors (world positions at height 0).
    void CalculateAnchors(float thicknessOffset, float curvatureRatio1, float curvatureRatio2);
};
