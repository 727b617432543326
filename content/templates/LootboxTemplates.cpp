/*
 * Describes the loot box screens as templates: a function returns a name and a build lambda, and
 * the objects are made when that lambda runs on a root. LootBoxMenu registers the prize pictures,
 * then gives its component the slots, shop and tab templates. Slots and shop offers receive a
 * preview window template, whose prize list has one view per item kind. PrizeCards,
 * PrizeDescriptions and ChestModel supply the pieces for opening a chest. Two constant tables, of
 * item kinds and of chest types, hold the pictures and words these builders share.
 */
#include "content/templates/LootboxTemplates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/art/Art.h"
#include "content/templates/MenuKit.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/ItemsSprites.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinsLibrary.h"
#include "game/economy/UI_SetItemSkinIcon.h"
#include "game/economy/UI_SetItemSkinRarityBackground.h"
#include "game/economy/UI_SetItemValue.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/OpenChestModel.h"
#include "game/frontend/UI_ChestsNotifications.h"
#include "game/frontend/UI_Item.h"
#include "game/frontend/UI_Item_SkinTypeDescription.h"
#include "game/frontend/UI_ItemsPreviewList.h"
#include "game/frontend/UI_ItemsPreviewPanel.h"
#include "game/frontend/UI_LootBoxEquipmentMenu.h"
#include "game/frontend/UI_LootBoxMenu.h"
#include "game/frontend/UI_LootBoxMenuTabButton.h"
#include "game/frontend/UI_LootBoxMenuTabs.h"
#include "game/frontend/UI_LootBoxSlot.h"
#include "game/frontend/UI_LootBoxSlotStatusPanels.h"
#include "game/frontend/UI_LootboxShop.h"
#include "game/frontend/UI_OpenLootboxPreview.h"
#include "game/frontend/UI_SpawnSkinRarityEffect.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// These serve as both anchor and pivot, with y at 1 for the top edge and 0 for the bottom. An
// object pinned with kTop moves down by a negative y, so {0, -40} leaves 40 units above it, while
// with kBottom a positive y lifts it.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0.0f};
// The insides of slots and offers are laid out in fixed units for this size. In a slot the chest
// covers 40 to 270 from the top and the status panel 300 to 424, so a cell more than 30 units
// shorter would make them overlap.
constexpr Vector2 kCell{300, 440};  // a slot or a shop offer
// Used across and down. Five shop offers in one row take 5 x 300 + 4 x 24 = 1596 units.
constexpr float kCellSpacing = 24;
constexpr Color kDarkInk{0.12f, 0.14f, 0.22f, 1};

// The look and the word of one item kind.
struct ItemLook {
    ItemType kind;
    std::string_view icon, word;
};
// ItemLookOf searches this table, and PreviewItemViews, PrizeCards and PrizeDescriptions walk it
// to make their lists, so a kind without a row gets no view in any of them. The size is written
// out: one row too many fails to compile, while a size larger than the rows leaves blank entries
// that would become views too.
constexpr std::array<ItemLook, 10> kItemLooks = {{
    {ItemType::XP, "icon_xp", Id("Item_XP")},
    {ItemType::MONEY, "icon_money", Id("Item_Money")},
    {ItemType::DIAMONDS, "icon_gem", Id("Item_Gems")},
    {ItemType::CARD_NORMAL, "card_normal", Id("Item_Card_Normal")},
    {ItemType::CARD_SPECIAL, "card_special", Id("Item_Card_Special")},
    {ItemType::CARD_LEGENDARY, "card_legendary", Id("Item_Card_Legendary")},
    {ItemType::CONST_SKIN, "icon_rider", Id("Item_Skin")},
    {ItemType::LOOTBOX_COMMON, "chest_common", Id("Item_Lootbox_Common")},
    {ItemType::LOOTBOX_EPIC, "chest_epic", Id("Item_Lootbox_Epic")},
    {ItemType::LOOTBOX_LEGENDARY, "chest_legendary", Id("Item_Lootbox_Legendary")},
}};

struct TypeLook {
    LootBoxType type;
    const char* name;  // as the art names it
    std::string_view sprite, title;
    Color tint;
};
// The row order is the order of the chest offers in the shop, and the first row is also what
// LookOf falls back to, so moving rows changes both.
constexpr std::array<TypeLook, 3> kTypeLooks = {{
    {LootBoxType::COMMON, "COMMON", "chest_common", Id("Lootbox_Common"), {0.55f, 0.75f, 1.0f, 1}},
    {LootBoxType::EPIC, "EPIC", "chest_epic", Id("Lootbox_Epic"), {0.8f, 0.5f, 1.0f, 1}},
    {LootBoxType::LEGENDARY, "LEGENDARY", "chest_legendary", Id("Lootbox_Legendary"), {1.0f, 0.78f, 0.3f, 1}},
}};

// Gives a usable row for any input, so callers need no check: a type missing from the table is
// drawn as the common chest.
const TypeLook& LookOf(LootBoxType type) {
    for (const TypeLook& look : kTypeLooks)
        if (look.type == type) return look;
    return kTypeLooks[0];
}

// Unlike LookOf this returns null for a kind without a row. Callers must test the result, then use
// another picture or leave the word out.
const ItemLook* ItemLookOf(ItemType kind) {
    for (const ItemLook& look : kItemLooks)
        if (look.kind == kind) return &look;
    return nullptr;
}

engine::GridLayoutGroup& Grid(RectTransform& rect, Vector2 cell, float spacing) {
    auto& grid = rect.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {spacing, spacing};
    grid.childAlignment = TextAnchor::MiddleCenter;
    return grid;
}

