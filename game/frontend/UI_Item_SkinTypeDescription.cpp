/*
 * Picks the text for an item's skin kind from a configured list and writes its localised form.
 */
#include "game/frontend/UI_Item_SkinTypeDescription.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/economy/SkinData.h"

void UI_Item_SkinTypeDescription::OnItemInitialize(const ItemInfo& item) {
    // Without a skin, or a matching entry below, the text keeps what it showed before.
    if (!item.skin) return;
    auto* text = GetComponent<engine::Text>();
    LanguageController* language = LanguageController::instance();
    if (!text || !language) return;
    for (const SkinTypeText& entry : descriptions) {
        if (entry.type != item.skin->skinType) continue;
        text->text = language->GetString(entry.localizationKey);
        return;
    }
}
