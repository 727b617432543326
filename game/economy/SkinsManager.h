// The skins the player owns and wears. When created it reads the catalogue ("Skins
// Library"), marks the skins named in the save as owned, wears the default look (the
// default set and bike, owned from the start without being written to the save) and then
// the worn skins the save names; names the catalogue lacks are skipped.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/economy/RaceParticipantSkinData.h"
#include "game/economy/SkinsLibrary.h"

class SkinsManager : public Singleton<SkinsManager> {
public:
    std::shared_ptr<SkinsLibrary> skinsLibrary;  // the runtime's shared catalogue; may be null
    std::map<std::string, std::shared_ptr<SkinData>, std::less<>> skins;  // by name
    // The worn skin of each kind, in the order Helmet, Body, Bike, Trace; a kind whose
    // default is absent holds nullptr.
    std::map<SkinType, std::shared_ptr<SkinData>> equippedSkins;

    // The skin of that name, or nullptr.
    std::shared_ptr<SkinData> GetSkin(std::string_view name) const;
    // The worn skin of that kind, or nullptr.
    std::shared_ptr<SkinData> GetEquippedSkin(SkinType type) const;

    // Wears the skin as its kind (nothing for null); no save.
    void EquipSkin(const std::shared_ptr<SkinData>& skin);
    void EquipSkinAndSave(const std::shared_ptr<SkinData>& skin);
    // Wears each present member, head, body, trace; no save.
    void EquipSet(const SkinsSet& set);
    void EquipSetAndSave(const SkinsSet& set);
    bool IsSkinEquipped(const SkinData& skin) const;
    bool IsSetEquipped(const SkinsSet& set) const;
    // Rewrites the save's equippedSkinsNames from the worn skins and saves.
    void SaveEquippedSkins();

    // Marks it owned, appends its name to the save's unlockedSkinsNames and saves; nothing
    // when it is owned already.
    void UnlockSkin(SkinData& skin);
    // Marks every locked member owned and appends its name; saves in any case.
    void UnlockSet(const SkinsSet& set);

    RaceParticipantSkinData GetRaceParticipantSkinData() const;

    std::vector<std::shared_ptr<SkinData>> GetSkinsListByType(SkinType type) const;
    int SkinsCount(SkinType type) const;
    int SkinsUnlocked(SkinType type) const;
    int SetsCount() const;
    int UnlockedSets() const;

protected:
    void Awake() override;
};
