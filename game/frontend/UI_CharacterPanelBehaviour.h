// The character scene's statistics panel: the rider's lifetime statistics with the skills,
// equipment and skins buttons. It slides in when the scene opens, slides out to the right when
// a button opens a page, and answers the back key (while no page is open) by going back to the
// main menu. Every page of the scene announces itself through OnCharacterMenuChanged, so the
// title and the turntable follow it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIMenuType.h"
#include "game/services/IBackAction.h"

class UI_CharacterSkinsBehaviour;
class UI_CharacterPanelSkillsAnimator;

class UI_CharacterPanelBehaviour : public engine::Behaviour, public IBackAction {
public:
    // The event belongs to the current engine::Runtime.
    static engine::Event<UIMenuType>& OnCharacterMenuChanged();
    static void AnnounceMenu(UIMenuType menu) { OnCharacterMenuChanged().Invoke(menu); }

    engine::Ref<engine::RectTransform> StatsPanel;
    engine::Ref<engine::CanvasGroup> statsPanelGroup;  // StatsPanel's transparency group
    float PanelShift = 1000.0f;                        // canvas units the hidden panel lies right
    engine::Vector2 restingPosition;
    engine::Vector2 hiddenPosition;  // restingPosition + (PanelShift, 0)
    engine::Ref<UI_CharacterSkinsBehaviour> SkinsPanel;  // the skins hub, inactive until opened
    engine::Ref<UI_CharacterPanelSkillsAnimator> SkillsAnimator;

    void SkillsButtonPressed();
    void EquipmentButtonPressed();
    void SkinsButtonPressed();
    // Slides the panel back in after `delay` seconds and announces CharacterDevelopment.
    void ShowStatsPanel(float delay);
    void OnBackAction() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class Page { Skills, Equipment, Skins };
    void HideStatsPanel(Page next);
    void Slide(engine::Vector2 to, float seconds, float delay, float fadeTo, float fadeSeconds,
               float fadeDelay, bool in);
    bool leaving_ = false;
};
