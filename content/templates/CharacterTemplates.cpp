/*
 * Builds the parts of the character screens: the skill upgrade card, the skin buttons and their
 * three scrolling rows, the window for missing cards, and the rows of the statistics list.
 * SkillPanel builds straight into a slot and returns its controller; the other functions return
 * templates that build when instantiated. In both cases the code creates the pictures and texts,
 * stores them in the controller's fields and sends presses to the controller, which fills in the
 * values. Two tables, one of skill texts and one of rarity looks, feed these builders, and their
 * row order matters.
 */
#include "content/templates/CharacterTemplates.h"

#include <array>
#include <string>
#include <string_view>

#include "content/templates/MenuKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/MultivalueTranslatedText.h"
#include "game/frontend/UI_CardsBehaviour.h"
#include "game/frontend/UI_GameplayStatistic.h"
#include "game/frontend/UI_SkillAnimationController.h"
#include "game/frontend/UI_SkillBehaviour.h"
#include "game/frontend/UI_SkinButton.h"
#include "game/frontend/UI_SkinElementsPanelBehaviour.h"
#include "game/frontend/UI_SkinStateMark.h"
#include "content/art/Art.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Used both as anchors and as pivots, with x growing to the right and y upwards. The same corner
// for both, with a negative x offset, moves a part inwards from the right edge.
constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
constexpr Vector2 kMiddle{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};

struct SkillTexts {
    SkillTypes type;
    std::string_view name, description;
};
// Pairs each skill with the ids of its name and description, not with the texts themselves; the
// controller receives the ids as section names.
constexpr std::array<SkillTexts, 12> kSkillTexts{{
    {SkillTypes::Engine, Id("Skill_Engine"), Id("Skill_Engine_Description")},
    {SkillTypes::Tires, Id("Skill_Tires"), Id("Skill_Tires_Description")},
    {SkillTypes::SteeringWheel, Id("Skill_SteeringWheel"), Id("Skill_SteeringWheel_Description")},
    {SkillTypes::Turbo, Id("Skill_Turbo"), Id("Skill_Turbo_Description")},
    {SkillTypes::Body, Id("Skill_Body"), Id("Skill_Body_Description")},
    {SkillTypes::ExhaustSystem, Id("Skill_ExhaustSystem"), Id("Skill_ExhaustSystem_Description")},
    {SkillTypes::Clutch, Id("Skill_Clutch"), Id("Skill_Clutch_Description")},
    {SkillTypes::Goggles, Id("Skill_Goggles"), Id("Skill_Goggles_Description")},
    {SkillTypes::Negotiations, Id("Skill_Negotiations"), Id("Skill_Negotiations_Description")},
    {SkillTypes::Gloves, Id("Skill_Gloves"), Id("Skill_Gloves_Description")},
    {SkillTypes::Skate, Id("Skill_Skate"), Id("Skill_Skate_Description")},
    {SkillTypes::Suit, Id("Skill_Suit"), Id("Skill_Suit_Description")},
}};
// Checked while compiling: swapping two rows, or reordering kAllSkillTypes alone, stops the build.
// A row added here without a matching skill fails too, because reading past the end is not allowed
// in a constant expression.
static_assert([] {
    for (size_t i = 0; i < kSkillTexts.size(); ++i)
        if (kSkillTexts[i].type != kAllSkillTypes[i].type) return false;
    return true;
}(), "one text pair per skill, in the skills' order");

// What sets one rarity apart on screen: the id of its title, the picture of its card, the ribbon
// under a skin, and the colour of its texts.
struct RarityLook {
    SkinRarity rarity;
    std::string_view title;
    const char* card;
    const char* label;
    Color ink;
};
// Keep the rows in the order of the SkinRarity values. LookOf, the skin list and the missing cards
// window all pick a row by its index.
constexpr std::array<RarityLook, 3> kRarities{{
    {SkinRarity::Normal, Id("SkinRarity_Normal"), "card_normal", "ribbon_blue", {0.75f, 0.88f, 1.0f, 1}},
    {SkinRarity::Special, Id("SkinRarity_Special"), "card_special", "ribbon_purple", {0.86f, 0.6f, 1.0f, 1}},
    {SkinRarity::Legendary, Id("SkinRarity_Legendary"), "card_legendary", "ribbon_gold", {1.0f, 0.82f, 0.25f, 1}},
}};
// The enum value is the index, so the values have to run from 0 to 2; there is no range check.
const RarityLook& LookOf(SkinRarity rarity) {
    return kRarities[static_cast<size_t>(rarity)];
}