// A line of text that shrinks rather than wraps.
engine::Text& Line(RectTransform& rect, std::string text, int size, Color color = m::kInk, bool bold = true) {
    // The smallest size is half the largest, by integer division: a line of 28 may shrink to 14
    // and one of 50 to 25.
    return m::Label(rect, std::move(text), {.fontSize = size, .color = color, .bold = bold, .minSize = size / 2});
}
engine::Text& TranslatedLine(RectTransform& rect, std::string_view id, int size, Color color = m::kInk) {
    // The same shrinking rule as Line, but for a word looked up by its id; Line takes finished
    // text such as an amount or a time.
    return m::Translated(rect, id, {.fontSize = size, .color = color, .minSize = size / 2});
}

// The coin and an amount side by side, centred in `rect`.
engine::Text& PriceLine(RectTransform& rect, int size, float h) {
    // Both pieces are pinned to the centre and grow away from it: the coin's right edge is at -50
    // and the amount's left edge at -40, a gap of 10. With h at 60 the coin is 48 wide and covers
    // -98 to -50, and the amount covers -40 to 130. Left alignment keeps a short amount next to
    // the coin.
    m::Picture(m::Pin("Coin", rect.transform(), {0.5f, 0.5f}, {1, 0.5f}, {-50, 0}, {h * 0.8f, h * 0.8f}), "icon_money");
    return m::Label(m::Pin("Price", rect.transform(), {0.5f, 0.5f}, {0, 0.5f}, {-40, 0}, {170, h}), "0",
                    {.fontSize = size, .alignment = TextAnchor::MiddleLeft, .minSize = size / 2});
}

// ---- Slots ----

UI_SlotStatusPanelGraphics& StatusFace(RectTransform& rect, const char* normal, const char* pressed) {
    // The picture shown at first and normalSprite come from the same name, so the panel looks the
    // same before a press and after it. The component holds the image and both sprites to swap
    // between them.
    engine::Image& image = m::Picture(rect, normal);
    auto& graphics = rect.gameObject().AddComponent<UI_SlotStatusPanelGraphics>();
    graphics.image = &image;
    graphics.normalSprite = Art::Sprite(normal);
    graphics.pressedSprite = Art::Sprite(pressed);
    return graphics;
}

// The face of a box that is still locked. In the status area of 272 x 124 the lock covers 14 to 76
// from the left, and both lines start at 84 to stay clear of it. The time starts empty and is
// reached through timeText.
engine::Template TimeLockedPanel() {
    return {"TimeLocked", [](engine::GameObject& root) {
                RectTransform& rect = m::FillParent(root);
                root.name = "TimeLocked";
                StatusFace(rect, "button_secondary", "button_secondary_pressed");
                m::Picture(m::Pin("Lock", rect.transform(), {0, 0.5f}, {0, 0.5f}, {14, 4}, {62, 62}), "icon_lock");
                TranslatedLine(m::Stretch("Label", rect.transform(), 84, 12, 10, 64), Id("Lootbox_Locked"), 30);
                auto& panel = root.AddComponent<UI_SlotStatusPanel_TimeLocked>();
                panel.timeText = &Line(m::Stretch("Time", rect.transform(), 84, 12, 52, 16), "", 40);
            }};
}

// The face of a box that is being unlocked: a caption above a bar that carries the remaining time.
// The bar is 124 - 52 - 18 = 54 units high in the status area.
engine::Template TimeUnboxingPanel() {
    return {"TimeUnboxing", [](engine::GameObject& root) {
                RectTransform& rect = m::FillParent(root);
                root.name = "TimeUnboxing";
                StatusFace(rect, "button_dark", "button_pressed");
                TranslatedLine(m::Stretch("Label", rect.transform(), 16, 16, 8, 70), Id("Lootbox_Unlocking"), 28,
                               m::kGold);
                RectTransform& bar = m::Stretch("Bar", rect.transform(), 18, 18, 52, 18);
                m::Block(bar, {0.02f, 0.03f, 0.1f, 0.85f});
                auto& panel = root.AddComponent<UI_SlotStatusPanel_TimeUnboxing>();
                // The fill is made before the time text so that the text lies over it. It keeps
                // its full size, 3 units inside the bar, and progress shows through the horizontal
                // fill amount instead of a change of width.
                engine::Image& fill = m::Block(m::Stretch("Fill", bar.transform(), 3, 3, 3, 3), {0.3f, 0.8f, 1.0f, 1});
                fill.type = engine::Image::Type::Filled;
                fill.fillMethod = engine::Image::FillMethod::Horizontal;
                fill.fillOrigin = 0;
                panel.fillBar = &fill;
                panel.timeText = &Line(m::Stretch("Time", bar.transform(), 6, 6, 0, 0), "", 34);
            }};
}

// With no time or price to show, one large label takes the face and the component gets no
// references.
engine::Template ReadyToOpenPanel() {
    return {"ReadyToOpen", [](engine::GameObject& root) {
                RectTransform& rect = m::FillParent(root);
                root.name = "ReadyToOpen";
                StatusFace(rect, "button_normal", "button_pressed");
                TranslatedLine(m::Stretch("Label", rect.transform(), 16, 16, 16, 22), Id("Lootbox_Ready"), 50);
                root.AddComponent<UI_SlotStatusPanel_ReadyToOpen>();
            }};
}

// The face that offers to open a box for coins before its time is up. The row is 124 - 50 - 14 =
// 60 units high, which is the height passed to PriceLine, so a change to one needs the other.
engine::Template MoneyUnboxingPanel() {
    return {"MoneyUnboxing", [](engine::GameObject& root) {
                RectTransform& rect = m::FillParent(root);
                root.name = "MoneyUnboxing";
                StatusFace(rect, "button_dark", "button_pressed");
                TranslatedLine(m::Stretch("Label", rect.transform(), 14, 14, 8, 68), Id("Lootbox_OpenNow"), 28,
                               m::kGold);
                RectTransform& row = m::Stretch("Row", rect.transform(), 14, 14, 50, 14);
                auto& panel = root.AddComponent<UI_SlotStatusPanel_MoneyUnboxing>();
                panel.priceText = &PriceLine(row, 40, 60);
                // The component gets the whole row as well as the amount, since the coin is a
                // separate object that the text reference doesn't reach.
                panel.row = &row;
            }};
}

