// The not-enough-cards panel the skins screen opens when a purchase lacks cards: a card of
// the rarity slides out of its slot, and the count of missing cards shows in the rarity's
// colour. OK or the back key plays it backwards and removes the panel.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/INotEnoughCardsPanel.h"
#include "game/services/IBackAction.h"

class MultivalueTranslatedText;

class UI_CardsBehaviour : public engine::Behaviour, public INotEnoughCardsPanel, public IBackAction {
public:
    engine::Ref<engine::CanvasGroup> shadow;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::RectTransform> cuttingMask;  // its left edge follows the card
    engine::Ref<engine::RectTransform> okButton;
    std::shared_ptr<engine::Sprite> CommonCard, SpecialCard, LegendaryCard;
    engine::Color CommonColor, SpecialColor, LegendaryColor;
    engine::Ref<engine::Text> cardsLeftText;
    // Words the count with the right noun form; cardsLeftText shows the bare number without it.
    engine::Ref<MultivalueTranslatedText> cardsLeftWords;
    float cardHiddenX = -320.0f;  // where the card waits inside its slot, canvas units

    void Show(SkinRarity rarity, int32_t missingCards) override;
    void OnOkPressed();
    void OnBackAction() override { OnOkPressed(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetCardX(float x);
    engine::Vector2 okPosition_;
    float maskLeft_ = 0.0f;
    bool closing_ = false;
};
