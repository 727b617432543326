// The panel that asks the player to rate the game, opened after a race won when
// GameEndPermissions allows it. It fades in; Rate opens the game's store page, records the
// rating in the save and closes; Later (or the back key) just closes. Its words are texts of
// the device language from the language files, so one template serves every language.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/IBackAction.h"

class UI_RateAppPanel : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::Image> translatedImage;  // the panel's picture
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeInSeconds = 0.4f;

    void Awake() override;
    void OnDestroy() override;

    void OnRateButtonPressed();
    void OnCancelButtonPressed();
    void OnBackAction() override { OnCancelButtonPressed(); }

private:
    void Close();
    bool closed_ = false;
};
