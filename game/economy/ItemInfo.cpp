/*
 * Converts one prize to and from JSON. The skin is stored only as its name: writing takes it from
 * the skin object, and reading asks the shared SkinsLibrary for the object of that name. The
 * library therefore has to exist before prizes that name a skin are read.
 */
#include "game/economy/ItemInfo.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/DataRead.h"
#include "engine/core/Debug.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinsLibrary.h"

namespace {

using nlohmann::json;

}  // namespace

void to_json(json& j, const ItemInfo& item) {
    j = json::object();
    j["chanceToDrop"] = item.chanceToDrop;
    j["itemType"] = item.itemType;
    j["alternativePrize"] = item.alternativePrize;
    j["value"] = item.value;
    j["skin"] = item.skin ? json(item.skin->name) : json(nullptr);
}

void from_json(const json& j, ItemInfo& item) {
    // Resetting first means a reused item keeps nothing from its previous contents when keys are
    // absent.
    item = ItemInfo{};
    using engine::DataRead::Field;
    engine::DataRead::RequireObject(j);
    Field(j, "chanceToDrop", item.chanceToDrop, {0, 10'000});
    Field(j, "itemType", item.itemType);
    Field(j, "alternativePrize", item.alternativePrize, {0, 1'000'000});
    Field(j, "value", item.value, {0, 1'000'000});

    std::string skinName;
    // to_json writes null for a prize without a skin, so null counts as absent here.
    if (auto it = j.find("skin"); it != j.end() && !it->is_null()) Field(j, "skin", skinName);
    if (skinName.empty()) return;
    std::shared_ptr<SkinsLibrary> library = SkinsLibrary::Shared();
    item.skin = library ? library->FindSkin(skinName) : nullptr;
    if (!item.skin)
        engine::Debug::LogError("Prize names a skin the Skins Library lacks: '" + skinName + "'");
}
