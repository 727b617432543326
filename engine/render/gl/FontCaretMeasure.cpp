#include "engine/render/gl/FontCaretMeasure.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputHook.h"

namespace engine::gl {

namespace {

// rectTransform() has no const form; reading the rectangle changes nothing.
Rect LabelRect(const Text& label) {
    return const_cast<Text&>(label).rectTransform().rect();
}

// The glyph layout the UI is drawn with. One atlas for the process: measuring needs the
// glyphs' advances, not a GL texture.
float FontCaretX(const Text& label, std::string_view shown, size_t bytes) {
    static std::unique_ptr<GlyphAtlas> atlas;
    if (!atlas) atlas = std::make_unique<GlyphAtlas>();
    if (!atlas->ok()) return TextInputHook::EstimateCaretX(label, shown, bytes);
    atlas->BeginFrame();
    const Matrix4x4 m = label.transform().localToWorldMatrix();
    // As the renderer does: glyphs are rasterised at the size they show, which moves advances.
    const float ppu =
        std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]);
    TextLayoutRequest r;
    r.text = shown;
    r.fontSize = label.fontSize;
    r.fontStyle = label.fontStyle;
    r.alignment = label.alignment;
    r.lineSpacing = label.lineSpacing;
    r.richText = label.richText;
    r.bestFit = label.resizeTextForBestFit;
    r.minSize = label.resizeTextMinSize;
    r.maxSize = label.resizeTextMaxSize;
    r.rect = LabelRect(label);
    r.pixelsPerUnit = ppu > 1e-6f ? ppu : 1.0f;
    const TextLayoutResult full = LayoutText(*atlas, r);
    // Laid widths leave out trailing spaces; a bar after the prefix keeps them, and its own
    // advance comes off again.
    r.bestFit = false;
    r.fontSize = full.fontSize;
    r.alignment = TextAnchor::UpperLeft;
    r.rect = Rect(0, 0, 0, 0);  // no wrapping
    const std::string probe = std::string(shown.substr(0, bytes)) + "|";
    r.text = probe;
    const float withBar = LayoutText(*atlas, r).width;
    r.text = "|";
    const float bar = LayoutText(*atlas, r).width;
    return TextInputHook::LineStartX(label, full.width) + withBar - bar;
}

}  // namespace

void UseFontCaretMeasure() {
    TextInputHook::SetMeasure(FontCaretX);
}

}  // namespace engine::gl
