/*
 * Resolves skins by name, keeps one worn skin per kind, and mirrors ownership and dress to the
 * player record. Ownership lives in the isUnlocked flag of the shared catalogue objects; the
 * save's name lists are read in Awake and only written afterwards. Awake fills the lookup first,
 * because the names from the save are resolved through GetSkin. The plain Equip methods change
 * memory only, while the AndSave variants and an actual unlock also save.
 */
#include "game/economy/SkinsManager.h"

#include "engine/core/Debug.h"
#include "game/services/UserPreferences.h"

namespace {

// Null when there is no UserPreferences, so callers test it before touching the record.
PlayerData* Data() {
    UserPreferences* prefs = UserPreferences::instance();
    return prefs ? &prefs->playerData : nullptr;
}

void Save() {
    if (UserPreferences* prefs = UserPreferences::instance()) prefs->Save();
}

}  // namespace

void SkinsManager::Awake() {
    skinsLibrary = SkinsLibrary::Shared();
    if (!skinsLibrary) {
        engine::Debug::LogError(
            "SkinsManager: no skins catalogue; the rider keeps the model's own look");
        return;
    }
    for (const std::shared_ptr<SkinData>& skin : skinsLibrary->skins)
        if (skin) skins.emplace(skin->name, skin);  // the first of a name wins

    PlayerData* data = Data();
    if (data) {
        for (const std::string& name : data->unlockedSkinsNames) {
            if (std::shared_ptr<SkinData> skin = GetSkin(name))
                skin->isUnlocked = true;
            else  // kept in the save: the skin may come back with a later catalogue
                engine::Debug::LogWarning("SkinsManager: unlocked skin '" + name +
                                          "' is not in the catalogue");
        }
    }

    // Defaults go in before the saved dress, so a kind the save does not name, or names with an
    // unknown skin, keeps its default.
    const SkinsSet* defaults = skinsLibrary->defaultSkinSet.get();
    equippedSkins[SkinType::Helmet] = defaults ? defaults->headSkin : nullptr;
    equippedSkins[SkinType::Body] = defaults ? defaults->bodySkin : nullptr;
    equippedSkins[SkinType::Bike] = skinsLibrary->defaultBikeSkin;
    equippedSkins[SkinType::Trace] = defaults ? defaults->traceSkin : nullptr;
    for (auto& [type, skin] : equippedSkins)
        if (skin) skin->isUnlocked = true;

    if (data) {
        // The skin's own skinType picks the slot, not the type stored in the pair.
        for (const SkinTypeNamePair& pair : data->equippedSkinsNames)
            if (std::shared_ptr<SkinData> skin = GetSkin(pair.name)) EquipSkin(skin);
    }
}

std::shared_ptr<SkinData> SkinsManager::GetSkin(std::string_view name) const {
    auto it = skins.find(name);
    return it == skins.end() ? nullptr : it->second;
}

std::shared_ptr<SkinData> SkinsManager::GetEquippedSkin(SkinType type) const {
    auto it = equippedSkins.find(type);
    return it == equippedSkins.end() ? nullptr : it->second;
}

void SkinsManager::EquipSkin(const std::shared_ptr<SkinData>& skin) {
    if (skin) equippedSkins[skin->skinType] = skin;
}

void SkinsManager::EquipSkinAndSave(const std::shared_ptr<SkinData>& skin) {
    EquipSkin(skin);
    SaveEquippedSkins();
}

void SkinsManager::EquipSet(const SkinsSet& set) {
    EquipSkin(set.headSkin);
    EquipSkin(set.bodySkin);
    EquipSkin(set.traceSkin);
}

void SkinsManager::EquipSetAndSave(const SkinsSet& set) {
    EquipSet(set);
    SaveEquippedSkins();
}

bool SkinsManager::IsSkinEquipped(const SkinData& skin) const {
    // Compares objects, not names: a copy of the worn skin does not count as equipped.
    return GetEquippedSkin(skin.skinType).get() == &skin;
}

bool SkinsManager::IsSetEquipped(const SkinsSet& set) const {
    // Starts true, so a set without members counts as equipped. ForEachMember cannot stop early,
    // but once false the && skips further lookups.
    bool equipped = true;
    set.ForEachMember([&](const SkinData& skin) { equipped = equipped && IsSkinEquipped(skin); });
    return equipped;
}

void SkinsManager::SaveEquippedSkins() {
    PlayerData* data = Data();
    if (!data) return;
    // Rebuilt from scratch, so each kind has at most one entry, in the map's key order. Kinds
    // holding nullptr are left out.
    data->equippedSkinsNames.clear();
    for (const auto& [type, skin] : equippedSkins)
        if (skin) data->equippedSkinsNames.push_back(SkinTypeNamePair{type, skin->name});
    Save();
}

void SkinsManager::UnlockSkin(SkinData& skin) {
    // Keeps a name from being appended twice to unlockedSkinsNames.
    if (skin.isUnlocked) return;
    skin.isUnlocked = true;
    if (PlayerData* data = Data()) data->unlockedSkinsNames.push_back(skin.name);
    Save();
}

void SkinsManager::UnlockSet(const SkinsSet& set) {
    PlayerData* data = Data();
    // Takes the same steps as UnlockSkin for each member, but with one save at the end instead of
    // one per member.
    set.ForEachMember([&](SkinData& skin) {
        if (skin.isUnlocked) return;
        skin.isUnlocked = true;
        if (data) data->unlockedSkinsNames.push_back(skin.name);
    });
    Save();
}

RaceParticipantSkinData SkinsManager::GetRaceParticipantSkinData() const {
    // A cast yields null when nothing of that kind is worn or the skin is of another class, so
    // each of the four may be null.
    return RaceParticipantSkinData(
        std::dynamic_pointer_cast<BodySkinData>(GetEquippedSkin(SkinType::Helmet)),
        std::dynamic_pointer_cast<BodySkinData>(GetEquippedSkin(SkinType::Body)),
        std::dynamic_pointer_cast<BikeSkinData>(GetEquippedSkin(SkinType::Bike)),
        std::dynamic_pointer_cast<TraceSkinData>(GetEquippedSkin(SkinType::Trace)));
}

std::vector<std::shared_ptr<SkinData>> SkinsManager::GetSkinsListByType(SkinType type) const {
    std::vector<std::shared_ptr<SkinData>> list;
    // Walks the catalogue rather than the name map, which keeps catalogue order and also lists
    // skins that share a name.
    if (!skinsLibrary) return list;
    for (const std::shared_ptr<SkinData>& skin : skinsLibrary->skins)
        if (skin && skin->skinType == type) list.push_back(skin);
    return list;
}

int SkinsManager::SkinsCount(SkinType type) const {
    return static_cast<int>(GetSkinsListByType(type).size());
}

int SkinsManager::SkinsUnlocked(SkinType type) const {
    int count = 0;
    for (const std::shared_ptr<SkinData>& skin : GetSkinsListByType(type))
        count += skin->isUnlocked ? 1 : 0;
    return count;
}

int SkinsManager::SetsCount() const {
    return skinsLibrary ? static_cast<int>(skinsLibrary->skinSets.size()) : 0;
}

int SkinsManager::UnlockedSets() const {
    int count = 0;
    if (skinsLibrary)
        for (const std::shared_ptr<SkinsSet>& set : skinsLibrary->skinSets)
            count += (set && set->IsUnlocked()) ? 1 : 0;
    return count;
}
