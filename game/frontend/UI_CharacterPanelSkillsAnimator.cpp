/*
 * Runs two pages of panels that appear and hide in a staggered order. Both pages go through the
 * same Show and HidePage code, which works on a Page record tying together a root, a panel list,
 * an appeared flag and the running sequence. Starting a sequence first stops the page's previous
 * one, so showing and hiding do not overlap.
 */
#include "game/frontend/UI_CharacterPanelSkillsAnimator.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/frontend/UI_CharacterPanelBehaviour.h"
#include "game/services/BackManager.h"

namespace {
constexpr float kAppearStep = 0.1f;  // seconds between two panels coming in
constexpr float kHideStep = 0.05f;   // and going out
constexpr float kHideTail = 0.2f;    // the last panel's slide out
constexpr float kStatsDelay = 0.4f;  // before the statistics panel slides back
}  // namespace

UI_CharacterPanelSkillsAnimator::Page& UI_CharacterPanelSkillsAnimator::SkillsPage() {
    // The record is refilled from the public fields on each call, while its sequence handle is
    // kept. Show and HidePage dereference its pointers, so pages are reached through these
    // accessors.
    skills_.root = skillsRoot;
    skills_.animators = &skillsAnimators;
    skills_.appeared = &skillsAppeared;
    return skills_;
}

UI_CharacterPanelSkillsAnimator::Page& UI_CharacterPanelSkillsAnimator::EquipmentPage() {
    equipment_.root = equipmentRoot;
    equipment_.animators = &equipmentAnimators;
    equipment_.appeared = &equipmentAppeared;
    return equipment_;
}

void UI_CharacterPanelSkillsAnimator::ShowSkills() {
    Show(SkillsPage(), UIMenuType::Skills);
}

void UI_CharacterPanelSkillsAnimator::ShowEquipment() {
    Show(EquipmentPage(), UIMenuType::Equipment);
}

void UI_CharacterPanelSkillsAnimator::Show(Page& page, UIMenuType menu) {
    *page.appeared = true;
    if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
    UI_CharacterPanelBehaviour::AnnounceMenu(menu);
    if (page.root) {
        page.root->SetActive(true);
        if (auto* group = page.root->GetComponent<engine::CanvasGroup>()) {
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    }
    // A hide sequence still waiting would otherwise switch the root off after the page had been
    // shown again.
    StopCoroutine(page.sequence);
    page.sequence = StartCoroutine(AppearInTurn(*page.animators));
}

engine::Coroutine UI_CharacterPanelSkillsAnimator::AppearInTurn(
    std::vector<engine::Ref<UI_SkillAnimationController>> panels) {
    // The list is a copy held by the coroutine, so changes to the original during the waits do not
    // disturb the loop. Four panels start at 0, 0.1, 0.2 and 0.3 s.
    for (size_t i = 0; i < panels.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds(kAppearStep);
        if (panels[i]) panels[i]->AppearPanel();
    }
}

engine::Coroutine UI_CharacterPanelSkillsAnimator::HideInTurn(
    engine::Ref<engine::GameObject> root, std::vector<engine::Ref<UI_SkillAnimationController>> panels) {
    for (size_t i = 0; i < panels.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds(kHideStep);
        if (panels[i]) panels[i]->HidePanel();
    }
    // The root stays active until the last panel has had time to leave. With four panels the last
    // starts at 0.15 s and the root goes off at 0.35 s.
    co_await engine::WaitForSeconds(kHideTail);
    if (root) root->SetActive(false);
}

void UI_CharacterPanelSkillsAnimator::HidePage(Page& page) {
    // A page that is not shown is skipped, which lets OnBackAction call this for both pages
    // without checking.
    if (!*page.appeared) return;
    *page.appeared = false;
    StopCoroutine(page.sequence);
    if (page.root) {
        if (auto* group = page.root->GetComponent<engine::CanvasGroup>()) {
            // Input is cut at once, although the root remains active while its panels slide out.
            group->interactable = false;
            group->blocksRaycasts = false;
        }
    }
    page.sequence = StartCoroutine(HideInTurn(page.root, *page.animators));
}

void UI_CharacterPanelSkillsAnimator::OnBackAction() {
    HidePage(SkillsPage());
    HidePage(EquipmentPage());
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    if (characterPanel) characterPanel->ShowStatsPanel(kStatsDelay);
}

void UI_CharacterPanelSkillsAnimator::OnDestroy() {
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}
