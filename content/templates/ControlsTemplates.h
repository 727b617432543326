// The controls page (UI_ControlsPage), opened over the options panel. Object names, for tests
// and the layout walk, under the page's root "ControlsPage":
//
//   Shadow                       the dimmed screen behind (takes the pointer)
//   Panel                        the page
//     Title, Close               the title and the round close button
//     Header/Action|Keys|Pads    the column captions
//     Rows/<Action>              one button per action (InputAction's name, "SteerLeft"),
//                                with Name, Keys and Pads labels
//     Message                    what the last press did, or what the page waits for
//     Defaults                   restores every binding
#pragma once
#include "engine/core/Runtime.h"

namespace content {

struct ControlsTemplates {
    static engine::Template ControlsPage();
};

}  // namespace content
