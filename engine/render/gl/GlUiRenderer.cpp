/*
 * Turns the canvases' graphics into one stream of triangles in screen pixels and draws it with a
 * single program. Draw sets the GL state, then walks the graphics in order; DrawImage and DrawText
 * append vertices, and Batch flushes the pending ones whenever the texture or coverage mode
 * changes, which keeps the painting order intact. Text layouts are cached from frame to frame and
 * dropped once a frame passes without drawing them.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace engine::gl {

bool GlUiRenderer::Create(bool gles) {
    stream_.Create();
    return program_.Build("UI", shaders::kUiVertex, shaders::kUiFragment, gles);
}

void GlUiRenderer::Delete() {
    program_.Delete();
    stream_.Delete();
    atlas_.DeleteGl();
    texts_.clear();
}

// Must be called before appending vertices for the new texture, since Flush draws all pending ones
// with the old batch settings.
void GlUiRenderer::Batch(GLuint texture, bool coverage) {
    if (texture == batchTexture_ && coverage == batchCoverage_) return;
    Flush();
    batchTexture_ = texture;
    batchCoverage_ = coverage;
}

void GlUiRenderer::Flush() {
    if (vertices_.empty()) return;
    for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const StreamVertex &a = vertices_[i], &b = vertices_[i + 1], &c = vertices_[i + 2];
        // Half the cross product of two edges is the triangle's area: a 10 x 4 quad adds 20 for
        // each of its two triangles. The absolute value makes the winding irrelevant.
        blendedPixels_ += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    glActiveTexture(GL_TEXTURE0);
    // Bound here rather than in Batch, because a texture upload between the two may change the
    // binding.
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    program_.Set("uCoverage", batchCoverage_ ? 1 : 0);
    stream_.Draw(vertices_);
    vertices_.clear();
    ++batches_;
}

void GlUiRenderer::Draw(GlTextureCache& textures, GLuint white) {
    batches_ = 0;
    blendedPixels_ = 0;
    if (!program_.valid()) return;
    // Incremented before any text is drawn, so usedInFrame == 0 can only mean a newly made cache
    // entry.
    ++frame_;
    const std::vector<CanvasGraphic> graphics = CollectCanvasGraphics();
    if (graphics.empty()) {
        texts_.clear();
        return;
    }
    atlas_.BeginFrame();

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // A mirrored transform reverses the winding, and culling would then drop the graphic.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of ONE so blending keeps an opaque target opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    // Screen pixels (y up) to clip space.
    Matrix4x4 p;
    // With a width of 800, x = 0 maps to -1, 400 to 0 and 800 to 1.
    p(0, 0) = 2.0f / static_cast<float>(Screen::width());
    p(1, 1) = 2.0f / static_cast<float>(Screen::height());
    p(0, 3) = -1.0f;
    p(1, 3) = -1.0f;
    program_.Set("uProjection", p);
    program_.Set("uMainTex", 0);
    batchTexture_ = 0;
    batchCoverage_ = false;

    for (const CanvasGraphic& cg : graphics) {
        if (auto* image = dynamic_cast<Image*>(cg.graphic))
            DrawImage(*image, cg.alpha, textures, white);
        else if (auto* text = dynamic_cast<Text*>(cg.graphic))
            DrawText(*text, cg.alpha);
    }
    Flush();
    // Entries are keyed by address, so this also removes those of destroyed Texts; the pointer is
    // not dereferenced here.
    std::erase_if(texts_, [this](const auto& kv) { return kv.second.usedInFrame != frame_; });

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlUiRenderer::DrawImage(Image& image, float alpha, GlTextureCache& textures, GLuint white) {
    Color c = image.color * image.tintColor;
    c.a *= alpha;
    if (c.a <= 0.0f) return;
    const std::shared_ptr<Sprite>& sprite = image.activeSprite();
    // Without a sprite texture the white texel leaves just the vertex colour.
    GLuint texture = white;
    ImageShape shape;
    shape.type = image.type;
    shape.fillMethod = image.fillMethod;
    shape.fillOrigin = image.fillOrigin;
    shape.fillAmount = image.fillAmount;
    shape.fillClockwise = image.fillClockwise;
    shape.rect = image.DrawRect();
    if (sprite && sprite->texture()) {
        texture = textures.Get(sprite->texture());
        shape.uv = sprite->uvRect();
        const Canvas* canvas = image.canvas();
        // Converts sprite pixels to canvas units: with 100 reference pixels per unit and a sprite
        // at 50, the factor is 2 and a 12 pixel border becomes 24 units wide.
        const float unitsPerPixel =
            sprite->pixelsPerUnit() > 0
                ? (canvas ? canvas->referencePixelsPerUnit : 100.0f) / sprite->pixelsPerUnit()
                : 1.0f;
        const Vector4 b = sprite->border();
        shape.border = {b.x * unitsPerPixel, b.y * unitsPerPixel, b.z * unitsPerPixel,
                        b.w * unitsPerPixel};
        const float tw = static_cast<float>(sprite->texture()->width()),
                    th = static_cast<float>(sprite->texture()->height());
        // The same border as a fraction of the whole texture, not of the sprite's uvRect: 12
        // pixels of a 48 pixel wide texture give 0.25.
        shape.uvBorder = {b.x / tw, b.y / th, b.z / tw, b.w / th};
    }
    points_.clear();
    BuildImageShape(shape, points_);
    if (points_.empty()) return;
    // Comes after the empty check, so an image with nothing to show does not split the current
    // batch.
    Batch(texture, false);
    const Matrix4x4 m = image.transform().localToWorldMatrix();
    for (const UiPoint& pt : points_)
        vertices_.push_back(
            StreamVertex::Make(m.MultiplyPoint3x4({pt.position.x, pt.position.y, 0}), pt.uv, c));
}

void GlUiRenderer::DrawText(Text& text, float alpha) {
    Color base = text.color * text.tintColor;
    base.a *= alpha;
    if (base.a <= 0.0f || text.text.empty() || !atlas_.ok()) return;
    const Matrix4x4 m = text.transform().localToWorldMatrix();
    const float ppu = PixelsPerUnit(text.transform());
    if (ppu <= 1e-6f) return;

    // Holds the inputs that decide whether a cached layout can be reused; colour is left out
    // because it is applied per glyph below. The scale is rounded to thousandths (1.2344 becomes
    // 1.234) so that tiny float changes do not force a new layout.
    TextKey key{text.text,
                text.fontSize,
                text.resizeTextMinSize,
                text.resizeTextMaxSize,
                text.fontStyle,
                text.alignment,
                text.lineSpacing,
                std::round(ppu * 1000.0f) / 1000.0f,
                TextScale::Get(),
                text.richText,
                text.resizeTextForBestFit,
                text.rectTransform().rect(),
                atlas_.generation()};
    CachedText& cached = texts_[&text];
    if (cached.usedInFrame == 0 || !(cached.key == key)) {
        const int rowsBefore = atlas_.height();
        cached.layout = LayoutText(atlas_, RequestFor(text, ppu));
        cached.key = std::move(key);
        // The atlas grew for this text: the glyphs batched before it keep their rows, which
        // are now a smaller share of the texture's height.
        if (atlas_.height() != rowsBefore && batchCoverage_ && !vertices_.empty()) {
            // Growing from 256 to 512 rows gives 0.5, so a vertex at v = 0.8 moves to 0.4 and
            // still points at row 204.8.
            const float scale = static_cast<float>(rowsBefore) / static_cast<float>(atlas_.height());
            for (StreamVertex& v : vertices_) v.v *= scale;
        }
    }
    cached.usedInFrame = frame_;

    Batch(atlas_.texture(), true);
    const float inv = 1.0f / static_cast<float>(GlyphAtlas::kSize);
    // Layouts store atlas pixels and are divided by the current height at each draw, so a cached
    // layout stays usable after the atlas grows.
    const float invRows = 1.0f / static_cast<float>(atlas_.height());
    for (const LaidGlyph& g : cached.layout.glyphs) {
        Color c = base;
        // A glyph's own colour multiplies the base, so the text's tint and the canvas alpha still
        // apply to it.
        if (g.hasColor)
            c = Color(g.color.r * base.r, g.color.g * base.g, g.color.b * base.b,
                      g.color.a * base.a);
        const float u0 = static_cast<float>(g.atlasX) * inv,
                    u1 = static_cast<float>(g.atlasX + g.atlasW) * inv;
        const float v0 = static_cast<float>(g.atlasY) * invRows,
                    v1 = static_cast<float>(g.atlasY + g.atlasH) * invRows;
        const Rect& q = g.quad;
        const StreamVertex a =
            StreamVertex::Make(m.MultiplyPoint3x4({q.xMin(), q.yMin(), 0}), {u0, v0}, c);
        const StreamVertex b =
            StreamVertex::Make(m.MultiplyPoint3x4({q.xMin(), q.yMax(), 0}), {u0, v1}, c);
        const StreamVertex d =
            StreamVertex::Make(m.MultiplyPoint3x4({q.xMax(), q.yMax(), 0}), {u1, v1}, c);
        const StreamVertex e =
            StreamVertex::Make(m.MultiplyPoint3x4({q.xMax(), q.yMin(), 0}), {u1, v0}, c);
        // Corners run bottom left, top left, top right, bottom right; the two triangles share the
        // diagonal a to d.
        vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    }
}

}  // namespace engine::gl
