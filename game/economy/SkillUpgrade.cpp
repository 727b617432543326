/*
 * Computes what a skill panel shows and carries out the purchase from that same view, so the price
 * charged follows the rule of the price displayed.
 */
#include "game/economy/SkillUpgrade.h"

#include "game/services/UserPreferences.h"
#include "game/economy/PlayerCurrency.h"

SkillUpgrade::View SkillUpgrade::GetView(PlayerSkills& skills, const SkillInfo& info) {
    View view;
    view.level = skills.GetSkill(info.skillType).currentLevel;
    view.maxLevel = info.GetLevelsCount();
    view.fill = view.maxLevel > 0
                    ? static_cast<float>(view.level) / static_cast<float>(view.maxLevel)
                    : 0.0f;
    view.upgradeVisible = view.level < view.maxLevel;
    // At level 2 of 5 the bar is 0.4 and the price is that of level 3.
    view.price = view.upgradeVisible ? info.GetPrice(view.level + 1) : SkillInfo::kUnreadablePrice;
    return view;
}

SkillUpgrade::Result SkillUpgrade::TryUpgrade(const SkillInfo& info, ItemType currency) {
    UserPreferences* prefs = UserPreferences::instance();
    if (!prefs) return Result::NotEnoughCurrency;
    PlayerSkills& skills = prefs->playerData.playerSkills;
    const View view = GetView(skills, info);
    if (!view.upgradeVisible) return Result::NoLevelAbove;
    // Payment comes before the level change, so a refused payment leaves the skill alone.
    // Consuming does not save; the Save below covers both changes.
    const bool paid = currency == ItemType::DIAMONDS ? PlayerCurrency::ConsumeGems(view.price)
                                                     : PlayerCurrency::ConsumeMoney(view.price);
    if (!paid) return Result::NotEnoughCurrency;
    skills.SetSkillLevel(info.skillType, view.level + 1);
    prefs->Save();
    return Result::Upgraded;
}
