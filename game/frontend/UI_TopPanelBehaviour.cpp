/*
 * Keeps the top bar's gems, money and stars texts and moves its stars counter. Start writes the
 * first values and hooks up the buttons, while currency events update the two balances as long as
 * the panel is enabled. The counter has two separate motions: a short slide aside that uncovers
 * the back button, and a longer one that takes the whole counter off the screen. Each has its own
 * tween handle and visibility flag, and both move the counter through SetCounterX.
 */
#include "game/frontend/UI_TopPanelBehaviour.h"

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/career/GameProgress.h"
#include "game/economy/PlayerCurrency.h"
#include "game/frontend/UI_OptionsBehaviour.h"
#include "game/services/Globals.h"

void UI_TopPanelBehaviour::Start() {
    // The currency events report only changes, so the starting balances have to be read here.
    ShowGems(PlayerCurrency::Gems());
    ShowMoney(PlayerCurrency::Money());
    if (starsText) {
        const GameProgress* progress = GameProgress::instance();
        starsText->text = std::to_string(progress ? progress->GetOwnedStars() : 0);
    }
    if (OptionsButton)
        OptionsButton->onClick += engine::Delegate<void()>::Bind<&UI_TopPanelBehaviour::OpenOptions>(this);
    if (BackButton) {
        BackButton->onClick += engine::Delegate<void()>::Bind<&UI_TopPanelBehaviour::OnBackButton>(this);
        // Only shown, and only pressable, while the counter has slid aside for it.
        if (!isBackButtonVisible && !backTween_) BackButton->gameObject().SetActive(false);
    }
}

void UI_TopPanelBehaviour::OnEnable() {
    PlayerCurrency::OnMoneyValueChanged() +=
        engine::Delegate<void(int32_t)>::Bind<&UI_TopPanelBehaviour::ShowMoney>(this);
    PlayerCurrency::OnGemsValueChanged() +=
        engine::Delegate<void(int32_t)>::Bind<&UI_TopPanelBehaviour::ShowGems>(this);
}

void UI_TopPanelBehaviour::OnDisable() {
    PlayerCurrency::OnMoneyValueChanged() -=
        engine::Delegate<void(int32_t)>::Bind<&UI_TopPanelBehaviour::ShowMoney>(this);
    PlayerCurrency::OnGemsValueChanged() -=
        engine::Delegate<void(int32_t)>::Bind<&UI_TopPanelBehaviour::ShowGems>(this);
}

void UI_TopPanelBehaviour::ShowMoney(int32_t value) {
    if (moneyText) moneyText->text = std::to_string(value);
}

void UI_TopPanelBehaviour::ShowGems(int32_t value) {
    if (gemsText) gemsText->text = std::to_string(value);
}

void UI_TopPanelBehaviour::OpenOptions() {
    // One options panel at a time: a press while the last one still exists does nothing, and once
    // it is destroyed the reference reads null and a new one can open.
    if (optionsPanelInstance || !OptionsPanel) return;
    engine::Transform* parent = transform().parent();
    engine::GameObject& panel = engine::Instantiate(OptionsPanel, parent);
    optionsPanelInstance = panel.GetComponentInChildren<UI_OptionsBehaviour>();
    if (optionsPanelInstance) optionsPanelInstance->Initialize();
}

void UI_TopPanelBehaviour::OnBackButton() {
    // The press is passed on to the back manager; without Globals or its manager it does nothing.
    if (Globals* globals = Globals::instance(); globals && globals->backManager)
        globals->backManager->InvokeBackAction();
}

void UI_TopPanelBehaviour::SetCounterX(float x, float y) {
    if (starsCounterTransform) starsCounterTransform->SetAnchoredPosition({x, y});
}

// Slides the counter between startBackButtonPosition and visibleBackButtonPosition in 0.2 s. The
// value v runs from 0 to 1 to show and from 1 to 0 to hide; with positions 0 and 120, v = 0.5 puts
// the counter at x = 60.
void UI_TopPanelBehaviour::SlideBackButton(bool show) {
    isBackButtonVisible = show;
    backTween_.Kill();
    // Switched on before the slide so that it is there while the counter uncovers it; when hiding,
    // it is switched off only at the end.
    if (show && BackButton) BackButton->gameObject().SetActive(true);
    // The callbacks outlive this call, so they hold a reference that reads null once the panel is
    // destroyed.
    engine::Ref<UI_TopPanelBehaviour> self(this);
    backTween_ = engine::Tween::Value(show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, 0.2f, [self](float v) {
                     if (!self || !self->starsCounterTransform) return;
                     // Read again at each step, so this slide changes x alone.
                     const float y = self->starsCounterTransform->anchoredPosition().y;
                     self->SetCounterX(engine::Mathf::Lerp(self->startBackButtonPosition,
                                                           self->visibleBackButtonPosition, v),
                                       y);
                 })
                     .SetTarget(*this)
                     .OnComplete([self, show] {
                         if (self && !show && self->BackButton) self->BackButton->gameObject().SetActive(false);
                     });
}

void UI_TopPanelBehaviour::ShowStarsBackButton() {
    SlideBackButton(true);
}

void UI_TopPanelBehaviour::HideStarsBackButton() {
    SlideBackButton(false);
}

// Brings the counter in (`hide` false) or sends it off the screen (`hide` true). Asking for the
// state it already has starts no such motion; a repeated show only closes the back button if that
// is open.
void UI_TopPanelBehaviour::ShowHideStarsPanel(bool hide) {
    if (isStarsPanelVisible && !hide) {
        if (isBackButtonVisible) HideStarsBackButton();
        return;
    }
    if (!isStarsPanelVisible && hide) return;
    // With nothing to move, the flag still flips, so later calls see the state that was asked for.
    if (!starsCounterTransform) {
        isStarsPanelVisible = !isStarsPanelVisible;
        return;
    }
    // Off the screen the counter is switched off, so nothing of it counts as shown there.
    engine::GameObject& counter = starsCounterTransform->gameObject();
    if (!hide) counter.SetActive(true);
    // Stops an opposite slide still under way, along with its writes to the counter's position.
    starsTween_.Kill();
    // Starting from the current x avoids a jump when the counter is slid aside or was caught
    // midway.
    const float from = starsCounterTransform->anchoredPosition().x;
    const float to = hide ? finishBackButtonPosition : startBackButtonPosition;
    engine::Ref<UI_TopPanelBehaviour> self(this);
    starsTween_ = engine::Tween::Value(from, to, 0.3f, [self](float x) {
                      if (!self || !self->starsCounterTransform) return;
                      // While sliding in or out the counter takes the back button's height when
                      // there is one, and otherwise keeps its own.
                      const float y = self->backButtonTransform
                                          ? self->backButtonTransform->anchoredPosition().y
                                          : self->starsCounterTransform->anchoredPosition().y;
                      self->SetCounterX(x, y);
                  })
                      .SetEase(engine::Ease::InQuad)
                      .SetTarget(*this)
                      .OnComplete([self, hide] {
                          // Only a finished hide switches the counter off; after a show it has to
                          // stay active.
                          if (self && hide && self->starsCounterTransform)
                              self->starsCounterTransform->gameObject().SetActive(false);
                      });
    // The early returns leave only real changes, so flipping gives the same result as setting it
    // to !hide. It changes as the slide starts, which lets an opposite call reverse the slide
    // before it ends.
    isStarsPanelVisible = !isStarsPanelVisible;
}
