// Gives a decoration object's renderer one of several materials at random when created, so
// repeated scenery (stands, flags) does not look copied.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class ApplyRandomMaterial : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;

    // Sets the renderer's shared material to a uniformly drawn entry; nothing when empty.
    void Awake() override;
};
