// The skins catalogue, data asset "Skins Library" (data/Skins Library.json):
//
//   {"skins": [{"name": "Helmet_Classic", "skinType": "Helmet", "skinRarity": "Normal",
//               "previewImage": "Skins/Helmet_Classic", "cost": 3, "isUnlocked": false,
//               "skinMesh": "Rider/Helmet_Round", "skinMaterials": ["Helmet_White"]},
//              {"name": "Bike_Classic", "skinType": "Bike", ..., "bikeTemplate": "Bikes/Classic",
//               "bikeSound": "Engine_Classic"},
//              {"name": "Trace_Dust", "skinType": "Trace", ...,
//               "traceData": {"material": "Trace_Dust", "startColor": [1, 1, 1, 1],
//                             "endColor": [1, 1, 1, 0]}}],
//    "skinSets": [{"name": "Set_Fire", "previewImage": "...", "setRarity": "Special",
//                  "headSkin": "Helmet_Fire", "bodySkin": "Suit_Fire", "traceSkin": "Trace_Fire"}],
//    "defaultSkinSet": {"name": "Set_Default", ...the same form...},
//    "defaultBikeSkin": "Bike_Classic"}
//
// The kind of each skin record follows its skinType. Sets and the default bike name skins of
// the catalogue; a name that is missing or of the wrong kind logs an error and leaves that
// member absent. A skin record that does not fit (unknown type or rarity, a field of the
// wrong JSON kind) fails the whole asset, as data assets do.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>
#include <vector>

#include "game/economy/SkinData.h"
#include "game/economy/SkinsSet.h"

class SkinsLibrary {
public:
    static constexpr std::string_view kResourcePath = "Skins Library";

    std::shared_ptr<SkinsSet> defaultSkinSet;  // the look of a new player
    std::shared_ptr<BikeSkinData> defaultBikeSkin;
    std::vector<std::shared_ptr<SkinData>> skins;  // in catalogue order
    std::vector<std::shared_ptr<SkinsSet>> skinSets;

    // The catalogue of the current runtime, read once from kResourcePath; every user (skins
    // manager, lootbox prizes) shares its skin objects. nullptr (logged) when it cannot be read.
    static std::shared_ptr<SkinsLibrary> Shared();

    // The first skin of that name, or nullptr.
    std::shared_ptr<SkinData> FindSkin(std::string_view name) const;
};

void from_json(const nlohmann::json& j, SkinsLibrary& library);
