// The root of a UI: a screen overlay drawn over the 3D view. A canvas without a canvas
// above it is a root canvas and covers the screen; canvases nested in it belong to it
// unless they override the sorting. Disabling a canvas hides its elements and takes them
// out of pointer hits.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;                   // higher draws above and is hit first
    bool overrideSorting = false;           // nested canvases: sort by their own sortingOrder
    float referencePixelsPerUnit = 100.0f;  // sprite pixels per UI unit at scale 1

    void Awake() override;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // UI units to screen pixels: the root canvas' CanvasScaler result, 1 without one.
    float scaleFactor() const;
    // The sorting order this canvas draws with (its own or the one it inherits).
    int renderOrder() const;

    // Rebuilds every changed layout and lines every UI Transform up with its rectangle (see
    // RectTransform), as the frame does before drawing.
    static void ForceUpdateCanvases();
};

}  // namespace engine