void Slot(engine::Transform& grid, int slotId, const std::array<engine::Template, 3>& previews,
          const std::array<engine::Template, 4>& panels) {
    // The name carries the slot's id because SlotsView finds the finished cell again by "Slot" and
    // that id; both places must build the name the same way.
    RectTransform& cell = RectTransform::Create("Slot" + std::to_string(slotId), &grid);
    cell.SetSizeDelta(kCell);
    // The frame takes the presses of the whole slot.
    m::Picture(cell, "panel").raycastTarget = true;
    auto& slot = cell.gameObject().AddComponent<UI_LootBoxSlot>();
    slot.slotId = slotId;

    // The empty look is a dim, mostly transparent chest with a caption. It starts active while the
    // real chest starts inactive, so a new slot reads as empty until its component decides
    // otherwise.
    RectTransform& empty = m::Stretch("Empty", cell.transform());
    m::Picture(m::Pin("Shadow", empty.transform(), kTop, kTop, {0, -70}, {190, 190}), "chest_common",
               {0.3f, 0.35f, 0.5f, 0.35f});
    TranslatedLine(m::Pin("Label", empty.transform(), kBottom, kBottom, {0, 60}, {260, 60}), Id("Lootbox_EmptySlot"),
                   34, m::kSoftInk);
    slot.emptyLook = empty.gameObject();

    RectTransform& chest = m::Pin("Chest", cell.transform(), kTop, kTop, {0, -40}, {230, 230});
    // The common sprite is just the starting picture; the component holds all three sprites and
    // the image to match the box that lands in the slot.
    slot.chestImage = &m::Picture(chest, "chest_common");
    slot.commonChestSprite = Art::Sprite("chest_common");
    slot.epicChestSprite = Art::Sprite("chest_epic");
    slot.legendaryChestSprite = Art::Sprite("chest_legendary");
    chest.gameObject().SetActive(false);

    RectTransform& status = m::Pin("Status", cell.transform(), kBottom, kBottom, {0, 16}, {272, 124});
    slot.statusPanelParent = &status.transform();
    // The templates are picked by position: panels as locked, unboxing, ready, money, and previews
    // as common, epic, legendary. All have the same type, so the compiler can't notice a swap;
    // SlotsView must list them in this order.
    slot.timeLockedPanelTemplate = panels[0];
    slot.timeUnboxingPanelTemplate = panels[1];
    slot.readyToOpenPanelTemplate = panels[2];
    slot.moneyUnboxingPanelTemplate = panels[3];
    slot.commonPreviewPanelTemplate = previews[0];
    slot.epicPreviewPanelTemplate = previews[1];
    slot.legendaryPreviewPanelTemplate = previews[2];
}

// The page of the player's slots. The preview and status templates are made once and handed to
// every slot, which costs little because a template is just a name and a lambda; no window is
// built here.
engine::Template SlotsView() {
    return {"Slots", [](engine::GameObject& root) {
                root.name = "Slots";
                RectTransform& rect = m::FillParent(root);
                RectTransform& grid = m::Stretch("Grid", rect.transform(), 20, 20, 0, 10);
                Grid(grid, kCell, kCellSpacing);
                auto& menu = root.AddComponent<UI_LootBoxEquipmentMenu>();
                const std::array<engine::Template, 3> previews = {LootboxTemplates::PreviewPanel(LootBoxType::COMMON),
                                                                  LootboxTemplates::PreviewPanel(LootBoxType::EPIC),
                                                                  LootboxTemplates::PreviewPanel(LootBoxType::LEGENDARY)};
                const std::array<engine::Template, 4> panels = {TimeLockedPanel(), TimeUnboxingPanel(),
                                                                ReadyToOpenPanel(), MoneyUnboxingPanel()};
                // In the order the manager fills them, so the first box sits first.
                for (int32_t id : LootBoxesManager::slotsId) {
                    // Slot returns nothing, so the new cell is looked up by name and its component
                    // joins the menu's list. The result of Find is used without a test and relies
                    // on the name that Slot has just given.
                    Slot(grid.transform(), id, previews, panels);
                    menu.slots.emplace_back(grid.transform().Find("Slot" + std::to_string(id))
                                                ->gameObject()
                                                .GetComponent<UI_LootBoxSlot>());
                }
            }};
}

// ---- Shop ----

struct Offer {
    // Becomes part of the card's object name, "Offer_EPIC" for example, by which ShopView finds
    // the card again, so names must differ within the shop.
    std::string name;
    // Empty when the data could not be found; ShopView leaves such an offer out.
    std::optional<LootBoxInfo> info;
    std::string_view title;
};

// Collects the three chest types in table order, then the two bundles. Chest data comes from the
// manager and bundle data straight from the assets, so without a manager the chests have no info
// while the bundles can still be offered.
std::vector<Offer> ShopOffers() {
    std::vector<Offer> offers;
    LootBoxesManager* manager = LootBoxesManager::instance();
    for (const TypeLook& look : kTypeLooks) {
        const LootBoxInfo* info = manager ? manager->GetLootBoxInfoOfType(look.type) : nullptr;
        // The info is copied into the offer, so the list doesn't depend on the manager's pointer
        // after this line.
        offers.push_back({look.name, info ? std::optional<LootBoxInfo>(*info) : std::nullopt, look.title});
    }
    offers.push_back({"Starter", engine::Assets::Load<LootBoxInfo>("LootboxData/Bundles/Bundle_Starter"),
                      Id("Lootbox_Bundle_Starter")});
    offers.push_back({"Champion", engine::Assets::Load<LootBoxInfo>("LootboxData/Bundles/Bundle_Champion"),
                      Id("Lootbox_Bundle_Champion")});
    return offers;
}

