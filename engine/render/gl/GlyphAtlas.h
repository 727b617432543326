// Glyphs rasterised by SDL2_ttf into one single-channel (coverage) atlas texture. Fonts:
// DejaVu Sans and DejaVu Sans Bold (fonts-dejavu-core), italics slanted by SDL_ttf, and Droid
// Sans Fallback (fonts-droid-fallback) for characters DejaVu lacks, CJK above all, when it is
// installed.
//
// One SDL_ttf font is open per file and slant, set to each size as glyphs of it are asked for:
// a face per size would hold its own copy of the font's tables and its own cache of rendered
// glyphs (tens of kilobytes each, a screen asks for dozens of sizes), and the atlas keeps the
// glyphs anyway.
//
// Glyphs are added on first use. The atlas starts a few shelves high and doubles its height
// as glyphs need room (a screen's text takes a tenth of the full square), keeping every glyph
// where it is. When it is full at its greatest height the glyphs that do not fit are drawn as
// nothing for the frame, and the next BeginFrame empties the atlas and bumps generation() so
// cached layouts are rebuilt.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

enum class FaceStyle : uint8_t { Regular, Bold, Italic, BoldItalic };

struct FaceMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below it (positive)
    int lineSkip = 0;  // baseline to baseline
};

struct GlyphInfo {
    bool inAtlas = false;        // has ink stored in the atlas
    int atlasX = 0, atlasY = 0;  // ink box in the atlas, pixels (row 0 at the bottom)
    int width = 0, height = 0;
    int left = 0;  // ink's left edge from the pen, pixels
    int top = 0;   // ink's top edge above the baseline, pixels
    int advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;         // atlas width and greatest height
    static constexpr int kStartHeight = 256;   // atlas height until glyphs need more
    static constexpr int kMaxPixelSize = 256;  // larger text is scaled up from this

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The regular face opened; without it nothing can be drawn (logged once).
    bool ok();

    const GlyphInfo& Glyph(FaceStyle style, int pixelSize, char32_t codepoint);
    FaceMetrics Metrics(FaceStyle style, int pixelSize);
    int Kerning(FaceStyle style, int pixelSize, char32_t previous, char32_t codepoint);

    // Empties a full atlas (see above); call before laying out a frame's text.
    void BeginFrame();
    uint64_t generation() const { return generation_; }
    // Rows of the atlas now (kStartHeight doubled as needed, up to kSize); texture v = row / height.
    int height() const { return height_; }

    // The glyph's coverage, row by row from its top (empty for a glyph without ink).
    std::vector<uint8_t> Bitmap(const GlyphInfo& g) const;

    // SDL_ttf fonts open now (one per file and slant used, whatever the sizes).
    int openFonts() const;

    // The GL texture with every glyph added so far (uploads what changed).
    GLuint texture();
    void DeleteGl();

private:
    // An open font and the size it is set to now.
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;
        bool tried = false;
    };
    // The font of this file and slant, set to `size`. The pointer stays the same for every
    // size: use it before asking for another size of the same file and slant.
    TTF_Font* Font(int file, int size, bool slant);
    // The face for a style: the regular or bold file, slanted by SDL_ttf for italics.
    TTF_Font* Face(FaceStyle style, int size);
    TTF_Font* FallbackFor(FaceStyle style, int size, char32_t codepoint);
    bool Place(int w, int h, int& x, int& y);
    void Clear();

    bool ttfStarted_ = false;
    bool warned_ = false;
    std::vector<std::string> files_;  // regular, bold, fallback ("" when missing)
    OpenFont fonts_[3][2];  // by file, then slant
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::vector<uint8_t> pixels_;  // kSize * height_ coverage, row 0 at the bottom
    int height_ = kStartHeight;
    bool resized_ = false;  // the GL texture is still of the old height
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    bool overflowed_ = false;
    uint64_t generation_ = 1;
    GLuint texture_ = 0;
    int dirtyLo_ = 0, dirtyHi_ = -1;  // rows to upload
};

}  // namespace engine::gl
