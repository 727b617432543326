/*
 * Chooses a sprite by the skin's rarity with a linear search through a configured list.
 */
#include "game/economy/UI_SetItemSkinRarityBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/economy/SkinData.h"

void UI_SetItemSkinRarityBackground::OnItemInitialize(const ItemInfo& item) {
    if (item.itemType != ItemType::CONST_SKIN || !item.skin) return;
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    // Returns at the first match, so a later pair with the same rarity is not reached.
    for (const RarityBackground& pair : backgrounds) {
        if (pair.rarity == item.skin->skinRarity) {
            image->sprite = pair.background;
            return;
        }
    }
}