// Makes one shop card. The offer must have its info, since it is dereferenced without a test;
// ShopView filters the empty ones first.
void OfferCard(engine::Transform& grid, const Offer& offer, const engine::Template& preview) {
    RectTransform& cell = RectTransform::Create("Offer_" + offer.name, &grid);
    cell.SetSizeDelta(kCell);
    m::Picture(cell, "panel");
    auto& card = cell.gameObject().AddComponent<UI_OpenLootboxPreview>();
    card.lootboxInfo = *offer.info;
    card.previewPanelTemplate = preview;
    // Two lines where a name needs them ("LEGENDARY CHEST").
    RectTransform& title = m::Pin("Title", cell.transform(), kTop, kTop, {0, -12}, {270, 96});
    engine::TextSizeFitter::Add(title, false, true);  // two lines at every text size
    m::Translated(title, offer.title, {.fontSize = 36, .color = m::kGold, .minSize = 22});
    if (offer.info->package) {
        // The boxes of the bundle, fanned out.
        const size_t count = offer.info->itemsInfo.size();
        for (size_t i = 0; i < count; ++i) {
            const ItemLook* look = ItemLookOf(offer.info->itemsInfo[i].itemType);
            // Spreads the boxes evenly about the middle, 70 units apart, with every second one 20
            // units higher. Three boxes get x = -70, 0 and 70 with y = -130, -110 and -130. At 150
            // wide they reach from -145 to 145, just inside the cell of 300; a fourth would stick
            // out at both sides. The casts keep the subtraction out of unsigned arithmetic, where
            // the first box would wrap round.
            const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1) * 0.5f) * 70.0f;
            const float y = i % 2 == 0 ? -130.0f : -110.0f;
            m::Picture(m::Pin("Chest" + std::to_string(i + 1), cell.transform(), kTop, kTop, {x, y}, {150, 150}),
                       look ? look->icon : "chest_common");
        }
    } else {
        // The rays are made before the chest to lie behind it. Multiplying by {1, 1, 1, 0.6} keeps
        // the type's colour and lowers its opacity to 60%.
        m::Picture(m::Pin("Glow", cell.transform(), kTop, kTop, {0, -80}, {260, 260}), "glow_rays",
                   LookOf(offer.info->type).tint * Color{1, 1, 1, 0.6f});
        m::Picture(m::Pin("Chest", cell.transform(), kTop, kTop, {0, -110}, {200, 200}),
                   LookOf(offer.info->type).sprite);
    }
    RectTransform& price = m::Pin("Price", cell.transform(), kBottom, kBottom, {0, 22}, {250, 90});
    m::Picture(price, "button_normal");
    card.priceText = &PriceLine(m::Stretch("Line", price.transform(), 0, 0, 8, 14), 42, 68);
    // The button goes on the cell and not on the price plate, so the whole card can be pressed and
    // the plate is just its picture.
    card.button = &m::MakeButton(cell, nullptr);
}

engine::Template ShopView() {
    return {"Shop", [](engine::GameObject& root) {
                root.name = "Shop";
                RectTransform& rect = m::FillParent(root);
                RectTransform& grid = m::Stretch("Grid", rect.transform(), 20, 20, 0, 10);
                Grid(grid, kCell, kCellSpacing);
                auto& shop = root.AddComponent<UI_LootboxShop>();
                // The offers are gathered when the page is built, not when the template is made,
                // so the manager and the assets must be ready by then.
                for (const Offer& offer : ShopOffers()) {
                    if (!offer.info) continue;  // logged by the loader
                    // PreviewPanel chooses its picture and title by chest type, and a bundle has
                    // no look of its own there, so it opens with those of the common chest.
                    const LootBoxType type = offer.info->package ? LootBoxType::COMMON : offer.info->type;
                    OfferCard(grid.transform(), offer, LootboxTemplates::PreviewPanel(type));
                    // Found again by the name OfferCard gave it, as with the slots; the two name
                    // patterns must stay equal.
                    shop.offers.emplace_back(
                        grid.transform().Find("Offer_" + offer.name)->gameObject().GetComponent<UI_OpenLootboxPreview>());
                }
            }};
}

// ---- Tabs ----

UI_LootBoxMenuTabButton& TabButton(RectTransform& rect, std::string_view textId) {
    // The tab starts with the unselected sprite and its pointer hidden, so neither tab looks
    // chosen until the tabs component selects one.
    engine::Image& image = m::Picture(rect, "button_dark");
    image.raycastTarget = true;
    auto& button = rect.gameObject().AddComponent<UI_LootBoxMenuTabButton>();
    button.image = &image;
    button.normalSprite = Art::Sprite("button_dark");
    button.selectedSprite = Art::Sprite("button_normal");
    TranslatedLine(m::Stretch("Label", rect.transform(), 20, 20, 14, 20), textId, 44);
    // Under the selected tab, pointing down at its page.
    RectTransform& mark = m::Pin("Pointer", rect.transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, -14}, {72, 36});
    m::Picture(mark, "tab_pointer");
    mark.transform().SetLocalEulerAngles({0, 0, 180});
    mark.gameObject().SetActive(false);
    button.selectedMark = mark.gameObject();
    return button;
}

