// Every graphic a canvas shows this moment, in draw order: the renderer draws the list
// front to back, pointer hits walk it from the end.
#pragma once
#include <vector>

namespace engine {

class Canvas;
class Graphic;

struct CanvasGraphic {
    Graphic* graphic;  // do not store: valid for the frame's current call only
    Canvas* canvas;    // the canvas it sorts with (root, or a nested one overriding sorting)
    int sortingOrder;
    int depth;    // position in hierarchy order over all canvases
    float alpha;  // product of the canvas groups' alphas
    bool interactable;
    bool blocksRaycasts;
};

// Active, enabled graphics under active, enabled canvases, sorted by canvas sorting order,
// then hierarchy order (later siblings above earlier ones, children above parents).
std::vector<CanvasGraphic> CollectCanvasGraphics();

}  // namespace engine