// Takes the sprite from ArtLibrary by name, where m::Picture is used for the menu's own art. It
// ignores presses, so they reach the button it lies on.
engine::Image& LibraryPicture(RectTransform& rect, std::string_view sprite) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = ArtLibrary::FindSprite(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// A horizontal bar: the dark track with a filled image over it.
engine::Image& Bar(RectTransform& bar) {
    m::Block(bar, {0.02f, 0.03f, 0.08f, 0.8f});
    // Three units of track stay visible around the fill. In a bar 160 wide the fill is 154, and a
    // fillAmount of 0.5 shows 77 of them; the rectangle itself keeps its size.
    RectTransform& fill = m::Stretch("Fill", bar.transform(), 3, 3, 3, 3);
    engine::Image& image = m::Block(fill, {0.35f, 0.85f, 0.35f, 1});
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillOrigin = 0;
    // Starts empty; whoever receives the returned image sets the amount, from 0 to 1.
    image.fillAmount = 0.0f;
    return image;
}

}  // namespace

// Fills `slot` with one skill's card and returns the controller, which stays owned by the new
// panel object. The slot should be at least 504 units wide: the level, bar and message end at 290
// from the left, and the upgrade button with its margin takes 214 from the right.
UI_SkillBehaviour& CharacterTemplates::SkillPanel(engine::Transform& slot, SkillTypes type, ItemType currency) {
    RectTransform& panel = m::Stretch("Panel", slot);
    m::Picture(panel, "panel");
    auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
    auto& skill = panel.gameObject().AddComponent<UI_SkillBehaviour>();
    skill.skillType = type;
    skill.currencyType = currency;
    // Searches by type, so it does not depend on the table's order. A type without a row would
    // leave both sections as they were.
    for (const SkillTexts& texts : kSkillTexts)
        if (texts.type == type) {
            skill.nameSection = std::string(texts.name);
            skill.descriptionSection = std::string(texts.description);
        }

    // Every one-line text sits in a box lower than two lines of its smallest size, so it
    // shrinks rather than wraps.
    RectTransform& icon = m::Pin("Icon", panel.transform(), {0, 0.5f}, {0, 0.5f}, {14, 12}, {104, 104});
    // The name is built from the skill type, so the library needs a sprite under "Skills/" for
    // each type shown.
    LibraryPicture(icon, "Skills/" + std::string(SkillTypesName(type)));
    skill.nameText = &m::Label(m::Pin("Name", panel.transform(), kTopLeft, kTopLeft, {130, -8}, {362, 42}), "",
                               {.fontSize = 34, .alignment = TextAnchor::MiddleLeft, .minSize = 20});
    // The one text here meant to wrap: the box is 58 high, which leaves room for two lines at size
    // 22.
    skill.descriptionText =
        &m::Label(m::Pin("Description", panel.transform(), kTopLeft, kTopLeft, {130, -50}, {362, 58}), "",
                  {.fontSize = 22, .alignment = TextAnchor::UpperLeft, .color = m::kSoftInk, .bold = false, .minSize = 15});
    skill.levelText = &m::Label(m::Pin("Level", panel.transform(), kBottomLeft, kBottomLeft, {130, 56}, {160, 34}), "",
                                {.fontSize = 26, .alignment = TextAnchor::MiddleLeft, .color = m::kGold, .minSize = 15});
    skill.levelBar = &Bar(m::Pin("Bar", panel.transform(), kBottomLeft, kBottomLeft, {130, 30}, {160, 22}));
    skill.messageText = &m::Label(m::Pin("Message", panel.transform(), kBottomLeft, kBottomLeft, {14, 2}, {276, 30}), "",
                                  {.fontSize = 22, .color = {1.0f, 0.55f, 0.5f, 1}, .minSize = 14});

    RectTransform& upgrade = m::Pin("Upgrade", panel.transform(), kBottomRight, kBottomRight, {-14, 14}, {200, 84});
    m::Picture(upgrade, "button_normal");
    engine::Ref<UI_SkillBehaviour> self(&skill);
    skill.upgradeButton = &m::MakeButton(upgrade, [self] {
        if (self) self->OnUpgradePressed();
    });
    // The coin takes 54 units, then 4 stay free and the value takes 118, which fills the inner
    // width of 200 - 24 = 176 exactly. The whole group is stored as pricePanel so that it can be
    // hidden as one.
    RectTransform& price = m::Stretch("Price", upgrade.transform(), 12, 12, 8, 14);
    skill.pricePanel = &price.gameObject();
    RectTransform& coin = m::Pin("Currency", price.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {54, 54});
    // Only diamonds get the gem; any other currency type shows the money icon.
    m::Picture(coin, currency == ItemType::DIAMONDS ? "icon_gem" : "icon_money");
    skill.priceText = &m::Label(m::Pin("Value", price.transform(), {0, 0.5f}, {0, 0.5f}, {58, 0}, {118, 46}), "0",
                                {.fontSize = 38, .minSize = 22});
    // Centred 10 units in and 8 down from the button's top right corner. At 50 units across it
    // juts out 15 to the right and 17 above, like a badge.
    RectTransform& tooDear = m::Pin("Short", upgrade.transform(), {1, 1}, kMiddle, {-10, -8}, {50, 50});
    m::Picture(tooDear, "icon_lock");
    skill.shortMark = &tooDear.gameObject();
    // Takes exactly the place and size of the upgrade button, as the two are alternatives. It is
    // built hidden, so a new panel starts with the button showing.
    RectTransform& max = m::Pin("Max", panel.transform(), kBottomRight, kBottomRight, {-14, 14}, {200, 84});
    m::Picture(max, "button_dark");
    m::Translated(m::Pin("Label", max.transform(), kMiddle, kMiddle, {0, 3}, {180, 46}), Id("Skill_MaxLevel"),
                  {.fontSize = 38, .color = m::kGold, .minSize = 22});
    skill.maxLevelMark = &max.gameObject();
    max.gameObject().SetActive(false);

    // Gets the panel's canvas group and rectangle, so it can fade and move the card as a whole
    // without touching the slot it sits in.
    auto& slide = panel.gameObject().AddComponent<UI_SkillAnimationController>();
    slide.canvasGroup = &group;
    slide.panel = &panel;
    return skill;
}