engine::Template TabsBar() {
    return {"Tabs", [](engine::GameObject& root) {
                root.name = "Tabs";
                // The bar is anchored at the top middle, 6 units down and 108 high, so it ends 114
                // below the top edge. LootBoxMenu starts its pages at 126; a taller bar needs that
                // inset raised too.
                RectTransform& rect = RectTransform::Of(root);
                rect.anchorMin = rect.anchorMax = kTop;
                rect.pivot = kTop;
                rect.SetAnchoredPosition({0, -6});
                rect.SetSizeDelta({880, 108});
                auto& fit = root.AddComponent<m::FitWidth>();
                fit.maxWidth = 880;
                fit.margin = 30;
                auto& tabs = root.AddComponent<UI_LootBoxMenuTabs>();
                RectTransform& slots = RectTransform::Create("Equipment", &rect.transform());
                // The tabs split the bar by anchors and not by fixed widths, so they follow it
                // when FitWidth narrows it. Each gives up 8 units at the middle: at 880 they are
                // 432 wide with a gap of 16.
                slots.anchorMin = {0, 0};
                slots.anchorMax = {0.5f, 1};
                slots.SetOffsetMin({0, 0});
                slots.SetOffsetMax({-8, 0});
                tabs.equipmentButton = &TabButton(slots, Id("Lootbox_Tab_Slots"));
                RectTransform& shop = RectTransform::Create("Shop", &rect.transform());
                shop.anchorMin = {0.5f, 0};
                shop.anchorMax = {1, 1};
                shop.SetOffsetMin({8, 0});
                shop.SetOffsetMax({0, 0});
                tabs.shopButton = &TabButton(shop, Id("Lootbox_Tab_Shop"));
            }};
}

// ---- Prize views ----

// A skin prize's rarity as the card of that rarity (one, two or three pips under a circle, a
// diamond or a star), so it shows by shape and not only by the glow's colour.
void RarityMark(RectTransform& rect) {
    // Shows the normal card until the component picks the one for the prize's rarity; a new rarity
    // needs an entry in this list.
    m::Picture(rect, "card_normal");
    rect.gameObject().AddComponent<UI_SetItemSkinRarityBackground>().backgrounds = {
        {SkinRarity::Normal, Art::Sprite("card_normal")},
        {SkinRarity::Special, Art::Sprite("card_special")},
        {SkinRarity::Legendary, Art::Sprite("card_legendary")}};
}

// A prize of a preview list: a small card and the chance under it.
engine::Template PreviewItemView(ItemType kind) {
    // The kind is captured by value because the lambda runs after this function has returned. The
    // card of 166 and the chance line of 36 fit in the height of 206 with 4 units between them,
    // and the grid in PreviewPanel uses the same 150 x 206 for its cells.
    return {"Item", [kind](engine::GameObject& root) {
                root.name = "Item";
                const ItemLook* look = ItemLookOf(kind);
                RectTransform& rect = RectTransform::Of(root);
                rect.SetSizeDelta({150, 206});
                RectTransform& card = m::Pin("Card", rect.transform(), kTop, kTop, {0, 0}, {150, 166});
                engine::Image& face = m::Picture(card, "panel_light", {0.92f, 0.94f, 1.0f, 1.0f});
                engine::Image& icon =
                    m::Picture(m::Pin("Icon", card.transform(), kTop, kTop, {0, -8}, {84, 84}), look ? look->icon : "icon_money");
                // A skin shows which skin it is, its rarity and its part, while other prizes show
                // an amount and a word. The branches therefore add different components.
                if (kind == ItemType::CONST_SKIN) {
                    icon.gameObject().AddComponent<UI_SetItemSkinIcon>();
                    auto& background = face.gameObject().AddComponent<UI_SetItemSkinRarityBackground>();
                    // All three rarities keep the same light panel, so the card's face doesn't
                    // change and the rarity shows in the mark at the corner.
                    background.backgrounds = {{SkinRarity::Normal, Art::Sprite("panel_light")},
                                              {SkinRarity::Special, Art::Sprite("panel_light")},
                                              {SkinRarity::Legendary, Art::Sprite("panel_light")}};
                    RarityMark(m::Pin("Rarity", card.transform(), {1, 1}, {1, 1}, {-4, -4}, {52, 52}));
                    auto& word = m::Translated(m::Pin("Name", card.transform(), kBottom, kBottom, {0, 14}, {140, 34}),
                                               Id("Item_Skin"), {.fontSize = 24, .color = kDarkInk, .minSize = 12});
                    word.gameObject().AddComponent<UI_Item_SkinTypeDescription>().descriptions = {
                        {SkinType::Helmet, "SkinType_Helmet"},
                        {SkinType::Body, "SkinType_Body"},
                        {SkinType::Bike, "SkinType_Bike"},
                        {SkinType::Trace, "SkinType_Trace"}};
                } else {
                    Line(m::Pin("Value", card.transform(), kBottom, kBottom, {0, 36}, {140, 40}), "0", 34, kDarkInk)
                        .gameObject()
                        .AddComponent<UI_SetItemValue>();
                    // The amount stands from 36 to 76 above the card's bottom and the word from 8
                    // to 36, so they touch without overlapping. A kind without a row has no word
                    // and keeps its amount.
                    if (look)
                        m::Translated(m::Pin("Name", card.transform(), kBottom, kBottom, {0, 8}, {144, 28}), look->word,
                                      {.fontSize = 20, .color = {0.3f, 0.34f, 0.45f, 1}, .minSize = 8});
                }
                // Outside the card, at the bottom of the cell; empty until the chance is filled
                // in.
                Line(m::Pin("Chance", rect.transform(), kBottom, kBottom, {0, 0}, {150, 36}), "", 28, m::kGold);
                root.AddComponent<UI_Item>();
            }};
}

