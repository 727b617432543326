// The triangles an Image draws, in its local units: a quad, nine slices for a sliced sprite
// with borders, or the cut shape of a filled image (linear or radial by fillAmount).
// Radial fills sweep in the image's normalised square, so an eighth of a Radial360 fill from
// the bottom reaches a corner whatever the rectangle's shape.
#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Image.h"

namespace engine::gl {

struct UiPoint {
    Vector2 position;  // local units
    Vector2 uv;
};

struct ImageShape {
    Image::Type type = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    Rect rect;            // local rectangle to fill
    Rect uv{0, 0, 1, 1};  // the sprite's part of its texture
    Vector4 border;       // sprite border in local units (left, bottom, right, top)
    Vector4 uvBorder;     // the same in texture coordinates
};

// Appends triangles (three points each).
void BuildImageShape(const ImageShape& shape, std::vector<UiPoint>& out);

}  // namespace engine::gl