// The rarity is fixed when the template is made and decides the ribbon and the card picture.
// Everything else is the same for the three kinds.
engine::Template CharacterTemplates::SkinButton(SkinRarity rarity) {
    return {"SkinButton", [rarity](engine::GameObject& root) {
                root.name = "SkinButton";
                RectTransform& rect = RectTransform::Of(root);
                rect.SetSizeDelta({196, 232});
                const RarityLook& look = LookOf(rarity);
                auto& button = root.AddComponent<UI_SkinButton>();

                // Adds a state mark to a part and hands back the component. Call it after the part
                // has its picture, as the uses below do. `locked` may be null, which leaves that
                // sprite unset and skips the lookup.
                auto mark = [](RectTransform& where, const char* off, const char* on, const char* locked) {
                    auto& state = where.gameObject().AddComponent<UI_SkinStateMark>();
                    state.notWornSprite = Art::Sprite(off);
                    state.wornSprite = Art::Sprite(on);
                    state.lockedSprite = locked ? Art::Sprite(locked) : nullptr;
                    return &state;
                };
                RectTransform& background = m::Stretch("Background", rect.transform());
                m::Picture(background, "panel");
                button.skinBackground = mark(background, "panel", "panel_light", nullptr);
                RectTransform& preview = m::Pin("Preview", rect.transform(), kTop, kTop, {0, -12}, {150, 150});
                button.previewImage = &LibraryPicture(preview, "");
                RectTransform& markRect = m::Pin("Mark", rect.transform(), kTopLeft, kTopLeft, {8, -8}, {52, 52});
                m::Picture(markRect, "level_ring");
                button.skinMark = mark(markRect, "level_ring", "icon_check", nullptr);
                // A separate object and not a state of the marks, so it can be switched on or off
                // alone; this is why the marks below and above pass no locked sprite.
                RectTransform& lock = m::Pin("Lock", rect.transform(), kTopRight, kTopRight, {-8, -8}, {52, 52});
                m::Picture(lock, "icon_lock");
                button.lockedImage = &lock.gameObject();

                // The ribbon has the rarity's colour until the skin is worn and then turns green,
                // whatever the rarity.
                RectTransform& label = m::Pin("Label", rect.transform(), kBottom, kBottom, {0, 8}, {184, 62});
                m::Picture(label, look.label);
                button.skinLabel = mark(label, look.label, "ribbon_green", nullptr);
                // The price and the state text share the ribbon. The price sits in its own object
                // so that it can be hidden while the text is in use. Inside it the card spans 4 to
                // 38 and the value 42 to 168, the full inner width.
                RectTransform& cost = m::Stretch("Cost", label.transform(), 8, 8, 4, 8);
                button.costPanel = &cost.gameObject();
                RectTransform& card = m::Pin("Card", cost.transform(), {0, 0.5f}, {0, 0.5f}, {4, 0}, {34, 46});
                m::Picture(card, look.card);
                button.costText = &m::Label(m::Pin("Value", cost.transform(), {0, 0.5f}, {0, 0.5f}, {42, 0}, {126, 40}), "",
                                            {.fontSize = 32, .minSize = 18});
                button.stateText = &m::Label(m::Pin("State", label.transform(), kMiddle, kMiddle, {0, 2}, {164, 40}), "",
                                             {.fontSize = 30, .minSize = 18});

                // Invisible, but it takes presses over the whole 196 by 232 button, including the
                // gaps between the parts.
                m::Block(rect, {1, 1, 1, 0}).raycastTarget = true;
                engine::Ref<UI_SkinButton> self(&button);
                // The button's own press effect is turned off, as its picture is the transparent
                // one; the state marks show what changed.
                m::MakeButton(rect, [self] {
                    if (self) self->OnPressed();
                }).transition = engine::Selectable::Transition::None;
            }};
}

