// A skin or set button of a skins list: its preview picture, and either the cards the player
// holds against the price ("{0}/{1}", cards first) with the lock, or the worn / not-worn marks
// of an owned one. Pressing it previews it on the rider (wearing it at once when owned). While
// active it follows the skins screen's events: its own skin or set unlocked or worn, or another
// one worn while this one was, rebuilds it; another one unlocked refreshes its card count.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/SkinsSet.h"
#include "game/frontend/UI_SkinStateMark.h"

class UI_SkinButton : public engine::Behaviour {
public:
    std::shared_ptr<SkinData> skinData;
    std::shared_ptr<SkinsSet> setData;
    bool haveSkinData = false;  // true for a skin, false for a set
    bool isSkinEquiped = false;
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> costPanel;
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<UI_SkinStateMark> skinMark;
    engine::Ref<UI_SkinStateMark> skinLabel;
    engine::Ref<UI_SkinStateMark> skinBackground;
    engine::Ref<engine::Text> stateText;  // "worn" or "wear" on an owned one, hidden on a locked one

    void Initialize(const std::shared_ptr<SkinData>& skin);
    void Initialize(const std::shared_ptr<SkinsSet>& set);
    void Refresh();
    void OnPressed();

    bool IsOwned() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCost();
    void OnSkinUnlocked(SkinData& skin);
    void OnSetUnlocked(SkinsSet& set);
    void OnSkinChanged(SkinData& skin);
    void OnSkinSetChanged(SkinsSet& set);
    bool listening_ = false;
};
