/*
 * Fills a stadium preview from a level and passes its buttons on as events, leaving the start of
 * the race to whoever listens. Initialize supplies the level that both events later carry, so it
 * has to run before a press. Start fades the panel in, and presses and the back key count only
 * while the animation reports the panel interactable. The race and training buttons share
 * started_, so after either one the other and the back key do nothing.
 */
#include "game/frontend/UI_UnlockedStadiumPreview.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/UI_LocalRecord.h"
#include "game/frontend/UI_StadiumStateImage.h"
#include "game/services/BackManager.h"

namespace {
// Held in the run's state rather than in globals, so listeners belong to one run.
struct StadiumPreviewEvents {
    engine::Event<const LevelData&> onGameStarted;
    engine::Event<const LevelData&> onTrainingStarted;
};
StadiumPreviewEvents& Events() {
    return engine::Runtime::current().RunState<StadiumPreviewEvents>();
}
}  // namespace

engine::Event<const LevelData&>& UI_UnlockedStadiumPreview::OnGameStarted() {
    return Events().onGameStarted;
}
engine::Event<const LevelData&>& UI_UnlockedStadiumPreview::OnTrainingStarted() {
    return Events().onTrainingStarted;
}

void UI_UnlockedStadiumPreview::Awake() {
    if (BackManager* manager = BackManager::instance()) registered_ = manager->RegisterObject(this);
}

void UI_UnlockedStadiumPreview::Start() {
    if (panelAnimation) panelAnimation->FadeIn();
}

// registered_ is already false after a back action, so the manager is not asked to remove the
// panel twice.
void UI_UnlockedStadiumPreview::OnDestroy() {
    if (!registered_) return;
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
}

// A preview without an animation counts as interactable from the start.
bool UI_UnlockedStadiumPreview::Interactable() const {
    return !panelAnimation || panelAnimation->Interactable();
}

void UI_UnlockedStadiumPreview::Initialize(const LevelData& data, int stars) {
    levelData = data;
    if (stadiumNameText) {
        const LanguageController* language = LanguageController::instance();
        stadiumNameText->text =
            language ? language->GetStringWithNewLinesAndSpaces(data.levelNameSection)
                     : data.levelNameSection;
    }
    if (stadiumImage) stadiumImage->SetStarsImage(stars);
    // The record row is optional: it needs both the template and a list to hold it.
    if (localRecordTemplate && recordsListTransform) {
        engine::GameObject& row =
            engine::Instantiate(localRecordTemplate, recordsListTransform.get());
        if (auto* record = row.GetComponentInChildren<UI_LocalRecord>()) record->Initialize(data);
    }
}

void UI_UnlockedStadiumPreview::OnPlayButtonPressed() {
    if (started_ || !Interactable()) return;
    started_ = true;
    OnGameStarted().Invoke(levelData);
}

void UI_UnlockedStadiumPreview::OnTrainingButtonPressed() {
    if (started_ || !Interactable()) return;
    started_ = true;
    OnTrainingStarted().Invoke(levelData);
}

void UI_UnlockedStadiumPreview::OnBackAction() {
    if (started_ || !Interactable()) return;
    // Gives up the back key before the fade begins, so a second press during the fade does not
    // reach this panel.
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    registered_ = false;
    if (panelAnimation)
        panelAnimation->FadeOut();
    else
        engine::Object::Destroy(gameObject());
}
