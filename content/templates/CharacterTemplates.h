// The pieces of the character scene ("CharacterScene"), drawn with the procedural art; every
// word comes from the language files. Object names are stable:
//
//   SkillPanel(...)      "Panel" (UI_SkillBehaviour, UI_SkillAnimationController) filling the
//                        slot it is built in: "Icon", "Name", "Description", "Level", "Bar/Fill",
//                        "Upgrade" (the button, with "Price/Value" and "Price/Currency"), "Max",
//                        "Message"
//   SkinButton(rarity)   "SkinButton" (UI_SkinButton): "Background", "Preview", "Mark", "Lock",
//                        "Label" with "Cost/Value" (cards held / price) and "State"
//   SkinList()           "SkinsList" (UI_SkinElementsPanelBehaviour): "Rows/Normal", "Rows/Special",
//                        "Rows/Legendary", each with "Title" and "Buttons" holding the buttons
//   NotEnoughCardsPanel  "NotEnoughCardsPanel" (UI_CardsBehaviour): "Shadow", "Panel" with
//                        "Title", "Slot", "Card", "Count", "Text", "Ok"
//   StatisticRow, StatisticSeparator   "Statistic" (Trackers::UI_GameplayStatistic: "Title",
//                        "Value") and "Separator"
#pragma once
#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"
#include "game/core/PlayerSkills.h"
#include "game/core/SkinType.h"
#include "game/economy/ItemType.h"

namespace engine {
class Transform;
}
class UI_SkillBehaviour;

namespace content {

struct CharacterTemplates {
    static constexpr engine::Vector2 kSkillPanelSize{510.0f, 200.0f};

    // A skill panel for one skill and currency, built as "Panel" under `slot` and filling it.
    static UI_SkillBehaviour& SkillPanel(engine::Transform& slot, SkillTypes type, ItemType currency);
    static engine::Template SkinButton(SkinRarity rarity);
    static engine::Template SkinList();
    static engine::Template NotEnoughCardsPanel();
    static engine::Template StatisticRow();
    static engine::Template StatisticSeparator();
};

}  // namespace content
