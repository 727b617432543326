/*
 * Shows one skill's level and price and sells its next level. Refresh is where these widgets are
 * filled: it combines the saved skills with the skill's info, and runs on enable, on money or gems
 * changes while enabled, and after a press that bought a level or found none above. A press goes
 * through SkillUpgrade::TryUpgrade, whose result decides between redrawing the panels of this
 * skill and showing a timed notice.
 */
#include "game/frontend/UI_SkillBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/LanguageController.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkillUpgrade.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/services/UserPreferences.h"

namespace {
constexpr float kMessageSeconds = 1.5f;
constexpr engine::Color kAffordable{1, 1, 1, 1};
constexpr engine::Color kShort{1.0f, 0.45f, 0.4f, 1};
}  // namespace

// Null when there is no manager, so both callers check the result before they use it.
const SkillInfo* UI_SkillBehaviour::Info() const {
    const SkillsInfoManager* manager = SkillsInfoManager::instance();
    return manager ? manager->GetSkillsInfo().GetSkill(skillType) : nullptr;
}

void UI_SkillBehaviour::OnEnable() {
    auto handler = engine::Delegate<void(int32_t)>::Bind<&UI_SkillBehaviour::OnBalanceChanged>(this);
    PlayerCurrency::OnMoneyValueChanged() += handler;
    PlayerCurrency::OnGemsValueChanged() += handler;
    // The notice starts hidden, whatever state it was in when the panel was last disabled.
    if (messageText) messageText->gameObject().SetActive(false);
    Refresh();
}

// Binds the same methods and object as OnEnable, so that the removal matches the handlers added
// there.
void UI_SkillBehaviour::OnDisable() {
    auto handler = engine::Delegate<void(int32_t)>::Bind<&UI_SkillBehaviour::OnBalanceChanged>(this);
    PlayerCurrency::OnMoneyValueChanged() -= handler;
    PlayerCurrency::OnGemsValueChanged() -= handler;
}

// The new balance is ignored: one handler serves both currencies, and Refresh asks PlayerCurrency
// about the one this panel sells in.
void UI_SkillBehaviour::OnBalanceChanged(int32_t) {
    Refresh();
}

void UI_SkillBehaviour::Refresh() {
    const LanguageController* language = LanguageController::instance();
    if (nameText && language) nameText->text = language->GetStringWithNewLinesAndSpaces(nameSection);
    if (descriptionText && language)
        descriptionText->text = language->GetStringWithNewLinesAndSpaces(descriptionSection);
    UserPreferences* prefs = UserPreferences::instance();
    const SkillInfo* info = Info();
    // The name and description above need neither the save nor the skill info, so they are filled
    // even when the rest has to be left as it was.
    if (!prefs || !info) return;
    const SkillUpgrade::View view = SkillUpgrade::GetView(prefs->playerData.playerSkills, *info);
    if (levelText && language) levelText->text = language->GetFormatedString("Skill_Level", view.level, view.maxLevel);
    if (levelBar) levelBar->fillAmount = view.fill;
    if (upgradeButton) upgradeButton->gameObject().SetActive(view.upgradeVisible);
    if (pricePanel) pricePanel->SetActive(view.upgradeVisible);
    if (maxLevelMark) maxLevelMark->SetActive(!view.upgradeVisible);
    if (priceText) {
        priceText->text = std::to_string(view.price);
        // Any currency other than DIAMONDS is checked against the money balance.
        const bool affordable = currencyType == ItemType::DIAMONDS ? PlayerCurrency::HaveGems(view.price)
                                                                   : PlayerCurrency::HaveMoney(view.price);
        priceText->color = affordable ? kAffordable : kShort;
        if (engine::GameObject* mark = shortMark.get()) mark->SetActive(!affordable);
    }
}

void UI_SkillBehaviour::OnUpgradePressed() {
    const SkillInfo* info = Info();
    if (!info) return;
    switch (SkillUpgrade::TryUpgrade(*info, currencyType)) {
        case SkillUpgrade::Result::Upgraded:
            // Every panel of this skill shows the new level (the tutorial's copy and the page's).
            for (UI_SkillBehaviour* panel : engine::FindObjectsOfType<UI_SkillBehaviour>())
                if (panel->skillType == skillType) panel->Refresh();
            // Covers this panel even if the search did not return it; if it did, the same values
            // are written again.
            Refresh();
            onUpgraded.Invoke();
            break;
        case SkillUpgrade::Result::NotEnoughCurrency:
            // Without this stop, the earlier notice's coroutine would hide the text too soon.
            // Presses at 0 s and 1 s keep it up until 2.5 s instead of 1.5 s.
            StopCoroutine(message_);
            message_ = StartCoroutine(ShowMessage());
            onRefused.Invoke();
            break;
        case SkillUpgrade::Result::NoLevelAbove:
            Refresh();
            break;
    }
}

engine::Coroutine UI_SkillBehaviour::ShowMessage() {
    if (!messageText) co_return;
    const LanguageController* language = LanguageController::instance();
    if (language)
        messageText->text = language->GetStringWithNewLinesAndSpaces(
            currencyType == ItemType::DIAMONDS ? "Skill_NotEnoughGems" : "Skill_NotEnoughMoney");
    messageText->gameObject().SetActive(true);
    co_await engine::WaitForSeconds(kMessageSeconds);
    // Checked again because the text may have been destroyed during the wait.
    if (messageText) messageText->gameObject().SetActive(false);
}
