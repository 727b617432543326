// World-space triangles for what has no mesh of its own: particle billboards, trail and line
// ribbons, and sprites. Pure CPU work; the backend streams the result.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/gl/GlStream.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace engine::gl {

// The camera's frame in world space.
struct ViewFrame {
    Vector3 position, right, up, forward;
};

struct RibbonPoint {
    Vector3 position;  // world
    float width;       // world units
    Color color;
};

// Two triangles per particle, facing the camera as the render mode says; colours are the
// particles' own (multiply the material colour in the shader).
void AppendParticles(const ParticleSystem& system, const ParticleSystemRenderer& renderer,
                     const ViewFrame& view, std::vector<StreamVertex>& out);

// A strip through the points, turned towards the camera at each point; u runs 0..1 along it.
void AppendRibbon(const std::vector<RibbonPoint>& points, Vector3 cameraPosition,
                  std::vector<StreamVertex>& out);

// The ribbon points of a trail (oldest first, ending at the object's current position) and
// of a line (in world space, closed when it loops).
void TrailPoints(const TrailRenderer& trail, std::vector<RibbonPoint>& out);
void LinePoints(const LineRenderer& line, std::vector<RibbonPoint>& out);

// The sprite's quad on the object's x-y plane, tinted by the renderer's colour.
void AppendSprite(const SpriteRenderer& renderer, std::vector<StreamVertex>& out);

}  // namespace engine::gl
