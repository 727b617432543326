// The character scene's title: follows the announced menu, fading the old title out and the
// new one in at 5 alpha per second; a newer title interrupts an older fade.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/UIMenuType.h"

class UI_SetMenuTitle : public engine::Behaviour {
public:
    struct Title {
        UIMenuType MenuType = UIMenuType::Non;
        std::string Section;  // language section; empty: no title
    };
    static constexpr float kFadeSpeed = 5.0f;  // alpha per second

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<Title> titles;

    void OnMenuChanged(UIMenuType menu);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Coroutine Fade(std::string title);
    engine::CoroutineHandle fade_;
};
