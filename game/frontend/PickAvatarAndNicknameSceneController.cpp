/*
 * Runs the nickname scene as a small gate around playerNicknameAccepted. Ending an edit sets the
 * flag by the validator's answer, clicking into the field clears it, and the ready button stores
 * the name once it is set. Ready and the back key both go through Leave, which picks up the target
 * from NextScene and blocks further input when the change is under way.
 */
#include "game/frontend/PickAvatarAndNicknameSceneController.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/CultureInfo.h"
#include "game/core/LanguageController.h"
#include "game/core/SceneNames.h"
#include "game/core/SceneReference.h"
#include "game/frontend/LoadingSceneController.h"
#include "game/frontend/NicknameMessagePanel.h"
#include "game/frontend/ValidateNickname.h"
#include "game/services/AdsController.h"
#include "game/services/BackManager.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/RODO.h"
#include "game/services/UserPreferences.h"

void PickAvatarAndNicknameSceneController::Start() {
    if (engine::GameObject* field = engine::GameObject::Find(kInputFieldName))
        nicknameInputField = field->GetComponent<engine::InputField>();
    userPreferences = UserPreferences::instance();
    languageController = LanguageController::instance();
    globals = Globals::instance();
    if (!nicknameValidation) nicknameValidation = GetComponent<ValidateNickname>();

    if (nicknameInputField) {
        // The saved name wins over the localized default. Either is put in without notifying and
        // is not yet accepted, so the ready button still has to validate it.
        const std::string saved = userPreferences ? userPreferences->playerData.playerName : "";
        const std::string shown =
            !saved.empty() ? saved
                           : (languageController ? languageController->GetStringWithNewLinesAndSpaces(defaultNameSection)
                                                 : std::string());
        nicknameInputField->SetTextWithoutNotify(shown);
    } else {
        engine::Debug::LogError(std::string("The nickname scene has no input field named ") + kInputFieldName);
    }
    RODO::TryOpenRODOPanel();
    if (AdsController* ads = AdsController::instance()) ads->InitializeAds();
}

void PickAvatarAndNicknameSceneController::OnEnable() {
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
}

void PickAvatarAndNicknameSceneController::OnDisable() {
    // The manager may be gone already when the run ends; then there is nothing to leave.
    for (BackManager* manager : engine::FindObjectsOfType<BackManager>(true)) manager->UnregisterObject(this);
}

void PickAvatarAndNicknameSceneController::OnInputFieldPointerClick() {
    isAnyChange = true;
    if (pickAvatarAnimator) {
        pickAvatarAnimator->ResetTrigger(kShowTrigger);
        pickAvatarAnimator->SetTrigger(kHideTrigger);
    }
    // The text may change from here on, so an earlier acceptance no longer counts.
    playerNicknameAccepted = false;
}

void PickAvatarAndNicknameSceneController::OnInputEnd() {
    // Noted before the early return, because OnBackAction compares it to tell whether the key
    // press that ended the edit is the one it is now handling.
    editEndedFrame_ = engine::Time::frameCount();
    if (!nicknameInputField) return;
    inputNickname = CultureInfo::ToUpper(nicknameInputField->text());
    nicknameInputField->SetTextWithoutNotify(inputNickname);

    const std::string message = nicknameValidation ? nicknameValidation->Validate(inputNickname) : std::string();
    // An empty message means that no rule was broken.
    if (message.empty()) {
        playerNicknameAccepted = true;
        return;
    }
    if (messagePanel) messagePanel->SetText(message);
    if (pickAvatarAnimator) {
        // A hide still pending from the last click would otherwise close the box that is about to
        // show.
        pickAvatarAnimator->ResetTrigger(kHideTrigger);
        if (pickAvatarAnimator->GetCurrentAnimatorStateInfo(1).IsName(kShakeState)) {
            pickAvatarAnimator->ResetTrigger(kShowTrigger);
            pickAvatarAnimator->SetTrigger(kShakeTrigger);
        } else {
            pickAvatarAnimator->SetTrigger(kShowTrigger);
        }
    }
    playerNicknameAccepted = false;
}

void PickAvatarAndNicknameSceneController::OnReadyButtonClick() {
    if (leaving_) return;
    // Covers a name that was never edited, such as the default one: the check runs here, and a
    // refusal leaves its message up and the player in the scene.
    if (!playerNicknameAccepted) {
        OnInputEnd();
        if (!playerNicknameAccepted) return;
    }
    if (!userPreferences) {
        engine::Debug::LogError("The nickname cannot be stored: there is no UserPreferences");
        return;
    }
    userPreferences->playerData.playerName = inputNickname;
    userPreferences->Save();
    Leave(NextScene());
}

void PickAvatarAndNicknameSceneController::OnBackAction() {
    // Escape while typing (or the key that just ended the edit) belongs to the field.
    if (nicknameInputField && nicknameInputField->isFocused()) return;
    if (editEndedFrame_ == engine::Time::frameCount()) return;
    if (leaving_ || !userPreferences) return;
    // Without a stored name the back key does nothing, so a first start cannot skip the choice.
    if (LoadingSceneController::IsNullOrWhiteSpace(userPreferences->playerData.playerName)) return;
    Leave(NextScene());
}

std::string PickAvatarAndNicknameSceneController::NextScene() const {
    // With no preferences the tutorial counts as unfinished.
    const bool tutorialDone = userPreferences && userPreferences->playerData.finishedDriveTutorial;
    return std::string(tutorialDone ? SceneNames::MainMenu : SceneNames::StadiumTutorial);
}

void PickAvatarAndNicknameSceneController::Leave(const std::string& scene) {
    LoadingCanvasController::LoadScene(scene);
    // Input stays blocked only when the change really is under way.
    if (!engine::SceneManager::HasScene(SceneReference::SceneName(scene))) return;
    leaving_ = true;
    if (blockInputPanel) blockInputPanel->SetActive(true);
}
