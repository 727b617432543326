// Scripted input for tests, on the current runtime: keys and pointers queued for the next
// frames, and taps on UI elements found by their object path ("Canvas/Panel/Button").
#pragma once
#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"

namespace engine::testing {

// The runtime's scripted input source, for anything the helpers below do not cover.
ScriptedInput& Script();

// Held from the next frame until released (released from the frame after the call).
void PressKey(KeyCode k);
void ReleaseKey(KeyCode k);
// Down in the next frame, up in the one after.
void TapKey(KeyCode k);

// Centre of the element's screen rectangle; empty when no active object with a
// RectTransform is at that path.
std::optional<Vector2> ScreenCenter(std::string_view path);

// Mouse down on the element's centre in the next frame and up in the one after, so its
// click lands two frames from now. False (and nothing queued) when the element is missing.
bool Tap(std::string_view path);
void TapAt(Vector2 screenPoint);

// A finger held on an element from the next frame until TouchEnd.
bool TouchBegin(int fingerId, std::string_view path);
void TouchBeginAt(int fingerId, Vector2 screenPoint);
void TouchMoveTo(int fingerId, Vector2 screenPoint);
// Lifts the finger where it last was, in the next frame.
void TouchEnd(int fingerId);

}  // namespace engine::testing