engine::Template CharacterTemplates::SkinList() {
    return {"SkinsList", [](engine::GameObject& root) {
                root.name = "SkinsList";
                RectTransform& rect = m::FillParent(root);
                auto& group = root.AddComponent<engine::CanvasGroup>();
                auto& list = root.AddComponent<UI_SkinElementsPanelBehaviour>();
                list.panelTransform = &rect;
                list.canvasGroup = &group;
                list.restingPosition = {1300.0f, 0.0f};
                // One template per rarity, each matching the row of the same rarity below.
                list.normalButtonTemplate = SkinButton(SkinRarity::Normal);
                list.specialButtonTemplate = SkinButton(SkinRarity::Special);
                list.legendaryButtonTemplate = SkinButton(SkinRarity::Legendary);

                RectTransform& rows = m::Stretch("Rows", rect.transform(), 0, 0, 0, 0);
                m::Picture(rows, "panel");
                constexpr float kRowHeight = 290.0f;
                // Row i reaches from 20 + 290 * i to 20 + 290 * (i + 1) below the top: 20 to 310,
                // 310 to 600 and 600 to 890, so the panel has to be at least 890 high. The index
                // also picks the object's name and, at the end of the loop, the list's field. Any
                // index above 1 counts as Legendary, so a fourth rarity needs new branches in both
                // places.
                for (size_t i = 0; i < kRarities.size(); ++i) {
                    const RarityLook& look = kRarities[i];
                    RectTransform& row = RectTransform::Create(std::string(i == 0 ? "Normal" : i == 1 ? "Special" : "Legendary"),
                                                               &rows.transform());
                    row.anchorMin = {0, 1};
                    row.anchorMax = {1, 1};
                    row.pivot = {0.5f, 1};
                    row.SetOffsetMin({16, -(20 + kRowHeight * static_cast<float>(i + 1))});
                    row.SetOffsetMax({-16, -(20 + kRowHeight * static_cast<float>(i))});
                    // Fits the 48 units that the viewport below leaves free at the top. The
                    // remaining 242 hold a button of 232 with 10 to spare.
                    m::Translated(m::Pin("Title", row.transform(), kTopLeft, kTopLeft, {14, 0}, {420, 46}), look.title,
                                  {.fontSize = 32, .alignment = TextAnchor::MiddleLeft, .color = look.ink, .minSize = 20});
                    // The buttons: centred while they fit, dragged sideways once they do not.
                    RectTransform& viewport = m::Stretch("Viewport", row.transform(), 0, 0, 48, 0);
                    RectTransform& buttons = RectTransform::Create("Buttons", &viewport.transform());
                    // No width from the parent: the size fitter sets it from the buttons. Five of
                    // them need 5 * 196 + 4 * 18 + 20 = 1072 units.
                    buttons.anchorMin = {0.5f, 0};
                    buttons.anchorMax = {0.5f, 1};
                    buttons.pivot = {0.5f, 0.5f};
                    buttons.SetOffsetMin({0, 0});
                    buttons.SetOffsetMax({0, 0});
                    auto& layout = buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
                    layout.spacing = 18;
                    layout.padding = {10, 10, 0, 0};
                    layout.childAlignment = TextAnchor::MiddleCenter;
                    // Buttons keep the size their template gives them; the group only places them.
                    layout.childControlWidth = layout.childControlHeight = false;
                    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
                    buttons.gameObject().AddComponent<engine::ContentSizeFitter>().horizontalFit =
                        engine::ContentSizeFitter::FitMode::PreferredSize;
                    // Each row scrolls by itself, because the scroll view sits on the row's own
                    // viewport.
                    auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
                    scroll.content = &buttons;
                    scroll.vertical = false;
                    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
                    // Lets a drag start in the spaces between buttons, where nothing else would
                    // catch it.
                    m::Block(viewport, {1, 1, 1, 0}).raycastTarget = true;
                    (i == 0 ? list.normalRow : i == 1 ? list.specialRow : list.legendaryRow) = &buttons.transform();
                }
            }};
}

