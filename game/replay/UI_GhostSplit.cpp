/*
 * Shows each split that the ghost rider reports through OnSplit and hides it again after a while.
 * Start hides the panel and subscribes Show, which fills the text and restarts the timer that
 * Update runs down.
 */
#include "game/replay/UI_GhostSplit.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/replay/UI_ReplayControls.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/replay/GhostRider.h"

std::string UI_GhostSplit::SplitText(float seconds) {
    char number[24];
    std::snprintf(number, sizeof number, "%+.2f", static_cast<double>(seconds));
    // Below half a hundredth the format above would leave a sign on a zero, so -0.004 would read
    // "-0.00"; it is written as a plain "0.00".
    if (std::fabs(seconds) < 0.005f) std::snprintf(number, sizeof number, "0.00");
    const LanguageController* language = LanguageController::instance();
    return language ? language->GetFormatedString(TextIdentifiers::Id("Ghost_Split"), std::string(number)) : std::string(number);
}

void UI_GhostSplit::Start() {
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
    if (GhostRider* ghost = rider.get()) {
        splitHandler_ = engine::Delegate<void(float)>::Bind<&UI_GhostSplit::Show>(this);
        ghost->OnSplit += splitHandler_;
        listening_ = true;
    }
}

void UI_GhostSplit::OnDestroy() {
    // The rider may be gone before the panel, and it may not have been there in Start, so both are
    // checked.
    if (GhostRider* ghost = rider.get(); ghost && listening_) ghost->OnSplit.Remove(splitHandler_);
}

void UI_GhostSplit::Show(float split) {
    if (engine::Text* text = splitText.get()) {
        text->text = SplitText(split);
        // Green ahead, red behind; the sign says the same for whoever cannot tell them apart.
        text->color = split <= 0.0f ? engine::Color{0.45f, 1.0f, 0.45f, 1.0f} : engine::Color{1.0f, 0.45f, 0.4f, 1.0f};
    }
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    if (engine::RectTransform* rect = panelRect.get()) {
        const float scale = UI_ReplayControls::OrientationScale();
        rect->transform().SetLocalScale({scale, scale, 1.0f});
        // Only the height changes with the orientation; the horizontal place stays as the template
        // has it. A scale above 1 stands for an upright screen.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -(scale > 1.0f ? kPortraitTop : kTop)});
    }
    // A split that comes while another is still up gets its full two seconds.
    shownFor = 0.0f;
}

void UI_GhostSplit::Update() {
    engine::GameObject* p = panel.get();
    // A hidden panel runs no timer; Show is what starts it again.
    if (!p || !p->activeSelf()) return;
    shownFor += engine::Time::deltaTime();
    if (shownFor >= kShowSeconds) p->SetActive(false);
}
