/*
 * Listens for menu changes while enabled, looks the menu up in titles and hands the resulting text
 * to the Fade coroutine. fade_ holds the running fade so that the next change can stop it.
 */
#include "game/frontend/UI_SetMenuTitle.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/LanguageController.h"
#include "game/frontend/UI_CharacterPanelBehaviour.h"

void UI_SetMenuTitle::Awake() {
    if (titleText) titleText->text.clear();
}

void UI_SetMenuTitle::OnEnable() {
    UI_CharacterPanelBehaviour::OnCharacterMenuChanged() +=
        engine::Delegate<void(UIMenuType)>::Bind<&UI_SetMenuTitle::OnMenuChanged>(this);
}

void UI_SetMenuTitle::OnDisable() {
    // Binds the same method and object as OnEnable, so that it matches the delegate added there.
    UI_CharacterPanelBehaviour::OnCharacterMenuChanged() -=
        engine::Delegate<void(UIMenuType)>::Bind<&UI_SetMenuTitle::OnMenuChanged>(this);
}

void UI_SetMenuTitle::OnMenuChanged(UIMenuType menu) {
    std::string title;
    // The first matching entry decides. With no entry, an empty section or no language controller,
    // title stays empty and the old one fades out to nothing.
    for (const Title& t : titles)
        if (t.MenuType == menu) {
            if (!t.Section.empty())
                if (const LanguageController* language = LanguageController::instance())
                    title = language->GetStringWithNewLinesAndSpaces(t.Section);
            break;
        }
    // Two fades at once would pull alpha in opposite directions; the new one continues from the
    // alpha reached.
    StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(std::move(title)));
}

engine::Coroutine UI_SetMenuTitle::Fade(std::string title) {
    // Without a canvas group there is nothing to fade, so the text changes at once.
    if (!canvasGroup || !titleText) {
        if (titleText) titleText->text = title;
        co_return;
    }
    while (canvasGroup && canvasGroup->alpha > 0.0f) {
        // A frame of 0.02 s moves alpha by 0.1, so a full fade takes 0.2 s each way. MoveTowards
        // stops exactly at the target, which ends the loop.
        canvasGroup->alpha = engine::Mathf::MoveTowards(canvasGroup->alpha, 0.0f, kFadeSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
    // Checked again because either object may have gone during the awaited frames.
    if (!titleText || !canvasGroup) co_return;
    titleText->text = title;
    while (canvasGroup && canvasGroup->alpha < 1.0f) {
        canvasGroup->alpha = engine::Mathf::MoveTowards(canvasGroup->alpha, 1.0f, kFadeSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}
