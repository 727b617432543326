// A material as the stadium data assets name it: {"name": "Track_Dirt", "shader": "Toon",
// "color": [0.55, 0.36, 0.22]}. The art comes from code, so a data asset carries a name, a
// shader and a colour; the procedural art may later swap richer materials in by name.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/scenery/MathJson.h"

struct MaterialDescription {
    std::string name;
    std::string shader = "Toon";
    engine::Color color = engine::Color::white();

    bool empty() const { return name.empty(); }

    // The run's one material of this name: made on first request, then shared by every
    // renderer that asks for the same name (so restyling a stadium never multiplies
    // materials). Nullptr for a description without a name.
    std::shared_ptr<engine::Material> Get() const;

    bool operator==(const MaterialDescription&) const = default;
};

DATAREAD_RECORD(MaterialDescription, name, shader, color)
