/*
 * Recomputes the oval's points and writes them into a path. Refresh reads the road width and calls
 * AlignObjects, which fills BezierAnchors even when there is no path to move.
 */
#include "game/scenery/BezierTrackAlign.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/paths/RoadMeshCreator.h"

using engine::Vector3;

void BezierTrackAlign::Refresh() {
    const engine::RoadMeshCreator* road =
        Track ? Track->GetComponent<engine::RoadMeshCreator>() : nullptr;
    RoadThickness = road ? road->roadWidth : 0.0f;
    AlignObjects(Track.get(), 0.0f, TrackCurvatureRatio1, TrackCurvatureRatio2);
}

void BezierTrackAlign::AlignObjects(engine::PathCreator* path, float thicknessOffset,
                                    float curvatureRatio1, float curvatureRatio2) {
    CalculateAnchors(thicknessOffset, curvatureRatio1, curvatureRatio2);
    if (!path) return;
    engine::BezierPath& bezier = path->bezierPath();
    const engine::Transform& space = path->transform();
    // The smaller count keeps both the path and the array in range; path points beyond the 18th
    // keep their places.
    const int count = std::min(bezier.NumPoints(), PointsCount);
    // BezierAnchors holds world positions while the path stores local ones, hence the inverse
    // transform.
    for (int i = 0; i < count; ++i)
        bezier.SetPoint(i, space.InverseTransformPoint(BezierAnchors[static_cast<size_t>(i)]));
    // Raised once after the loop, so listeners see the finished shape.
    path->NotifyPathModified();
}

void BezierTrackAlign::CalculateAnchors(float t, float c1, float c2) {
    const float w = TrackWidth, h = TrackHeigth;
    // Indices 0, 3, 6 and so on are anchors, the others their control points. By default, with t =
    // 0, index 0 is (0, 0, 70), 1 and 2 are both (35, 0, 70), and 3 is (35, 0, 35).
    BezierAnchors = {
        Vector3(0, 0, h + t),
        Vector3(w * c2, 0, h + t),
        Vector3(w + t, 0, (c1 + 0.5f) * h),
        Vector3(w + t, 0, 0.5f * h),
        Vector3(w + t, 0, (0.5f - c1) * h),
        Vector3(w + t, 0, (c1 - 0.5f) * h),
        Vector3(w + t, 0, -0.5f * h),
        Vector3(w + t, 0, (-0.5f - c1) * h),
        Vector3(w * c2, 0, -h - t),
        Vector3(0, 0, -h - t),
        Vector3(-w * c2, 0, -h - t),
        Vector3(-w - t, 0, (-0.5f - c1) * h),
        Vector3(-w - t, 0, -0.5f * h),
        Vector3(-w - t, 0, (c1 - 0.5f) * h),
        Vector3(-w - t, 0, (0.5f - c1) * h),
        Vector3(-w - t, 0, 0.5f * h),
        Vector3(-w - t, 0, (c1 + 0.5f) * h),
        Vector3(-w * c2, 0, h + t),
    };
}
