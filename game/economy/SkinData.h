// One skin of the catalogue. The name is its identity: the save keeps skins by name, sets and
// prizes refer to them by name. Art (sprites, meshes, materials, bike templates) is named
// here and looked up when shown: sprites, meshes and materials in the ArtLibrary, bike
// models in engine::Templates.
//
// Skins are shared objects held by std::shared_ptr: the catalogue, the skins manager, sets
// and prizes all point at the same one, so isUnlocked set by the manager is seen by all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/core/SkinType.h"

class SkinData {
public:
    virtual ~SkinData() = default;

    std::string name;
    SkinType skinType = SkinType::Helmet;
    SkinRarity skinRarity = SkinRarity::Normal;
    std::string previewImage;  // sprite name
    int32_t cost = 0;          // cards of skinRarity
    // The authored value is the starting one; the skins manager sets it at start for every
    // skin named in the save and never writes it back to the catalogue file.
    bool isUnlocked = false;

protected:
    SkinData() = default;
    SkinData(const SkinData&) = default;
    SkinData& operator=(const SkinData&) = default;
};

// Helmet and Body skins: the mesh that replaces the rider's head or body and its materials.
class BodySkinData : public SkinData {
public:
    BodySkinData() = default;
    std::string skinMesh;                    // mesh name
    std::vector<std::string> skinMaterials;  // material names, one per sub-mesh
};

// Bike skins: the bike model and its engine sound.
class BikeSkinData : public SkinData {
public:
    BikeSkinData() { skinType = SkinType::Bike; }
    std::string bikeTemplate;  // template path of a bike model with a BikeSkin component
    std::string bikeSound;     // engine sound clip name; the race's bike audio picks it up
};

// How a trace skin looks behind the bike: the trail's material and colours.
struct TraceData {
    std::string material;  // material name; empty keeps the trail's own
    engine::Color startColor = engine::Color::white();
    engine::Color endColor = engine::Color::clear();
};

class TraceSkinData : public SkinData {
public:
    TraceSkinData() { skinType = SkinType::Trace; }
    TraceData traceData;
};
