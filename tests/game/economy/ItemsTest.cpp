/*
 * Checks prize items from their JSON text to the pieces that show them on screen. A kind is read
 * by name or number, and a skin name is resolved against the shared catalogue, so a prize points
 * at the catalogue's own skin object. The view pieces take such an item through OnItemInitialize
 * and change the text or image on their own game object. Tests that touch the catalogue, the log
 * or game objects create a World first, and the skins library is written into it before a skin is
 * looked up.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ItemsHelper.h"
#include "game/economy/ItemsSprites.h"
#include "game/economy/SkinsLibrary.h"
#include "game/economy/UI_SetItemSkinIcon.h"
#include "game/economy/UI_SetItemSkinRarityBackground.h"
#include "game/economy/UI_SetItemValue.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

// Each call builds its own sprite on its own 4 by 2 texture, so the tests can tell by identity
// which one an image holds.
std::shared_ptr<engine::Sprite> MakeSprite(const char* name) {
    auto sprite = engine::Sprite::Create(engine::Texture2D::Create(4, 2));
    sprite->name = name;
    return sprite;
}

TEST(ItemsHelperTest, LootboxKindsConvertToTheirTypesAndOthersFailNamingTheKind) {
    EXPECT_EQ(ItemsHelper::ItemTypeToLootboxType(ItemType::LOOTBOX_COMMON), LootBoxType::COMMON);
    EXPECT_EQ(ItemsHelper::ItemTypeToLootboxType(ItemType::LOOTBOX_EPIC), LootBoxType::EPIC);
    EXPECT_EQ(ItemsHelper::ItemTypeToLootboxType(ItemType::LOOTBOX_LEGENDARY),
              LootBoxType::LEGENDARY);

    // The value 15 belongs to no named kind, so its message ends in the bare number where the
    // other two end in a name.
    const struct {
        ItemType type;
        const char* message;
    } failures[] = {
        {ItemType::MONEY, "Item Type is not correct format of LootboxType: MONEY"},
        {ItemType::CONST_SKIN, "Item Type is not correct format of LootboxType: CONST_SKIN"},
        {static_cast<ItemType>(15), "Item Type is not correct format of LootboxType: 15"},
    };
    for (const auto& f : failures) {
        // The catch is needed to compare the message text. ADD_FAILURE records a missing exception
        // without leaving the loop, so the remaining kinds are still tried.
        try {
            ItemsHelper::ItemTypeToLootboxType(f.type);
            ADD_FAILURE() << "no failure for " << f.message;
        } catch (const InvalidItemTypeConversion& e) {
            EXPECT_STREQ(e.what(), f.message);
        }
    }
}

TEST(ItemsHelperTest, OnlySkinPrizesAreWearable) {
    for (const ItemTypeNameEntry& kind : kAllItemTypes) {
        const bool skin = kind.type == ItemType::RANDOM_SKIN_NORMAL ||
                          kind.type == ItemType::RANDOM_SKIN_SPECIAL ||
                          kind.type == ItemType::RANDOM_SKIN_LEGENDARY ||
                          kind.type == ItemType::CONST_SKIN;
        EXPECT_EQ(ItemsHelper::IsWearableItem(kind.type), skin) << kind.name;
    }
}

TEST(ItemInfoTest, ReadsKindsByNameOrNumberAndSkinsFromTheCatalogue) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);

    const auto item =
        nlohmann::json::parse(
            R"({"chanceToDrop": 2500, "itemType": "CONST_SKIN", "alternativePrize": 300, "value": 1,
                              "skin": "Helmet_Fire"})")
            .get<ItemInfo>();
    EXPECT_EQ(item.chanceToDrop, 2500);
    EXPECT_EQ(item.itemType, ItemType::CONST_SKIN);
    EXPECT_EQ(item.alternativePrize, 300);
    ASSERT_TRUE(item.skin);
    // The very object of the shared catalogue, so ownership set on it is seen by the prize.
    EXPECT_EQ(item.skin, SkinsLibrary::Shared()->FindSkin("Helmet_Fire"));

    // Copying a prize copies the pointer to the skin, not the skin, so both prizes see the same
    // ownership.
    const ItemInfo copy(item);
    EXPECT_EQ(copy.skin.get(), item.skin.get());

    EXPECT_EQ(nlohmann::json::parse(R"({"itemType": 21, "value": 2})").get<ItemInfo>().itemType,
              ItemType::LOOTBOX_EPIC);
    // No kind, or a number beyond its range: the default, logged.
    EXPECT_EQ(nlohmann::json::parse(R"({"itemType": 15})").get<ItemInfo>().itemType, ItemType::XP);
    EXPECT_EQ(nlohmann::json::parse(R"({"itemType": "GOLD"})").get<ItemInfo>().itemType,
              ItemType::XP);
    // 1e11 is a whole number but too large for the field. The parser holds it as floating point,
    // hence the .0 in the logged text.
    EXPECT_EQ(nlohmann::json::parse(R"({"value": 1e11})").get<ItemInfo>().value, 0);
    EXPECT_TRUE(world.log().ContainsSubstring(
        "key 'value': 100000000000.0 is not a whole number that fits; the default 0 is used"));

    // An unknown skin does not stop the read: the prize comes back with a null skin and the error
    // goes to the log.
    const auto unknown =
        nlohmann::json::parse(R"({"itemType": "CONST_SKIN", "skin": "Helmet_Gone"})")
            .get<ItemInfo>();
    EXPECT_FALSE(unknown.skin);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error,
                                     "Prize names a skin the Skins Library lacks: 'Helmet_Gone'"));

    // Written back in the same form.
    const nlohmann::json written = item;
    EXPECT_EQ(written["itemType"], "CONST_SKIN");
    EXPECT_EQ(written["skin"], "Helmet_Fire");
}

TEST(ItemsSpritesTest, GetSpriteFindsTheFirstEntryOfTheKind) {
    // MONEY is listed twice to show that the earlier entry wins, and its first entry has no scale,
    // so the default of 1 can be checked.
    const auto table = nlohmann::json::parse(R"({"itemSprites": [
        {"itemType": "MONEY", "sprite": "Icons/Money"},
        {"itemType": "XP", "sprite": "Icons/Xp", "scale": 0.5},
        {"itemType": "MONEY", "sprite": "Icons/MoneyAgain"}]})")
                           .get<ItemsSprites>();
    ASSERT_TRUE(table.GetSprite(ItemType::MONEY));
    EXPECT_EQ(table.GetSprite(ItemType::MONEY)->sprite, "Icons/Money");
    EXPECT_EQ(table.GetSprite(ItemType::MONEY)->scale, 1.0f);
    EXPECT_EQ(table.GetSprite(ItemType::XP)->scale, 0.5f);
    // A kind without an entry gives a null pointer, so a caller has to test the result before
    // using it.
    EXPECT_EQ(table.GetSprite(ItemType::DIAMONDS), nullptr);
}

TEST(ItemViewPiecesTest, ValueTextShowsExperienceWithItsUnitAndOtherAmountsPlain) {
    engine::testing::World world;
    engine::GameObject& view = engine::GameObject::Create("Value");
    engine::Text& text = view.AddComponent<engine::Text>();
    UI_SetItemValue& piece = view.AddComponent<UI_SetItemValue>();

    // The arguments are kind, drop chance, value and alternative prize. One piece is initialised
    // three times in a row, so each call has to replace the text and not add to it.
    piece.OnItemInitialize(ItemInfo(ItemType::XP, 100, 40, 0));
    EXPECT_EQ(text.text, "40 XP");
    piece.OnItemInitialize(ItemInfo(ItemType::MONEY, 100, 250, 0));
    EXPECT_EQ(text.text, "250");
    piece.OnItemInitialize(ItemInfo(ItemType::LOOTBOX_EPIC, 100, 1, 1));
    EXPECT_EQ(text.text, "1");
}

TEST(ItemViewPiecesTest, SkinPiecesChangeTheImageOnlyForANamedSkin) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    const auto preview = MakeSprite("preview");
    ArtLibrary::RegisterSprite("Skins/Suit_Fire", preview);
    const auto special = MakeSprite("special"), normal = MakeSprite("normal"),
               before = MakeSprite("before");

    engine::GameObject& icon = engine::GameObject::Create("Icon");
    engine::Image& iconImage = icon.AddComponent<engine::Image>();
    UI_SetItemSkinIcon& iconPiece = icon.AddComponent<UI_SetItemSkinIcon>();
    engine::GameObject& back = engine::GameObject::Create("Background");
    engine::Image& backImage = back.AddComponent<engine::Image>();
    UI_SetItemSkinRarityBackground& backPiece = back.AddComponent<UI_SetItemSkinRarityBackground>();
    // Special has two pairs with different sprites and Legendary has none, which sets up the
    // duplicate and the missing case below.
    backPiece.backgrounds = {{SkinRarity::Normal, normal},
                             {SkinRarity::Special, special},
                             {SkinRarity::Special, normal}};

    // Both images start with a sprite that is not among the pieces' choices, so an untouched image
    // can be told from a written one.
    iconImage.sprite = before;
    backImage.sprite = before;
    const ItemInfo money(ItemType::MONEY, 100, 5, 0);
    iconPiece.OnItemInitialize(money);
    backPiece.OnItemInitialize(money);
    EXPECT_EQ(iconImage.sprite, before);
    EXPECT_FALSE(iconImage.preserveAspect);
    EXPECT_EQ(backImage.sprite, before);

    // The two pieces use different sides of this skin: the icon shows the art registered above,
    // the background goes by its rarity, Special.
    const ItemInfo suit(ItemType::CONST_SKIN, 100, 1, 200,
                        SkinsLibrary::Shared()->FindSkin("Suit_Fire"));
    iconPiece.OnItemInitialize(suit);
    backPiece.OnItemInitialize(suit);
    EXPECT_EQ(iconImage.sprite, preview);
    EXPECT_TRUE(iconImage.preserveAspect);
    EXPECT_EQ(backImage.sprite, special);  // the first pair of its rarity

    // No pair for Legendary: the background stays.
    backPiece.OnItemInitialize(ItemInfo(ItemType::CONST_SKIN, 100, 1, 200,
                                        SkinsLibrary::Shared()->FindSkin("Helmet_Gold")));
    EXPECT_EQ(backImage.sprite, special);
}

}  // namespace
