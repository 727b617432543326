/*
 * Fills the level-up panel from a summary, skipping each widget that is not wired, and destroys
 * the panel's game object on closing.
 */
#include "game/career/UI_LevelUP.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"
#include "game/core/TextIdentifiers.h"
#include "game/services/UserPreferences.h"

void UI_LevelUP::Setup(const LevelUpSummary& summary) {
    if (moneyText) moneyText->text = std::to_string(summary.money);
    if (gemsText) gemsText->text = std::to_string(summary.gems);
    if (lootboxCountText)
        lootboxCountText->text =
            StringFormater::Format(kLootboxCountFormat, summary.lootboxesCount);
    const UserPreferences* prefs = UserPreferences::instance();
    // The saved level wins over the summary's, which serves only when there are no preferences.
    const int32_t level = prefs ? prefs->playerData.experience.currentLevel : summary.newLevel;
    if (levelText) levelText->text = std::to_string(level);
    if (reachedLevelText)
        if (const LanguageController* language = LanguageController::instance())
            reachedLevelText->text =
                language->GetFormatedString(TextIdentifiers::Id("LevelUp_Text"), level);
    if (lootboxImage) {
        // Type value 1 picks sprite 0. A value of 0 wraps round to the largest size_t, so the
        // bounds test below rejects it as well.
        const auto index = static_cast<size_t>(summary.lastLootboxType) - 1;
        if (index < lootboxSprites.size()) lootboxImage->sprite = lootboxSprites[index];
        if (summary.lastLootboxType == LootBoxType::COMMON) {
            engine::RectTransform& rect = lootboxImage->rectTransform();
            // Scales the present size, so this counts on one Setup per panel: a second would take
            // 0.7 to 0.49.
            rect.SetSizeDelta(rect.sizeDelta() * commonChestScale);
        }
    }
}

void UI_LevelUP::ClosePanel() {
    engine::Object::Destroy(&gameObject());
}
