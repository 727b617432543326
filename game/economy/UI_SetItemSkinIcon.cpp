/*
 * Picks the sprite by the skin's preview image name through ArtLibrary and logs a warning when
 * none is found.
 */
#include "game/economy/UI_SetItemSkinIcon.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/SkinData.h"

void UI_SetItemSkinIcon::OnItemInitialize(const ItemInfo& item) {
    if (item.itemType != ItemType::CONST_SKIN || !item.skin) return;
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    // Assigned before the check, so a failed lookup also replaces the sprite shown earlier.
    image->sprite = ArtLibrary::FindSprite(item.skin->previewImage);
    image->preserveAspect = true;
    if (!image->sprite)
        engine::Debug::LogWarning("No sprite '" + item.skin->previewImage + "' for skin " +
                                  item.skin->name);
}
