/*
 * Picks the canvas scaler's reference by the window's shape and compares the screen size each
 * frame, so a resize is followed without rewriting the scaler in between.
 */
#include "game/frontend/OrientationCanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"

void OrientationCanvasScaler::Awake() { Apply(); }

void OrientationCanvasScaler::Update() {
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_) Apply();
}

void OrientationCanvasScaler::Apply() {
    width_ = engine::Screen::width();
    height_ = engine::Screen::height();
    engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) scaler = &gameObject().AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    // A square window counts as landscape: 1080 x 1080 takes landscapeReference, 1080 x 1081
    // portraitReference.
    scaler->referenceResolution = height_ > width_ ? portraitReference : landscapeReference;
}