// Makes one of the preview's action buttons with a caption and, if asked, a time and a price. The
// time and price pointers are written just when their line is requested; otherwise they keep what
// an earlier call put there, so callers should read them straight after a call that asked for
// them.
engine::Button& ActionButton(engine::Transform& parent, const char* name, std::string_view textId, bool timeLine,
                             bool priceLine, engine::Text** time, engine::Text** price) {
    RectTransform& rect = m::Stretch(name, parent);
    m::Picture(rect, "button_normal");
    const bool twoLines = timeLine || priceLine;
    // With a second line the caption is 134 - 12 - 66 = 56 units high and its text drops from 58
    // to 44. If both time and price are shown, the time moves up beside the caption, whose right
    // inset grows from 24 to 250 to make room, and the price has the lower line to itself.
    TranslatedLine(twoLines ? m::Stretch("Label", rect.transform(), 24, timeLine && priceLine ? 250 : 24, 12, 66)
                            : m::Stretch("Label", rect.transform(), 24, 24, 16, 28),
                   textId, twoLines ? 44 : 58);
    if (timeLine) {
        RectTransform& line = priceLine ? m::Stretch("TimeLine", rect.transform(), 270, 24, 12, 66)
                                        : m::Stretch("TimeLine", rect.transform(), 24, 24, 66, 14);
        *time = &Line(line, "", 36, {1, 0.96f, 0.85f, 1});
        // Renamed after it is made, so the object's path ends in "Time" in both layouts.
        line.gameObject().name = "Time";
    }
    if (priceLine) *price = &PriceLine(m::Stretch("PriceLine", rect.transform(), 24, 24, 68, 12), 40, 54);
    // The buttons of a preview fill the same area, so they all start hidden and the panel turns on
    // the one that suits the box.
    rect.gameObject().SetActive(false);
    return m::MakeButton(rect, nullptr);
}

}  // namespace

// The window that lists what a chest may hold, shared by slots and shop. The type sets just the
// picture and title; the prizes and the visible button are left to the panel component, which gets
// its references here. A type without a row shows as common.
engine::Template LootboxTemplates::PreviewPanel(LootBoxType type) {
    return {"LootboxPreview", [type](engine::GameObject& root) {
                root.name = "LootboxPreview";
                const TypeLook& look = LookOf(type);
                RectTransform& rect = m::FillParent(root);
                // Covers the whole parent and takes presses, so the slots or offers behind can't
                // be pressed while the preview is open.
                m::Block(m::Stretch("Shadow", rect.transform()), {0.0f, 0.0f, 0.03f, 0.75f}).raycastTarget = true;
                RectTransform& window = m::Pin("Window", rect.transform(), kMiddle, kMiddle, {0, 0}, {1400, 860});
                auto& fit = window.gameObject().AddComponent<m::FitWidth>();
                fit.maxWidth = 1400;
                fit.margin = 20;
                m::Picture(window, "panel").raycastTarget = true;
                // The group sits on the root and so covers the shadow as well, while the animation
                // gets the window alone as its moving content.
                root.AddComponent<engine::CanvasGroup>();
                auto& animation = root.AddComponent<CanvasPanelAnimation>();
                animation.content = &window;
                animation.fadeInEaseType = engine::Ease::OutBack;
                animation.fadeOutEaseType = engine::Ease::InQuad;
                animation.animationTime = 0.3f;
                animation.delay = 0.0f;
                auto& panel = root.AddComponent<UI_ItemsPreviewPanel>();
                panel.panelAnimation = &animation;

                m::Picture(m::Pin("Chest", window.transform(), {0, 1}, {0, 1}, {24, -14}, {120, 120}), look.sprite);
                TranslatedLine(m::Stretch("Title", window.transform(), 160, 160, 22, 860 - 22 - 84), look.title, 60,
                               m::kGold);
                panel.closeButton = &m::RoundIconButton("Close", window.transform(), {1, 1}, {1, 1}, {-22, -22}, 96,
                                                        "icon_close", nullptr);
                TranslatedLine(m::Stretch("Subtitle", window.transform(), 160, 160, 108, 860 - 108 - 46),
                               Id("Lootbox_PossiblePrizes"), 34, m::kSoftInk);

                // The subtitle ends at 108 + 46 = 154 from the top and the buttons at 30 + 134 =
                // 164 from the bottom, so the list keeps 12 units from both. At full width it is
                // 1340 x 518, room for eight cells across, as 8 x 150 + 7 x 12 = 1284, and two
                // rows down, as 2 x 206 + 12 = 424.
                RectTransform& prizes = m::Stretch("Prizes", window.transform(), 30, 30, 166, 176);
                RectTransform& viewport = m::Stretch("Viewport", prizes.transform());
                RectTransform& content = m::Stretch("Content", viewport.transform());
                auto& grid = Grid(content, {150, 206}, 12);
                grid.childAlignment = TextAnchor::MiddleCenter;
                auto& list = prizes.gameObject().AddComponent<UI_ItemsPreviewList>();
                list.itemsTemplates = PreviewItemViews();
                list.content = &content;
                panel.itemsList = &list;

                RectTransform& actions = m::Pin("Actions", window.transform(), kBottom, kBottom, {0, 30}, {560, 134});
                // Both are reused by the four calls below. Each is copied to the panel before the
                // next call can overwrite it, so the order of these lines matters: skip's time
                // would otherwise replace unlock's.
                engine::Text* time = nullptr;
                engine::Text* price = nullptr;
                panel.unlockButton = &ActionButton(actions.transform(), "Unlock", Id("Lootbox_Unlock"), true, false,
                                                   &time, &price);
                panel.unlockTimeText = time;
                panel.skipButton =
                    &ActionButton(actions.transform(), "Skip", Id("Lootbox_Skip"), true, true, &time, &price);
                panel.skipTimeText = time;
                panel.skipPriceText = price;
                panel.openButton =
                    &ActionButton(actions.transform(), "Open", Id("Lootbox_Open"), false, false, &time, &price);
                panel.buyButton = &ActionButton(actions.transform(), "Buy", Id("Lootbox_Buy"), false, true, &time, &price);
                panel.buyPriceText = price;
            }};
}

