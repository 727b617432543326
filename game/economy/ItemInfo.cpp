/*
 * Converts a prize to and from JSON. The skin is stored by name only, and reading looks that name
 * up in the shared skins library, so the library has to be available before items with skins are
 * read.
 */
#include "game/economy/ItemInfo.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Debug.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinsLibrary.h"

namespace {

using nlohmann::json;

// A missing key and an explicit null both leave the default in place; a value of the wrong kind
// throws from get_to.
template <class T>
void Optional(const json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}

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
    // Resets first, so a reused item keeps nothing from its earlier contents when keys are absent.
    item = ItemInfo{};
    if (!j.is_object())
        throw json::type_error::create(302, "an item is an object: " + j.dump(), &j);
    Optional(j, "chanceToDrop", item.chanceToDrop);
    Optional(j, "itemType", item.itemType);
    Optional(j, "alternativePrize", item.alternativePrize);
    Optional(j, "value", item.value);

    std::string skinName;
    Optional(j, "skin", skinName);
    // No skin named is a normal case and logs nothing.
    if (skinName.empty()) return;
    std::shared_ptr<SkinsLibrary> library = SkinsLibrary::Shared();
    item.skin = library ? library->FindSkin(skinName) : nullptr;
    if (!item.skin)
        engine::Debug::LogError("Prize names a skin the Skins Library lacks: '" + skinName + "'");
}
