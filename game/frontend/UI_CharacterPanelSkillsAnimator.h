// The skills and equipment pages of the character scene: showing one brings its skill panels
// in one after another; the back key hides every shown page and brings the statistics panel
// back. Lives on an object that stays active, so its sequences outlive the pages' roots.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/UIMenuType.h"
#include "game/frontend/UI_SkillAnimationController.h"
#include "game/services/IBackAction.h"

class UI_CharacterPanelBehaviour;

class UI_CharacterPanelSkillsAnimator : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::GameObject> skillsRoot;
    engine::Ref<engine::GameObject> equipmentRoot;
    std::vector<engine::Ref<UI_SkillAnimationController>> skillsAnimators;     // in showing order
    std::vector<engine::Ref<UI_SkillAnimationController>> equipmentAnimators;  // in showing order
    engine::Ref<UI_CharacterPanelBehaviour> characterPanel;  // shown again after back
    bool skillsAppeared = false;
    bool equipmentAppeared = false;

    void ShowSkills();
    void ShowEquipment();
    void OnBackAction() override;

protected:
    void OnDestroy() override;

private:
    struct Page {
        engine::Ref<engine::GameObject> root;
        std::vector<engine::Ref<UI_SkillAnimationController>>* animators;
        bool* appeared;
        engine::CoroutineHandle sequence;
    };
    void Show(Page& page, UIMenuType menu);
    void HidePage(Page& page);
    engine::Coroutine AppearInTurn(std::vector<engine::Ref<UI_SkillAnimationController>> panels);
    engine::Coroutine HideInTurn(engine::Ref<engine::GameObject> root,
                                 std::vector<engine::Ref<UI_SkillAnimationController>> panels);
    Page& SkillsPage();
    Page& EquipmentPage();
    Page skills_{}, equipment_{};
};
