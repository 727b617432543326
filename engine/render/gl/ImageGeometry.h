// The triangles an Image draws, in its local units: a quad, nine slices for a sliced sprite
// with borders, or the cut shape of a filled image (linear or radial by fillAmount).
// Radial fills sweep in the image's normalised square, so an eighth of a Radial360 fill from
// the bottom reaches a corner whatever the rectangle's shape.
#pragma once
#include <cstdint>
#include <utility>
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

// Where a texture is not wholly transparent, band by band of rows: per band the columns whose
// samples can read a texel with some alpha (a bilinear sample reads its neighbours, so a band
// reaches a row and a column past its inked texels). Outside them an image's quad blends
// nothing, and software GL pays for every blended pixel.
struct AlphaSpans {
    int width = 0, height = 0, bandRows = 0;
    std::vector<std::pair<int, int>> columns;  // per band: [first, end), empty when first >= end
    bool trims() const { return bandRows > 0; }
};

// From RGBA8 bytes, rows bottom first. Samples at an edge are taken to reach the opposite edge
// too, so the spans hold whatever the texture's wrap mode. Nothing to trim (trims() false)
// when every band reaches across.
AlphaSpans MeasureAlphaSpans(const uint8_t* rgba, int width, int height);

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
    // A simple image drawn as the bands of its texture with ink in them, not the whole quad.
    const AlphaSpans* spans = nullptr;
};

// Appends triangles (three points each).
void BuildImageShape(const ImageShape& shape, std::vector<UiPoint>& out);

}  // namespace engine::gl
