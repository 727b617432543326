/*
 * Builds the skins catalogue from JSON and shares one copy per runtime. Skin records are read
 * first into objects of the class their type calls for; sets and the default bike then look those
 * objects up by name and point at them. Bad types, rarities and colours throw and end the read,
 * while a name that cannot be resolved only leaves its member empty. Shared() starts the load on
 * first use and remembers the outcome.
 */
#include "game/economy/SkinsLibrary.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/DataRead.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace {

using nlohmann::json;

// Accepts an enumerator by name or by number. The number form relies on enumerators running from 0
// without gaps, with one name for each, so that count is the upper bound.
template <class E>
E ReadEnum(const json& v, std::optional<E> (*fromName)(std::string_view), std::size_t count,
           const char* what) {
    if (v.is_string()) {
        if (auto e = fromName(v.get<std::string>())) return *e;
    } else if (v.is_number_integer()) {
        // Read as 64 bits, so 4294967296 is refused instead of being cut down to 0.
        const auto n = v.get<int64_t>();
        if (n >= 0 && static_cast<std::size_t>(n) < count) return static_cast<E>(n);
    }
    throw json::other_error::create(501, std::string("not a ") + what, &v);
}

SkinType ReadSkinType(const json& v) {
    return ReadEnum<SkinType>(v, &SkinTypeFromName, kSkinTypeNames.size(), "skin type");
}
SkinRarity ReadSkinRarity(const json& v) {
    return ReadEnum<SkinRarity>(v, &SkinRarityFromName, kSkinRarityNames.size(), "skin rarity");
}

// A value of the wrong kind or out of range is logged and keeps the default (DataRead).
template <class T>
void Optional(const json& j, const char* key, T& out) {
    // A missing or null member keeps the default without reaching DataRead.
    if (auto it = j.find(key); it != j.end() && !it->is_null()) engine::DataRead::Field(j, key, out);
}

engine::Color ReadColor(const json& v) {
    std::vector<float> c;
    if (!engine::DataRead::Value(v, c) || (c.size() != 3 && c.size() != 4))
        throw json::other_error::create(501, "a colour is [r, g, b] or [r, g, b, a]", &v);
    // Three numbers mean full opacity: an endColor of [1, 1, 1] is opaque white, whereas leaving
    // endColor out keeps the transparent default.
    return {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
}

void ReadCommon(const json& j, SkinData& skin) {
    Optional(j, "name", skin.name);
    // Not read through Optional: once the key is present, null or an unknown rarity throws.
    if (auto it = j.find("skinRarity"); it != j.end()) skin.skinRarity = ReadSkinRarity(*it);
    Optional(j, "previewImage", skin.previewImage);
    if (auto it = j.find("cost"); it != j.end() && !it->is_null())
        engine::DataRead::Field(j, "cost", skin.cost, {0, 1'000'000});
    Optional(j, "isUnlocked", skin.isUnlocked);
}

std::shared_ptr<SkinData> ReadSkin(const json& j) {
    if (!j.is_object()) throw json::type_error::create(302, "a skin is an object", &j);
    const auto typeIt = j.find("skinType");
    // The type is required because it decides which class is created and which extra fields are
    // read.
    if (typeIt == j.end()) throw json::out_of_range::create(403, "a skin needs its skinType", &j);
    const SkinType type = ReadSkinType(*typeIt);
    std::shared_ptr<SkinData> skin;
    switch (type) {
        case SkinType::Helmet:
        case SkinType::Body: {
            auto body = std::make_shared<BodySkinData>();
            Optional(j, "skinMesh", body->skinMesh);
            Optional(j, "skinMaterials", body->skinMaterials);
            skin = body;
            break;
        }
        case SkinType::Bike: {
            auto bike = std::make_shared<BikeSkinData>();
            Optional(j, "bikeTemplate", bike->bikeTemplate);
            Optional(j, "bikeSound", bike->bikeSound);
            skin = bike;
            break;
        }
        case SkinType::Trace: {
            auto trace = std::make_shared<TraceSkinData>();
            // Without a traceData object the trail keeps the defaults of TraceData.
            if (auto it = j.find("traceData"); it != j.end() && it->is_object()) {
                Optional(*it, "material", trace->traceData.material);
                if (auto c = it->find("startColor"); c != it->end())
                    trace->traceData.startColor = ReadColor(*c);
                if (auto c = it->find("endColor"); c != it->end())
                    trace->traceData.endColor = ReadColor(*c);
            }
            skin = trace;
            break;
        }
    }
    // Needed for Helmet and Body, which share BodySkinData: its constructor does not set a type,
    // so a Body skin would otherwise stay at the Helmet default.
    skin->skinType = type;
    ReadCommon(j, *skin);
    return skin;
}

// The skin named by member `key` of `j`, of kind T; absent (and logged) when the name is not
// in the catalogue or names a skin of another kind.
template <class T>
std::shared_ptr<T> Member(const SkinsLibrary& library, const json& j, const char* key,
                          std::string_view owner) {
    std::string name;
    Optional(j, key, name);
    // A member that is missing, null or empty counts as not given and logs nothing here.
    if (name.empty()) return nullptr;
    std::shared_ptr<SkinData> found = library.FindSkin(name);
    // The cast shares ownership with the catalogue entry, so an unlock made there shows in the set
    // too. A null result of the search stays null, and the message below tells the two failures
    // apart.
    auto typed = std::dynamic_pointer_cast<T>(found);
    if (!typed)
        engine::Debug::LogError("Skins Library: " + std::string(owner) + " names " +
                                (found ? "a skin of another kind" : "an unknown skin") + " '" +
                                name + "' as " + key);
    return typed;
}

std::shared_ptr<SkinsSet> ReadSet(const SkinsLibrary& library, const json& j) {
    if (!j.is_object())
        throw json::type_error::create(302, "a skin set is an object", &j);
    auto set = std::make_shared<SkinsSet>();
    Optional(j, "name", set->name);
    Optional(j, "previewImage", set->previewImage);
    if (auto it = j.find("setRarity"); it != j.end()) set->setRarity = ReadSkinRarity(*it);
    // Built after the name is read, so that the error messages of Member can say which set is
    // meant.
    const std::string owner = "set '" + set->name + "'";
    set->headSkin = Member<BodySkinData>(library, j, "headSkin", owner);
    set->bodySkin = Member<BodySkinData>(library, j, "bodySkin", owner);
    set->traceSkin = Member<TraceSkinData>(library, j, "traceSkin", owner);
    return set;
}

// Keeps the attempt apart from its result, since a null library alone could mean either not loaded
// yet or failed.
struct SharedLibrary {
    bool tried = false;
    std::shared_ptr<SkinsLibrary> library;
};

}  // namespace

