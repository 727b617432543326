/*
 * Turns shared materials into per-renderer copies on demand and computes world boxes. A copy
 * replaces the shared pointer in its slot, and instances_ remembers its address so that later
 * requests return it instead of copying again.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials.front() = std::move(m);
}

bool Renderer::IsInstance(const Material* m) const {
    return std::find(instances_.begin(), instances_.end(), m) != instances_.end();
}

std::shared_ptr<Material> Renderer::InstanceAt(size_t slot) {
    // A reference to the slot itself, so assigning m below replaces the shared material there.
    std::shared_ptr<Material>& m = sharedMaterials[slot];
    if (!m || IsInstance(m.get())) return m;
    m = Material::Instantiate(*m);
    // Forget instances no slot holds any more, so a freed address is never mistaken for one.
    std::erase_if(instances_, [&](const Material* p) {
        return std::none_of(sharedMaterials.begin(), sharedMaterials.end(),
                            [p](const auto& s) { return s.get() == p; });
    });
    instances_.push_back(m.get());
    return m;
}

std::shared_ptr<Material> Renderer::material() {
    return sharedMaterials.empty() ? nullptr : InstanceAt(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    // A material held by two slots ends up as two separate copies.
    for (size_t i = 0; i < sharedMaterials.size(); ++i) InstanceAt(i);
    return sharedMaterials;
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3::zero()); }

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        // Absolute values stop the axes from cancelling out: extents (1, 2, 3) turned 90 degrees
        // about z become (2, 1, 3).
        e[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                 std::fabs(m(row, 2)) * local.extents.z;
    }
    // Extents are half sizes, while Bounds takes the full size.
    return Bounds(c, e * 2.0f);
}

}  // namespace engine
