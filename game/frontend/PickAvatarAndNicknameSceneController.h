// The nickname scene ("SelectAvatarAndNicknameScene"): the player types a nickname, it is
// turned to upper case and checked (ValidateNickname) when editing ends, a broken rule shows
// its message in the message box (shaking it when it is up already), and the ready button
// stores the accepted nickname as the save's playerName, saves, and goes on to "MainMenu"
// once the drive tutorial is finished, else to "Stadium_Tutorial". Nothing is saved before a
// nickname passes every rule.
//
// When it starts it asks for the privacy consent where the device's region needs it (a first
// start in the Union sees the consent panel over the scene) and starts advertising once the
// consent allows. The back key returns without a change when the player has a nickname already
// (the options opened the scene); on the first start there is nowhere to go back to.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "game/services/IBackAction.h"

class UserPreferences;
class LanguageController;
class Globals;
class ValidateNickname;
class NicknameMessagePanel;

class PickAvatarAndNicknameSceneController : public engine::Behaviour, public IBackAction {
public:
    static constexpr const char* kInputFieldName = "NicknameInputField";
    // The message box animator's triggers; its layer 1 is in kShakeState while the box is up.
    static constexpr const char* kShowTrigger = "ShowMessageBox";
    static constexpr const char* kHideTrigger = "HideMessageBox";
    static constexpr const char* kShakeTrigger = "ShakeMessageBox";
    static constexpr const char* kShakeState = "ShakeMessageBox";

    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<LanguageController> languageController;
    engine::Ref<Globals> globals;
    engine::Ref<engine::Animator> pickAvatarAnimator;  // the message box's
    engine::Ref<ValidateNickname> nicknameValidation;
    engine::Ref<engine::GameObject> blockInputPanel;    // shown once the scene is left
    engine::Ref<NicknameMessagePanel> messagePanel;
    std::string defaultNameSection = "defaultName";
    engine::Ref<engine::InputField> nicknameInputField;  // found by kInputFieldName
    std::string inputNickname;
    bool playerNicknameAccepted = false;
    bool isAnyChange = false;

    // Bound to the input field's pointer click, the end of its editing and the ready button.
    void OnInputFieldPointerClick();
    void OnInputEnd();
    void OnReadyButtonClick();

    void OnBackAction() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string NextScene() const;
    void Leave(const std::string& scene);

    long long editEndedFrame_ = -1;
    bool leaving_ = false;
};
