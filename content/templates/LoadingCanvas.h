// The loading screen, registered as the template "Prefabs/UI/LoadingCanvas" that
// LoadingCanvasController::LoadScene makes on first use. Object names (paths from the root):
//
//   LoadingCanvas            Canvas above every scene, CanvasGroup (the fade), the controller
//                            and the loading sound
//     Backdrop               the night sky over the whole screen; catches pointers while shown
//     Stadium                the floodlit oval with a rider sliding through the bend
//     Indicator              LoadingIndicatorController with its ring
//       Wheel                the wheel that turns the other way
//     LoadingText            the "Loading_Text" steps
#pragma once
#include "engine/core/Runtime.h"

namespace content {

struct LoadingCanvas {
    static constexpr int kSortingOrder = 1000;

    static engine::Template Template();
    // Registers the template under LoadingCanvasController::kTemplatePath (again is harmless).
    static void Register();
};

}  // namespace content
