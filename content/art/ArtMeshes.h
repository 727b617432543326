// The procedural meshes behind content::Art::Mesh(): the speedway bike, its wheels, the rider's
// parts and the stadium's pieces. Sizes in metres; x right, y up, z forward (the bike faces +z).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

// Where the bike and rider parts sit in the rig's space (the rig's origin is on the ground
// below the bike's middle).
struct BikeLayout {
    static constexpr engine::Vector3 kRearAxle{0.0f, 0.32f, -0.68f};
    static constexpr engine::Vector3 kFrontAxle{0.0f, 0.34f, 0.72f};
    static constexpr engine::Vector3 kNeck{-0.19f, 1.43f, 0.06f};
    static constexpr float kRearWheelRadius = 0.32f, kFrontWheelRadius = 0.34f;
};

// Every name ArtMeshes builds.
const std::vector<std::string>& ArtMeshNames();
// A fresh mesh, or nullptr for an unknown name.
std::shared_ptr<engine::Mesh> BuildArtMesh(std::string_view name);
// Material preset names for each sub-mesh of a named mesh (empty for an unknown name).
std::vector<std::string> ArtMeshMaterialNames(std::string_view mesh);

}  // namespace content
