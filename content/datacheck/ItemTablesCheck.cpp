/*
 * Checks that the icon table and the model table can serve the item kinds the game asks them for.
 * Both parts work alike: load the asset, test its rows one by one, then ask the table's own lookup
 * for the kinds that must be there. A table that does not load leaves its count at 0 in the
 * summary and does not stop the other from being checked.
 */
#include "content/datacheck/ItemTablesCheck.h"
#include "content/datacheck/ReadAsset.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <optional>

#include "game/economy/ItemsSprites.h"
#include "game/economy/ItemsTemplates.h"

namespace DataCheck {
namespace {

using nlohmann::json;

// The kinds a lootbox's prize can be: their models are shown when a box opens.
constexpr std::array<ItemType, 7> kLootboxPrizeKinds = {
    ItemType::XP,           ItemType::MONEY,          ItemType::DIAMONDS,  ItemType::CARD_NORMAL,
    ItemType::CARD_SPECIAL, ItemType::CARD_LEGENDARY, ItemType::CONST_SKIN};

}  // namespace

std::string CheckItemTables(const Context& context) {
    size_t icons = 0, models = 0;
    const std::string spritesFile = std::string(ItemsSprites::kResourcePath) + ".json";
    if (const std::optional<ItemsSprites> sprites = ReadAsset<ItemsSprites>(context, spritesFile)) {
        icons = sprites->itemSprites.size();
        for (size_t i = 0; i < sprites->itemSprites.size(); ++i) {
            const ItemSprite& entry = sprites->itemSprites[i];
            const std::string at = fmt::format("itemSprites[{}]", i);
            if (entry.sprite.empty()) context.Report(spritesFile, at + ".sprite", "missing");
            // Written as a negated comparison so that a NaN scale is reported along with zero and
            // negative ones.
            if (!(entry.scale > 0.0f))
                context.Report(spritesFile, at + ".scale", "an icon is drawn at a positive size");
        }
        // Goes through the kinds, not the rows, so a kind without a row is found and named by its
        // kind.
        for (const ItemTypeNameEntry& kind : kAllItemTypes)
            if (!sprites->GetSprite(kind.type))
                context.Report(spritesFile, std::string(kind.name), "no icon for this kind");
    }
    const std::string templatesFile = std::string(ItemsTemplates::kResourcePath) + ".json";
    if (const std::optional<ItemsTemplates> templates =
            ReadAsset<ItemsTemplates>(context, templatesFile)) {
        models = templates->itemsTemplates.size();
        for (size_t i = 0; i < templates->itemsTemplates.size(); ++i)
            if (templates->itemsTemplates[i].itemTemplate.empty())
                context.Report(templatesFile, fmt::format("itemsTemplates[{}].itemTemplate", i),
                               "missing");
        // Models are demanded just for the prize kinds above, while icons are demanded for the
        // whole of kAllItemTypes.
        for (ItemType kind : kLootboxPrizeKinds)
            if (!templates->GetItemTemplate(kind))
                context.Report(templatesFile, ItemTypeName(kind),
                               "no model for a kind a lootbox can hold");
    }
    return fmt::format("{} icons, {} models", icons, models);
}

}  // namespace DataCheck
