/*
 * Turns an item's value into label text, choosing the format by item type.
 */
#include "game/economy/UI_SetItemValue.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/StringFormater.h"

void UI_SetItemValue::OnItemInitialize(const ItemInfo& item) {
    engine::Text* label = gameObject().GetComponent<engine::Text>();
    if (!label) return;
    // A value of 50 reads "50 XP" for XP, otherwise "50".
    label->text = item.itemType == ItemType::XP ? StringFormater::Format(kXpFormat, item.value)
                                                : std::to_string(item.value);
}
