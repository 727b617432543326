// How the particles of the ParticleSystem on the same object are drawn: camera-facing quads
// (or stretched along their velocity) with the renderer's first material ("Particles" shader
// by default in the backend when there is none).
#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh };

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    float lengthScale = 2.0f;     // Stretch: length in sizes
    float velocityScale = 0.0f;   // Stretch: extra length per unit of speed
    std::shared_ptr<Mesh> mesh;   // Mesh mode

    ParticleSystemRenderer() { shadowCastingMode = ShadowCastingMode::Off; receiveShadows = false; }
    Bounds bounds() const override;
};

}  // namespace engine
