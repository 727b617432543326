/*
 * Builds a world box on every call by growing it over one cube per particle.
 */
#include "engine/render/EmitterRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Emitter.h"

namespace engine {

Bounds ParticleSystemRenderer::bounds() const {
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return Renderer::bounds();
    const Matrix4x4 toWorld = ps->simulationToWorld();
    // Seeded with a real particle, because a box started at the origin would stretch to reach it
    // even when all particles are far away.
    Bounds b(toWorld.MultiplyPoint3x4(ps->particles().front().position), Vector3::zero());
    for (const Particle& p : ps->particles()) {
        const Vector3 c = toWorld.MultiplyPoint3x4(p.position);
        const Vector3 half = Vector3::one() * (p.size * 0.5f);
        b.Encapsulate(c - half);
        b.Encapsulate(c + half);
    }
    return b;
}

}  // namespace engine