engine::Template CharacterTemplates::NotEnoughCardsPanel() {
    return {"NotEnoughCardsPanel", [](engine::GameObject& root) {
                root.name = "NotEnoughCardsPanel";
                RectTransform& rect = m::FillParent(root);
                auto& cards = root.AddComponent<UI_CardsBehaviour>();
                RectTransform& shadow = m::Stretch("Shadow", rect.transform());
                // Takes the presses beside the panel, so nothing behind the window reacts.
                m::Block(shadow, {0.0f, 0.0f, 0.03f, 0.72f}).raycastTarget = true;
                // The canvas group is on the shadow alone, so the dimming can fade without fading
                // the panel, which is handed over separately.
                cards.shadow = &shadow.gameObject().AddComponent<engine::CanvasGroup>();

                RectTransform& panel = m::Pin("Panel", rect.transform(), kMiddle, kMiddle, {0, 0}, {760, 700});
                m::Picture(panel, "panel");
                cards.panel = &panel;
                m::Translated(m::Pin("Title", panel.transform(), kTop, kTop, {0, -28}, {680, 90}), Id("Cards_NotEnough_Title"),
                              {.fontSize = 64, .color = m::kGold, .minSize = 34});
                RectTransform& slot = m::Pin("Slot", panel.transform(), kTop, kTop, {0, -140}, {420, 280});
                m::Block(slot, {0.02f, 0.03f, 0.08f, 0.6f});
                // "Card" is a sibling of this mask, both under "Slot", so resizing or moving the
                // mask does not carry the card along. Created first, it lies under the card.
                RectTransform& mask = m::Stretch("Mask", slot.transform());
                m::Block(mask, {0.1f, 0.14f, 0.28f, 1});
                cards.cuttingMask = &mask;
                RectTransform& card = m::Pin("Card", slot.transform(), kMiddle, kMiddle, {0, 0}, {180, 250});
                cards.cardImage = &m::Picture(card, "card_normal");
                // The same three pictures as in the card column of kRarities; change both
                // together, or a skin's price and this window would show different cards.
                cards.CommonCard = Art::Sprite("card_normal");
                cards.SpecialCard = Art::Sprite("card_special");
                cards.LegendaryCard = Art::Sprite("card_legendary");
                // The colours of the row titles in the skin list, so a rarity has one colour in
                // both places. The indices follow the table's order.
                cards.CommonColor = kRarities[0].ink;
                cards.SpecialColor = kRarities[1].ink;
                cards.LegendaryColor = kRarities[2].ink;
                cards.cardHiddenX = -120.0f;

                RectTransform& count = m::Pin("Count", panel.transform(), kTop, kTop, {0, -436}, {680, 72});
                cards.cardsLeftText = &m::Label(count, "", {.fontSize = 48, .minSize = 26});
                // Some languages change the noun with the number, so the line is put together from
                // a main text and three forms of the word: singular, plural nominative and plural
                // genitive. The section names come from one shared entry, CardsLeft.
                auto& words = count.gameObject().AddComponent<MultivalueTranslatedText>();
                words.mainStringSection = std::string(TextIdentifiers::CardsLeft.mainStringSection);
                words.singularNominativeSection = std::string(TextIdentifiers::CardsLeft.singularNominativeSection);
                words.pluralNominativSection = std::string(TextIdentifiers::CardsLeft.pluralNominativSection);
                words.pluralGenitiveSection = std::string(TextIdentifiers::CardsLeft.pluralGenitiveSection);
                // The words component writes into the same label the controller holds, so both
                // must point at the count text made above.
                words.text = cards.cardsLeftText;
                cards.cardsLeftWords = &words;
                m::Translated(m::Pin("Text", panel.transform(), kTop, kTop, {0, -508}, {680, 56}), Id("Cards_NotEnough_Text"),
                              {.fontSize = 30, .color = m::kSoftInk, .bold = false, .minSize = 18});
                engine::Ref<UI_CardsBehaviour> self(&cards);
                engine::Button& ok = m::TextButton("Ok", panel.transform(), kBottom, kBottom, {0, 28}, {300, 100},
                                                   Id("Cards_Ok"), [self] {
                                                       if (self) self->OnOkPressed();
                                                   });
                // The controller wants the button's rectangle, not the button, while the press
                // itself goes through the callback above.
                cards.okButton = ok.GetComponent<RectTransform>();
            }};
}

