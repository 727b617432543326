// Draws the UI over the 3D view: every graphic the canvases show (CollectCanvasGraphics
// order: canvas sorting order, then hierarchy), Images as quads, nine slices or fills, Texts
// through the glyph atlas. Positions are screen pixels (engine::Screen's size, y up),
// mapped onto the whole framebuffer. Draws are batched while the texture stays the same.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStream.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/ImageGeometry.h"
#include "engine/render/gl/TextLayout.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace engine::gl {

class GlTextureCache;

class GlUiRenderer {
public:
    bool Create(bool gles);
    void Delete();
    // `white` is a 1x1 white texture for plain colour blocks.
    void Draw(GlTextureCache& textures, GLuint white);

    GlyphAtlas& atlas() { return atlas_; }
    // Draw calls the last Draw made.
    int lastBatches() const { return batches_; }
    // Screen pixels the last Draw's triangles covered (all blended; overlaps counted again).
    double lastBlendedPixels() const { return blendedPixels_; }

private:
    struct TextKey {
        std::string text;
        int fontSize, minSize, maxSize;
        FontStyle style;
        TextAnchor alignment;
        float lineSpacing, pixelsPerUnit, textScale;
        bool richText, bestFit;
        Rect rect;
        uint64_t atlasGeneration;
        bool operator==(const TextKey&) const = default;
    };
    struct CachedText {
        TextKey key;
        TextLayoutResult layout;
        long long usedInFrame = 0;
    };

    void DrawImage(Image& image, float alpha, GlTextureCache& textures, GLuint white);
    void DrawText(Text& text, float alpha);
    void Batch(GLuint texture, bool coverage);
    void Flush();

    GlProgram program_;
    GlStream stream_;
    GlyphAtlas atlas_;
    std::vector<StreamVertex> vertices_;
    std::vector<UiPoint> points_;
    GLuint batchTexture_ = 0;
    bool batchCoverage_ = false;
    std::unordered_map<const Text*, CachedText> texts_;
    long long frame_ = 0;
    int batches_ = 0;
    double blendedPixels_ = 0;
};

}  // namespace engine::gl
