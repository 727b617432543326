// Lays a UI Text out into glyph quads inside its rectangle: UTF-8 decoding, rich-text tags
// (<b>, <i>, <color=#rrggbb[aa]> or a colour name, <size=n>), explicit and word-wrapped
// lines, alignment, line spacing and best fit. Text that does not fit vertically overflows
// rather than vanishing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/ui/Text.h"

namespace engine::gl {

struct TextLayoutRequest {
    std::string_view text;
    int fontSize = 14;  // UI units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    float tagSizeScale = 1.0f;   // multiplies the sizes of <size=n> tags (the player's text size)
    Rect rect;                   // local units
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit, so glyphs are rasterised sharp
};

struct LaidGlyph {
    Rect quad;                           // local units
    int atlasX, atlasY, atlasW, atlasH;  // pixels in the atlas
    bool hasColor = false;               // from a <color> tag; else the Text's colour
    Color color;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    int fontSize = 0;             // the size used (differs from the request with best fit)
    float width = 0, height = 0;  // of the laid-out block, local units
    int lines = 0;
};

TextLayoutResult LayoutText(GlyphAtlas& atlas, const TextLayoutRequest& request);

// Screen pixels per local unit along x of a UI element: glyphs are rasterised at the size
// they show.
float PixelsPerUnit(const Transform& transform);
// The request that lays `text` out as the UI draws it (its string, sizes at the player's text
// size, style and rectangle).
TextLayoutRequest RequestFor(Text& text, float pixelsPerUnit);

using engine::NextCodepoint;

}  // namespace engine::gl
