/*
 * Walks the skin catalogue as raw JSON, so that one bad entry does not hide the problems of the
 * others, and finally hands the whole document to the game's reader. The order matters: the skins
 * are checked first and collected in a map by name, then sets, the default set and the default
 * bike are resolved against that map. Set names are tested against a second collection that starts
 * out with the skin names, so skins and sets share one name space.
 */
#include "content/datacheck/SkinsLibraryCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <set>

#include "content/datacheck/ReadAsset.h"
#include "game/core/SkinType.h"
#include "game/economy/SkinsLibrary.h"

namespace DataCheck {
namespace {

using nlohmann::json;

const std::string kFile = std::string(SkinsLibrary::kResourcePath) + ".json";

// Accepts either the enumerator's name or its whole number from 0 to count - 1. With a count of 4,
// 3 passes and 4 gives nullopt; 2.0 is refused as well, because JSON keeps it as a floating point
// number.
template <class E>
std::optional<E> EnumValue(const json& v, std::optional<E> (*fromName)(std::string_view),
                           size_t count) {
    if (v.is_string()) return fromName(v.get<std::string>());
    if (v.is_number_integer() && v.get<int64_t>() >= 0 &&
        static_cast<size_t>(v.get<int64_t>()) < count)
        return static_cast<E>(v.get<int64_t>());
    return std::nullopt;
}

// The contains test has to come first: reading an absent key from a const JSON object with [] is
// not allowed.
bool NonEmptyString(const json& j, const char* key) {
    return j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty();
}

// What members of sets are compared with. The rarity is empty when the skin's own value was
// unreadable, and CheckMember then leaves out the rarity comparison.
struct SkinEntry {
    SkinType type;
    std::optional<SkinRarity> rarity;
};

void CheckColor(const Context& context, const std::string& at, const json& trace, const char* key) {
    // An absent colour is accepted; the check concerns only a colour that is given.
    if (!trace.contains(key)) return;
    const json& c = trace[key];
    bool ok = c.is_array() && (c.size() == 3 || c.size() == 4);
    // Once ok is false the && chain stops, so get<double>() is not called on a value that is no
    // number, which would throw. [1, 0, 0] passes, [255, 0, 0] fails on its first entry.
    if (ok)
        for (const json& v : c)
            ok = ok && v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
    if (!ok)
        context.Report(kFile, at + ".traceData." + key,
                       "a colour is [r, g, b] or [r, g, b, a], each 0 to 1");
}

void CheckSkin(const Context& context, const std::string& at, const json& skin,
               std::map<std::string, SkinEntry>& skins) {
    if (!skin.is_object()) {
        context.Report(kFile, at, "a skin is an object");
        return;
    }
    // The name is the map key, so without one the entry cannot be recorded and its other fields
    // are not looked at.
    if (!NonEmptyString(skin, "name")) {
        context.Report(kFile, at + ".name", "missing: the name is the skin's identity in the save");
        return;
    }
    const std::string name = skin["name"].get<std::string>();
    const std::string where = at + " \"" + name + "\"";
    const std::optional<SkinType> type =
        skin.contains("skinType")
            ? EnumValue<SkinType>(skin["skinType"], &SkinTypeFromName, kSkinTypeNames.size())
            : std::nullopt;
    if (!type) context.Report(kFile, where + ".skinType", "not Helmet, Body, Bike or Trace");
    // An absent rarity means Normal. One that is present but unreadable becomes nullopt, which
    // keeps it apart from a real Normal.
    std::optional<SkinRarity> rarity = SkinRarity::Normal;
    if (skin.contains("skinRarity")) {
        rarity =
            EnumValue<SkinRarity>(skin["skinRarity"], &SkinRarityFromName, kSkinRarityNames.size());
        if (!rarity)
            context.Report(kFile, where + ".skinRarity", "not Normal, Special or Legendary");
    }
    if (!NonEmptyString(skin, "previewImage"))
        context.Report(kFile, where + ".previewImage", "missing");
    // 0 is a valid cost; 2.5, "5" and -1 are all refused by this one test.
    if (!skin.contains("cost") || !skin["cost"].is_number_integer() ||
        skin["cost"].get<int64_t>() < 0)
        context.Report(kFile, where + ".cost", "a whole number of cards, 0 or more");
    // Helmet is a filler that lets an entry be built for the duplicate name test below. The first
    // branch keeps an unknown kind away from the helmet checks.
    const SkinType kind = type.value_or(SkinType::Helmet);
    if (!type) {
        // The kind's own fields cannot be told.
    } else if (kind == SkinType::Helmet || kind == SkinType::Body) {
        if (!NonEmptyString(skin, "skinMesh"))
            context.Report(kFile, where + ".skinMesh", "missing");
        bool materials = skin.contains("skinMaterials") && skin["skinMaterials"].is_array() &&
                         !skin["skinMaterials"].empty();
        // One bad element spoils the whole list, so the list gives one problem however many of its
        // names are wrong.
        if (materials)
            for (const json& m : skin["skinMaterials"])
                materials = materials && m.is_string() && !m.get<std::string>().empty();
        if (!materials) context.Report(kFile, where + ".skinMaterials", "a list of material names");
    } else if (kind == SkinType::Bike) {
        if (!NonEmptyString(skin, "bikeTemplate"))
            context.Report(kFile, where + ".bikeTemplate", "missing");
    } else if (kind == SkinType::Trace) {
        if (!skin.contains("traceData") || !skin["traceData"].is_object()) {
            context.Report(kFile, where + ".traceData", "missing");
        } else {
            CheckColor(context, where, skin["traceData"], "startColor");
            CheckColor(context, where, skin["traceData"], "endColor");
        }
    }
    // emplace leaves an existing entry untouched, so with two skins of the same name the first one
    // decides the type and rarity that members are compared with.
    if (!skins.emplace(name, SkinEntry{kind, rarity}).second)
        context.Report(kFile, where, "name used twice");
    else if (!type)
        skins.erase(name);  // reported above; members naming it are not reported again
}

// A member of a set, or the default bike: a catalogue skin of the expected kind.
void CheckMember(const Context& context, const std::string& at, const json& owner, const char* key,
                 SkinType kind, std::optional<SkinRarity> rarity,
                 const std::map<std::string, SkinEntry>& skins, int& members) {
    // The default bike sits at the top level of the document, where there is no owner path to put
    // in front of the key.
    const std::string where = at.empty() ? std::string(key) : at + "." + key;
    // A member may be absent, null or, further down, an empty string. None of these is a problem
    // by itself, and none is counted.
    if (!owner.contains(key) || owner[key].is_null()) return;
    if (!owner[key].is_string()) {
        context.Report(kFile, where, "a skin name");
        return;
    }
    const std::string name = owner[key].get<std::string>();
    if (name.empty()) return;
    // Counted before the lookup, so a set whose only member has an unknown name gets that one
    // problem and is not also called a set without members.
    ++members;
    auto it = skins.find(name);
    if (it == skins.end()) {
        context.Report(kFile, where, "\"" + name + "\" is not a skin of the catalogue");
    } else if (it->second.type != kind) {
        context.Report(kFile, where,
                       "\"" + name + "\" is not a " + std::string(SkinTypeName(kind)) + " skin");
    } else if (rarity && it->second.rarity && *rarity != *it->second.rarity) {
        // Compared only when both rarities are known: a Legendary helmet in a Special set is
        // reported, while an unreadable rarity on either side was reported where it stands. The
        // default bike passes nullopt because it belongs to no set.
        context.Report(kFile, where,
                       "\"" + name + "\" is " + std::string(SkinRarityName(*it->second.rarity)) +
                           ", the set is bought with " + std::string(SkinRarityName(*rarity)) +
                           " cards");
    }
}

void CheckSet(const Context& context, const std::string& at, const json& set,
              const std::map<std::string, SkinEntry>& skins, std::set<std::string>& names) {
    if (!set.is_object()) {
        context.Report(kFile, at, "a set is an object");
        return;
    }
    std::string where = at;
    // A set without a name is still checked further, under its index alone, because nothing refers
    // to a set by name here.
    if (!NonEmptyString(set, "name")) {
        context.Report(kFile, at + ".name", "missing");
    } else {
        const std::string name = set["name"].get<std::string>();
        where += " \"" + name + "\"";
        // The collection holds skin names and the names of sets seen so far, so a set may share
        // its name with neither. The default set is checked last and must differ from the listed
        // sets too.
        if (!names.insert(name).second)
            context.Report(kFile, where, "name used twice in the catalogue");
    }
    std::optional<SkinRarity> rarity = SkinRarity::Normal;
    if (set.contains("setRarity")) {
        rarity =
            EnumValue<SkinRarity>(set["setRarity"], &SkinRarityFromName, kSkinRarityNames.size());
        if (!rarity)
            context.Report(kFile, where + ".setRarity", "not Normal, Special or Legendary");
    }
    if (!NonEmptyString(set, "previewImage"))
        context.Report(kFile, where + ".previewImage", "missing");
    // Shared by the three calls below, each of which adds at most 1.
    int members = 0;
    CheckMember(context, where, set, "headSkin", SkinType::Helmet, rarity, skins, members);
    CheckMember(context, where, set, "bodySkin", SkinType::Body, rarity, skins, members);
    CheckMember(context, where, set, "traceSkin", SkinType::Trace, rarity, skins, members);
    if (members == 0) context.Report(kFile, where, "a set without members");
}

}  // namespace

std::string CheckSkinsLibrary(const Context& context) {
    const std::optional<std::string> text = context.ReadFile(kFile);
    if (!text) return "not checked";
    const std::optional<json> parsed = ParseAsset(context, kFile, *text);
    if (!parsed) return "not checked";
    const json& doc = *parsed;

    std::map<std::string, SkinEntry> skins;
    if (!doc.contains("skins") || !doc["skins"].is_array() || doc["skins"].empty()) {
        context.Report(kFile, "skins", "a list of skins");
    } else {
        for (size_t i = 0; i < doc["skins"].size(); ++i)
            CheckSkin(context, fmt::format("skins[{}]", i), doc["skins"][i], skins);
    }

    std::set<std::string> names;
    for (const auto& [name, entry] : skins) names.insert(name);
    if (doc.contains("skinSets")) {
        if (!doc["skinSets"].is_array()) {
            context.Report(kFile, "skinSets", "a list of sets");
        } else {
            for (size_t i = 0; i < doc["skinSets"].size(); ++i)
                CheckSet(context, fmt::format("skinSets[{}]", i), doc["skinSets"][i], skins, names);
        }
    }
    if (!doc.contains("defaultSkinSet"))
        context.Report(kFile, "defaultSkinSet", "missing: a new player would wear nothing");
    else
        CheckSet(context, "defaultSkinSet", doc["defaultSkinSet"], skins, names);
    // Stays 0 when the key is absent, null, empty or not a string. A name that is merely unknown
    // counts as 1 and is reported by CheckMember alone.
    int bikes = 0;
    CheckMember(context, "", doc, "defaultBikeSkin", SkinType::Bike, std::nullopt, skins, bikes);
    if (bikes == 0)
        context.Report(kFile, "defaultBikeSkin", "missing: a new player would ride no bike");

    // What the game's reader makes of it: a record it rejects stops the whole catalogue.
    try {
        // The filled library is thrown away; the conversion is made to see whether it throws.
        SkinsLibrary library;
        from_json(doc, library);
    } catch (const json::exception& e) {
        context.Report(kFile, "", std::string("the game cannot read it: ") + e.what());
    }

    // Indexed by the value of SkinType, so the summary's order of helmets, suits, bikes and traces
    // has to follow the enumerators. Each name counts once: five entries of known type with one
    // name repeated give 4 skins.
    std::array<int, 4> perType{};
    for (const auto& [name, entry] : skins) ++perType[static_cast<size_t>(entry.type)];
    const size_t sets =
        doc.contains("skinSets") && doc["skinSets"].is_array() ? doc["skinSets"].size() : 0;
    return fmt::format("{} skins ({} helmets, {} suits, {} bikes, {} traces), {} sets",
                       skins.size(), perType[0], perType[1], perType[2], perType[3], sets);
}

}  // namespace DataCheck
