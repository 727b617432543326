// A list of skin (or set) buttons of the skins hub, in three rows by rarity, each row sorted by
// price (equal prices keep the catalogue's order). It slides in from its resting place when
// shown; the back key slides it out and removes it, reopens the hub and dresses the rider in
// the worn skins again.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SkinType.h"
#include "game/services/IBackAction.h"

class UI_CharacterSkinsBehaviour;
class UI_SkinButton;

class UI_SkinElementsPanelBehaviour : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::RectTransform> panelTransform;  // this object's rectangle when unset
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Vector2 restingPosition;  // where the panel waits, off to the side
    float targetX = 0.0f;
    engine::Template normalButtonTemplate;
    engine::Template specialButtonTemplate;
    engine::Template legendaryButtonTemplate;
    engine::Ref<engine::Transform> normalRow;
    engine::Ref<engine::Transform> specialRow;
    engine::Ref<engine::Transform> legendaryRow;
    engine::Ref<UI_CharacterSkinsBehaviour> CharacterSkins;  // the hub to return to

    // Fills the rows with the skins of one kind, or with every set (no kind); each button is
    // named after its skin or set.
    void Initialize(std::optional<SkinType> kind);
    void OnBackAction() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    UI_SkinButton* AddButton(SkinRarity rarity);
    bool closing_ = false;
};
