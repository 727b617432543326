// The start scene and the nickname scene, and the loading screen's template they lead to.
//
// "LoadingScene": a camera and the LoadingSceneController, which obtains the managers and
// changes to the first real scene behind the loading screen.
//
// "SelectAvatarAndNicknameScene" (names from the scene root, "NicknameCanvas"):
//   Backdrop, Title, Badge        the night sky, "Nickname_Title" and the rider's helmet badge
//   NicknameInputField            the InputField (its label "Text"), typed into with the
//                                 keyboard, or the on-screen keyboard on phones
//   Hint                          "Nickname_Hint"
//   MessageBox                    the Animator and NicknameMessagePanel of the rule messages
//     Panel, Icon, Message
//   Ready                         the ready button ("Nickname_Ready")
//   BlockInput                    shown once the scene is left
// and the controller object "NicknameScene" with PickAvatarAndNicknameSceneController and
// ValidateNickname.
#pragma once
#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/AnimatorController.h"

namespace content {

inline constexpr const char* kNicknameCanvasName = "NicknameCanvas";
inline constexpr const char* kNicknameControllerName = "NicknameScene";

// Registers both scenes and the loading screen's template.
void RegisterStartUpScenes();

void BuildLoadingScene(engine::Scene& scene);
void BuildNicknameScene(engine::Scene& scene);

// The message box's states: layer 0 shows and hides it ("ShowMessageBox", "HideMessageBox"),
// layer 1 is in "ShakeMessageBox" while it is up and shakes it again on "ShakeMessageBox".
std::shared_ptr<engine::AnimatorController> MessageBoxAnimator();

}  // namespace content