void from_json(const json& j, SkinsLibrary& library) {
    // Starts from an empty catalogue, so entries already in the target are not mixed with the new
    // ones. If a record throws later, the target is left partly filled.
    library = SkinsLibrary{};
    if (!j.is_object()) throw json::type_error::create(302, "the skins library is an object", &j);
    if (auto it = j.find("skins"); it != j.end())
        for (size_t i = 0; i < it->size() && it->is_array(); ++i) {
            const engine::DataRead::Key key("skins"), index(i);
            library.skins.push_back(ReadSkin((*it)[i]));
        }
    // Must follow the skins loop: ReadSet searches library.skins, and a set read earlier would
    // find none of its members. A value that is not an array adds no sets.
    if (auto it = j.find("skinSets"); it != j.end())
        for (size_t i = 0; i < it->size() && it->is_array(); ++i) {
            const engine::DataRead::Key key("skinSets"), index(i);
            library.skinSets.push_back(ReadSet(library, (*it)[i]));
        }
    if (auto it = j.find("defaultSkinSet"); it != j.end() && !it->is_null())
        library.defaultSkinSet = ReadSet(library, *it);
    library.defaultBikeSkin = Member<BikeSkinData>(library, j, "defaultBikeSkin", "the library");
}

std::shared_ptr<SkinsLibrary> SkinsLibrary::Shared() {
    SharedLibrary& shared = engine::Runtime::current().RunState<SharedLibrary>();
    if (!shared.tried) {
        // Marked before loading, so after a failure later calls in this runtime return nullptr
        // without trying again.
        shared.tried = true;
        if (auto loaded = engine::Assets::Load<SkinsLibrary>(kResourcePath))
            shared.library = std::make_shared<SkinsLibrary>(std::move(*loaded));
    }
    return shared.library;
}

std::shared_ptr<SkinData> SkinsLibrary::FindSkin(std::string_view name) const {
    // A linear search in catalogue order. It also runs during from_json, when the skins are in
    // place but the sets are still being added.
    for (const std::shared_ptr<SkinData>& skin : skins)
        if (skin && skin->name == name) return skin;
    return nullptr;
}
