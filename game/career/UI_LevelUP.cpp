#include "game/career/UI_LevelUP.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StringFormater.h"
#include "game/services/UserPreferences.h"

void UI_LevelUP::Setup(const LevelUpSummary& summary) {
    if (moneyText) moneyText->text = std::to_string(summary.money);
    if (gemsText) gemsText->text = std::to_string(summary.gems);
    if (lootboxCountText)
        lootboxCountText->text =
            StringFormater::Format(kLootboxCountFormat, summary.lootboxesCount);
    if (levelText) {
        const UserPreferences* prefs = UserPreferences::instance();
        levelText->text =
            std::to_string(prefs ? prefs->playerData.experience.currentLevel : summary.newLevel);
    }
    if (lootboxImage) {
        const auto index = static_cast<size_t>(summary.lastLootboxType) - 1;
        if (index < lootboxSprites.size()) lootboxImage->sprite = lootboxSprites[index];
        if (summary.lastLootboxType == LootBoxType::COMMON) {
            engine::RectTransform& rect = lootboxImage->rectTransform();
            rect.SetSizeDelta(rect.sizeDelta() * commonChestScale);
        }
    }
}

void UI_LevelUP::ClosePanel() {
    engine::Object::Destroy(&gameObject());
}
