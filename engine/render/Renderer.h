// Common part of everything drawn in the world: enabled flag, material slots (one per
// sub-mesh), shadow flags and sorting. The backend draws a renderer when it is enabled and
// its object active.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
public:
    // Material per sub-mesh slot, shared with every other renderer that holds the same
    // pointer. Assign freely; material() and materials() replace slots with instances.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

    // First slot, or nullptr when there is none.
    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    // Replaces the first slot (adding it when there are no slots).
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) { sharedMaterials = std::move(ms); }

    // This renderer's own copy of the first material: the first call copies the shared one
    // into an instance and puts it into the slot; later calls return the same instance.
    // nullptr when there is no material.
    std::shared_ptr<Material> material();
    // Instances for every slot, as material() does for the first.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    void SetMaterials(std::vector<std::shared_ptr<Material>> ms) { SetSharedMaterials(std::move(ms)); }

    // World-space box around what this renderer draws (empty box at the object when nothing).
    virtual Bounds bounds() const;
    // Drawn this frame: enabled on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }

protected:
    Renderer() = default;

private:
    bool IsInstance(const Material* m) const;
    std::shared_ptr<Material> InstanceAt(size_t slot);
    std::vector<const Material*> instances_;  // materials this renderer made by copying
};

// Box `local` (in the space of `m`) transformed into an axis-aligned world box.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace engine
