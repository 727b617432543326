/*
 * Picks an effect by the rarity of the item's skin and replaces the one made before, remembered in
 * `spawned`.
 */
#include "game/frontend/UI_SpawnSkinRarityEffect.h"

#include "engine/core/GameObject.h"
#include "game/economy/SkinData.h"

void UI_SpawnSkinRarityEffect::OnItemInitialize(const ItemInfo& item) {
    if (item.itemType != ItemType::CONST_SKIN || !item.skin) return;
    for (const RarityEffect& entry : effects) {
        // A pair without a template is passed over, so a later one of equal rarity can serve.
        if (entry.rarity != item.skin->skinRarity || !entry.effect) continue;
        if (spawned) engine::Object::Destroy(*spawned);  // initialised again: one effect
        spawned = engine::Instantiate(entry.effect, parent ? parent.get() : &transform());
        return;
    }
}
