/*
 * Animates the missing-cards panel in and out. Awake stores the laid-out positions and puts
 * everything in its hidden state, Show tweens from there to the open state, and OnOkPressed tweens
 * back and destroys the object. SetCardX moves the card and its mask together, both when opening
 * and when closing.
 */
#include "game/frontend/UI_CardsBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/economy/MultivalueTranslatedText.h"
#include "game/services/BackManager.h"

namespace {
// This comes to 12.6 degrees.
constexpr float kCardTurn = 0.035f * 360.0f;  // degrees about the view axis
}

void UI_CardsBehaviour::Awake() {
    if (shadow) shadow->alpha = 0.0f;
    if (panel) panel->transform().SetLocalScale(engine::Vector3::zero());
    if (cuttingMask) maskLeft_ = cuttingMask->offsetMin().x;
    if (okButton) {
        // The laid-out position must be saved before the button is moved to the origin, since Show
        // slides it back there.
        okPosition_ = okButton->anchoredPosition();
        okButton->SetAnchoredPosition({0.0f, 0.0f});
        okButton->gameObject().SetActive(false);
    }
    SetCardX(cardHiddenX);
    if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
}

void UI_CardsBehaviour::OnDestroy() {
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void UI_CardsBehaviour::SetCardX(float x) {
    if (!cardImage) return;
    auto* card = cardImage->gameObject().GetComponent<engine::RectTransform>();
    if (!card) return;
    card->SetAnchoredPosition({x, card->anchoredPosition().y});
    // The mask's left edge shifts by as much as the card: with cardHiddenX at -320, x = -320 gives
    // no shift and x = 0 gives 320.
    if (cuttingMask) cuttingMask->SetOffsetMin({maskLeft_ + (x - cardHiddenX), cuttingMask->offsetMin().y});
}

void UI_CardsBehaviour::Show(SkinRarity rarity, int32_t missingCards) {
    const bool legendary = rarity == SkinRarity::Legendary, special = rarity == SkinRarity::Special;
    if (cardImage) cardImage->sprite = legendary ? LegendaryCard : special ? SpecialCard : CommonCard;
    if (cardsLeftWords)
        cardsLeftWords->SetPluralText(missingCards);
    else if (cardsLeftText)
        cardsLeftText->text = std::to_string(missingCards);
    // The colour goes on cardsLeftText even when cardsLeftWords supplied the wording.
    if (cardsLeftText) cardsLeftText->color = legendary ? LegendaryColor : special ? SpecialColor : CommonColor;

    if (shadow) engine::Tween::Alpha(*shadow, 1.0f, 0.4f);
    if (panel) engine::Tween::Scale(panel->transform(), engine::Vector3::one(), 0.6f).SetEase(engine::Ease::OutQuint);
    if (okButton) {
        okButton->gameObject().SetActive(true);
        engine::Tween::AnchoredPosition(*okButton, okPosition_, 0.3f).SetDelay(0.55f).SetEase(engine::Ease::OutCubic);
    }
    if (cardImage) {
        // A value tween has no object of its own, so this component is set as its target. That
        // lets OnOkPressed stop it with Kill(*this).
        engine::Tween::Value(cardHiddenX, 0.0f, 0.3f, [this](float x) { SetCardX(x); }).SetDelay(0.2f).SetTarget(*this);
        engine::Tween::RotateLocal(cardImage->transform(), {0.0f, 0.0f, kCardTurn}, 0.3f).SetDelay(0.275f);
    }
}

void UI_CardsBehaviour::OnOkPressed() {
    if (closing_) return;
    closing_ = true;
    // The back key is given up as closing starts, so the panel does not hold it during the fade.
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    if (okButton) {
        // OK can be pressed while the opening tweens still run, so each is stopped before its
        // closing tween starts; otherwise both would move the same object.
        engine::Tween::Kill(*okButton);
        engine::Ref<engine::GameObject> ok(&okButton->gameObject());
        engine::Tween::AnchoredPosition(*okButton, {0.0f, 0.0f}, 0.2f).OnComplete([ok] {
            if (ok) ok->SetActive(false);
        });
    }
    if (cardImage) {
        engine::Tween::Kill(*this);
        auto* card = cardImage->gameObject().GetComponent<engine::RectTransform>();
        // Starting from the card's present position avoids a jump when it had not fully slid out.
        const float from = card ? card->anchoredPosition().x : 0.0f;
        engine::Tween::Value(from, cardHiddenX, 0.25f, [this](float x) { SetCardX(x); }).SetDelay(0.1f).SetTarget(*this);
    }
    if (panel) {
        engine::Tween::Kill(panel->transform());
        engine::Tween::Scale(panel->transform(), engine::Vector3::zero(), 0.3f).SetDelay(0.1f);
    }
    engine::Ref<engine::GameObject> self(&gameObject());
    auto remove = [self] {
        if (self) engine::Object::Destroy(self.get());
    };
    if (shadow) {
        engine::Tween::Kill(*shadow);
        // Removal waits for this fade of 0.4 s. The card finishes at 0.35 s and the panel at 0.4
        // s, so a longer closing tween would be cut off.
        engine::Tween::Alpha(*shadow, 0.0f, 0.4f).OnComplete(remove);
    } else {
        // With no shadow to wait for, the panel is removed at once and the closing tweens are not
        // played out.
        remove();
    }
}