engine::Template CharacterTemplates::StatisticRow() {
    return {"Statistic", [](engine::GameObject& root) {
                root.name = "Statistic";
                RectTransform& rect = RectTransform::Of(root);
                rect.SetSizeDelta({960, 66});
                // The same 66 as the row's own height, so a layout that works from preferred
                // heights keeps the row as it was designed.
                root.AddComponent<engine::LayoutElement>().preferredHeight = 66;
                root.AddComponent<engine::CanvasGroup>();  // the list fades rows at its edges
                auto& row = root.AddComponent<Trackers::UI_GameplayStatistic>();
                // In a row 960 wide the title ends at 660 and the value starts at 674, so the two
                // never overlap. The insets of 11 leave 44 of the 66 units in height.
                row.statisticTitle =
                    &m::Label(m::Stretch("Title", rect.transform(), 16, 300, 11, 11), "",
                              {.fontSize = 34, .alignment = TextAnchor::MiddleLeft, .color = m::kSoftInk, .bold = false, .minSize = 20});
                row.statisticValue = &m::Label(m::Pin("Value", rect.transform(), {1, 0.5f}, {1, 0.5f}, {-16, 0}, {270, 58}), "",
                                               {.fontSize = 36, .alignment = TextAnchor::MiddleRight, .color = m::kGold, .minSize = 20});
                // Replaces the height of 58 given in the pin above: the final box is 44 high, like
                // the title's, so both lines shrink under the same limit.
                row.statisticValue->GetComponent<RectTransform>()->SetSizeDelta({270, 44});
            }};
}

engine::Template CharacterTemplates::StatisticSeparator() {
    return {"Separator", [](engine::GameObject& root) {
                root.name = "Separator";
                RectTransform& rect = RectTransform::Of(root);
                rect.SetSizeDelta({960, 4});
                root.AddComponent<engine::LayoutElement>().preferredHeight = 4;
                // Lets the list fade the line at its edges in the same way as the rows around it.
                root.AddComponent<engine::CanvasGroup>();
                m::Block(rect, {1, 1, 1, 0.12f});
            }};
}

}  // namespace content