// Pairs each kind with its view, so that the list can choose a template by the kind of the prize.
std::vector<ItemPreviewTemplate> LootboxTemplates::PreviewItemViews() {
    std::vector<ItemPreviewTemplate> views;
    for (const ItemLook& look : kItemLooks) views.push_back({look.kind, PreviewItemView(look.kind)});
    return views;
}

engine::Template LootboxTemplates::LootBoxMenu() {
    return {"LootBoxMenu", [](engine::GameObject& root) {
                root.name = "LootBoxMenu";
                // Done on every build of the menu and before its templates are handed over, so the
                // pictures are known by the time a prize view asks for one.
                LootboxTemplates::RegisterItemIcons();  // the prize lists show skins' pictures
                RectTransform& rect = m::FillParent(root);
                RectTransform& views = m::Stretch("Views", rect.transform(), 0, 0, 126, 0);
                auto& menu = root.AddComponent<UI_LootBoxMenu>();
                // Pages go into the area below the tab bar, while the bar itself goes under the
                // full screen rectangle, where its anchor at the top edge holds.
                menu.viewsParent = &views.transform();
                menu.tabsParent = &rect.transform();
                menu.equipmentMenuTemplate = SlotsView();
                menu.shopTemplate = ShopView();
                menu.tabsTemplate = TabsBar();
            }};
}

// Puts a count badge on the given tab and returns its component. The badge's centre is 26 units in
// from the top right corner and half its size is 33, so it hangs 7 units over both edges.
UI_ChestsNotifications& LootboxTemplates::ChestsNotice(engine::Transform& tab) {
    RectTransform& notice = m::Pin("ChestsNotice", tab, {1, 1}, kMiddle, {-26, -26}, {66, 66});
    m::Picture(notice, "notice_badge");
    auto& group = notice.gameObject().AddComponent<engine::CanvasGroup>();
    // The badge overlaps the tab, so it lets presses through; otherwise that corner of the tab
    // would not respond.
    group.blocksRaycasts = false;
    auto& notifications = notice.gameObject().AddComponent<UI_ChestsNotifications>();
    notifications.countText = &Line(m::Stretch("Count", notice.transform(), 6, 6, 8, 10), "0", 38);
    notifications.group = &group;
    // The visible offset repeats the pinned position, and the hidden one is 40 units lower, so the
    // badge rises into place. Move the pin and both offsets together.
    notifications.visibleOffset = {-26, -26};
    notifications.hiddenOffset = {-26, -66};
    // Comes last, when the group and both offsets are set, so that the badge starts from its
    // hidden state.
    notifications.SetVisibleAmount(0.0f);
    return notifications;
}

// Links the picture names used by the game's data to the drawn art. Skins come first, then the
// item table; a missing skins library skips the first part, and a missing table ends the function
// with the skins already done.
void LootboxTemplates::RegisterItemIcons() {
    // Skins whose pictures nobody has drawn yet show the picture of their kind.
    if (const std::shared_ptr<SkinsLibrary> library = SkinsLibrary::Shared())
        for (const std::shared_ptr<SkinData>& skin : library->skins) {
            // Null entries and skins without a picture name are passed over, and a picture that
            // already exists is kept, so the general ones never replace a skin's own.
            if (!skin || skin->previewImage.empty() || ArtLibrary::FindSprite(skin->previewImage)) continue;
            // Helmets, bikes and traces have their own pictures; bodies and any further type fall
            // through to the rider.
            const char* picture = skin->skinType == SkinType::Helmet ? "startup_helmet_badge"
                                  : skin->skinType == SkinType::Bike ? "promo_bike"
                                  : skin->skinType == SkinType::Trace ? "icon_bolt"
                                                                      : "icon_rider";
            ArtLibrary::RegisterSprite(skin->previewImage, Art::Sprite(picture));
        }
    const ItemsSprites* table = engine::Assets::Get<ItemsSprites>(std::string(ItemsSprites::kResourcePath));
    if (!table) return;
    for (const ItemSprite& entry : table->itemSprites) {
        const ItemLook* look = ItemLookOf(entry.itemType);
        // Registered without first looking for an existing picture, unlike the skins above. A kind
        // without a row gets the rider so that its name still leads to a sprite.
        ArtLibrary::RegisterSprite(entry.sprite, Art::Sprite(look ? look->icon : "icon_rider"));
    }
}

