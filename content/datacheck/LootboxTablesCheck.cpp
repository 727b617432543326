/*
 * Reads each lootbox table through the game's own reader and then tests the rules that reader does
 * not settle: unlock rows that join up, prizes that can be paid out, and weights that fill the
 * draw range. Skin names are taken out of the JSON before the typed read and carried beside the
 * record, so that they can be compared with the names collected once from the Skins Library. Type
 * tables are found by lootbox type, bundles by listing their folder, and both go through Read
 * first.
 */
#include "content/datacheck/LootboxTablesCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "content/datacheck/ReadAsset.h"
#include "game/economy/LootBoxInfo.h"
#include "game/economy/LootBoxesLoader.h"

namespace DataCheck {
namespace {

using nlohmann::json;

// The names of the catalogue's skins; nullopt when the catalogue cannot be read (its own
// check reports that).
std::optional<std::set<std::string>> SkinNames(const Context& context) {
    // The missing file is not reported here. The nullopt result makes CheckTypeTable skip the
    // catalogue lookup, whereas an empty set would make every named skin look unknown.
    const std::optional<std::string> text = context.ReadFile("Skins Library.json", false);
    if (!text) return std::nullopt;
    const std::optional<json> parsed = engine::DataRead::Parse(*text, nullptr, true);
    if (!parsed) return std::nullopt;
    const json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("skins") || !doc["skins"].is_array()) return std::nullopt;
    std::set<std::string> names;
    for (const json& skin : doc["skins"])
        if (skin.is_object() && skin.contains("name") && skin["name"].is_string())
            names.insert(skin["name"].get<std::string>());
    return names;
}

// The table as the game reads it, with skin names kept aside (reading a skin needs the
// running catalogue); nullopt after reporting why it cannot be read.
struct ReadTable {
    // Filled from JSON whose "skin" keys were removed, so the names have to be taken from
    // skinNames.
    LootBoxInfo info;
    std::vector<std::string> skinNames;  // per item; "" where none
};

std::optional<ReadTable> Read(const Context& context, const std::string& file) {
    const std::optional<std::string> text = context.ReadFile(file);
    if (!text) return std::nullopt;
    std::optional<json> parsed = ParseAsset(context, file, *text);
    if (!parsed) return std::nullopt;
    // Not const, because the loop below edits the document before it is converted.
    json& doc = *parsed;
    ReadTable table;
    if (auto items = doc.find("itemsInfo"); items != doc.end() && items->is_array()) {
        for (json& item : *items) {
            std::string name;
            if (item.is_object() && item.contains("skin")) {
                if (item["skin"].is_string()) name = item["skin"].get<std::string>();
                item.erase("skin");
            }
            // Runs for every array element, even one that is no object or has no skin, so that
            // skinNames[i] belongs to itemsInfo[i]. CheckTypeTable uses one index for both and
            // relies on this.
            table.skinNames.push_back(name);
        }
    }
    // Both objects have to exist before the conversion starts: the capture collects the values the
    // reader refuses while it runs, and they become problems below. If the conversion throws, the
    // exception's message is reported instead.
    const engine::DataRead::Source source(file);
    const engine::DataRead::ReportCapture capture;
    try {
        doc.get_to(table.info);
    } catch (const json::exception& e) {
        context.Report(file, "", std::string("does not read as a lootbox table: ") + e.what());
        return std::nullopt;
    }
    for (const auto& entry : capture.entries()) context.Report(file, entry.key, entry.message);
    return table;
}

// The rows must cover the numbers from 0 upwards in file order. Each row is compared with the one
// before it, so a single wrong bound can be reported at two places.
void CheckRanges(const Context& context, const std::string& file, const LootBoxInfo& info) {
    const auto& ranges = info.unboxingRanges;
    if (ranges.empty()) {
        context.Report(file, "unboxingRanges", "no unlock rows");
        return;
    }
    if (ranges.front().min != 0) context.Report(file, "unboxingRanges[0].min", "must be 0");
    for (size_t i = 0; i < ranges.size(); ++i) {
        const std::string at = fmt::format("unboxingRanges[{}]", i);
        const LootBoxUnboxingRange& r = ranges[i];
        // Equal bounds are allowed and make a row that covers one number.
        if (r.max < r.min)
            context.Report(file, at, fmt::format("min {} above max {}", r.min, r.max));
        // Both bounds are inclusive. After a row 0 to 9 the next must start at 10: 12 leaves a
        // gap, 8 overlaps, and both are reported here. The widening comes before the + 1 so that a
        // very large max cannot overflow.
        if (i > 0 && static_cast<int64_t>(r.min) != static_cast<int64_t>(ranges[i - 1].max) + 1)
            context.Report(file, at,
                           fmt::format("starts at {}, not right after the previous row's max {}",
                                       r.min, ranges[i - 1].max));
        if (r.timeToOpen <= 0) context.Report(file, at + ".timeToOpen", "must be above 0 seconds");
        if (r.openPrice <= 0) context.Report(file, at + ".openPrice", "must be above 0");
    }
}

// A kind not listed falls to the default and is refused, lootbox kinds among them, so a box cannot
// hold another box. A new prize kind has to be added here before a type table may use it.
bool CanBeCreditedFromABox(ItemType type) {
    switch (type) {
        case ItemType::XP:
        case ItemType::MONEY:
        case ItemType::DIAMONDS:
        case ItemType::CARD_NORMAL:
        case ItemType::CARD_SPECIAL:
        case ItemType::CARD_LEGENDARY:
        case ItemType::CONST_SKIN:
            return true;
        default:
            return false;
    }
}

bool IsLootboxKind(ItemType type) {
    return type == ItemType::LOOTBOX_COMMON || type == ItemType::LOOTBOX_EPIC ||
           type == ItemType::LOOTBOX_LEGENDARY;
}

void CheckTypeTable(const Context& context, LootBoxType type,
                    const std::optional<std::set<std::string>>& skins) {
    const std::string file = LootBoxesLoader::ResourcePath(type) + ".json";
    const std::optional<ReadTable> table = Read(context, file);
    if (!table) return;
    const LootBoxInfo& info = table->info;
    if (info.type != type)
        context.Report(file, "type",
                       fmt::format("is {}, the file is for {}", LootBoxTypeToString(info.type),
                                   LootBoxTypeToString(type)));
    if (info.package) context.Report(file, "package", "a type table is no bundle");
    if (info.moneyBuyPrice <= 0)
        context.Report(file, "moneyBuyPrice", "must be above 0 (-1 is unset)");
    CheckRanges(context, file, info);

    if (info.itemsInfo.empty()) context.Report(file, "itemsInfo", "no prizes");
    for (size_t i = 0; i < info.itemsInfo.size(); ++i) {
        const ItemInfo& item = info.itemsInfo[i];
        const std::string at = fmt::format("itemsInfo[{}]", i);
        if (!CanBeCreditedFromABox(item.itemType))
            context.Report(file, at + ".itemType",
                           ItemTypeName(item.itemType) + " cannot be credited from a box");
        // Tested for each item because the sum alone can hide it: weights of 10100 and -100 still
        // add up to 10000. A weight of 0 passes.
        if (item.chanceToDrop < 0) context.Report(file, at + ".chanceToDrop", "negative");
        if (item.itemType == ItemType::CONST_SKIN) {
            const std::string& name = table->skinNames[i];
            // The name is also empty when "skin" was present but not a string, so that case is
            // reported here too.
            if (name.empty())
                context.Report(file, at + ".skin", "a CONST_SKIN prize names no skin");
            else if (skins && !skins->count(name))
                context.Report(file, at + ".skin", "\"" + name + "\" is not in the Skins Library");
            if (item.alternativePrize <= 0)
                context.Report(file, at + ".alternativePrize", "an owned skin would pay nothing");
        } else if (item.value <= 0) {
            // Reached for kinds other than CONST_SKIN; a skin prize is judged by its name and
            // alternative prize, and its value is not looked at.
            context.Report(file, at + ".value", "must be above 0");
        }
    }
    // Weights of 6000, 3000 and 900 give 9900 and are reported. The message spells out 10000, so
    // it has to change together with kDrawRange.
    const int64_t sum = info.SumOfChances();
    if (sum != LootBoxInfo::kDrawRange)
        context.Report(file, "itemsInfo", fmt::format("chances add up to {}, not 10000", sum));
}

// Unlock rows, weights and skin names are not tested for a bundle; what counts is the package
// flag, the price and that each item is a lootbox.
void CheckBundle(const Context& context, const std::string& file) {
    const std::optional<ReadTable> table = Read(context, file);
    if (!table) return;
    const LootBoxInfo& info = table->info;
    if (!info.package) context.Report(file, "package", "a bundle must have package true");
    if (info.moneyBuyPrice <= 0)
        context.Report(file, "moneyBuyPrice", "must be above 0 (-1 is unset)");
    if (info.itemsInfo.empty()) context.Report(file, "itemsInfo", "a bundle without lootboxes");
    for (size_t i = 0; i < info.itemsInfo.size(); ++i)
        if (!IsLootboxKind(info.itemsInfo[i].itemType))
            context.Report(file, fmt::format("itemsInfo[{}].itemType", i),
                           ItemTypeName(info.itemsInfo[i].itemType) + " is no lootbox");
}

}  // namespace

std::string CheckLootboxTables(const Context& context) {
    const std::optional<std::set<std::string>> skins = SkinNames(context);
    for (const LootBoxTypeName& entry : kAllLootBoxTypes)
        CheckTypeTable(context, entry.type, skins);

    std::vector<std::string> bundles;
    std::error_code ec;
    const std::filesystem::path folder = context.root() / kLootboxBundlesFolder;
    // With the error code overload, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the empty list is then reported below.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            bundles.push_back(std::string(kLootboxBundlesFolder) + "/" +
                              e.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of the reported problems the same
    // from run to run.
    std::sort(bundles.begin(), bundles.end());
    if (bundles.empty()) context.Report(kLootboxBundlesFolder, "", "no shop bundles");
    for (const std::string& file : bundles) CheckBundle(context, file);
    return fmt::format("{} type tables, {} bundles", kAllLootBoxTypes.size(), bundles.size());
}

}  // namespace DataCheck
