#include "engine/render/gl/FontCaretMeasure.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputHook.h"

namespace engine::gl {

namespace {

// The glyph layout the UI is drawn with. One atlas for the process: measuring needs the
// glyphs' advances, not a GL texture.
GlyphAtlas* Atlas() {
    static std::unique_ptr<GlyphAtlas> atlas;
    if (!atlas) atlas = std::make_unique<GlyphAtlas>();
    if (!atlas->ok()) return nullptr;
    atlas->BeginFrame();
    return atlas.get();
}

// As the renderer lays it out: glyphs rasterised at the size they show move advances.
TextLayoutRequest RequestOf(const Text& label, std::string_view shown) {
    const float ppu = PixelsPerUnit(label.transform());
    // rectTransform() has no const form; laying out reads the label and changes nothing.
    TextLayoutRequest r = RequestFor(const_cast<Text&>(label), ppu > 1e-6f ? ppu : 1.0f);
    r.text = shown;
    return r;
}

float FontSize(const Text& label, std::string_view shown) {
    GlyphAtlas* atlas = Atlas();
    if (!atlas) return TextInputHook::EstimateFontSize(label, shown);
    return static_cast<float>(LayoutText(*atlas, RequestOf(label, shown)).fontSize);
}

float FontCaretX(const Text& label, std::string_view shown, size_t bytes) {
    GlyphAtlas* atlas = Atlas();
    if (!atlas) return TextInputHook::EstimateCaretX(label, shown, bytes);
    TextLayoutRequest r = RequestOf(label, shown);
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
    TextInputHook::SetSizeMeasure(FontSize);
}

}  // namespace engine::gl