namespace {

// The card the chest throws out: the prize's picture, amount and word on a big card, with
// rays behind it (coloured by the skin's rarity for a look).
engine::Template PrizeCard(ItemType kind) {
    // The anchors meet in the middle, so the card keeps its 360 x 440 whatever the size of its
    // parent. The rays of 700 x 700 reach 170 units past its sides and 130 past its top and
    // bottom, and are made first to stay behind it.
    return {"PrizeCard", [kind](engine::GameObject& root) {
                root.name = "PrizeCard";
                const ItemLook* look = ItemLookOf(kind);
                RectTransform& rect = RectTransform::Of(root);
                rect.anchorMin = rect.anchorMax = kMiddle;
                rect.SetSizeDelta({360, 440});
                RectTransform& rays = m::Pin("Rays", rect.transform(), kMiddle, kMiddle, {0, 0}, {700, 700});
                m::Picture(rays, "glow_rays", {1.0f, 0.9f, 0.55f, 0.8f});
                RectTransform& card = m::Stretch("Card", rect.transform());
                engine::Image& face = m::Picture(card, "panel_light", {1.0f, 0.97f, 0.9f, 1});
                // Inset by 16 so that the light face shows as a rim round a dark inside. That is
                // why the texts here use the light inks, while the preview cards need dark ink.
                m::Picture(m::Stretch("Inner", card.transform(), 16, 16, 16, 16), "panel", {0.2f, 0.24f, 0.45f, 1});
                engine::Image& icon = m::Picture(m::Pin("Icon", card.transform(), kTop, kTop, {0, -40}, {230, 230}),
                                                 look ? look->icon : "icon_money");
                auto& item = root.AddComponent<UI_Item>();
                (void)item;
                if (kind == ItemType::CONST_SKIN) {
                    icon.gameObject().AddComponent<UI_SetItemSkinIcon>();
                    auto& background = face.gameObject().AddComponent<UI_SetItemSkinRarityBackground>();
                    background.backgrounds = {{SkinRarity::Normal, Art::Sprite("panel_light")},
                                              {SkinRarity::Special, Art::Sprite("panel_light")},
                                              {SkinRarity::Legendary, Art::Sprite("panel_light")}};
                    RarityMark(m::Pin("Rarity", card.transform(), {1, 1}, {1, 1}, {-22, -22}, {96, 96}));
                    auto& effect = root.AddComponent<UI_SpawnSkinRarityEffect>();
                    // The glow of a rarity is made under the rays, which puts it behind the card
                    // with them.
                    effect.parent = &rays.transform();
                    const std::array<std::pair<SkinRarity, Color>, 3> glows = {
                        {{SkinRarity::Normal, {0.6f, 0.8f, 1.0f, 0.8f}},
                         {SkinRarity::Special, {0.85f, 0.5f, 1.0f, 0.9f}},
                         {SkinRarity::Legendary, {1.0f, 0.75f, 0.2f, 1.0f}}}};
                    for (const auto& [rarity, colour] : glows)
                        effect.effects.push_back({rarity, {"RarityGlow", [colour](engine::GameObject& glow) {
                                                               glow.name = "RarityGlow";
                                                               RectTransform& r = RectTransform::Of(glow);
                                                               // Anchored to all four corners with no extra size,
                                                               // so the glow covers exactly the 700 x 700 of the
                                                               // rays.
                                                               r.anchorMin = {0, 0};
                                                               r.anchorMax = {1, 1};
                                                               r.SetSizeDelta({0, 0});
                                                               m::Picture(r, "glow_rays", colour);
                                                           }}});
                    auto& word = TranslatedLine(m::Pin("Name", card.transform(), kBottom, kBottom, {0, 40}, {320, 80}),
                                                Id("Item_Skin"), 48);
                    word.gameObject().AddComponent<UI_Item_SkinTypeDescription>().descriptions = {
                        {SkinType::Helmet, "SkinType_Helmet"},
                        {SkinType::Body, "SkinType_Body"},
                        {SkinType::Bike, "SkinType_Bike"},
                        {SkinType::Trace, "SkinType_Trace"}};
                } else {
                    // The amount starts 84 above the card's bottom and the word below it ends at
                    // 30 + 52 = 82, so the two lines stay 2 units apart.
                    Line(m::Pin("Value", card.transform(), kBottom, kBottom, {0, 84}, {320, 90}), "0", 80)
                        .gameObject()
                        .AddComponent<UI_SetItemValue>();
                    if (look)
                        TranslatedLine(m::Pin("Name", card.transform(), kBottom, kBottom, {0, 30}, {320, 52}),
                                       look->word, 36, m::kSoftInk);
                }
            }};
}

// The line under the card: the prize's word and amount (for a look: its kind).
engine::Template PrizeDescription(ItemType kind) {
    return {"Description", [kind](engine::GameObject& root) {
                root.name = "Description";
                const ItemLook* look = ItemLookOf(kind);
                RectTransform& rect = m::FillParent(root);
                m::Picture(rect, "menu_pill", {1, 1, 1, 0.9f});
                auto& item = root.AddComponent<UI_Item>();
                (void)item;
                if (kind == ItemType::CONST_SKIN) {
                    TranslatedLine(m::Stretch("Name", rect.transform(), 30, 30, 10, 10), Id("Item_Skin"), 50);
                    // A skin has no amount, so its word has the full width and the build stops
                    // before the value is made.
                    return;
                }
                if (look)
                    TranslatedLine(m::Stretch("Name", rect.transform(), 30, 300, 10, 10), look->word, 46, m::kSoftInk)
                        .alignment = TextAnchor::MiddleLeft;
                engine::Text& value = Line(m::Pin("Value", rect.transform(), {1, 0.5f}, {1, 0.5f}, {-30, 0}, {260, 90}),
                                           "0", 60, m::kGold);
                value.alignment = TextAnchor::MiddleRight;
                value.gameObject().AddComponent<UI_SetItemValue>();
            }};
}

}  // namespace

// One card per table row, as in PreviewItemViews; the two lists of the opening scene cover the
// same kinds because both walk kItemLooks.
std::vector<ItemPreviewTemplate> LootboxTemplates::PrizeCards() {
    std::vector<ItemPreviewTemplate> views;
    for (const ItemLook& look : kItemLooks) views.push_back({look.kind, PrizeCard(look.kind)});
    return views;
}

std::vector<ItemPreviewTemplate> LootboxTemplates::PrizeDescriptions() {
    std::vector<ItemPreviewTemplate> views;
    for (const ItemLook& look : kItemLooks) views.push_back({look.kind, PrizeDescription(look.kind)});
    return views;
}

// Builds the chest that opens. The art goes under a "Body" child and not on the root, so the model
// can move the body while the root keeps its place. The type's name picks the art, with the common
// chest for an unknown type.
engine::Template LootboxTemplates::ChestModel(LootBoxType type) {
    return {"ChestModel", [type](engine::GameObject& root) {
                root.name = "Chest";
                engine::GameObject& body = engine::GameObject::Create("Body", &root.transform());
                const Chest chest = BuildChest(body, LookOf(type).name);
                auto& model = root.AddComponent<OpenChestModel>();
                model.body = &body.transform();
                // A chest may come without a separate lid; the model's lid then stays as the
                // component set it, so code that moves the lid has to allow for that.
                if (chest.lid) model.lid = &chest.lid->transform();
            }};
}

}  // namespace content
