// One skill panel of the character scene's skills and equipment pages, set up for one skill
// type and one currency (MONEY or DIAMONDS): the player's level as "L/N" with a bar filled to
// L / N, the price of the next level and the upgrade button, hidden at the top level. Pressing
// upgrade buys the next level when the player holds enough of the panel's currency; otherwise
// nothing is bought and the panel says which currency is short.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerSkills.h"
#include "game/economy/ItemType.h"

class SkillInfo;

class UI_SkillBehaviour : public engine::Behaviour {
public:
    SkillTypes skillType = SkillTypes::Engine;
    ItemType currencyType = ItemType::MONEY;
    std::string nameSection;         // language section of the skill's name
    std::string descriptionSection;  // and of what it does

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> levelText;  // "Level 2/5"
    engine::Ref<engine::Image> levelBar;  // a filled image
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> pricePanel;   // price and currency icon, hidden at the top
    engine::Ref<engine::Button> upgradeButton;    // hidden at the top level
    engine::Ref<engine::GameObject> maxLevelMark;  // shown at the top level instead
    // Shown while the price is more than the player holds: a lock, where the price only turns red.
    engine::Ref<engine::GameObject> shortMark;
    engine::Ref<engine::Text> messageText;        // the short-currency notice, shown a while

    engine::Event<> onUpgraded;  // after a level was bought and saved
    engine::Event<> onRefused;   // a press that bought nothing for lack of currency

    void Refresh();
    void OnUpgradePressed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const SkillInfo* Info() const;
    void OnBalanceChanged(int32_t);
    engine::Coroutine ShowMessage();
    engine::CoroutineHandle message_;
};
